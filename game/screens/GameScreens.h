#pragma once

#include "levels/ScreenBuilder.h"
#include "player/TankStart.h"

class BandLayout;
class Tank;

// The game's screens: the menu, the tables of the best runs, a level with
// everything around the rows of its file, the empty playground and the
// game-over picture. With the band the world is shown in, the menu follows
// the terminal's width and a level starts at it and keeps it.
class GameScreens : public ScreenBuilder {
  public:
    // Null for a world whose size nothing changes.
    explicit GameScreens(BandLayout* band = nullptr);

    // Room a level keeps free for what its play puts up: shots, explosions
    // (one for each enemy cleared at the level end), drones, bombs, flames
    // and shields, and the pause overlay, the help and the game-over picture
    // that lead out of it.
    static constexpr int PLAY_ROOM = 1000;

    void buildMenu() override;
    void sizeWorldForLevel() override;
    void buildBestRuns(int levelIndex, int rank) override;
    // The file's pieces first (so they exist before the tank), then the tank,
    // its treads, the walls, the scenery, the level end, the high score and
    // the pause control.
    void buildLevel(const LevelDescription& level, int index) override;
    int getRoomForPieces() const override;
    int getFloorRow() const override;
    void buildEmptyLevel() override;
    void buildGameOver() override;

  private:
    BandLayout* band;  // not owned; null for none
};

// The tank, starting as given, its treads and the walls, as every level has
// them, the tank's last life followed by the game-over picture; returns the
// tank (null when the world is full).
Tank* createPlayground(const TankStart& start = TankStart());
// The floor and the ceiling.
void createBoundaries();
