#pragma once

#include <memory>
#include <string>

#include "Object.h"
#include "levels/ScoreTable.h"
#include "screens/NameField.h"

class EventKeyboard;

// The tables of the best runs, one at a time, and whose they are ("this
// machine" or "yours"): rank, score, lives left, name and date of each entry.
// Each level has its table, and after them the arcade run has its own where
// there is one. Left and right, or a table's number, change the table; up and
// down choose an entry; Enter or "w" watches its run, after which the
// screen comes back; "e" renames an entry of the player's own table (Enter
// keeps the name, Esc cancels); Esc or "m" goes back to the menu.
class BestRunsScreen final : public Object {
  public:
    // The table at the index (a level's, or after them the arcade run's), its
    // entry of that rank chosen.
    BestRunsScreen(int index, int rank);
    int eventHandler(Event* event) override;
    void draw() override;

  private:
    void keyPress(const EventKeyboard* keyboard);
    void renameKey(int key);
    // Shows the table at the index (the list wraps around).
    void showTable(int index);
    // The levels' tables and the arcade run's, if there is one.
    static int tableCount();
    void choose(int rank);
    void watch();
    void startRename();
    // The row of the view, in world cells.
    Position rowStart(int row) const;
    void drawEntries() const;
    std::string keysLine() const;
    bool canRename() const;

    int tableIndex;                       // a level's index, or the level count for the arcade run
    ScoreTable table;                     // at that index, as read when it was shown
    int chosen;                           // rank of the chosen entry; 0 when the table is empty
    std::unique_ptr<NameField> renaming;  // while the chosen entry is renamed
    std::string status;                   // a line about the last key, or empty
};
