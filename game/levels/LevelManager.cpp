/*
 * Holds the table of levels and moves the game between its screens: menu, best runs, levels and
 * the empty level. A switch first checks that it can go ahead, then gives
 * WorldManager::changeWorld() a function that clears the old world and has the screen builder fill
 * the new one. Level loads of all kinds meet in startLevel(), which also settles the seed. A
 * builder must be set before any load, and the challenge and arcade flags must be set before
 * startLevel() reads them.
 */
#include "levels/LevelManager.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "LogManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/Notices.h"
#include "levels/LevelReader.h"
#include "levels/LevelRunObserver.h"
#include "levels/ScreenBuilder.h"
#include "levels/ScreenChangeGuard.h"
#include "vocabulary/LevelNames.h"
#include "vocabulary/ObjectTypes.h"

namespace {

// The notice for the menu about a level that could not be read.
std::string unreadableNotice(const std::string& name) {
    // Both raising and withdrawing the notice build their text here, so that the two match.
    return "Level '" + name + "' could not be loaded: " + seeTheLog();
}

// Two levels started within a second still get seeds of their own.
unsigned seedFromClock() {
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned>(now.tv_sec) ^ static_cast<unsigned>(now.tv_nsec);
}

}  // namespace

LevelManager::LevelManager()
    : currentLevel(0),
      levelCount(0),
      builder(nullptr),
      seedSource(seedFromClock),
      currentSeed(0),
      challenge(false),
      challengeSeed(0),
      arcade(false),
      runObserver(nullptr),
      screenGuard(nullptr),
      replaying(false) {}

LevelManager& LevelManager::getInstance() {
    static LevelManager levelMan;
    return levelMan;
}

// Setting the count to 0 is enough to empty the table, as lookups stop at the count. Levels must
// therefore be registered after this call. The builder, seed source, observer and guard stay as
// they were set.
int LevelManager::startUp() {
    levelCount = 0;
    challenge = false;
    arcade = false;
    return Manager::startUp();
}

void LevelManager::shutDown() {}

void LevelManager::setScreenBuilder(ScreenBuilder* newBuilder) { builder = newBuilder; }

void LevelManager::addLevel(const std::string& name) {
    if (levelCount == MAX_LEVELS) {
        LogManager::getInstance().writeLog(
            "LevelManager::addLevel(): Unable to add level '%s'. Max limit reached", name.c_str());
        return;
    }
    // An empty path makes getLevelFile() work the path out from the name. It also wipes what a
    // removed level or an earlier start left in this slot.
    levelFiles[levelCount] = "";
    levels[levelCount++] = name;
}

// A name and a path, both strings, in the order of the other addLevel.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void LevelManager::addLevel(const std::string& name, const std::string& file) {
    const int index = levelCount;
    addLevel(name);
    // The count grows only when the level was taken. With a full table it still equals the index,
    // and writing there would run past the end of the array.
    if (levelCount > index) {
        levelFiles[index] = file;
    }
}

void LevelManager::removeLevel(const std::string& name) {
    const int index = findLevel(name);
    if (index < 0) {
        LogManager::getInstance().writeLog(
            "LevelManager::removeLevel(): Unable to remove level '%s'. Couldn't find it",
            name.c_str());
        return;
    }
    // Both arrays close the gap together, so a name keeps its file. Removing index 1 of 4 moves
    // entries 2 and 3 to 1 and 2 and leaves 3 levels; an index above the removed one, taken
    // earlier, now names another level.
    std::copy(levels + index + 1, levels + levelCount, levels + index);
    std::copy(levelFiles + index + 1, levelFiles + levelCount, levelFiles + index);
    levelCount--;
}

int LevelManager::findLevel(const std::string& name) const {
    const int index = indexOfLevel(name);
    if (index < 0) {
        LogManager::getInstance().writeLog("LevelManager::findLevel(): Unable to find level '%s'",
                                           name.c_str());
    }
    return index;
}

// The silent lookup, for callers to whom a missing name is no error. Of two levels with the same
// name the first registered is found.
int LevelManager::indexOfLevel(const std::string& name) const {
    for (int index = 0; index < levelCount; index++) {
        if (levels[index] == name) {
            return index;
        }
    }
    return -1;
}

std::string LevelManager::getLevelName(int index) const {
    if (index < 0 || index >= levelCount) {
        return "__out_of_range__";
    }
    return levels[index];
}

int LevelManager::getLevelCount() const { return levelCount; }

int LevelManager::getCurrentLevel() const { return currentLevel; }

void LevelManager::setCurrentLevel(int index) { currentLevel = index; }

const std::string* LevelManager::getLevels() const { return levels; }

void LevelManager::setDataDirectory(const std::string& directory) { dataDirectory = directory; }

std::string LevelManager::getLevelFile(int index) const {
    if (index < 0 || index >= levelCount) {
        return "__out_of_range__";
    }
    // A file given at registration wins over the data directory, where the level "x" would be
    // levels/x.lvl.
    if (!levelFiles[index].empty()) {
        return levelFiles[index];
    }
    return (std::filesystem::path(dataDirectory) / "levels" / (levels[index] + ".lvl")).string();
}

