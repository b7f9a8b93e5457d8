#pragma once

#include <string>
#include <vector>

#include "screens/TextPanel.h"

// The help's page of enemies: every kind with its pictures (each sprite's
// first frame, as loaded), its name, its points and how to beat it, then
// what the enemies put into the world and what it does. Laid out from the
// enemy guide and the sprites' sizes, so a changed picture or line changes
// the page.
PanelPage enemyLegend();
