#include "Event.h"

Event::Event() : type(UNDEFINED_EVENT) {}

Event::~Event() = default;

std::string Event::getType() const { return type; }

void Event::setType(std::string newType) { type = newType; }
