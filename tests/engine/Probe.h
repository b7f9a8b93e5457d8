#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Box.h"
#include "Event.h"
#include "EventCollision.h"
#include "Object.h"
#include "Position.h"

// What happened to the probes of one test, in order, e.g. "mover:__collision__"
// or "~mover" for a destruction.
using Journal = std::vector<std::string>;

// An object that writes every event it receives and its own destruction to a
// journal, and can react to an event through a test-supplied function. The
// journal must outlive the probe (keep it in the fixture: the world deletes
// leftover probes in the fixture's TearDown).
class Probe : public Object {
  public:
    using Reaction = std::function<void(Probe& self, Event* event)>;

    Probe(std::string name, Journal* journal, Solidness solidness = INTANGIBLE)
        : name(name), journal(journal) {
        setSolidness(solidness);
        setType(name);
    }
    ~Probe() override {
        if (journal) {
            journal->push_back("~" + name);
        }
    }

    int eventHandler(Event* event) override {
        received.push_back(event->getType());
        if (journal) {
            journal->push_back(name + ":" + event->getType());
        }
        if (event->getType() == COLLISION_EVENT) {
            collisions.push_back(*static_cast<EventCollision*>(event));
        }
        if (reaction) {
            reaction(*this, event);
        }
        return 1;
    }

    // Places the probe with a box of the given size whose corner is the position.
    void place(int x, int y, int width = 1, int height = 1) {
        setBox(Box(Position(0, 0), width, height));
        setPosition(Position(x, y));
    }

    int count(const std::string& type) const {
        int n = 0;
        for (const std::string& t : received) {
            n += t == type ? 1 : 0;
        }
        return n;
    }

    std::string name;
    Journal* journal;
    std::vector<std::string> received;
    std::vector<EventCollision> collisions;
    Reaction reaction;
};

// The entries of a list of log messages from index `from` on.
inline std::vector<std::string> messagesFrom(const std::vector<std::string>& all,
                                             std::size_t from) {
    return from < all.size() ? std::vector<std::string>(all.begin() + from, all.end())
                             : std::vector<std::string>();
}
