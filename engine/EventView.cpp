/*
 * Carries a tag, a value and whether that value is added or replaces; nothing here applies it.
 */
#include "EventView.h"

#include <utility>

// The default tag is the type's own text, "__view__", through EventType's conversion to a string.
EventView::EventView() : Event(VIEW_EVENT), tag(VIEW_EVENT), value(0), delta(false) {}

EventView::EventView(std::string tag, int value, bool delta)
    : Event(VIEW_EVENT), tag(std::move(tag)), value(value), delta(delta) {}

std::string EventView::getTag() const { return tag; }

void EventView::setTag(std::string newTag) { tag = std::move(newTag); }

int EventView::getValue() const { return value; }

void EventView::setValue(int newValue) { value = newValue; }

bool EventView::getDelta() const { return delta; }

void EventView::setDelta(bool newDelta) { delta = newDelta; }
