#include "ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Box.h"
#include "Color.h"
#include "EventKeyboard.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "player/Tank.h"
#include "utility.h"
#include "vocabulary/GameKeys.h"
#include "vocabulary/ObjectTypes.h"

namespace {

// How the player plays: what a person can keep up with.
const int REACTION_FRAMES = 6;  // frames between two looks: a fifth of a second
const int FIRE_PERIOD = 7;      // the rhythm of the tank's gun, learnt by playing
const int FLIP_PERIOD = 3;      // a flip cannot be undone at once
const int LOOKAHEAD = 36;       // frames the player thinks ahead: a flip and a bit
const int URGENT = 10;          // a touch this close comes before any shot
const int SHOT_RANGE = 24;      // frames a shot is followed
const int HOME_COLUMN = 10;     // where the tank waits: room to see what comes
const int RUN_STEPS = 3;        // steps in a row when one is not enough

// What the player has learnt of the tank and the screen.
const int STEP_COLUMNS = 2;  // one step of the tank
const int CEILING_ROW = 3;   // the inverted tank's row, one below the top wall
const int FLOOR_GAP = 5;     // the upright tank's row is this far above the bottom
const int BOTTOM_WALL_GAP = 4;
const float FLIP_SPEED = 0.5f;  // rows per frame
const float FOLLOWER_SPEED = 0.7f;

// Something drawn on the screen, as the player reads it.
struct Sighting {
    Box box;           // the cells it covers now
    float xSpeed;      // columns per frame, as seen between two frames
    float ySpeed;      // rows per frame
    bool hurts;        // touching it costs a life
    bool stopsShots;   // a shot ends on it
    bool diesToShots;  // a shot that reaches it destroys it
    bool followsTank;  // it keeps to the tank's column

    bool isStill() const { return xSpeed == 0 && ySpeed == 0; }
};

bool isArmouredKind(const std::string& type) {
    return type == BOMB_ENEMY_TYPE || type == SHIELD_ENEMY_TYPE || type == PINWHEEL_ENEMY_TYPE;
}

bool isPlainKind(const std::string& type) {
    return type == BASIC_ENEMY_TYPE || type == SHOOTING_ENEMY_TYPE || type == SPREAD_ENEMY_TYPE ||
           type == DRONE_ENEMY_TYPE || type == FOLLOWER_ENEMY_TYPE;
}

// Everything on the screen that matters to the tank.
std::vector<Sighting> lookAtScreen() {
    std::vector<Sighting> seen;
    for (const Object* object : WorldManager::getInstance().objectsOfClass<Object>()) {
        if (!object->getVisible() || !object->getSprite()) {
            continue;
        }
        const std::string type = object->getType();
        Sighting sighting{object->getWorldBox(),
                          object->getXVelocity(),
                          object->getYVelocity(),
                          true,
                          false,
                          false,
                          type == FOLLOWER_ENEMY_TYPE};
        if (isPlainKind(type)) {
            sighting.stopsShots = sighting.diesToShots = true;
        } else if (isArmouredKind(type)) {
            // Red is open to shots; cyan armour swallows them.
            sighting.stopsShots = true;
            sighting.diesToShots = object->getSprite()->getColor() == RED;
        } else if (type == SHIELD_TYPE) {
            sighting.stopsShots = true;
        } else if (type == BOMB_TYPE) {
            // A bomb lying on the floor only ticks.
            sighting.hurts = object->getYVelocity() != 0;
        } else if (type != BOMB_FLAME_TYPE && type != ENEMY_BULLET_TYPE) {
            continue;
        }
        seen.push_back(sighting);
    }
    return seen;
}

Box shifted(const Box& box, int dx, int dy) {
    const Position corner = box.getCorner();
    return Box(Position(corner.getX() + dx, corner.getY() + dy), box.getHorizontal(),
               box.getVertical());
}

// The cells along one axis that something may have moved after the frames.
// A slow mover steps onto the next cell at a moment the screen does not
// show, so a cautious look counts the next cell as well as the sure one.
struct Travel {
    int least;
    int most;
};

Travel travel(float speed, int frames, bool cautious) {
    const float exact = speed * static_cast<float>(frames);
    const int sure = static_cast<int>(exact);
    if (!cautious || exact == static_cast<float>(sure)) {
        return {sure, sure};
    }
    return speed > 0 ? Travel{sure, sure + 1} : Travel{sure - 1, sure};
}

// Where the thing will be after some frames, for a tank kept at the column.
// A count and a column, both ints, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Box predicted(const Sighting& seen, int frames, int tankColumn, bool cautious) {
    Travel across = travel(seen.xSpeed, frames, cautious);
    if (seen.followsTank && seen.ySpeed == 0) {
        const Position corner = seen.box.getCorner();
        const int centre = corner.getX() + seen.box.getHorizontal() / 2;
        const int reach = static_cast<int>(FOLLOWER_SPEED * static_cast<float>(frames));
        const int chase = std::clamp(tankColumn - centre, -reach, reach);
        across = cautious ? Travel{chase - 1, chase + 1} : Travel{chase, chase};
    }
    const Travel down = travel(seen.ySpeed, frames, cautious);
    const Position corner = seen.box.getCorner();
    return Box(Position(corner.getX() + across.least, corner.getY() + down.least),
               seen.box.getHorizontal() + across.most - across.least,
               seen.box.getVertical() + down.most - down.least);
}

