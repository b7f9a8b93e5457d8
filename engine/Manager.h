#pragma once

#include <vector>

#include "EventType.h"
#include "ObjectList.h"

class Event;
class Object;

inline constexpr int MAX_EVENTS = 100;

// Base of every manager: a started flag and an interest table mapping event
// types to the objects that asked for them. Managers are singletons. The
// table holds at most MAX_EVENTS types and takes memory only for those in use.
class Manager {
  public:
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Whether this manager accepts interest in the type; the base accepts none.
    virtual bool isValid(const EventType& eventType);
    virtual ~Manager();
    virtual int startUp();
    // Leaves the started flag set.
    virtual void shutDown();

    bool isStarted() const;
    int registerInterest(Object* object, const EventType& eventType);
    int unregisterInterest(Object* object, const EventType& eventType);
    // Hands the event to every object registered for its type that the
    // manager delivers to at that moment (shouldDeliverTo).
    void onEvent(Event* event);
    int findEvent(const EventType& eventType) const;
    void clearEvents();

    // Whether some manager is handing an event to objects right now: a
    // handler is running, possibly inside an object that a change of the
    // whole world would delete.
    static bool isDelivering();

  protected:
    // Counts as a delivery for as long as it lives; deliveries nest.
    class Delivery {
      public:
        Delivery();
        ~Delivery();
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
    };

    Manager();
    // Whether a registered object gets events now; the base says yes to all.
    virtual bool shouldDeliverTo(const Object* object) const;
    // For managers whose start can be repeated and fail (the started flag
    // otherwise only ever goes from false to true).
    void setStarted(bool started);

  private:
    // One type of the table and the objects registered for it, in order.
    struct Interest {
        EventType type;
        ObjectList objects;
    };

    static int deliveryDepth;  // deliveries under way, by every manager

    std::vector<Interest> interests;  // in the order the types entered the table
    bool started;
};
