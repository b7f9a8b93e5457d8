#pragma once

#include <map>
#include <string>

#include "Manager.h"

// What the player has met of the enemy kinds, kept between runs: for each
// kind, in how many levels it came. A kind met in three levels is announced
// no more, until the player asks for the hints again. The file, in the
// state directory, holds a line "type:levels" for each kind met; it is
// rewritten whole at every change.
class HintMemory final : public Manager {
  public:
    // The levels a kind is announced in.
    static constexpr int LEVELS_ANNOUNCED = 3;

    static HintMemory& getInstance();

    // Reads the file (a missing one: nothing met yet) and keeps it up to date
    // from now on; -1 (logged) when it exists but cannot be read, and the
    // memory then starts from nothing and writes nothing.
    int startUp(const std::string& path);
    // Nothing read and nothing written: a run that keeps no file.
    int startUpInMemory();
    // Forgets everything and leaves the manager not started.
    void shutDown() override;

    // Whether the kind is still to be announced when it comes in a level.
    bool isAnnounced(const std::string& type) const;
    // The kind came in one more level.
    void met(const std::string& type);
    // Every kind is announced again.
    void forgetAll();

  private:
    HintMemory();

    // Stores the count of a line "type:levels"; false, storing nothing, for
    // a line that names no kind or holds no count.
    bool readLine(const std::string& line);
    void write();

    std::map<std::string, int> levelsMet;  // by object type; absent: never met
    std::string file;                      // empty: nothing is written
};
