#pragma once

#include <set>
#include <string>

#include "Object.h"

// Says a word about each enemy kind on the message line the first time one
// comes in a level: its name and its hint from the enemy guide, unless the
// player has met the kind in three earlier levels. Every level a kind comes
// in is one more level met, remembered between runs (HintMemory). A level
// has one while it is played; a replayed level has none, so a replay, a best
// run or the demo neither shows hints nor changes what is remembered.
class EnemyHints final : public Object {
  public:
    // How long a hint stands on the message line.
    static constexpr int HINT_SECONDS = 4;

    EnemyHints();
    int eventHandler(Event* event) override;

  private:
    std::set<std::string> cameInThisLevel;  // the kinds' object types
};
