#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Box.h"
#include "EventType.h"
#include "Position.h"

class Event;
class Sprite;

inline constexpr int MAX_OBJ_EVENTS = 50;
inline constexpr int MAX_ALTITUDE = 4;

enum Solidness {
    BLOCKING = 0,    // collides and blocks moves between two blocking objects
    PASSABLE = 1,    // collides but never blocks
    INTANGIBLE = 2,  // takes no part in collisions
};

// Base of everything in the game world. Constructing an object puts it in the
// world, which owns it: game code never deletes an object, it marks it.
class Object {
  public:
    Object();
    virtual ~Object();
    // The base ignores every event; handlers return 1 when they acted.
    virtual int eventHandler(Event* event);
    // Draws the current frame of the sprite and advances the animation
    // (which stands while the world is paused).
    virtual void draw();
    // Whether the world draws the object whatever part of it the view shows:
    // true for objects whose position is a screen cell. The base says false.
    virtual bool isAlwaysDrawn() const;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // An object is made only while the world has room to own it: with the
    // world full, new logs why and gives null instead of an object that
    // nobody would ever delete.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* memory) noexcept;

    // At most MAX_OBJ_EVENTS registrations over the object's life.
    int registerInterest(const EventType& eventType);
    int unregisterInterest(const EventType& eventType);

    const std::string& getType() const;
    void setType(const std::string& type);
    Position getPosition() const;
    // Places the object without movement rules, collisions or events.
    void setPosition(const Position& position);
    int getAltitude() const;
    int setAltitude(int altitude);
    float getXVelocity() const;
    // Also restarts the accumulation of fractional movement.
    void setXVelocity(float velocity);
    float getYVelocity() const;
    void setYVelocity(float velocity);
    Solidness getSolidness() const;
    int setSolidness(Solidness solidness);
    bool isSolid() const;
    Sprite* getSprite() const;
    // With setBox the box is sized to the sprite (centred when the object is).
    // A sprite makes the object visible.
    void setSprite(Sprite* sprite, bool setBox);
    void setCentered(bool centered);
    bool isCentered() const;
    int getSpriteIndex() const;
    void setSpriteIndex(int index);
    int getSpriteSlowdown() const;
    void setSpriteSlowdown(int slowdown);
    Box getBox() const;
    void setBox(const Box& box);
    // The box moved by the position: the cells the object covers in the world.
    Box getWorldBox() const;
    // The cells it would cover with its reference cell at the given position.
    Box getWorldBox(const Position& at) const;
    bool getVisible() const;
    void setVisible(bool visible);
    // An object active while paused still hears keyboard and mouse events
    // while the world is paused; it gets no step events either way.
    bool isActiveWhilePaused() const;
    void setActiveWhilePaused(bool active);
    // Whether drawing it shows another frame from time to time.
    bool isAnimating() const;
    // An overlay is drawn after every altitude, above the whole world (among
    // overlays in world order): a box or a label that nothing may cover.
    bool isOverlay() const;
    void setOverlay(bool overlay);
    // Confines the drawing of the sprite to the area (world cells): the parts
    // of the picture outside it are not drawn. Unconfined at first.
    void setDrawingArea(const Box& area);
    // Whole cells to move along each axis this frame.
    int performXVelocityStep();
    int performYVelocityStep();

  private:
    std::string type;
    Position position;
    std::vector<EventType> events;  // the types registered for, in order
    int altitude;                   // drawing layer, 0 first to 4 last
    float xVelocity;                // cells per frame, negative to the left
    float xVelocityCountdown;       // accumulates fractional movement
    float yVelocity;                // cells per frame, negative upward
    float yVelocityCountdown;
    Solidness solidness;
    Sprite* sprite;  // not owned: the resource manager owns sprites
    bool centered;
    int spriteIndex;     // frame drawn next
    int spriteSlowdown;  // draws per frame advance; 0 freezes the animation
    int animationCounter;
    Box box;  // relative to the position
    bool visible;
    bool activeWhilePaused;
    bool overlay;
    bool confined;    // drawn only within drawingArea
    Box drawingArea;  // world cells
};

// The cells to move along one axis this frame; advances the countdown.
int performGenericVelocityStep(float& velocity, float& countdown);
