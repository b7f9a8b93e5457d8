/*
 * Supplies the destructor and the one optional hook of an otherwise abstract interface.
 */
#include "ScreenLayout.h"

ScreenLayout::~ScreenLayout() = default;

void ScreenLayout::terminalSized(int, int) {}
