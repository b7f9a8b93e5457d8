/*
 * Runs the world one update at a time: a waiting change of world is made first, then marked
 * objects are deleted, due alarms ring, the step event goes out and objects move. Each move looks
 * up its hits, lets both sides' handlers allow or veto it, and reports crossings of the boundary.
 * The world list holds the objects; the spatial index, the followed object and the alarms only
 * refer to them, so removal must undo all three. Deletion and world changes are deferred so that a
 * running handler's object is not destroyed beneath it.
 */
#include "WorldManager.h"

#include <algorithm>

#include "EventAlarm.h"
#include "EventCollision.h"
#include "EventIn.h"
#include "EventOut.h"
#include "EventStep.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "Object.h"
#include "WorldClearListener.h"
#include "utility.h"

WorldManager::WorldManager()
    : collisionSearch(nullptr),
      movesUnderWay(0),
      movePermission(true),
      followed(nullptr),
      paused(false),
      firstDeletionWhilePaused(0),
      stepCount(0),
      alarms(),
      alarmCount(0) {}

WorldManager::~WorldManager() = default;

WorldManager& WorldManager::getInstance() {
    static WorldManager worldMan;
    return worldMan;
}

bool WorldManager::isValid(const EventType&) { return true; }

// Only forgets what the lists hold and deletes nothing. The boundary, view, collision search and
// clear listeners stay as they were.
int WorldManager::startUp() {
    worldList.clear();
    deletionList.clear();
    marked.clear();
    index.clear();
    followed = nullptr;
    pendingChange = nullptr;
    paused = false;
    stepCount = 0;
    alarmCount = 0;
    return Manager::startUp();
}

void WorldManager::shutDown() {
    // Each destructor takes its object out of the world list.
    while (!worldList.isEmpty()) {
        delete worldList.getObject(0);
    }
    deletionList.clear();
    marked.clear();
    followed = nullptr;
    pendingChange = nullptr;
    alarmCount = 0;
    Manager::shutDown();
}

int WorldManager::insertObject(Object* object) {
    if (worldList.insert(object) < 0) {
        // With the list full the index is left untouched, so it never knows an object the world
        // list lacks.
        return -1;
    }
    index.insert(object);
    return 0;
}

// Drops the other references to the object before it goes: the followed pointer, its index entry
// and its alarm would otherwise outlive it.
int WorldManager::removeObject(Object* object) {
    if (object == followed) {
        followed = nullptr;
    }
    index.remove(object);
    cancelAlarm(object);
    // Each object is in the list once; a clear deletes the newest first.
    return worldList.removeFromEnd(object);
}

bool WorldManager::isFull() const { return worldList.isFull(); }

void WorldManager::objectChanged(Object* object) { index.update(object); }

ObjectList WorldManager::getAllObjects() const { return worldList; }

int WorldManager::markForDelete(Object* object) {
    // The set makes a second mark a harmless success; two entries in the deletion list would
    // delete the object twice.
    if (!marked.insert(object).second) {
        return 0;
    }
    if (deletionList.insert(object) < 0) {
        // Rolled back so that a later call can try again rather than find the object marked but
        // not listed.
        marked.erase(object);
        return -1;
    }
    return 0;
}

void WorldManager::update() {
    runPendingChange();
    // From here on handlers run: a change they ask for waits for the next update.
    const Delivery delivery;
    clearDeletions();
    if (paused) {
        return;
    }
    ringAlarms();
    // Counted before the event is sent, so handlers in the first step after a clear read 1.
    stepCount++;
    EventStep step;
    onEvent(&step);
    moveObjects();
}

bool WorldManager::isStill() const {
    // No alarm gives -1, not 0, so only an alarm already due makes the world restless. A paused
    // world rings none, hence the test.
    if (pendingChange || (!paused && getTimeToNextAlarm() == 0)) {
        return false;
    }
    // Paused, nothing steps, moves or animates; deletions marked before the
    // pause wait for the world to run again.
    if (paused) {
        // With 3 deletions marked before the pause, a count of 3 is still, while a fourth is work
        // for the next update.
        return deletionList.getCount() <= firstDeletionWhilePaused;
    }
    if (findEvent(STEP_EVENT) >= 0 || !deletionList.isEmpty()) {
        return false;
    }
    for (int index = 0; index < worldList.getCount(); index++) {
        const Object* object = worldList.getObject(index);
        if (object->getXVelocity() != 0 || object->getYVelocity() != 0 || object->isAnimating()) {
            return false;
        }
    }
    return true;
}

