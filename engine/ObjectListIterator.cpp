/*
 * Moves an unclamped index over the list: first, next and isDone serve a forward walk, last, prev
 * and isNegative a backward one.
 */
#include "ObjectListIterator.h"

#include "ObjectList.h"

ObjectListIterator::ObjectListIterator() : index(0), list(nullptr) {}

ObjectListIterator::ObjectListIterator(const ObjectList* list) : index(0), list(list) {}

ObjectListIterator::~ObjectListIterator() = default;

void ObjectListIterator::first() { index = 0; }

// An empty list gives 0 - 1 = -1, so isNegative ends a backward walk at once.
void ObjectListIterator::last() { index = list ? list->getCount() - 1 : -1; }

void ObjectListIterator::next() { index++; }

void ObjectListIterator::prev() { index--; }

bool ObjectListIterator::isDone() const { return !list || index >= list->getCount(); }

bool ObjectListIterator::isNegative() const { return index < 0; }

Object* ObjectListIterator::currentObject() const {
    return list ? list->getObject(index) : nullptr;
}
