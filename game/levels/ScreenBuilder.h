#pragma once

struct LevelDescription;

// What the screens are made of. The level manager decides when the screen
// changes and clears the world where a screen replaces another; a builder
// puts the new screen's objects into the world. The game installs its own.
class ScreenBuilder {
  public:
    virtual ~ScreenBuilder();

    virtual void buildMenu() = 0;
    // Sizes the world for a level the player starts, before its file is
    // read (a replay brings its own size). The base keeps the world's size.
    virtual void sizeWorldForLevel();
    // The tables of the best runs, at the level of that index and its entry of that rank.
    virtual void buildBestRuns(int levelIndex, int rank) = 0;
    // The level at that index of the level list, from its checked file.
    virtual void buildLevel(const LevelDescription& level, int index) = 0;
    // The room in the world for a level file's pieces, one object each: what
    // the world holds less what buildLevel makes around them and the room
    // their play puts up.
    virtual int getRoomForPieces() const = 0;
    // The world row of a level's floor: a piece the level file places on it
    // or below it never plays.
    virtual int getFloorRow() const = 0;
    // The tank and the walls on their own.
    virtual void buildEmptyLevel() = 0;
    // The game-over picture, over the play.
    virtual void buildGameOver() = 0;
};
