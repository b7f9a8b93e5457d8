/*
 * Anchors the listener interface's virtual destructor in one translation unit.
 */
#include "WorldClearListener.h"

WorldClearListener::~WorldClearListener() = default;
