#include "EventIn.h"

EventIn::EventIn() { setType(IN_EVENT); }
