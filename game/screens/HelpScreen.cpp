#include "screens/HelpScreen.h"

#include "EventKeyboard.h"
#include "WorldManager.h"
#include "common/KeyBindings.h"
#include "screens/EnemyLegend.h"
#include "screens/HintMemory.h"
#include "screens/TextPanel.h"
#include "vocabulary/GameKeys.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const char* const KEY_LINES[] = {
    "Splash       any key            go to the menu",
    "Menu         a level's number   start that level",
    "             w, then a number   watch that level's best run",
    "             ? or h / q         this help / quit",
    "Play         a / d              step left / right",
    "             space, w or s      flip between floor and ceiling",
    "             arrow keys         turn the turret and fire",
    "             p, Esc or q        pause",
    "             m                  back to the menu",
    "Paused       p or Esc           resume",
    "             m / q              menu / quit",
    "             ? or h             this help",
    "Level done   n / r / m          next level / replay / menu",
    "Game over    r / m              replay / menu",
    "",
    "Enemies      cyan ones are armoured until they turn red;",
    "             the next page shows every kind",
    "Points       500 and up per enemy, 1000 for finishing a level,",
    "             10000 lost per hit",
};

const int PAGES = 2;
const int KEYS_PAGE = 0;
const int ENEMIES_PAGE = 1;
const char* const TITLES[PAGES] = {"HOW TO PLAY", "ENEMIES, WHAT EACH IS WORTH AND HOW TO BEAT IT"};
const char* const FOOTERS[PAGES] = {
    "[space] the enemies   any other key: back",
    "[space] the keys   [t] enemy hints again   any other key: back"};
// The enemies' page once its key has turned the hints on again.
const char* const HINTS_AGAIN_FOOTER =
    "enemy hints on again   [space] the keys   any other key: back";

PanelPage pageContent(int page) {
    if (page == KEYS_PAGE) {
        return {std::vector<std::string>(std::begin(KEY_LINES), std::end(KEY_LINES)), {}};
    }
    return enemyLegend();
}

}  // namespace

HelpScreen::HelpScreen() : panel(nullptr), page(KEYS_PAGE) {}

bool HelpScreen::handleKey(const EventKeyboard* keyboard) {
    const int key = keyboard->getLowerCaseKey();
    if (panel) {
        if (key == HELP_PAGE_KEY) {
            show((page + 1) % PAGES);
        } else if (key == HINTS_AGAIN_KEY && page == ENEMIES_PAGE) {
            HintMemory::getInstance().forgetAll();
            panel->setFooter(HINTS_AGAIN_FOOTER);
        } else {
            WorldManager::getInstance().markForDelete(panel);
            panel = nullptr;
        }
        return true;
    }
    if (KeyBindings::getInstance().isKeyOf(GameAction::HELP, keyboard->getKey())) {
        panel = new TextPanel(HELP_TYPE, {}, LEFT_JUSTIFIED);
        show(KEYS_PAGE);
        return true;
    }
    return false;
}

void HelpScreen::show(int shown) {
    page = shown;
    panel->setPage(pageContent(page));
    panel->setTitle(TITLES[page]);
    panel->setFooter(FOOTERS[page]);
}