void WorldManager::clearDeletions() {
    // Last marked first; objects marked by a destructor wait for the next pass.
    const int first = paused ? firstDeletionWhilePaused : 0;
    for (int index = deletionList.getCount() - 1; index >= first; index--) {
        Object* object = deletionList.getObject(index);
        deletionList.removeFromEnd(object);
        // Unmarked before the delete: a new object may be given the same address, and a stale
        // entry would make markForDelete ignore it.
        marked.erase(object);
        delete object;
    }
}

void WorldManager::moveObjects() {
    // By index: objects created by handlers during the walk are reached too.
    for (int index = 0; index < worldList.getCount(); index++) {
        Object* object = worldList.getObject(index);
        const int xStep = object->performXVelocityStep();
        const int yStep = object->performYVelocityStep();
        if (xStep != 0 || yStep != 0) {
            const Position from = object->getPosition();
            // Both axes go in one move, so a block stops both: from (10, 5) with steps 1 and -1
            // the object reaches (11, 4) or stays put.
            moveObject(object, Position(from.getX() + xStep, from.getY() + yStep));
        }
    }
}

// Objects that are not solid skip the collision part and are never blocked. For the others the
// hits are gathered before any handler runs, so what handlers do cannot alter the list being
// walked.
int WorldManager::moveObject(Object* object, const Position& destination) {
    movePermission = true;
    if (object->isSolid()) {
        // Each nesting depth has its own list: the outer move uses entry 0, and a move made by one
        // of its handlers uses entry 1. A deque is needed because adding an entry leaves the outer
        // move's reference valid, which a vector would not.
        if (movesUnderWay == hitLists.size()) {
            hitLists.emplace_back();
        }
        std::vector<Object*>& hits = hitLists[movesUnderWay];
        findHits(object, destination, hits);
        movesUnderWay++;
        for (Object* hit : hits) {
            EventCollision collision(object, hit, destination);
            object->eventHandler(&collision);
            hit->eventHandler(&collision);
            // Read after both handlers, so a solidness they change already counts. The permission
            // is one flag for all the hits: a later handler's setMove(true) can lift an earlier
            // block.
            if (object->getSolidness() == BLOCKING && hit->getSolidness() == BLOCKING) {
                movePermission = false;
            }
        }
        movesUnderWay--;
        if (!hits.empty() && !movePermission) {
            return -1;
        }
    }
    if (object == followed) {
        setViewPosition(object->getPosition());
    }
    // Sent while the object still stands at its old position, which the test for having been
    // inside relies on.
    sendBoundaryEvents(object, destination);
    object->setPosition(destination);
    return 0;
}

void WorldManager::sendBoundaryEvents(Object* object, const Position& destination) {
    // A boundary from column 0 with 80 columns covers 0 to 79, so a one-cell object going from 79
    // to 80 gets the out event, and going back the in event. Moves that stay on one side send
    // nothing.
    const bool wasInside = boxIntersectsBox(object->getWorldBox(), boundary);
    const bool willBeInside = boxIntersectsBox(object->getWorldBox(destination), boundary);
    if (wasInside && !willBeInside) {
        EventOut out;
        object->eventHandler(&out);
    } else if (!wasInside && willBeInside) {
        EventIn in;
        object->eventHandler(&in);
    }
}

ObjectList WorldManager::isCollision(Object* object, const Position& destination) const {
    // A list of its own, so that a query made by a collision handler leaves the hits of the moves
    // under way alone.
    std::vector<Object*> found;
    findHits(object, destination, found);
    ObjectList hits;
    for (Object* hit : found) {
        hits.insert(hit);
    }
    return hits;
}

