#pragma once

#include <iosfwd>
#include <string>

// The type of an event: its name, interned once, so that two types compare
// by one pointer instead of by their text. A type made from a text is the
// same type as every other made from the same text, and it reads as that
// text wherever a string is wanted.
class EventType {
  public:
    // Implicit, so that a type can be named by its text wherever one is taken.
    EventType(const std::string& name);  // NOLINT(google-explicit-constructor)
    EventType(const char* name);         // NOLINT(google-explicit-constructor)

    const std::string& getName() const;
    const char* c_str() const;
    operator const std::string&() const;  // NOLINT(google-explicit-constructor)

    // One pointer against another: no text is read.
    bool operator==(const EventType& other) const;
    bool operator!=(const EventType& other) const;

  private:
    const std::string* name;  // the interned text; never freed
};

// A type against a text compares the text.
bool operator==(const EventType& type, const std::string& text);
bool operator==(const std::string& text, const EventType& type);
bool operator==(const EventType& type, const char* text);
bool operator==(const char* text, const EventType& type);
bool operator!=(const EventType& type, const std::string& text);
bool operator!=(const std::string& text, const EventType& type);
bool operator!=(const EventType& type, const char* text);
bool operator!=(const char* text, const EventType& type);
std::string operator+(const std::string& text, const EventType& type);
std::string operator+(const EventType& type, const std::string& text);
std::ostream& operator<<(std::ostream& stream, const EventType& type);
