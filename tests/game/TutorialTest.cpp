#include <functional>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "GameFixture.h"
#include "Sprite.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "utility.h"
#include "vocabulary/GameKeys.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const int PAGE_STEPS = 180;  // a page the player does nothing on
const int READ_STEPS = 30;   // a page whose lesson was done at once

// The key that does each page's lesson: step, flip, turn the turret, shoot.
const int LESSON_KEYS[] = {STEP_RIGHT_KEY, FLIP_KEY, EventKeyboard::ARROW_UP,
                           EventKeyboard::ARROW_RIGHT};

// A level of nothing but the tutorial, played with the fixture's small
// pictures (a strip of four, one row high).
class TutorialPages : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        registerGameLevels();
        loadGameSprites();
        writeLevel("level1", "sof\nstart\nt|\nend\neof\n");
        ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
    }

    // The page shown, or -1 once the tutorial has gone.
    int page() const {
        const std::vector<Object*> tutorials = objectsOfType(TUTORIAL_TYPE);
        return tutorials.empty() ? -1 : tutorials.front()->getSpriteIndex();
    }

    // Frames with the player's key for each (NO_KEY for none) until the
    // tutorial has gone; the frames it took, each looked at by the check.
    int playThrough(
        const std::function<int()>& player, const std::function<void()>& check = [] {}) {
        int frames = 0;
        while (page() >= 0 && frames <= 4 * PAGE_STEPS) {
            const int key = player();
            if (key != NO_KEY) {
                pressKey(key);
            }
            frame();
            frames++;
            check();
        }
        return frames;
    }

    // Whether any part of the tank, its treads or its shots lies in the box.
    static bool tankCrosses(const Box& box) {
        for (const Object* object : objectsOfClass<Object>()) {
            const std::string& type = object->getType();
            if ((type == TANK_TYPE || type == TANK_TREADS_TYPE || type == PLAYER_BULLET_TYPE) &&
                object->getSprite() && boxIntersectsBox(object->getWorldBox(), box)) {
                return true;
            }
        }
        return false;
    }

    // Does the lessons of the pages before this one, each at once.
    void turnTo(int wanted) {
        while (page() >= 0 && page() < wanted) {
            frameWithKey(LESSON_KEYS[page()]);
            frame(READ_STEPS - 1);
        }
        ASSERT_EQ(page(), wanted);
    }
};

// A keen pupil: it does each page's lesson on the page's first frame and
// meanwhile roams, to show that nothing of the tank's comes into the
// tutorial's box: it steps right across the screen, flips whenever it rests
// on a wall, and fires as often as the gun allows with the turret turning.
class KeenPupil {
  public:
    int keyFor(int page, const Tank& tank) {
        frames++;
        if (tank.getOrientation() == ON_CEILING && tank.getYVelocity() == 0) {
            restedOnCeiling = true;
        }
        if (page != lastPage) {
            lastPage = page;
            return LESSON_KEYS[page];
        }
        const int arrows[] = {EventKeyboard::ARROW_UP, EventKeyboard::ARROW_LEFT,
                              EventKeyboard::ARROW_RIGHT};
        switch (frames % 3) {
            case 0:
                return tank.getPosition().getX() < 60 ? STEP_RIGHT_KEY : NO_KEY;
            case 1:
                return tank.getYVelocity() == 0 ? FLIP_KEY : NO_KEY;
            default:
                return arrows[(frames / 3) % 3];
        }
    }

    bool restedOnCeiling = false;

  private:
    int frames = 0;
    int lastPage = -1;
};

TEST_F(TutorialPages, APlayerWhoDoesEachLessonIsThroughInAFractionOfTheTimeAnIdleOneWaits) {
    // The tutorial's box as drawn: its picture centred on its place.
    const Object* tutorial = objectsOfType(TUTORIAL_TYPE).front();
    const Sprite* picture = tutorial->getSprite();
    const Position centre = tutorial->getPosition();
    const Box box(
        Position(centre.getX() - picture->getWidth() / 2, centre.getY() - picture->getHeight() / 2),
        picture->getWidth(), picture->getHeight());
    int crossings = 0;
    auto check = [&] { crossings += page() >= 0 && tankCrosses(box) ? 1 : 0; };

    KeenPupil pupil;
    const int keen = playThrough([&] { return pupil.keyFor(page(), *getTank()); }, check);
    EXPECT_EQ(keen, 4 * READ_STEPS + 1) << "each page read for a second, then gone";
    const TankActions& did = getTank()->getActions();
    EXPECT_GT(did.steps, 10);
    EXPECT_GE(did.flips, 2);
    EXPECT_GT(did.shots, 5);
    EXPECT_TRUE(pupil.restedOnCeiling);

    ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
    const int idle = playThrough([] { return NO_KEY; }, check);
    EXPECT_EQ(idle, 4 * PAGE_STEPS + 1) << "six seconds a page, as ever";
    EXPECT_EQ(crossings, 0);
}

// Each page moves on for its own lesson only, done while it shows.
TEST_F(TutorialPages, APageMovesOnForItsOwnLessonOnly) {
    struct Case {
        int page;
        int otherKey;  // another lesson's key, which leaves the page up
    };
    const Case cases[] = {
        {0, FLIP_KEY},
        {1, STEP_RIGHT_KEY},
        {2, STEP_LEFT_KEY},
        {3, FLIP_KEY},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE("page " + std::to_string(tried.page));
        ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
        turnTo(tried.page);
        for (int step = 0; step < PAGE_STEPS / 2; step++) {
            frameWithKey(tried.otherKey);
        }
        ASSERT_EQ(page(), tried.page);
        frameWithKey(LESSON_KEYS[tried.page]);
        frame();
        EXPECT_NE(page(), tried.page);
    }
}

// The last page asks for a shot: a turn of the turret while the gun is not
// ready again leaves it up.
TEST_F(TutorialPages, TheLastPageWaitsForAShotNotATurn) {
    turnTo(2);
    frame(READ_STEPS - 2);
    frameWithKey(EventKeyboard::ARROW_UP);  // turns and fires
    frame();
    ASSERT_EQ(page(), 3);
    const TankActions before = getTank()->getActions();
    frameWithKey(EventKeyboard::ARROW_LEFT);
    ASSERT_EQ(getTank()->getActions().turns, before.turns + 1);
    ASSERT_EQ(getTank()->getActions().shots, before.shots) << "the gun was not ready";
    frame(PAGE_STEPS / 2);
    EXPECT_EQ(page(), 3);
    frameWithKey(EventKeyboard::ARROW_LEFT);
    frame();
    EXPECT_EQ(page(), -1);
}

}  // namespace
