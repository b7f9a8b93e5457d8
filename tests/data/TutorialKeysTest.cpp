// The tutorial's pages, drawn on a real terminal of 80 x 24 from the game's
// own pictures, name the keys in force.

#include <memory>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "GameData.h"
#include "GraphicsManager.h"
#include "Sprite.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "common/KeyBindings.h"
#include "screens/Tutorial.h"

namespace {

using A = GameAction;

struct OwnKeys {
    A action;
    std::vector<int> keys;
};

// The terminal is made after the base set-up and taken down before the base tear-down, so it
// exists only while the rest of the game's test state does.
class TutorialKeys : public GameData {
  protected:
    void SetUp() override {
        GameData::SetUp();
        terminal = std::make_unique<CursesTerminal>();
    }
    void TearDown() override {
        terminal.reset();
        GameData::TearDown();
    }

    // Each page's row as the screen shows it.
    static std::vector<std::string> pagesShown(Tutorial* tutorial) {
        // Each frame of the tutorial's sprite is one page. A page has to be selected, drawn and
        // swapped to the screen before its row is read, or the row would still hold the page
        // before it.
        std::vector<std::string> rows;
        for (int page = 0; page < tutorial->getSprite()->getFrameCount(); page++) {
            tutorial->setSpriteIndex(page);
            WorldManager::getInstance().draw();
            GraphicsManager::getInstance().swapBuffers();
            rows.push_back(screenRow(tutorial->getPosition().getY()));
        }
        return rows;
    }

    std::unique_ptr<CursesTerminal> terminal;
};

TEST_F(TutorialKeys, EveryPageNamesTheKeysInForce) {
    // Function keys count up from this base: F + 1 is shown as [F1] and F + 5 as [F5].
    const int F = EventKeyboard::FUNCTION_0;
    const struct {
        const char* what;
        // Keys set on top of the defaults; an action not listed keeps its default keys. In the
        // last case the four keys of AIM_LEFT shrink to [F1], while the flip page, whose keys fit,
        // still names all three.
        std::vector<OwnKeys> own;
        std::vector<std::string> shown;  // a text of each page
    } cases[] = {
        {"the defaults",
         {},
         {"MOVE 1/4   [a] step left  [d] step right   Enemies come from the right.",
          "FLIP 2/4   [Space] [w] [s] flip to the other wall.",
          "AIM 3/4   [Left] back   [Up] [Down] straight out   [Right] ahead",
          "FIRE 4/4   An aim key fires as it turns."}},
        {"own keys",
         {{A::LEFT, {'j'}},
          {A::RIGHT, {'l'}},
          {A::FLIP, {'k', ' '}},
          {A::AIM_LEFT, {'z'}},
          {A::AIM_STRAIGHT, {'x'}},
          {A::AIM_RIGHT, {EventKeyboard::ENTER}}},
         {"[j] step left  [l] step right", "[k] [Space] flip",
          "[z] back   [x] straight out   [Enter] ahead", "FIRE 4/4"}},
        {"more keys than the row has room for: the first of each",
         {{A::AIM_LEFT, {F + 1, F + 2, F + 3, F + 4}},
          {A::AIM_STRAIGHT, {F + 5, F + 6, F + 7, F + 8, F + 9, F + 10}},
          {A::AIM_RIGHT, {EventKeyboard::PAGE_DOWN, EventKeyboard::PAGE_UP}}},
         {"[a] step left", "[Space] [w] [s] flip",
          "[F1] back   [F5] straight out   [PageDown] ahead", "FIRE 4/4"}},
    };
    // One tutorial serves all the cases, so its pages have to follow bindings that change after it
    // was created.
    Tutorial* tutorial = new Tutorial;
    for (const auto& c : cases) {
        // Back to the defaults first, or the keys of one case would carry over into the next.
        KeyBindings::getInstance() = KeyBindings();
        for (const OwnKeys& own : c.own) {
            KeyBindings::getInstance().setKeys(own.action, own.keys);
        }
        const std::vector<std::string> rows = pagesShown(tutorial);
        // Fatal on a mismatch, because the loop below uses the page number as an index into both
        // lists.
        ASSERT_EQ(rows.size(), c.shown.size()) << c.what;
        for (std::size_t page = 0; page < rows.size(); page++) {
            // The expected text may be any part of the row, so a case can give just the piece that
            // matters, such as "FIRE 4/4" for a page that names no key.
            EXPECT_NE(rows[page].find(c.shown[page]), std::string::npos)
                << c.what << ", page " << page + 1 << ": " << rows[page];
            EXPECT_EQ(rows[page].find('{'), std::string::npos) << c.what << ": " << rows[page];
        }
    }
}

}  // namespace
