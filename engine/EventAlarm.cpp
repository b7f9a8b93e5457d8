/*
 * Builds the alarm event, which carries nothing but its type.
 */
#include "EventAlarm.h"

EventAlarm::EventAlarm() : Event(ALARM_EVENT) {}
