#pragma once

#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "Object.h"
#include "ObjectList.h"

// The objects of a list that are of class T, and when a type is given of
// exactly that type too, in list order, for a range-for. The walk reads the
// list as it is at each step and copies nothing: an object appended during
// the walk is reached as well.
template <typename T>
class ObjectsOfClass {
  public:
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;

        Iterator(const ObjectsOfClass* objects, int index) : objects(objects), index(index) {
            skipOthers();
        }
        T* operator*() const { return dynamic_cast<T*>(objects->list->getObject(index)); }
        Iterator& operator++() {
            index++;
            skipOthers();
            return *this;
        }
        bool operator==(const Iterator& other) const {
            return isDone() == other.isDone() && (isDone() || index == other.index);
        }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

      private:
        bool isDone() const { return index >= objects->list->getCount(); }
        void skipOthers() {
            while (!isDone() && !objects->matches(objects->list->getObject(index))) {
                index++;
            }
        }

        const ObjectsOfClass* objects;
        int index;
    };

    // Every object of the list of class T.
    explicit ObjectsOfClass(const ObjectList& list) : list(&list), byType(false) {}
    // Only those of exactly the type.
    ObjectsOfClass(const ObjectList& list, std::string type)
        : list(&list), type(std::move(type)), byType(true) {}

    Iterator begin() const { return Iterator(this, 0); }
    // Past the end however long the list grows meanwhile.
    Iterator end() const { return Iterator(this, std::numeric_limits<int>::max()); }
    bool isEmpty() const { return begin() == end(); }

  private:
    bool matches(Object* object) const {
        return (!byType || object->getType() == type) && dynamic_cast<T*>(object) != nullptr;
    }

    const ObjectList* list;  // not owned
    std::string type;
    bool byType;  // only objects of exactly the type
};