// What the tank will do after a key: the steps it keeps taking from its
// column (one each reaction, within the screen), and its row, moving towards
// the row it rests on.
struct TankPlan {
    Box box;  // the tank's box around its position
    int column;
    int stepColumns;  // signed: left or right
    int steps;
    int lastColumn;  // the rightmost column a step may reach
    float row;
    float rowSpeed;
    int restRow;

    int columnAt(int frames) const {
        int x = column;
        for (int taken = 0; taken < steps && taken * REACTION_FRAMES <= frames; taken++) {
            const int next = x + stepColumns;
            if (next < 0 || next > lastColumn) {
                break;
            }
            x = next;
        }
        return x;
    }

    // The cells the tank may cover after the frames: while it travels between
    // the walls it may be on either of the two rows about its exact place.
    Box boxAt(int frames) const {
        const float exact = row + rowSpeed * static_cast<float>(frames);
        const auto rest = static_cast<float>(restRow);
        const bool arrived = (rowSpeed > 0 && exact >= rest) || (rowSpeed < 0 && exact <= rest);
        const int top = arrived ? restRow : static_cast<int>(std::floor(exact));
        const int bottom = arrived ? restRow : static_cast<int>(std::ceil(exact));
        const Box moved = shifted(box, columnAt(frames), top);
        return Box(moved.getCorner(), moved.getHorizontal(), moved.getVertical() + bottom - top);
    }

    // A step's columns and a count of steps, both ints, named at every call.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    TankPlan stepping(int columns, int count) const {
        TankPlan plan = *this;
        plan.stepColumns = columns;
        plan.steps = count;
        return plan;
    }
};

// One frame as the player sees it, and the choices it weighs.
class Moment {
  public:
    Moment(const Tank& tank, bool mayFlip)
        : boundary(WorldManager::getInstance().getBoundary()),
          seen(lookAtScreen()),
          here(tank.getPosition()),
          upright(tank.getOrientation() == 1),
          mayFlip(mayFlip) {
        const int floorRow = boundary.getVertical() - FLOOR_GAP;
        stay = TankPlan{tank.getBox(),
                        here.getX(),
                        0,
                        0,
                        boundary.getHorizontal() - 2,
                        static_cast<float>(here.getY()),
                        tank.getYVelocity(),
                        upright ? floorRow : CEILING_ROW};
        flip = stay;
        flip.rowSpeed = upright ? -FLIP_SPEED : FLIP_SPEED;
        flip.restRow = upright ? CEILING_ROW : floorRow;
        homeward = here.getX() > HOME_COLUMN ? -STEP_COLUMNS : STEP_COLUMNS;
        // Only what can reach the columns the tank may take within the
        // lookahead can touch it.
        const int tankReach = RUN_STEPS * STEP_COLUMNS + tank.getBox().getHorizontal();
        for (const Sighting& sighting : seen) {
            const float speed =
                std::max(std::abs(sighting.xSpeed), sighting.followsTank ? FOLLOWER_SPEED : 0.0f);
            const int reach = static_cast<int>(speed * LOOKAHEAD) + 1 + tankReach;
            const int left = sighting.box.getCorner().getX();
            const int right = left + sighting.box.getHorizontal() - 1;
            if (left - reach <= here.getX() && here.getX() <= right + reach && sighting.hurts) {
                threats.push_back(sighting);
            }
        }
    }

