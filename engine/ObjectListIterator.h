#pragma once

class Object;
class ObjectList;

// Walks a live list by index; it reads the list as it is at each call.
class ObjectListIterator {
  public:
    ObjectListIterator();
    explicit ObjectListIterator(const ObjectList* list);
    virtual ~ObjectListIterator();

    void first();
    void last();
    void next();
    void prev();
    bool isDone() const;
    bool isNegative() const;
    // Null when the index lies outside the list.
    Object* currentObject() const;

  private:
    int index;
    const ObjectList* list;  // not owned
};
