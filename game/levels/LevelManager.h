#pragma once

#include <fstream>
#include <string>

#include "Manager.h"

inline constexpr int MAX_LEVELS = 20;

// Keeps the ordered list of levels, remembers the one being played, and
// builds every screen after the splash: the menu, or a level read from
// "levels/" + name + ".lvl" in the data directory. Each load first empties the world, deleting the
// object that asked for it too.
class LevelManager : public Manager {
  public:
    static LevelManager& getInstance();

    int startUp() override;
    // Does nothing.
    void shutDown() override;

    void addLevel(std::string name);
    void removeLevel(std::string name);
    // The index of the first level with the name, or -1.
    int findLevel(std::string name) const;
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

    int loadMenu();
    int loadLevel(std::string name);
    // 0 when the level was built; -1 on any failure.
    int loadLevel(int index);
    // The tank and the walls on their own.
    void loadEmptyLevel();

  private:
    LevelManager();

    int readSegments(std::ifstream& file, const std::string& name, int* largestEndColumn);
    void buildFixedObjects(int index, int largestEndColumn);

    int currentLevel;
    int levelCount;
    std::string levels[MAX_LEVELS];
    std::string dataDirectory;
};

// Skips comment lines; 0 when the next other line contains the tag. The line
// read is left in line.
int readUntil(std::string tag, std::ifstream& file, std::string& line);
// Creates the objects of one segment row starting at the column, on row y;
// returns the row's end column.
int loadLine(std::string row, int column, int y);
// The floor and the ceiling.
void createBoundaries();