void LevelManager::setSeedSource(SeedSource source) {
    // An empty source would throw when called, so it stands for the clock instead.
    seedSource = source ? std::move(source) : seedFromClock;
}

unsigned LevelManager::getCurrentSeed() const { return currentSeed; }

// An index and a seed, both numbers, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int LevelManager::loadChallenge(int index, unsigned seed) {
    // The flag and seed have to be in place before loadLevel(), because startLevel() picks the
    // seed by them. The old values are kept to be put back when the level is refused.
    const bool wasChallenge = challenge;
    const unsigned previousSeed = challengeSeed;
    challenge = true;
    challengeSeed = seed;
    if (loadLevel(index) < 0) {
        challenge = wasChallenge;
        challengeSeed = previousSeed;
        return -1;
    }
    return 0;
}

bool LevelManager::isChallenge() const { return challenge; }

int LevelManager::loadArcadeRun() {
    // Raised before the load, since startLevel() tells the observer from this flag whether the
    // level belongs to an arcade run.
    const bool wasArcade = arcade;
    arcade = true;
    if (loadLevel(0) < 0) {
        arcade = wasArcade;
        return -1;
    }
    return 0;
}

int LevelManager::continueArcadeRun(const TankStart& carried) {
    const int next = currentLevel + 1;
    // A run goes on only from a level, not from the menu, where the current level is -1, and not
    // past the last: with 3 levels, level 2 gives next 3, which is refused.
    if (!arcade || currentLevel < 0 || next >= levelCount) {
        LogManager::getInstance().writeLog(
            "LevelManager::continueArcadeRun(): No arcade run goes on after level [%d]",
            currentLevel);
        return -1;
    }
    return startLevel("continueArcadeRun", next, nullptr, carried);
}

bool LevelManager::isArcadeRun() const { return arcade; }

const TankStart& LevelManager::getTankStart() const { return tankStart; }

void LevelManager::setRunObserver(LevelRunObserver* observer) { runObserver = observer; }

void LevelManager::setScreenChangeGuard(ScreenChangeGuard* guard) { screenGuard = guard; }

bool LevelManager::mayChangeScreen() const {
    // Only a replay can be held back, and only when a guard is set; otherwise the change is
    // allowed.
    return !replaying || !screenGuard || screenGuard->allowsScreenChange();
}

bool LevelManager::isReplaying() const { return replaying; }

// Runs first in each world change. The observer is told before the world is cleared, while the
// objects are still there to be looked at. The replay flag drops here, so startLevel() has to
// raise it afterwards.
void LevelManager::clearWorld() {
    if (runObserver) {
        runObserver->worldLeaving();
    }
    WorldManager::getInstance().clear();
    replaying = false;
}

ScreenBuilder* LevelManager::builderFor(const char* operation) const {
    if (!builder) {
        LogManager::getInstance().writeLog("LevelManager::%s(): No screen builder", operation);
    }
    return builder;
}

int LevelManager::loadMenu() {
    ScreenBuilder* screens = builderFor("loadMenu");
    if (!screens || !mayChangeScreen()) {
        return -1;
    }
    // The menu ends a challenge, and the arcade run.
    challenge = false;
    arcade = false;
    WorldManager::getInstance().changeWorld([this, screens] {
        clearWorld();
        // No level is being played: -1 also keeps continueArcadeRun() from going on from here.
        setCurrentLevel(-1);
        screens->buildMenu();
    });
    return 0;
}

// Unlike loadMenu() this asks no leave of the guard and leaves the challenge and arcade flags as
// they are.
int LevelManager::loadBestRuns(int levelIndex, int rank) {
    ScreenBuilder* screens = builderFor("loadBestRuns");
    if (!screens) {
        return -1;
    }
    WorldManager::getInstance().changeWorld([this, screens, levelIndex, rank] {
        clearWorld();
        setCurrentLevel(-1);
        screens->buildBestRuns(levelIndex, rank);
    });
    return 0;
}

int LevelManager::loadLevel(const std::string& name) {
    const int index = findLevel(name);
    if (index < 0) {
        LogManager::getInstance().writeLog(
            "LevelManager::loadLevel(): Level '%s' was not added and couldn't be loaded",
            name.c_str());
    }
    // An unknown name goes on as -1, which builderForLevel() refuses as out of range, so the
    // caller gets -1 back.
    return loadLevel(index);
}

// The index is checked here, before startLevel() uses it to reach into the level arrays.
ScreenBuilder* LevelManager::builderForLevel(const char* operation, int index) const {
    if (index < 0 || index >= levelCount) {
        LogManager::getInstance().writeLog(
            "LevelManager::%s(): Level index [%d] is out of range [0, %d]", operation, index,
            levelCount);
        return nullptr;
    }
    return builderFor(operation);
}

int LevelManager::loadLevel(int index) {
    return startLevel("loadLevel", index, nullptr, TankStart());
}

