#include "levels/ScreenBuilder.h"

ScreenBuilder::~ScreenBuilder() = default;
