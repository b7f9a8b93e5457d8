// The pictures that end a level stand above the whole world: nothing the
// world still draws shows inside them.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "Color.h"
#include "GameFixture.h"
#include "GraphicsManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "enemies/BasicEnemy.h"
#include "player/Explosion.h"
#include "player/PlayerBullet.h"
#include "screens/GameOver.h"
#include "screens/LevelEnd.h"

namespace {

struct OverlayCase {
    const char* name;
    std::function<Object*()> make;
    int color;  // of the test sprite: every cell of the picture has it
};

std::ostream& operator<<(std::ostream& out, const OverlayCase& c) { return out << c.name; }

const OverlayCase OVERLAYS[] = {
    {"GameOver", [] { return new GameOver(); }, RED},
    {"LevelComplete",
     [] {
         auto* banner = new LevelEnd(100);
         banner->transform();
         return banner;
     },
     GREEN},
};

class Overlays : public GameFixture, public ::testing::WithParamInterface<OverlayCase> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        terminal = std::make_unique<CursesTerminal>();
    }
    void TearDown() override {
        terminal.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<CursesTerminal> terminal;
};

TEST_P(Overlays, NoShotExplosionOrEnemyShowsInsideThePicture) {
    const OverlayCase& c = GetParam();
    const Object* picture = c.make();
    // Made after the picture, at every altitude the world draws them at,
    // all over it.
    for (int x = 20; x <= 60; x += 4) {
        for (int y = 7; y <= 17; y += 2) {
            new Explosion(Position(x, y));
            new PlayerBullet(Position(x + 1, y), ON_FLOOR, FIRE_STRAIGHT);
            (new BasicEnemy(Position(x + 2, y + 1)))->spawn();
        }
    }
    WorldManager::getInstance().draw();
    GraphicsManager::getInstance().swapBuffers();
    const Sprite* sprite = picture->getSprite();
    ASSERT_NE(sprite, nullptr);
    const int left = picture->getPosition().getX() - sprite->getWidth() / 2;
    const int top = picture->getPosition().getY() - sprite->getHeight() / 2;
    for (int y = top; y < top + sprite->getHeight(); y++) {
        for (int x = left; x < left + sprite->getWidth(); x++) {
            ASSERT_EQ(screenCell(x, y).pair, c.color) << "at (" << x << ", " << y << ")";
        }
    }
    // Around it, the world is drawn as ever.
    EXPECT_NE(screenCell(left - 1, top).pair, c.color);
}

INSTANTIATE_TEST_SUITE_P(Pictures, Overlays, ::testing::ValuesIn(OVERLAYS),
                         [](const ::testing::TestParamInfo<OverlayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
