#pragma once

class Object;
class ObjectListIterator;

inline constexpr int MAX_OBJECTS = 5000;

// A fixed-capacity list of object pointers. It owns nothing: copying a list
// copies the pointers, and the objects are shared.
class ObjectList {
  public:
    ObjectList();
    ObjectList(const ObjectList& other);
    ObjectList& operator=(const ObjectList& other);
    virtual ~ObjectList();

    // Appends without a duplicate check; -1 when the list is full.
    int insert(Object* object);
    // Removes the first occurrence, keeping the order of the rest.
    int remove(Object* object);
    bool contains(Object* object) const;
    void clear();
    bool isEmpty() const;
    bool isFull() const;
    int getCount() const;
    // The object at the index, or null when the index lies outside the list.
    Object* getObject(int index) const;
    ObjectListIterator createIterator() const;

  private:
    int count;
    Object* objects[MAX_OBJECTS];  // only the first count entries are in use
};
