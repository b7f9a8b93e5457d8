#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_set>
#include <vector>

#include "Box.h"
#include "Clock.h"
#include "Manager.h"
#include "Object.h"
#include "ObjectList.h"
#include "ObjectsOfClass.h"
#include "Position.h"
#include "SpatialIndex.h"

class WorldClearListener;

inline constexpr int MAX_ALARMS = 100;

// Owns every game object: deletes the marked ones, steps, moves and collides
// them, tells them when they leave or re-enter the world, and draws them by
// altitude. Accepts interest in every event type.
class WorldManager final : public Manager {
  public:
    // A change of the whole world, such as putting up a new screen.
    using WorldChange = std::function<void()>;
    // Where collision searches look instead of the spatial index; tests
    // install a reference to compare the two.
    using CollisionSearch = ObjectList (*)(Object* object, const Position& destination);

    static WorldManager& getInstance();

    bool isValid(const EventType& eventType) override;
    ~WorldManager() override;
    int startUp() override;
    // Deletes every object.
    void shutDown() override;

    // Called only by the object constructor and destructor.
    int insertObject(Object* object);
    int removeObject(Object* object);
    // Whether the world list holds as many objects as it can.
    bool isFull() const;
    // Called by an object whose position, box or solidness changed, so that
    // collision searches find it where it now is.
    void objectChanged(Object* object);
    // A copy of the list of every object, in creation order.
    ObjectList getAllObjects() const;
    // The objects of class T, in creation order, walked over the world list
    // itself rather than a copy (objects made during the walk are reached).
    template <typename T>
    ObjectsOfClass<T> objectsOfClass() const {
        return ObjectsOfClass<T>(worldList);
    }
    // Those of exactly the type, and of class T when one is named.
    template <typename T = Object>
    ObjectsOfClass<T> objectsOfType(const std::string& type) const {
        return ObjectsOfClass<T>(worldList, type);
    }
    // The object is deleted at the start of the next update.
    int markForDelete(Object* object);

    // The pending change, deletions, the alarms due, then the step event,
    // then movement; a paused world only deletes what was marked while it stood.
    void update();
    // Whether the next frame can change nothing unless a key arrives: no
    // change of the world waits, no object steps, moves or animates (none
    // does while paused), none waits to be deleted and no alarm is due. (An
    // object whose drawing changes by itself must step, or animate a sprite.)
    bool isStill() const;

    // Sends the object an alarm event in the first update after this many
    // microseconds: for a screen that waits for a moment in time rather than
    // for steps (a still world stays still until then, and the frame loop
    // wakes for it). Measured on the clock, so nothing a replay must repeat
    // may use it. One alarm per object: a new one replaces the old; deleting
    // the object or clearing the world cancels it. -1 when MAX_ALARMS are set.
    int setAlarm(Object* object, long microseconds);
    // Microseconds until the next alarm goes off (0 once one is due), or -1
    // when none is set.
    long getTimeToNextAlarm() const;
    void draw();
    void moveObjects();
    // 0 when the object moved to the destination, -1 when the move was blocked.
    int moveObject(Object* object, const Position& destination);
    // The solid objects the object would overlap at the destination, in
    // world order.
    ObjectList isCollision(Object* object, const Position& destination) const;
    // Null restores the spatial index.
    void setCollisionSearch(CollisionSearch search);
    // Deletes every object at once, empties the world's interest table, tells
    // the clear's listeners (the input manager empties its own) and lets the
    // world run again.
    void clear();
    // Told after every clear; not owned, and a listener removes itself
    // before it goes.
    void addClearListener(WorldClearListener* listener);
    void removeClearListener(WorldClearListener* listener);
    void clearDeletions();

    // Runs the change at once, unless an event is being delivered: then the
    // handler asking for it may belong to an object the change deletes, and
    // the change waits for the start of the next update. Of the changes asked
    // for in one frame the first is made; later ones are dropped, and a change
    // made at once drops the one that waits.
    void changeWorld(WorldChange change);
    // The frame boundary: makes the change that waits, if there is one.
    void runPendingChange();
    // Whether a change waits for the next update.
    bool isChangePending() const;

    void setViewPosition(const Position& position);
    int setViewFollowing(Object* object);
    Box getBoundary() const;
    void setBoundary(const Box& boundary);
    Box getView() const;
    // The graphics manager draws what the view shows.
    void setView(const Box& view);
    // The view's size, its corner unchanged; a size that is not positive
    // changes nothing and is logged.
    void setViewDimensions(int horizontal, int vertical);
    // A collision handler's veto (false) or permission (true) for the move
    // that caused the collision.
    void setMove(bool allowed);

    // A paused world stands still (no step events, no movement, no animation)
    // but is still drawn, and input still reaches the objects active while
    // paused. Deletions marked before the pause wait until it runs again.
    void setPaused(bool paused);
    bool isPaused() const;
    // The steps (updates that sent the step event) since the world was last
    // cleared, the one under way included: a paused update is no step.
    int getStepCount() const;

  private:
    WorldManager();

    // The solid objects the object would overlap at the destination, in
    // world order, in place of what the list held.
    void findHits(Object* object, const Position& destination, std::vector<Object*>& hits) const;
    void sendBoundaryEvents(Object* object, const Position& destination);
    // Sends the alarms that are due, each once.
    void ringAlarms();
    void cancelAlarm(const Object* object);

    // An object's alarm: it goes off once the clock, started when it was
    // set, has run the microseconds.
    struct Alarm {
        Object* object;  // not owned
        Clock set;
        long microseconds;
    };

    ObjectList worldList;                      // every object, in creation order
    ObjectList deletionList;                   // marked since the last update, each once
    std::unordered_set<const Object*> marked;  // the deletion list's, to look up at once
    SpatialIndex index;               // the solid objects of the world list, by where they are
    CollisionSearch collisionSearch;  // null: the index
    // The hits of each move under way, the innermost last (a collision
    // handler may move an object itself), kept from move to move so that a
    // move does not allocate.
    std::deque<std::vector<Object*>> hitLists;
    std::size_t movesUnderWay;
    // What draw draws at each altitude, in world order, and last the overlays.
    ObjectList layers[MAX_ALTITUDE + 2];
    Box boundary;
    Box view;
    bool movePermission;
    Object* followed;           // the object the view follows, or null
    WorldChange pendingChange;  // asked for during the last frame; empty when none
    bool paused;
    int firstDeletionWhilePaused;  // deletion-list entries before it wait for the world to run
    int stepCount;                 // since the last clear
    Alarm alarms[MAX_ALARMS];
    int alarmCount;
    std::vector<WorldClearListener*> clearListeners;  // not owned
};
