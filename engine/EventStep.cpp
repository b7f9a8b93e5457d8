/*
 * Tags a plain Event as STEP_EVENT; no frame number comes with it.
 */
#include "EventStep.h"

EventStep::EventStep() : Event(STEP_EVENT) {}