// An index and a seed, both numbers, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int LevelManager::replayLevel(int index, unsigned seed, const std::string& fileFingerprint,
                              const TankStart& tank) {
    // Lives only for this call. startLevel() copies the seed out of it before handing over the
    // world change, which must not keep the pointer.
    const RecordedStart recorded{seed, fileFingerprint};
    return startLevel("replayLevel", index, &recorded, tank);
}

LevelPlacement LevelManager::placementFor(const ScreenBuilder& screens) {
    // On a terminal wider than the usual placement the level starts at its
    // right edge, so that everything still comes in from off the screen.
    const int width = WorldManager::getInstance().getBoundary().getHorizontal();
    // Must be worked out after sizeWorldForLevel(), since the world's width decides the first
    // column.
    return {std::max(LEVEL_FIRST_COLUMN, width), screens.getRoomForPieces(), screens.getFloorRow()};
}

// The common path of a played, continued and replayed level; a null recorded start means it is
// played. Whatever can refuse the level comes before changeWorld(): index and builder, the guard,
// reading the file, and for a replay the fingerprint. A refusal thus does not by itself clear the
// world on show.
int LevelManager::startLevel(const char* operation, int index, const RecordedStart* recorded,
                             const TankStart& tank) {
    ScreenBuilder* screens = builderForLevel(operation, index);
    // A replay's own next level needs no leave of the playback.
    if (!screens || (!recorded && !mayChangeScreen())) {
        return -1;
    }
    // A level played takes the terminal's width; a replay keeps the world it
    // was recorded in.
    if (!recorded) {
        screens->sizeWorldForLevel();
    }
    LevelDescription level;
    LevelReader reader;
    if (reader.readFile(getLevelFile(index), levels[index], placementFor(*screens), level) !=
        LevelFault::NONE) {
        // The reader logged what is wrong with the file; a replay says itself
        // that it cannot go on.
        if (!recorded) {
            reportUnreadable(levels[index]);
        }
        return -1;
    }
    // The seed repeats a run only on the same level, so a file with other bytes is refused even
    // though it reads well.
    if (recorded && level.fileFingerprint != recorded->fileFingerprint) {
        LogManager::getInstance().writeLog(
            "LevelManager::replayLevel(): Level '%s' has changed since the replay was recorded",
            levels[index].c_str());
        return -1;
    }
    const bool replay = recorded != nullptr;
    // A replay starts on the seed it recorded, a challenge's level on the
    // challenge's; any other on one the source gives as it starts.
    const bool seedGiven = replay || challenge;
    const unsigned givenSeed = replay ? recorded->seed : challengeSeed;
    // A replay started while the arcade flag is up is still no arcade level.
    const bool arcadeLevel = arcade && !replay;
    // The description, seed and tank are captured by value, so the function does not depend on
    // this call's locals.
    WorldManager::getInstance().changeWorld(
        [this, screens, level, index, replay, seedGiven, givenSeed, tank, arcadeLevel] {
            clearWorld();
            const unsigned seed = seedGiven ? givenSeed : seedSource();
            // Seeded before the level is built, because pieces draw from random() as they are
            // constructed, such as the start counts of enemies. Seeding later would leave those
            // draws outside the seed, and a replay would differ.
            srandom(seed);
            currentSeed = seed;
            setCurrentLevel(index);
            replaying = replay;
            tankStart = tank;
            // A replay is no play of the player's to record.
            if (runObserver && !replay) {
                // Told after the seed is settled and before any piece of the level is built.
                runObserver->levelStarting(
                    {index, level.name, seed, level.fileFingerprint, tank, arcadeLevel});
            }
            screens->buildLevel(level, index);
            // The level has now been read, so an earlier notice that it could not be is out of
            // date.
            Notices::getInstance().withdraw(unreadableNotice(level.name));
        });
    return 0;
}

// The log says what was wrong (the reader wrote it), the menu that the level
// could not be played.
void LevelManager::reportUnreadable(const std::string& name) {
    Notices::getInstance().answer(unreadableNotice(name));
    // From another screen the menu is loaded to show the notice; a menu already up is not built
    // again.
    if (!isInWorld(MENU_TYPE)) {
        loadMenu();
    }
}

void LevelManager::loadEmptyLevel() {
    ScreenBuilder* screens = builderFor("loadEmptyLevel");
    if (screens && mayChangeScreen()) {
        WorldManager::getInstance().changeWorld([this, screens] {
            clearWorld();
            screens->buildEmptyLevel();
        });
    }
}

// Adds to the world as it stands: there is no world change, so the level's objects stay and a
// replay still counts as one.
void LevelManager::showGameOver() {
    if (ScreenBuilder* screens = builderFor("showGameOver")) {
        screens->buildGameOver();
    }
}

// The order of the names gives the indexes, and so the order of an arcade run, which starts at 0
// and goes up by one. No paths are given, so the files come from the data directory.
void registerLevels() {
    LevelManager& levels = LevelManager::getInstance();
    for (const std::string& name : GAME_LEVELS) {
        levels.addLevel(name);
    }
}
