/*
 * Keeps a copy of one score table at a time, with a chosen rank in it, and draws both as centred
 * lines of text. A key goes to the name field while a rename is under way; otherwise it picks a
 * table, moves the choice, watches a run, starts a rename or leaves for the menu. A change of
 * table goes through showTable(), which resets status and choice, and a change of rank through
 * choose(), which keeps it inside the table. Drawing only reads this state.
 */
#include "screens/BestRunsScreen.h"

#include <cstdio>

#include "Color.h"
#include "EventKeyboard.h"
#include "GraphicsManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyBindings.h"
#include "common/Notices.h"
#include "levels/LevelManager.h"
#include "replay/ReplayManager.h"
#include "replay/TableManager.h"
#include "vocabulary/GameKeys.h"
#include "vocabulary/LevelNames.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const int TITLE_ROW = 1;
const int HEADER_ROW = 3;
const int FIRST_ENTRY_ROW = 4;
// Leaves two blank rows under a table of CAPACITY entries.
const int STATUS_ROW = FIRST_ENTRY_ROW + ScoreTable::CAPACITY + 2;
const int KEYS_ROW = 21;
const char CHOSEN_MARK = '>';

// One row of the table, every row as wide as the others, so that centred
// they stand in columns.
std::string tableRow(char mark, const std::string& rank, const std::string& score,
                     const std::string& lives, const std::string& name, const std::string& date) {
    char row[96];
    // Fields and gaps add up to 57 columns. The widths only pad: a longer name or date pushes the
    // rest of its row to the right, and snprintf cuts the row at 95 characters to stay inside the
    // buffer.
    std::snprintf(row, sizeof row, "%c %2s  %8s  %5s  %-16s  %-16s", mark, rank.c_str(),
                  score.c_str(), lives.c_str(), name.c_str(), date.c_str());
    return row;
}

std::string livesText(int lives) {
    return lives == TableEntry::UNKNOWN_LIVES ? "-" : std::to_string(lives);
}

// The table's name at the index: a level's, or after them the arcade run's.
std::string tableName(int index) {
    const LevelManager& levels = LevelManager::getInstance();
    return index < levels.getLevelCount() ? levels.getLevelName(index) : ARCADE_RUN;
}

// A line feed is the Enter of some terminals.
int typedKey(const EventKeyboard* keyboard) {
    return keyboard->getKey() == '\n' ? EventKeyboard::ENTER : keyboard->getKey();
}

}  // namespace

// The level's index and the entry's rank, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
BestRunsScreen::BestRunsScreen(int index, int rank) : tableIndex(0), chosen(0) {
    setType(BEST_RUNS_TYPE);
    setSolidness(INTANGIBLE);
    setAltitude(4);
    registerInterest(KEYBOARD_EVENT);
    // showTable() chooses rank 1, so the wanted rank is set after it; the other way round it would
    // be lost.
    showTable(index);
    choose(rank);
}

int BestRunsScreen::tableCount() {
    const int levels = LevelManager::getInstance().getLevelCount();
    // The arcade run's table counts only beside at least one level; its index then equals the
    // level count, which is how tableName() tells it apart.
    return levels + (levels > 0 && TableManager::getInstance().hasTable(ARCADE_RUN) ? 1 : 0);
}

void BestRunsScreen::showTable(int index) {
    const int count = tableCount();
    // In C++ the remainder of a negative index is not positive, hence the added count: of 5
    // tables, -1 gives (-1 + 5) % 5 = 4, and 5 gives 0. Without any table the index is 0 and
    // nothing is divided by zero.
    tableIndex = count > 0 ? ((index % count) + count) % count : 0;
    table = TableManager::getInstance().getTable(tableName(tableIndex));
    status.clear();
    choose(1);
}

void BestRunsScreen::choose(int rank) {
    const int count = static_cast<int>(table.getEntries().size());
    // Ranks start at 1 and stop at both ends instead of wrapping: with 3 entries, 0 becomes 1 and
    // 4 becomes 3. watch() and canRename() test for the 0 of an empty table, because entries are
    // read at chosen - 1.
    chosen = count == 0 ? 0 : std::max(1, std::min(rank, count));
}

int BestRunsScreen::eventHandler(Event* event) {
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    keyPress(static_cast<const EventKeyboard*>(event));
    return 1;
}

void BestRunsScreen::keyPress(const EventKeyboard* keyboard) {
    const int key = typedKey(keyboard);
    // The name field takes every key while it is open, so that a digit or letter of the name
    // cannot change the table or leave the screen.
    if (renaming) {
        renameKey(key);
        return;
    }
    // Numbers are tried before the bindings, so one that names an existing table wins over a
    // command on the same key; a number above the table count falls through to the bindings.
    const int number = key - LEVEL_KEY_BASE;
    if (number >= 1 && number <= tableCount()) {
        showTable(number - 1);
        return;
    }
    const KeyBindings& keys = KeyBindings::getInstance();
    if (keys.isKeyOf(GameAction::PREVIOUS_TABLE, key)) {
        showTable(tableIndex - 1);
    } else if (keys.isKeyOf(GameAction::NEXT_TABLE, key)) {
        showTable(tableIndex + 1);
    } else if (keys.isKeyOf(GameAction::ENTRY_UP, key)) {
        choose(chosen - 1);
    } else if (keys.isKeyOf(GameAction::ENTRY_DOWN, key)) {
        choose(chosen + 1);
    } else if (keys.isKeyOf(GameAction::WATCH_ENTRY, key)) {
        watch();
    } else if (keys.isKeyOf(GameAction::RENAME, key)) {
        startRename();
    } else if (keys.isKeyOf(GameAction::BACK, key)) {
        LevelManager::getInstance().loadMenu();
    }
}

