#include "EventStep.h"

EventStep::EventStep() { setType(STEP_EVENT); }
