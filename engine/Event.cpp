/*
 * Holds an event's type, which stays UNDEFINED_EVENT until a kind or setType names another.
 */
#include "Event.h"

Event::Event() : type(UNDEFINED_EVENT) {}

Event::Event(const EventType& type) : type(type) {}

Event::~Event() = default;

const EventType& Event::getType() const { return type; }

void Event::setType(const EventType& newType) { type = newType; }
