#include "ObjectList.h"

#include <algorithm>

#include "LogManager.h"
#include "ObjectListIterator.h"

// The pointer array is left uninitialised: only the first count entries are
// ever read, and a list is large.
ObjectList::ObjectList() : count(0) {}

ObjectList::ObjectList(const ObjectList& other) : count(other.count) {
    std::copy_n(other.objects, other.count, objects);
}

ObjectList& ObjectList::operator=(const ObjectList& other) {
    if (this != &other) {
        count = other.count;
        std::copy_n(other.objects, other.count, objects);
    }
    return *this;
}

ObjectList::~ObjectList() = default;

int ObjectList::insert(Object* object) {
    if (isFull()) {
        LogManager::getInstance().writeLog(
            "ObjectList::insert: Can't add object because list is full");
        return -1;
    }
    objects[count++] = object;
    return 0;
}

int ObjectList::remove(Object* object) {
    if (isEmpty()) {
        LogManager::getInstance().writeLog("ObjectList::remove: Nothing to remove! List is empty.");
        return -1;
    }
    Object** end = objects + count;
    Object** found = std::find(objects, end, object);
    if (found == end) {
        return -1;
    }
    std::copy(found + 1, end, found);
    count--;
    return 0;
}

bool ObjectList::contains(Object* object) const {
    return std::find(objects, objects + count, object) != objects + count;
}

void ObjectList::clear() { count = 0; }

bool ObjectList::isEmpty() const { return count == 0; }

bool ObjectList::isFull() const { return count == MAX_OBJECTS; }

int ObjectList::getCount() const { return count; }

Object* ObjectList::getObject(int index) const {
    if (index < 0 || index >= count) {
        return nullptr;
    }
    return objects[index];
}

ObjectListIterator ObjectList::createIterator() const { return ObjectListIterator(this); }
