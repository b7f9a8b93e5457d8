/*
 * Defines the guard's virtual destructor, so implementations can be deleted through it.
 */
#include "levels/ScreenChangeGuard.h"

ScreenChangeGuard::~ScreenChangeGuard() = default;
