/*
 * Tags a plain Event as OUT_EVENT and adds no data.
 */
#include "EventOut.h"

EventOut::EventOut() : Event(OUT_EVENT) {}
