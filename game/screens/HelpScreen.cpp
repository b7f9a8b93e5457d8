/*
 * Puts the help up as a text panel and turns its pages by key. handleKey() makes the panel, and
 * show() sets the page number, then gives the panel that page's text, title and footer. The text
 * is built anew at each turn, so it follows the key bindings in force at that moment. Whether the
 * panel pointer is null is the only record of the help being closed, and it decides how the next
 * key is taken.
 */
#include "screens/HelpScreen.h"

#include <algorithm>

#include "EventKeyboard.h"
#include "InputManager.h"
#include "WorldManager.h"
#include "common/KeyBindings.h"
#include "screens/EnemyLegend.h"
#include "screens/HintMemory.h"
#include "screens/TextPanel.h"
#include "vocabulary/GameKeys.h"
#include "vocabulary/ObjectTypes.h"

namespace {

using A = GameAction;

// One line of the keys page: the screen (or empty to go on with the one
// above), the keys, and what they do there.
struct KeyRow {
    const char* screen;
    // Owned text, unlike the two literals beside it, since it is put together from the bindings at
    // run time.
    std::string keys;
    const char* what;
};

// Must stay above the longest screen name, "Level done" with 10 characters: resize() cuts a longer
// one as readily as it pads a shorter one.
const std::size_t SCREEN_COLUMN = 13;
const std::size_t MIN_KEYS_COLUMN = 19;

// Makes the rows first and lays them out after, because the width of the middle column depends on
// how long the bound keys' names turn out.
std::vector<std::string> keyLines() {
    const KeyBindings& k = KeyBindings::getInstance();
    const std::string watch(1, static_cast<char>(WATCH_KEY));
    const std::vector<KeyRow> rows = {
        {"Splash", "any key", "go to the menu"},
        {"Menu", "a level's number / the next", "start that level / the arcade run"},
        {"", watch + ", then a number", "watch that level's best run"},
        {"",
         k.describe({A::BEST_RUNS}) + " / " + k.describe({A::HELP}) + " / " + k.describe({A::QUIT}),
         "best runs / this help / quit"},
        {"Best runs",
         k.describe({A::PREVIOUS_TABLE, A::NEXT_TABLE}) + ", 1 to 7 / " +
             k.describe({A::ENTRY_UP, A::ENTRY_DOWN}),
         "choose a table / an entry"},
        {"", k.describe({A::WATCH_ENTRY}) + " / " + k.describe({A::RENAME}),
         "watch its run / rename it"},
        {"Play", k.describe({A::LEFT}) + " / " + k.describe({A::RIGHT}), "step left / right"},
        {"", k.describe({A::FLIP}), "flip between floor and ceiling"},
        {"",
         k.describe({A::AIM_LEFT}) + " / " + k.describe({A::AIM_STRAIGHT}) + " / " +
             k.describe({A::AIM_RIGHT}),
         "turn the turret and fire"},
        {"", k.describe({A::PAUSE, A::QUIT}), "pause"},
        {"", k.describe({A::MENU}), "back to the menu"},
        {"", k.describe({A::HELP}), "this help, the level paused"},
        {"Paused",
         k.describe({A::PAUSE}) + " / " + k.describe({A::MENU}) + " / " + k.describe({A::QUIT}) +
             " / " + k.describe({A::HELP}),
         "resume / menu / quit / help"},
        {"Level done",
         k.describe({A::NEXT_LEVEL}) + " / " + k.describe({A::REPLAY}) + " / " +
             k.describe({A::MENU}),
         "next level / replay / menu"},
        {"Game over",
         k.describe({A::REPLAY}) + " / " + k.describe({A::MENU}) + ", " + k.describe({A::QUIT}) +
             " or Esc",
         "replay / menu"},
    };
    // The longest keys text plus three blanks sets the width, so no keys are cut and no
    // description touches them. The menu's "a level's number / the next" has 27 characters and
    // asks for 30, which puts the descriptions at column 43 or further right.
    std::size_t keysColumn = MIN_KEYS_COLUMN;
    for (const KeyRow& row : rows) {
        keysColumn = std::max(keysColumn, row.keys.size() + 3);
    }
    std::vector<std::string> lines;
    for (const KeyRow& row : rows) {
        // Each resize() pads to an absolute column, so an empty screen name still leaves its 13
        // blanks and the row lines up under the one above.
        std::string line = row.screen;
        line.resize(SCREEN_COLUMN, ' ');
        line += row.keys;
        line.resize(SCREEN_COLUMN + keysColumn, ' ');
        lines.push_back(line + row.what);
    }
    lines.insert(lines.end(), {
                                  "",
                                  "Enemies      cyan ones are armoured until they turn red;",
                                  "             the next page shows every kind",
                                  "Points       500 and up per enemy, 1000 for finishing a level,",
                                  "             10000 lost per hit",
                              });
    return lines;
}

// Asks the input manager on each call, so the sentence about this terminal tells what holds when
// the page is shown.
std::vector<std::string> ownKeyLines() {
    const bool releases = InputManager::getInstance().terminalReportsKeyReleases();
    return {
        "Holding keys  On a terminal that reports key releases (kitty, foot,",
        "              WezTerm, Alacritty 0.13 and later, Ghostty, iTerm2 3.5",
        "              and later, rio, Windows Terminal) a held step key moves",
        "              the tank at a steady pace until it is let go, a held",
        "              arrow fires whenever the gun is ready, and both work at",
        "              once. Elsewhere each key is a step, as the terminal",
        "              repeats it.",
        std::string("              This terminal ") +
            (releases ? "reports key releases." : "does not report key releases."),
        "",
        "Focus         Going to another window pauses the level.",
        "",
        "Your keys     The file ~/.config/tarnwick/keys (or keys in the",
        "              tarnwick directory of XDG_CONFIG_HOME, when that is set)",
        "              binds each action to keys of your choice, one line each,",
        "              for example",
        "                  left = a j",
        "                  flip = Space k",
        "              tarnwick --keys prints the keys in force as such a file.",
    };
}

// Sizes both arrays below and the wrap in handleKey(). A further page needs a title, an entry in
// NEXT_PAGES and a branch in pageContent(); a missing array entry would be a null pointer.
const int PAGES = 3;
const int KEYS_PAGE = 0;
const int ENEMIES_PAGE = 1;
const char* const TITLES[PAGES] = {"HOW TO PLAY", "ENEMIES, WHAT EACH IS WORTH AND HOW TO BEAT IT",
                                   "HOLDING KEYS, FOCUS, YOUR OWN KEYS"};
// What each page's page key turns to.
const char* const NEXT_PAGES[PAGES] = {"the enemies", "holding keys, your keys", "the keys"};

// The page's keys: the next page, the hints again (on the enemies' page
// when offered), and back.
std::string footer(int page, bool offerHints) {
    const KeyBindings& keys = KeyBindings::getInstance();
    return keys.offer(GameAction::HELP_PAGE, NEXT_PAGES[page]) + "   " +
           (offerHints ? keys.offer(GameAction::HINTS_AGAIN, "enemy hints again") + "   " : "") +
           "any other key: back";
}

// Only the enemies' page has pictures; the other two pass an empty list. Any number but the first
// two pages' gives the last page.
PanelPage pageContent(int page) {
    if (page == KEYS_PAGE) {
        return {keyLines(), {}};
    }
    if (page == ENEMIES_PAGE) {
        return enemyLegend();
    }
    return {ownKeyLines(), {}};
}

}  // namespace

