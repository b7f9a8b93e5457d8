/*
 * Carries a timer's label, which is moved in when set and copied out when read.
 */
#include "EventTimer.h"

#include <utility>

EventTimer::EventTimer(std::string label) : Event(TIMER_EVENT), timerLabel(std::move(label)) {}

std::string EventTimer::getTimerLabel() const { return timerLabel; }

void EventTimer::setTimerLabel(std::string label) { timerLabel = std::move(label); }