void WorldManager::findHits(Object* object, const Position& destination,
                            std::vector<Object*>& hits) const {
    hits.clear();
    // An installed search is asked even for an object that is not solid; without one, such an
    // object has no hits.
    if (collisionSearch) {
        const ObjectList found = collisionSearch(object, destination);
        for (int index = 0; index < found.getCount(); index++) {
            hits.push_back(found.getObject(index));
        }
    } else if (object->isSolid()) {
        index.findOverlaps(object->getWorldBox(destination), object, hits);
    }
}

void WorldManager::setCollisionSearch(CollisionSearch search) { collisionSearch = search; }

void WorldManager::draw() {
    // One walk sorts what the view shows into altitudes, each in world order;
    // then altitude 0 is drawn first and 4 last, and the overlays on top.
    const int overlays = MAX_ALTITUDE + 1;
    for (ObjectList& layer : layers) {
        layer.clear();
    }
    for (int index = 0; index < worldList.getCount(); index++) {
        Object* object = worldList.getObject(index);
        if (object->isAlwaysDrawn() || boxIntersectsBox(object->getWorldBox(), view)) {
            // Overlays take the extra last layer whatever their altitude. Insertion in world order
            // means that within a layer newer objects are drawn over older ones.
            layers[object->isOverlay() ? overlays : object->getAltitude()].insert(object);
        }
    }
    for (const ObjectList& layer : layers) {
        for (int index = 0; index < layer.getCount(); index++) {
            layer.getObject(index)->draw();
        }
    }
}

void WorldManager::clear() {
    // Must come before clearDeletions, which would otherwise spare the objects marked before the
    // pause.
    paused = false;
    stepCount = 0;
    alarmCount = 0;
    for (int index = 0; index < worldList.getCount(); index++) {
        markForDelete(worldList.getObject(index));
    }
    clearDeletions();
    worldList.clear();
    deletionList.clear();
    marked.clear();
    index.clear();
    followed = nullptr;
    clearEvents();
    // A listener must not add or remove listeners from worldCleared, as that would change the
    // vector under this loop.
    for (WorldClearListener* listener : clearListeners) {
        listener->worldCleared();
    }
}

void WorldManager::addClearListener(WorldClearListener* listener) {
    clearListeners.push_back(listener);
}

void WorldManager::removeClearListener(WorldClearListener* listener) {
    clearListeners.erase(std::remove(clearListeners.begin(), clearListeners.end(), listener),
                         clearListeners.end());
}

void WorldManager::changeWorld(WorldChange change) {
    if (isDelivering()) {
        if (!pendingChange) {
            pendingChange = std::move(change);
        }
        return;
    }
    // Made now, it supersedes a change that still waits.
    pendingChange = nullptr;
    change();
}

void WorldManager::runPendingChange() {
    if (!pendingChange) {
        return;
    }
    // Taken out first: the change may itself ask for another one.
    const WorldChange change = std::move(pendingChange);
    // A moved-from function is in an unspecified state, so it is emptied explicitly for
    // isChangePending to be right.
    pendingChange = nullptr;
    change();
}

bool WorldManager::isChangePending() const { return static_cast<bool>(pendingChange); }

int WorldManager::setAlarm(Object* object, long microseconds) {
    // Cancelled before the limit is checked, so an object that has an alarm can replace it even
    // when all the slots are taken.
    cancelAlarm(object);
    if (alarmCount == MAX_ALARMS) {
        LogManager::getInstance().writeLog(
            "WorldManager::setAlarm(): Unable to set an alarm: [%d] are set already", MAX_ALARMS);
        return -1;
    }
    alarms[alarmCount++] = Alarm{object, Clock(), microseconds};
    return 0;
}

long WorldManager::getTimeToNextAlarm() const {
    long next = -1;
    for (int at = 0; at < alarmCount; at++) {
        // An overdue alarm counts as 0, which keeps -1 free to mean that none is set.
        const long left = std::max(0L, alarms[at].microseconds - alarms[at].set.split());
        if (next < 0 || left < next) {
            next = left;
        }
    }
    return next;
}

