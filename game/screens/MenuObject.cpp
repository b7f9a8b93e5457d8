#include "screens/MenuObject.h"

#include "Color.h"
#include "EventAlarm.h"
#include "EventKeyboard.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyBindings.h"
#include "common/Notices.h"
#include "levels/DailyChallenge.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "replay/ReplayManager.h"
#include "replay/TableManager.h"
#include "vocabulary/GameKeys.h"
#include "vocabulary/LevelNames.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int TITLE_HALF_WIDTH = 20;
// At the top, so that under the picture the line of keys, the levels, the
// arcade run, the run of the day and a notice fit 24 rows.
const int TITLE_ROW = 0;
const int FIRST_LINE_OFFSET = 15;  // rows from the title's top to the first level line
// Right above the level lines, below the title picture.
// The line of keys, with those in force.
std::string keysLine() {
    const KeyBindings& keys = KeyBindings::getInstance();
    return std::string("1-6 play  -  ") + static_cast<char>(WATCH_KEY) +
           " and 1-6: its best run  -  " + keys.firstKeyName(GameAction::BEST_RUNS) +
           " best runs  -  " + keys.firstKeyName(GameAction::HELP) + " help  -  " +
           keys.firstKeyName(GameAction::QUIT) + " quits";
}
const char* const WATCH_LINE = "watch the best run of which level? press its number";
// Measured in time, not in frames: a menu left alone is a still world, whose
// loop wakes only for keys and alarms.
const long DEMO_AFTER_MICROSECONDS = 30L * 1000 * 1000;

}  // namespace

MenuObject::MenuObject() : levelCount(0), watchAsked(false) {
    setSprite(ResourceManager::getInstance().getSprite(MENU_SPRITE), false);
    setCentered(false);
    setSpriteIndex(0);
    setSpriteSlowdown(0);
    setSolidness(INTANGIBLE);
    setAltitude(4);
    setXVelocity(0);
    setYVelocity(0);
    registerInterest(KEYBOARD_EVENT);
    setType(MENU_TYPE);
    setPosition(Position(viewCenter().getX() - TITLE_HALF_WIDTH, TITLE_ROW));
    updateLevelInfo();
    setDemoAlarm();
    // What was said in answer on an earlier menu no longer applies.
    Notices::getInstance().menuEntered();
}

void MenuObject::updateLevelInfo() {
    const LevelManager& levels = LevelManager::getInstance();
    // The machine's tables may have changed since: another player's record counts.
    TableManager::getInstance().refreshBests();
    const HighScoreManager& scores = HighScoreManager::getInstance();
    levelCount = levels.getLevelCount();
    const std::string* names = levels.getLevels();
    entries.clear();
    for (int index = 0; index < levelCount; index++) {
        entries.push_back("[" + std::to_string(index + 1) + "] " + names[index] +
                          " - High Score: " + std::to_string(scores.getScore(index)));
    }
    if (levelCount > 0) {
        // Its best, where it has a table.
        TableManager& tables = TableManager::getInstance();
        const std::string best =
            tables.hasTable(ARCADE_RUN)
                ? " - Best: " + std::to_string(tables.getTable(ARCADE_RUN).getBestScore())
                : "";
        entries.push_back("[" + std::to_string(levelCount + 1) + "] arcade run: the " +
                          std::to_string(levelCount) + " levels in a row" + best);
        const DailyChallenge& daily = DailyChallenge::getInstance();
        const DailyRun run = daily.today();
        entries.push_back(KeyBindings::getInstance().offer(GameAction::DAILY, "daily run") + " " +
                          names[run.levelIndex] + ", seed " + std::to_string(run.seed) +
                          " - Best today: " + std::to_string(daily.getBestToday()));
    }
}

int MenuObject::eventHandler(Event* event) {
    if (event->getType() == ALARM_EVENT) {
        // Tried again as long after when there is nothing to play.
        setDemoAlarm();
        ReplayManager::getInstance().playDemo();
        return 1;
    }
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    setDemoAlarm();
    keyPress(static_cast<const EventKeyboard*>(event));
    return 1;
}

// A key that starts, watches or leaves something takes the answers of
// earlier keys away first; it may give one of its own.
void MenuObject::keyPress(const EventKeyboard* keyboard) {
    Notices& notices = Notices::getInstance();
    if (watchAsked) {
        // Any other key than a level's number takes the question back.
        watchAsked = false;
        const int level = levelOfKey(keyboard);
        if (level >= 0) {
            notices.dropAnswers();
            ReplayManager::getInstance().watchBestRun(level);
        }
        return;
    }
    const bool helpWasOpen = help.isOpen();
    if (help.handleKey(keyboard)) {
        if (!helpWasOpen) {
            notices.dropAnswers();
        }
        return;
    }
    if (KeyBindings::getInstance().isKeyOf(GameAction::QUIT, keyboard->getKey())) {
        GameManager::getInstance().setGameOver(true);
        return;
    }
    if (keyboard->getLowerCaseKey() == WATCH_KEY) {
        watchAsked = true;
        return;
    }
    if (KeyBindings::getInstance().isKeyOf(GameAction::DAILY, keyboard->getKey())) {
        DailyChallenge::getInstance().start();
        return;
    }
    if (KeyBindings::getInstance().isKeyOf(GameAction::BEST_RUNS, keyboard->getKey())) {
        LevelManager::getInstance().loadBestRuns(0, 1);
        return;
    }
    const int level = levelOfKey(keyboard);
    if (level >= 0) {
        notices.dropAnswers();
        LevelManager::getInstance().loadLevel(level);
    } else if (levelCount > 0 && keyboard->getKey() == LEVEL_KEY_BASE + levelCount + 1) {
        notices.dropAnswers();
        LevelManager::getInstance().loadArcadeRun();
    }
}

int MenuObject::levelOfKey(const EventKeyboard* keyboard) const {
    const int number = keyboard->getKey() - LEVEL_KEY_BASE;
    return number >= 1 && number <= levelCount ? number - 1 : -1;
}

void MenuObject::setDemoAlarm() {
    WorldManager::getInstance().setAlarm(this, DEMO_AFTER_MICROSECONDS);
}

void MenuObject::draw() {
    Object::draw();
    GraphicsManager& graphics = GraphicsManager::getInstance();
    const Position at = getPosition();
    const int centre = at.getX() + TITLE_HALF_WIDTH;
    const int firstRow = at.getY() + FIRST_LINE_OFFSET;
    for (std::size_t line = 0; line < entries.size(); line++) {
        graphics.drawString(Position(centre, firstRow + static_cast<int>(line)), entries[line],
                            CENTER_JUSTIFIED, WHITE);
    }
    graphics.drawString(Position(centre, firstRow - 1), watchAsked ? WATCH_LINE : keysLine(),
                        CENTER_JUSTIFIED, WHITE);
    drawNotices(firstRow + static_cast<int>(entries.size()));
}

// The newest notice on the bottom row of the view, older ones above it, as
// many as fit below the level lines.
void MenuObject::drawNotices(int firstFreeRow) const {
    Notices::getInstance().markShown();
    const std::vector<std::string>& notices = Notices::getInstance().getLines();
    const Box view = WorldManager::getInstance().getView();
    const int centre = viewCenter().getX();
    int row = view.getCorner().getY() + view.getVertical() - 1;
    for (auto notice = notices.rbegin(); notice != notices.rend() && row >= firstFreeRow;
         ++notice, --row) {
        GraphicsManager::getInstance().drawString(Position(centre, row), *notice, CENTER_JUSTIFIED,
                                                  YELLOW);
    }
}
