#pragma once

#include <string>

inline const std::string UNDEFINED_EVENT = "__undefined__";

// Base of every event: a value built on the sender's stack and handed to
// handlers by pointer for the length of one delivery.
class Event {
  public:
    Event();
    virtual ~Event();

    const std::string& getType() const;
    void setType(const std::string& type);

  protected:
    // For the kinds, which each name their own type.
    explicit Event(const std::string& type);

  private:
    std::string type;
};