HelpScreen::HelpScreen() : panel(nullptr), page(KEYS_PAGE) {}

// False as soon as a key closes the help, even though the world deletes the panel later.
bool HelpScreen::isOpen() const { return panel != nullptr; }

bool HelpScreen::opensIt(const EventKeyboard* keyboard) {
    return KeyBindings::getInstance().isKeyOf(GameAction::HELP, keyboard->getKey());
}

// While the help is open every key is used up here and true returned, so the screen that passes
// its keys on can leave them alone. The page key is tested first and wins if a key is bound to
// more than one of these actions.
bool HelpScreen::handleKey(const EventKeyboard* keyboard) {
    const KeyBindings& keys = KeyBindings::getInstance();
    if (panel) {
        if (keys.isKeyOf(GameAction::HELP_PAGE, keyboard->getKey())) {
            // Wraps round: from page 2, (2 + 1) % 3 leads back to page 0.
            show((page + 1) % PAGES);
        } else if (keys.isKeyOf(GameAction::HINTS_AGAIN, keyboard->getKey()) &&
                   page == ENEMIES_PAGE) {
            // Elsewhere than on the enemies' page this key falls through to the last branch and
            // closes the help. Here the page stays up, and its footer confirms the act and drops
            // the offer until the page is shown again.
            HintMemory::getInstance().forgetAll();
            panel->setFooter("enemy hints on again   " + footer(page, false));
        } else {
            // The world owns the panel and deletes it, so the pointer is dropped at once; kept, it
            // would dangle and the help would still count as open.
            WorldManager::getInstance().markForDelete(panel);
            panel = nullptr;
        }
        return true;
    }
    if (opensIt(keyboard)) {
        // Made without content; show() fills it in right after.
        panel = new TextPanel(HELP_TYPE, {}, LEFT_JUSTIFIED);
        // A full world has no room for it.
        if (panel) {
            show(KEYS_PAGE);
        }
        // The key counts as the help's even when no panel could be made; the help then stays
        // closed, and the next press tries again.
        return true;
    }
    return false;
}

// Needs an open panel, as it uses the pointer unchecked; both calls in handleKey() see to that.
// The page is stored first because the content, title and footer are all chosen by it.
void HelpScreen::show(int shown) {
    page = shown;
    panel->setPage(pageContent(page));
    panel->setTitle(TITLES[page]);
    panel->setFooter(footer(page, page == ENEMIES_PAGE));
}
