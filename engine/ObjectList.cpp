/*
 * Keeps the pointers in a vector in the order they were inserted. Both removals only search and
 * leave the erasing, the result and the empty-list log line to eraseFound. Erasing moves every
 * later pointer down one index, so code walking the list by index while removing the current
 * object would step over its successor.
 */
#include "ObjectList.h"

#include <algorithm>
#include <utility>

#include "LogManager.h"
#include "ObjectListIterator.h"

ObjectList::ObjectList() = default;

ObjectList::ObjectList(const ObjectList& other) = default;

ObjectList::ObjectList(ObjectList&& other) noexcept : objects(std::move(other.objects)) {}

ObjectList& ObjectList::operator=(const ObjectList& other) = default;

ObjectList& ObjectList::operator=(ObjectList&& other) noexcept {
    objects = std::move(other.objects);
    return *this;
}

ObjectList::~ObjectList() = default;

int ObjectList::insert(Object* object) {
    if (isFull()) {
        LogManager::getInstance().writeLog(
            "ObjectList::insert: Can't add object because list is full");
        return -1;
    }
    objects.push_back(object);
    return 0;
}

int ObjectList::remove(Object* object) {
    return eraseFound(std::find(objects.begin(), objects.end(), object));
}

int ObjectList::removeFromEnd(Object* object) {
    const auto found = std::find(objects.rbegin(), objects.rend(), object);
    // A reverse iterator's base() lies one element after the match, hence the step before it: in
    // {A, B, A} the last A has base 3, and 2 after next. A failed search is mapped to end() first,
    // as rend() cannot be advanced.
    return eraseFound(found == objects.rend() ? objects.end() : std::next(found).base());
}

int ObjectList::eraseFound(std::vector<Object*>::iterator found) {
    // Tested before the end check, which an empty list would also meet, returning without the log
    // line.
    if (isEmpty()) {
        LogManager::getInstance().writeLog("ObjectList::remove: Nothing to remove! List is empty.");
        return -1;
    }
    if (found == objects.end()) {
        return -1;
    }
    objects.erase(found);
    return 0;
}

bool ObjectList::contains(Object* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void ObjectList::clear() { objects.clear(); }

bool ObjectList::isEmpty() const { return objects.empty(); }

bool ObjectList::isFull() const { return getCount() >= MAX_OBJECTS; }

int ObjectList::getCount() const { return static_cast<int>(objects.size()); }

Object* ObjectList::getObject(int index) const {
    if (index < 0 || index >= getCount()) {
        return nullptr;
    }
    return objects[static_cast<std::size_t>(index)];
}

ObjectListIterator ObjectList::createIterator() const { return ObjectListIterator(this); }