    // When the tank, as planned, first touches something that hurts (beyond
    // the lookahead when nothing does), and on how many frames it touches.
    struct Touches {
        int first;
        int frames;

        // Later is better; then shorter.
        bool isBetterThan(const Touches& other) const {
            return first != other.first ? first > other.first : frames < other.frames;
        }
    };

    Touches touches(const TankPlan& plan) const {
        Touches found{LOOKAHEAD + 1, 0};
        for (int frames = 0; frames <= LOOKAHEAD; frames++) {
            const Box tankBox = plan.boxAt(frames);
            for (const Sighting& sighting : threats) {
                if (boxIntersectsBox(tankBox,
                                     predicted(sighting, frames, plan.columnAt(frames), true))) {
                    found.first = std::min(found.first, frames);
                    found.frames++;
                    break;
                }
            }
        }
        return found;
    }

    int touchAfter(const TankPlan& plan) const { return touches(plan).first; }

    bool isSafe(const TankPlan& plan) const { return touchAfter(plan) > LOOKAHEAD; }

    // The key that puts off the first touch longest, or NO_KEY when nothing
    // does better than staying.
    int escapeKey() const {
        struct Option {
            int key;
            TankPlan plan;
        };
        // In order of preference when they are equally safe.
        std::vector<Option> options = {
            {stepKey(homeward), stay.stepping(homeward, 1)},
            {stepKey(-homeward), stay.stepping(-homeward, 1)},
            {stepKey(homeward), stay.stepping(homeward, RUN_STEPS)},
            {stepKey(-homeward), stay.stepping(-homeward, RUN_STEPS)},
        };
        if (mayFlip) {
            options.push_back({FLIP_KEY, flip});
        }
        int key = NO_KEY;
        Touches best = touches(stay);
        for (const Option& option : options) {
            const Touches found = touches(option.plan);
            if (found.isBetterThan(best)) {
                best = found;
                key = option.key;
            }
        }
        return key;
    }

    // The arrow that fires the shot destroying something soonest, or NO_KEY.
    int shotKey() const {
        const int direction = bestShot(here, upright, false);
        return direction == 0   ? EventKeyboard::ARROW_RIGHT
               : direction == 1 ? EventKeyboard::ARROW_UP
               : direction == 2 ? EventKeyboard::ARROW_LEFT
                                : NO_KEY;
    }

    // A step or flip towards the nearest place, on either wall, from which a
    // straight shot destroys something that stands still (a stopped enemy
    // stays until it is shot), or NO_KEY.
    int huntKey() const {
        int bestDistance = boundary.getHorizontal() * 2;
        int bestColumn = 0;
        bool bestAcross = false;
        for (const Sighting& target : seen) {
            if (!target.diesToShots || !target.isStill()) {
                continue;
            }
            const int centre = target.box.getCorner().getX() + target.box.getHorizontal() / 2;
            // The tank stands on every other column.
            const int column = centre + ((centre - here.getX()) % STEP_COLUMNS != 0 ? 1 : 0);
            for (bool across : {false, true}) {
                const Position spot(column, across ? flip.restRow : stay.restRow);
                const int distance = std::abs(column - here.getX()) + (across ? LOOKAHEAD : 0);
                if (distance < bestDistance &&
                    shotHitsAfter(spot, upright != across, 1, true) > 0) {
                    bestDistance = distance;
                    bestColumn = column;
                    bestAcross = across;
                }
            }
        }
        if (bestDistance == boundary.getHorizontal() * 2) {
            return NO_KEY;
        }
        if (!bestAcross) {
            return stepTowards(bestColumn);
        }
        if (isSafe(flip)) {
            return mayFlip ? FLIP_KEY : NO_KEY;
        }
        // What is to be shot may block the way over: go over nearby.
        for (int steps = 1; steps <= RUN_STEPS; steps++) {
            for (int direction : {homeward, -homeward}) {
                TankPlan over = flip;
                over.column += direction * steps;
                if (over.column >= 0 && over.column <= stay.lastColumn && isSafe(over)) {
                    return stepTowards(over.column);
                }
            }
        }
        return NO_KEY;
    }

