#include "ScreenLayout.h"

ScreenLayout::~ScreenLayout() = default;
