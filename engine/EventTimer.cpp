#include "EventTimer.h"

EventTimer::EventTimer(std::string label) : Event(TIMER_EVENT), timerLabel(label) {}

std::string EventTimer::getTimerLabel() const { return timerLabel; }

void EventTimer::setTimerLabel(std::string label) { timerLabel = label; }
