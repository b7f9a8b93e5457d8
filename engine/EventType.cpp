#include "EventType.h"

#include <ostream>
#include <unordered_set>

namespace {

// Every name a type was ever made from. Set elements keep their address for
// as long as the set lives, and it lives to the end of the program (it is
// never destroyed, so that no type outlives its text at exit).
const std::string* intern(const std::string& name) {
    static auto* const names = new std::unordered_set<std::string>();
    return &*names->insert(name).first;
}

}  // namespace

EventType::EventType(const std::string& name) : name(intern(name)) {}

EventType::EventType(const char* name) : name(intern(name)) {}

const std::string& EventType::getName() const { return *name; }

const char* EventType::c_str() const { return name->c_str(); }

EventType::operator const std::string&() const { return *name; }

bool EventType::operator==(const EventType& other) const { return name == other.name; }

bool EventType::operator!=(const EventType& other) const { return name != other.name; }

bool operator==(const EventType& type, const std::string& text) { return type.getName() == text; }

bool operator==(const std::string& text, const EventType& type) { return type.getName() == text; }

bool operator==(const EventType& type, const char* text) { return type.getName() == text; }

bool operator==(const char* text, const EventType& type) { return type.getName() == text; }

bool operator!=(const EventType& type, const std::string& text) { return !(type == text); }

bool operator!=(const std::string& text, const EventType& type) { return !(type == text); }

bool operator!=(const EventType& type, const char* text) { return !(type == text); }

bool operator!=(const char* text, const EventType& type) { return !(type == text); }

std::string operator+(const std::string& text, const EventType& type) {
    return text + type.getName();
}

std::string operator+(const EventType& type, const std::string& text) {
    return type.getName() + text;
}

std::ostream& operator<<(std::ostream& stream, const EventType& type) {
    return stream << type.getName();
}