void WorldManager::ringAlarms() {
    // Taken out before they ring: a handler may set its alarm again.
    ObjectList due;
    for (int at = 0; at < alarmCount;) {
        if (alarms[at].set.split() >= alarms[at].microseconds) {
            due.insert(alarms[at].object);
            // Closes the gap, so the next alarm now sits at the same place and the position must
            // not advance. The order in which alarms were set is kept, and they ring in it.
            std::copy(alarms + at + 1, alarms + alarmCount, alarms + at);
            alarmCount--;
        } else {
            at++;
        }
    }
    for (int at = 0; at < due.getCount(); at++) {
        EventAlarm alarm;
        due.getObject(at)->eventHandler(&alarm);
    }
}

void WorldManager::cancelAlarm(const Object* object) {
    Alarm* end = std::remove_if(alarms, alarms + alarmCount,
                                [object](const Alarm& alarm) { return alarm.object == object; });
    // The kept alarms were moved to the front in order; without a match the count is unchanged.
    alarmCount = static_cast<int>(end - alarms);
}

// Centres the view on the position, then pushes it back inside the boundary. With 200 columns from
// 0 and a view of 80, position 190 gives 150, whose far edge 230 is too far, so the corner becomes
// 120; position 30 gives -10, which becomes 0.
void WorldManager::setViewPosition(const Position& position) {
    const Position boundaryCorner = boundary.getCorner();
    int x = position.getX() - view.getHorizontal() / 2;
    if (x + view.getHorizontal() > boundaryCorner.getX() + boundary.getHorizontal()) {
        x = boundaryCorner.getX() + boundary.getHorizontal() - view.getHorizontal();
    } else if (x < boundaryCorner.getX()) {
        x = boundaryCorner.getX();
    }
    int y = position.getY() - view.getVertical() / 2;
    if (y + view.getVertical() > boundaryCorner.getY() + boundary.getVertical()) {
        y = boundaryCorner.getY() + boundary.getVertical() - view.getVertical();
    } else if (y < boundaryCorner.getY()) {
        y = boundaryCorner.getY();
    }
    setView(Box(Position(x, y), view.getHorizontal(), view.getVertical()));
}

int WorldManager::setViewFollowing(Object* object) {
    if (!object) {
        followed = nullptr;
        return 0;
    }
    // Only an object in the world list is followed, since removeObject is what clears the pointer
    // later. On failure the previous object stays followed.
    if (!worldList.contains(object)) {
        return -1;
    }
    followed = object;
    setViewPosition(object->getPosition());
    return 0;
}

Box WorldManager::getBoundary() const { return boundary; }

void WorldManager::setBoundary(const Box& newBoundary) {
    boundary = newBoundary;
    index.setArea(boundary);
}

Box WorldManager::getView() const { return view; }

void WorldManager::setView(const Box& newView) {
    // Every later change of the view passes through here, which keeps the graphics manager in step
    // with it.
    view = newView;
    GraphicsManager::getInstance().setView(view);
}

// Columns before rows, as every size in the engine.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void WorldManager::setViewDimensions(int horizontal, int vertical) {
    LogManager& log = LogManager::getInstance();
    if (horizontal <= 0) {
        log.writeLog("WorldManager::setViewDimensions(): Must have positive column field");
        return;
    }
    if (vertical <= 0) {
        log.writeLog("WorldManager::setViewDimensions(): Must have positive lines field");
        return;
    }
    // The drawing window keeps covering the terminal: drawing is clipped to the view.
    setView(Box(view.getCorner(), horizontal, vertical));
}

void WorldManager::setMove(bool allowed) { movePermission = allowed; }

void WorldManager::setPaused(bool pause) {
    // Recorded only when the pause begins: pausing again must not move the mark past deletions
    // asked for during the pause.
    if (pause && !paused) {
        firstDeletionWhilePaused = deletionList.getCount();
    }
    paused = pause;
}

bool WorldManager::isPaused() const { return paused; }

int WorldManager::getStepCount() const { return stepCount; }
