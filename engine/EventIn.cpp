/*
 * Tags a plain Event as IN_EVENT and adds no data.
 */
#include "EventIn.h"

EventIn::EventIn() : Event(IN_EVENT) {}
