/*
 * Gives the builder interface its destructor and a sizing step that does nothing.
 */
#include "levels/ScreenBuilder.h"

ScreenBuilder::~ScreenBuilder() = default;

void ScreenBuilder::sizeWorldForLevel() {}
