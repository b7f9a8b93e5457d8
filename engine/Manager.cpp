/*
 * Keeps the table of which objects want which event types and passes events on to them.
 * Registration finds or adds the type's entry, and onEvent looks the entry up again by type and
 * asks shouldDeliverTo just before each handler call. A start empties the table, so interest must
 * be registered after it. The delivery depth is shared by all managers.
 */
#include "Manager.h"

#include "Event.h"
#include "LogManager.h"
#include "Object.h"

int Manager::deliveryDepth = 0;

// Counting, not a flag, keeps isDelivering true when a handler sends a further event and that
// inner delivery ends first: the depth goes 1, 2, 1, 0.
Manager::Delivery::Delivery() { deliveryDepth++; }

Manager::Delivery::~Delivery() { deliveryDepth--; }

bool Manager::isDelivering() { return deliveryDepth > 0; }

Manager::Manager() : started(false) {}

Manager::~Manager() = default;

bool Manager::isValid(const EventType&) { return false; }

bool Manager::shouldDeliverTo(const Object*) const { return true; }

int Manager::startUp() {
    clearEvents();
    started = true;
    return 0;
}

void Manager::shutDown() {}

bool Manager::isStarted() const { return started; }

void Manager::setStarted(bool isStarted) { started = isStarted; }

int Manager::registerInterest(Object* object, const EventType& eventType) {
    const int index = findEvent(eventType);
    if (index >= 0) {
        return interests[static_cast<std::size_t>(index)].objects.insert(object);
    }
    // Reached only for a type new to the table, so a full table still takes more objects for the
    // types it has.
    if (static_cast<int>(interests.size()) == MAX_EVENTS || !isValid(eventType)) {
        LogManager::getInstance().writeLog(
            "Manager::registerInterest(): Unable to add event '%s'. At maximum capacity. No more "
            "events",
            eventType.c_str());
        return -1;
    }
    interests.push_back(Interest{eventType, ObjectList()});
    interests.back().objects.insert(object);
    return 0;
}

int Manager::unregisterInterest(Object* object, const EventType& eventType) {
    const int index = findEvent(eventType);
    if (index < 0) {
        LogManager::getInstance().writeLog(
            "Manager::unregisterInterest(): Unable to find event '%s'", eventType.c_str());
        return -1;
    }
    ObjectList& objects = interests[static_cast<std::size_t>(index)].objects;
    if (objects.remove(object) < 0) {
        return -1;
    }
    // The type leaves the table; the later ones move down, keeping their order.
    if (objects.isEmpty()) {
        interests.erase(interests.begin() + index);
    }
    return 0;
}

void Manager::onEvent(Event* event) {
    const Delivery delivery;
    // A copy of the type, since the table is searched by it again after handlers have run.
    const EventType type = event->getType();
    int index = findEvent(type);
    // Walk by position over the list as it is at each step; handlers may add
    // to it, remove from it, or make the type leave (or move in) the table.
    for (int position = 0;
         index >= 0 && position < interests[static_cast<std::size_t>(index)].objects.getCount();
         position++) {
        Object* recipient = interests[static_cast<std::size_t>(index)].objects.getObject(position);
        if (shouldDeliverTo(recipient)) {
            recipient->eventHandler(event);
        }
        // A handler may have shifted the table: if the type stood at 2 and the one at 0 left, it
        // is found again at 1. If it left altogether, the index becomes -1 and the loop ends.
        if (index >= static_cast<int>(interests.size()) ||
            interests[static_cast<std::size_t>(index)].type != type) {
            index = findEvent(type);
        }
    }
}

int Manager::findEvent(const EventType& eventType) const {
    for (std::size_t i = 0; i < interests.size(); i++) {
        if (interests[i].type == eventType) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Manager::clearEvents() { interests.clear(); }
