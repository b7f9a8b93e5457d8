#pragma once

#include <vector>

class Object;
class ObjectListIterator;

inline constexpr int MAX_OBJECTS = 5000;

// A list of object pointers with a fixed capacity, MAX_OBJECTS, that takes
// memory only for the pointers it holds. It owns nothing: copying a list
// copies the pointers, and the objects are shared.
class ObjectList {
  public:
    ObjectList();
    ObjectList(const ObjectList& other);
    ObjectList(ObjectList&& other) noexcept;
    ObjectList& operator=(const ObjectList& other);
    ObjectList& operator=(ObjectList&& other) noexcept;
    virtual ~ObjectList();

    // Appends without a duplicate check; -1 when the list holds MAX_OBJECTS.
    int insert(Object* object);
    // Removes the first occurrence, keeping the order of the rest.
    int remove(Object* object);
    // Removes the last occurrence, searching from the end: what remove does
    // in a list that holds each object once, and quick for the newest ones.
    int removeFromEnd(Object* object);
    bool contains(Object* object) const;
    // Empties the list; the memory is kept for the list to fill again.
    void clear();
    bool isEmpty() const;
    bool isFull() const;
    int getCount() const;
    // The object at the index, or null when the index lies outside the list.
    Object* getObject(int index) const;
    ObjectListIterator createIterator() const;

  private:
    // Removes what a search found (the end: nothing); -1 when it found
    // nothing, with a line when the list is empty.
    int eraseFound(std::vector<Object*>::iterator found);

    std::vector<Object*> objects;
};
