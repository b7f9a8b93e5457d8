#include "EventTimer.h"

EventTimer::EventTimer(std::string label) : timerLabel(label) { setType(TIMER_EVENT); }

std::string EventTimer::getTimerLabel() const { return timerLabel; }

void EventTimer::setTimerLabel(std::string label) { timerLabel = label; }
