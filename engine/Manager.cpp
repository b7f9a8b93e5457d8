#include "Manager.h"

#include "Event.h"
#include "LogManager.h"
#include "Object.h"

int Manager::deliveryDepth = 0;

Manager::Delivery::Delivery() { deliveryDepth++; }

Manager::Delivery::~Delivery() { deliveryDepth--; }

bool Manager::isDelivering() { return deliveryDepth > 0; }

Manager::Manager() : eventCount(0), started(false) {}

Manager::~Manager() = default;

bool Manager::isValid(const std::string&) { return false; }

bool Manager::shouldDeliverTo(const Object*) const { return true; }

int Manager::startUp() {
    clearEvents();
    started = true;
    return 0;
}

void Manager::shutDown() {}

bool Manager::isStarted() const { return started; }

void Manager::setStarted(bool isStarted) { started = isStarted; }

int Manager::registerInterest(Object* object, const std::string& eventType) {
    const int index = findEvent(eventType);
    if (index >= 0) {
        return objectLists[index].insert(object);
    }
    if (eventCount == MAX_EVENTS || !isValid(eventType)) {
        LogManager::getInstance().writeLog(
            "Manager::registerInterest(): Unable to add event '%s'. At maximum capacity. No more "
            "events",
            eventType.c_str());
        return -1;
    }
    eventTypes[eventCount] = eventType;
    objectLists[eventCount].insert(object);
    eventCount++;
    return 0;
}

int Manager::unregisterInterest(Object* object, const std::string& eventType) {
    const int index = findEvent(eventType);
    if (index < 0) {
        LogManager::getInstance().writeLog(
            "Manager::unregisterInterest(): Unable to find event '%s'", eventType.c_str());
        return -1;
    }
    if (objectLists[index].remove(object) < 0) {
        return -1;
    }
    if (objectLists[index].isEmpty()) {
        removeEntry(index);
    }
    return 0;
}

// Moves every later entry down one place, keeping their order.
void Manager::removeEntry(int index) {
    for (int i = index; i < eventCount - 1; i++) {
        eventTypes[i] = eventTypes[i + 1];
        objectLists[i] = objectLists[i + 1];
    }
    eventCount--;
    eventTypes[eventCount].clear();
    objectLists[eventCount].clear();
}

void Manager::onEvent(Event* event) {
    const Delivery delivery;
    const std::string type = event->getType();
    int index = findEvent(type);
    // Walk by position over the list as it is at each step; handlers may add
    // to it, remove from it, or make the type leave (or move in) the table.
    for (int position = 0; index >= 0 && position < objectLists[index].getCount(); position++) {
        Object* recipient = objectLists[index].getObject(position);
        if (shouldDeliverTo(recipient)) {
            recipient->eventHandler(event);
        }
        if (index >= eventCount || eventTypes[index] != type) {
            index = findEvent(type);
        }
    }
}

int Manager::findEvent(const std::string& eventType) const {
    for (int i = 0; i < eventCount; i++) {
        if (eventTypes[i] == eventType) {
            return i;
        }
    }
    return -1;
}

void Manager::clearEvents() {
    for (int i = 0; i < eventCount; i++) {
        eventTypes[i].clear();
        objectLists[i].clear();
    }
    eventCount = 0;
}