    // A step back towards the home column, when it is safe, or NO_KEY.
    int homeKey() const {
        const bool away = std::abs(here.getX() - HOME_COLUMN) >= STEP_COLUMNS;
        return away && isSafe(stay.stepping(homeward, 1)) ? stepKey(homeward) : NO_KEY;
    }

    int touchIfStaying() const { return touchAfter(stay); }

  private:
    static int stepKey(int columns) { return columns < 0 ? STEP_LEFT_KEY : STEP_RIGHT_KEY; }

    // A safe step towards the column, or NO_KEY.
    int stepTowards(int column) const {
        if (column == here.getX()) {
            return NO_KEY;
        }
        const int towards = column > here.getX() ? STEP_COLUMNS : -STEP_COLUMNS;
        return isSafe(stay.stepping(towards, 1)) ? stepKey(towards) : NO_KEY;
    }

    // The frames after which a shot fired from the position in the direction
    // would destroy something, or 0 when it would destroy nothing. Only what
    // stands still counts when stillOnly is set.
    int shotHitsAfter(const Position& tank, bool tankUpright, int direction, bool stillOnly) const {
        const int xSpeed = direction == 0 ? 1 : direction == 2 ? -1 : 0;
        const int ySpeed = tankUpright ? -1 : 1;
        const int bottomWall = boundary.getVertical() - BOTTOM_WALL_GAP;
        for (int frames = 1; frames <= SHOT_RANGE; frames++) {
            const Position shot(tank.getX() + xSpeed * (frames + 1), tank.getY() + ySpeed * frames);
            if (shot.getY() < CEILING_ROW || shot.getY() >= bottomWall || shot.getX() < 0 ||
                shot.getX() >= boundary.getHorizontal()) {
                return 0;
            }
            const Box cell(shot, 1, 1);
            for (const Sighting& sighting : seen) {
                if (sighting.stopsShots &&
                    boxIntersectsBox(cell, predicted(sighting, frames, tank.getX(), false))) {
                    return sighting.diesToShots && (sighting.isStill() || !stillOnly) ? frames : 0;
                }
            }
        }
        return 0;
    }

    // The direction of the shot that destroys something soonest, or -1.
    int bestShot(const Position& tank, bool tankUpright, bool stillOnly) const {
        int best = -1;
        int soonest = SHOT_RANGE + 1;
        for (int direction = 0; direction < 3; direction++) {
            const int hit = shotHitsAfter(tank, tankUpright, direction, stillOnly);
            if (hit > 0 && hit < soonest) {
                soonest = hit;
                best = direction;
            }
        }
        return best;
    }

    Box boundary;
    std::vector<Sighting> seen;
    std::vector<Sighting> threats;  // what hurts and is near enough to touch the tank
    Position here;
    bool upright;
    bool mayFlip;
    TankPlan stay;
    TankPlan flip;
    int homeward;  // signed columns of a step towards the home column
};

}  // namespace

int ScriptedPlayer::chooseKey() {
    framesSinceKey++;
    framesSinceShot++;
    framesSinceFlip++;
    const Tank* tank = getTank();
    if (!tank || framesSinceKey < REACTION_FRAMES) {
        return NO_KEY;
    }
    const Moment now(*tank, framesSinceFlip >= FLIP_PERIOD);
    const int touch = now.touchIfStaying();

    int key = touch <= URGENT ? now.escapeKey() : NO_KEY;
    if (key == NO_KEY && framesSinceShot >= FIRE_PERIOD) {
        key = now.shotKey();
        if (key != NO_KEY) {
            framesSinceShot = 0;
        }
    }
    if (key == NO_KEY && touch <= LOOKAHEAD) {
        key = now.escapeKey();
    }
    if (key == NO_KEY && touch > LOOKAHEAD) {
        key = now.huntKey();
    }
    if (key == NO_KEY) {
        key = now.homeKey();
    }

    if (key == FLIP_KEY) {
        framesSinceFlip = 0;
    }
    if (key != NO_KEY) {
        framesSinceKey = 0;
    }
    return key;
}
