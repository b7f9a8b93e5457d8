#pragma once

#include <functional>
#include <string>

#include "Manager.h"
#include "player/TankStart.h"

class LevelRunObserver;
class ScreenBuilder;
class ScreenChangeGuard;
struct LevelPlacement;

inline constexpr int MAX_LEVELS = 20;

// Keeps the ordered list of levels, remembers the one being played, and
// changes the screen after the splash: to the menu, to the tables of the
// best runs, to a level read from its
// file (by default "levels/" + name + ".lvl" in the data directory), or to
// the game-over picture. Each load empties the world first. Asked for by an event handler, a load
// happens at the start of the next frame, so the handler and its object are done by then.
// Every level starts on a random generator seeded afresh, so that its seed,
// the world's size and the keys delivered decide all that happens in it.
class LevelManager final : public Manager {
  public:
    // Where the seed of each level the player starts comes from.
    using SeedSource = std::function<unsigned()>;

    static LevelManager& getInstance();

    int startUp() override;
    // Does nothing.
    void shutDown() override;
    // What the screens are made of (not owned); loads fail while there is none.
    void setScreenBuilder(ScreenBuilder* builder);

    void addLevel(const std::string& name);
    // A level read from that file instead of from the data directory.
    void addLevel(const std::string& name, const std::string& file);
    void removeLevel(const std::string& name);
    // The index of the first level with the name, or -1 (logged).
    int findLevel(const std::string& name) const;
    // The same, quietly: for a name that may be no level's.
    int indexOfLevel(const std::string& name) const;
    // The name, or "__out_of_range__".
    std::string getLevelName(int index) const;
    int getLevelCount() const;
    // -1 while the menu is shown.
    int getCurrentLevel() const;
    void setCurrentLevel(int index);
    // The first of the name slots; getLevelCount() of them are in use.
    const std::string* getLevels() const;
    // The directory that holds levels/; empty (the default) for the working directory.
    void setDataDirectory(const std::string& directory);
    // The file the level at the index is read from: the one it was added
    // with, or "levels/" + name + ".lvl" in the data directory;
    // "__out_of_range__" for an index not in the list.
    std::string getLevelFile(int index) const;
    // An empty source restores the clock, the default.
    void setSeedSource(SeedSource source);
    // The seed the level shown (or the last one) started on.
    unsigned getCurrentSeed() const;
    // Told of the levels started and left (not owned); null for none.
    void setRunObserver(LevelRunObserver* observer);
    // Asked before every change of screen while a replayed level is shown
    // (not owned); null lets every change happen.
    void setScreenChangeGuard(ScreenChangeGuard* guard);

    // Every change of screen is refused (-1, nothing changes) while a
    // replayed level is shown and its guard says no.
    int loadMenu();
    // The tables of the best runs, at the level of the index and its entry of that rank.
    int loadBestRuns(int levelIndex, int rank);
    int loadLevel(const std::string& name);
    // Plays the level at the index as a challenge: on the seed, and on it
    // again whenever the level is loaded anew (the replay keys), until the
    // menu. -1 as loadLevel.
    int loadChallenge(int index, unsigned seed);
    // Whether the level shown (or about to be) is a challenge's.
    bool isChallenge() const;
    // Plays the levels in order as one run, from the first: each level after
    // it starts with what the one before was left with, until the run's last
    // level is done, or the menu. -1 as loadLevel.
    int loadArcadeRun();
    // The arcade run goes on to the level after the one shown, whose tank
    // starts with what is carried over; -1 (nothing changes) when no arcade
    // run is on, the level shown is its last, or the next one cannot be loaded.
    int continueArcadeRun(const TankStart& carried);
    // Whether the level shown (or about to be) is one of the arcade run's.
    bool isArcadeRun() const;
    // What the tank of the level shown (or the last one) started with.
    const TankStart& getTankStart() const;
    // 0 when the level was built, or will be at the start of the next frame.
    // -1 for a level not in the list (nothing changes), or for a file that
    // cannot be read, breaks the format or places more than the world can
    // hold: nothing is built, the menu shows why in a notice, and from any
    // other screen the menu is put up.
    int loadLevel(int index);
    // Plays the level again as it was recorded: on the seed, from a file
    // with the fingerprint, the tank starting as it did. -1, changing
    // nothing, when the level is not in the list, cannot be read or its file
    // has changed since.
    int replayLevel(int index, unsigned seed, const std::string& fileFingerprint,
                    const TankStart& tank);
    // Whether the level shown is a replay: it stores no score, and the
    // player's own controls are left out of it.
    bool isReplaying() const;
    // The tank and the walls on their own.
    void loadEmptyLevel();
    // Puts the game-over picture over the play; the world stays as it is.
    void showGameOver();

  private:
    // What a replay starts a level with: the seed it was played on, and the
    // fingerprint its file had then.
    struct RecordedStart {
        unsigned seed;
        std::string fileFingerprint;
    };

    LevelManager();

    // Reads and builds the level at the start of the next frame, on a seed
    // of its own or, for a replay, the recorded one once the file is found
    // unchanged, its tank starting as given (a replay: as recorded); -1 when
    // it cannot be.
    int startLevel(const char* operation, int index, const RecordedStart* recorded,
                   const TankStart& tank);
    // Where the level's columns start in the world as it is, and its room.
    static LevelPlacement placementFor(const ScreenBuilder& screens);
    // The builder, or null after logging that the operation has none.
    ScreenBuilder* builderFor(const char* operation) const;
    // The builder for a level at the index, or null after logging that the
    // index is out of range or there is no builder.
    ScreenBuilder* builderForLevel(const char* operation, int index) const;
    void reportUnreadable(const std::string& name);
    // Clears the world of what it shows, telling the observer first.
    void clearWorld();
    // Whether a change of screen asked for now may happen: always, but
    // while a replay's guard says no.
    bool mayChangeScreen() const;

    int currentLevel;
    int levelCount;
    std::string levels[MAX_LEVELS];
    std::string levelFiles[MAX_LEVELS];  // empty: the file in the data directory
    std::string dataDirectory;           // holds levels/; empty for the working directory
    ScreenBuilder* builder;              // not owned
    SeedSource seedSource;
    unsigned currentSeed;            // the level shown started on it
    bool challenge;                  // the levels loaded are a challenge's, until the menu
    unsigned challengeSeed;          // the seed they start on
    bool arcade;                     // the levels loaded are the arcade run's, until the menu
    TankStart tankStart;             // what the tank of the level shown started with
    LevelRunObserver* runObserver;   // not owned; null for none
    ScreenChangeGuard* screenGuard;  // not owned; null for none
    bool replaying;                  // the level shown is a replay
};

// Registers the game's levels, in menu order.
void registerLevels();
