#include "Event.h"

Event::Event() : type(UNDEFINED_EVENT) {}

Event::Event(const std::string& type) : type(type) {}

Event::~Event() = default;

const std::string& Event::getType() const { return type; }

void Event::setType(const std::string& newType) { type = newType; }