void BestRunsScreen::watch() {
    if (chosen == 0) {
        return;
    }
    const TableEntry& entry = table.getEntries()[chosen - 1];
    if (entry.run == TableEntry::NO_RUN) {
        status = "This entry has no recorded run to watch";
        return;
    }
    // The table's index and the rank go along: the same two values the constructor takes to open
    // the screen at this entry. A negative result means failure.
    if (ReplayManager::getInstance().watchEntry(table.getName(), entry, tableIndex, chosen) < 0) {
        status = "Its run cannot be watched: " + seeTheLog();
    }
}

bool BestRunsScreen::canRename() const {
    return chosen > 0 && TableManager::getInstance().getKind() == TableManager::PLAYERS_OWN;
}

void BestRunsScreen::startRename() {
    if (!canRename()) {
        return;
    }
    status.clear();
    // The field's existence is the rename mode itself: the key handling, the status row and the
    // list of keys all test this pointer.
    renaming = std::make_unique<NameField>(table.getEntries()[chosen - 1].name);
}

void BestRunsScreen::renameKey(int key) {
    const NameField::State state = renaming->handleKey(key);
    if (state == NameField::EDITING) {
        return;
    }
    // The text is copied out before reset() destroys the field. Keeping and cancelling both end
    // the rename mode here.
    const std::string name = renaming->getText();
    renaming.reset();
    if (state == NameField::CANCELLED) {
        return;
    }
    const int rank = chosen;
    TableManager& tables = TableManager::getInstance();
    const bool renamed = tables.rename(table.getName(), table.getEntries()[rank - 1], name) == 0;
    // Read again whether or not the rename worked, so that the screen shows what the manager now
    // holds; choose() then brings the rank back into range should the number of entries differ.
    table = tables.getTable(table.getName());
    choose(rank);
    status = renamed ? "" : "The name could not be changed: " + seeTheLog();
}

Position BestRunsScreen::rowStart(int row) const {
    const Box view = WorldManager::getInstance().getView();
    // The column is the view's middle because the lines are drawn centre-justified.
    return Position(viewCenter().getX(), view.getCorner().getY() + row);
}

void BestRunsScreen::draw() {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    const bool machines = TableManager::getInstance().getKind() == TableManager::MACHINES;
    graphics.drawString(rowStart(TITLE_ROW),
                        "BEST RUNS  -  " + table.getName() + " (" + std::to_string(tableIndex + 1) +
                            " of " + std::to_string(tableCount()) + ")  -  " +
                            (machines ? "this machine" : "yours"),
                        CENTER_JUSTIFIED, GREEN);
    graphics.drawString(rowStart(HEADER_ROW), tableRow(' ', "#", "score", "lives", "name", "date"),
                        CENTER_JUSTIFIED, WHITE);
    drawEntries();
    if (renaming) {
        graphics.drawString(rowStart(STATUS_ROW), "New name: " + renaming->getText() + "_",
                            CENTER_JUSTIFIED, YELLOW);
    } else if (!status.empty()) {
        graphics.drawString(rowStart(STATUS_ROW), status, CENTER_JUSTIFIED, YELLOW);
    }
    graphics.drawString(rowStart(KEYS_ROW), keysLine(), CENTER_JUSTIFIED, WHITE);
}

void BestRunsScreen::drawEntries() const {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    const std::vector<TableEntry>& entries = table.getEntries();
    if (entries.empty()) {
        const std::string run =
            table.getName() == ARCADE_RUN ? "an arcade run" : "a run of " + table.getName();
        graphics.drawString(rowStart(FIRST_ENTRY_ROW),
                            "No entry yet: " + run + " with points enters", CENTER_JUSTIFIED,
                            WHITE);
        return;
    }
    for (std::size_t index = 0; index < entries.size(); index++) {
        const TableEntry& entry = entries[index];
        const int rank = static_cast<int>(index) + 1;
        const bool isChosen = rank == chosen;
        // The typed text stands in for the stored name, which stays as it was in the table until
        // the new one is kept.
        const std::string name = isChosen && renaming ? renaming->getText() + "_" : entry.name;
        graphics.drawString(
            rowStart(FIRST_ENTRY_ROW + static_cast<int>(index)),
            tableRow(isChosen ? CHOSEN_MARK : ' ', std::to_string(rank),
                     std::to_string(entry.score), livesText(entry.lives), name, entry.date),
            CENTER_JUSTIFIED, isChosen ? YELLOW : WHITE);
    }
}

std::string BestRunsScreen::keysLine() const {
    const KeyBindings& keys = KeyBindings::getInstance();
    if (renaming) {
        return "type the name   Backspace erases   " + keys.shortList(GameAction::KEEP_NAME) +
               " keeps   " + keys.shortList(GameAction::CANCEL_NAME) + " cancels";
    }
    std::string line = keys.shortList(GameAction::PREVIOUS_TABLE) + "/" +
                       keys.shortList(GameAction::NEXT_TABLE) + " 1-" +
                       std::to_string(tableCount()) + " table";
    if (chosen > 0) {
        line += "   " + keys.shortList(GameAction::ENTRY_UP) + "/" +
                keys.shortList(GameAction::ENTRY_DOWN) + " entry   " +
                keys.shortList(GameAction::WATCH_ENTRY) + " watch";
    }
    if (canRename()) {
        line += "   " + keys.shortList(GameAction::RENAME) + " rename";
    }
    return line + "   " + keys.shortList(GameAction::BACK) + " menu";
}
