/*
 * Turns a table's text into ranked entries and back, and keeps those entries best first within the
 * table's capacity. parse passes each line through parseEntry, collects what it accepts, sorts by
 * score and only then cuts the list and settles run slots claimed twice. insert places a single
 * entry at the rank that rankOf finds and hands back what falls off the end. format writes the six
 * fields in the order parseEntry expects, so a change to one needs the same change in the other.
 */
#include "levels/ScoreTable.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <sstream>

namespace {

const char* const UNKNOWN_FIELD = "-";
const int MAX_LIVES = 999;
const std::size_t QUOTED_LENGTH = 40;  // of a bad line, in a fault
const char* const DATE_FORMAT = "%Y-%m-%d %H:%M";

// The text as a number of digits only (no sign, no space) within the
// bounds; false, leaving the value alone, otherwise.
bool readNumber(const std::string& text, long long low, long long high, int* value) {
    // The length limit comes before std::stoll, which throws on a number it cannot hold. Ten
    // digits at most give 9999999999, which fits a long long and is then refused by the bounds.
    // Leading zeros count towards the length: "007" reads as 7, eleven zeros are refused.
    const std::size_t maxDigits = 10;  // INT_MAX has ten
    if (text.empty() || text.size() > maxDigits ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const long long number = std::stoll(text);
    if (number < low || number > high) {
        return false;
    }
    *value = static_cast<int>(number);
    return true;
}

// A number from 0 to high, or "-" for the unknown value.
bool readOptional(const std::string& text, int high, int* value, int unknown) {
    // Tested first, since readNumber would refuse the dash as no digit.
    if (text == UNKNOWN_FIELD) {
        *value = unknown;
        return true;
    }
    return readNumber(text, 0, high, value);
}

// Digits at the places of "YYYY-MM-DD HH:MM", each part within its range.
bool isTableDate(const std::string& date) {
    // A 'd' stands for any digit; the other characters must match exactly.
    const std::string shape = "dddd-dd-dd dd:dd";
    if (date.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); i++) {
        const bool digit = date[i] >= '0' && date[i] <= '9';
        if (shape[i] == 'd' ? !digit : date[i] != shape[i]) {
            return false;
        }
    }
    // readNumber needs somewhere to put the value; only its verdict counts here.
    int part = 0;
    const auto within = [&](std::size_t at, std::size_t length, int low, int high) {
        return readNumber(date.substr(at, length), low, high, &part);
    };
    // In "2026-12-26 04:31" the month starts at 5, the day at 8, the hour at 11 and the minute at
    // 14. The day may go to 31 in every month, and the year has no bounds beyond its four digits.
    return within(5, 2, 1, 12) && within(8, 2, 1, 31) && within(11, 2, 0, 23) &&
           within(14, 2, 0, 59);
}

std::string optionalText(int value, int unknown) {
    return value == unknown ? UNKNOWN_FIELD : std::to_string(value);
}

// A line of 41 characters or more is cut to 40 and "...", so the result is at most 45 characters
// with its quotes.
std::string quoted(const std::string& line) {
    return "'" + (line.size() > QUOTED_LENGTH ? line.substr(0, QUOTED_LENGTH) + "..." : line) + "'";
}

// The entry of one line; false with why the line is none.
bool parseEntry(const std::string& line, TableEntry* entry, std::string* why) {
    // Five fields, then the name, which may hold spaces.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (fields.size() < 5) {
        const std::size_t space = line.find(' ', start);
        // Each of the five fields must end in a space, so a line that stops after the run slot is
        // refused here.
        if (space == std::string::npos) {
            *why = "fewer than six fields";
            return false;
        }
        fields.push_back(line.substr(start, space - start));
        // Exactly one space is skipped. A second one in a row makes an empty field, which the
        // checks below refuse; a space after the fifth field's own becomes part of the name.
        start = space + 1;
    }
    // Filled apart from the caller's entry, which is written only once every check has passed. The
    // checks run in field order and the first to fail supplies the reason.
    TableEntry read;
    read.name = line.substr(start);
    read.date = fields[2] + " " + fields[3];
    if (!readNumber(fields[0], 1, INT_MAX, &read.score)) {
        *why = "no score from 1 to " + std::to_string(INT_MAX);
    } else if (!readOptional(fields[1], MAX_LIVES, &read.lives, TableEntry::UNKNOWN_LIVES)) {
        *why = "no lives from 0 to " + std::to_string(MAX_LIVES) + " or -";
    } else if (!isTableDate(read.date)) {
        *why = "no date and time as YYYY-MM-DD HH:MM";
    } else if (!readOptional(fields[4], ScoreTable::RUN_SLOTS - 1, &read.run, TableEntry::NO_RUN)) {
        *why = "no run slot from 0 to " + std::to_string(ScoreTable::RUN_SLOTS - 1) + " or -";
    } else if (!isPlayerName(read.name, why)) {
        *why = "a name that " + *why;
    } else {
        *entry = read;
        return true;
    }
    return false;
}

void addFault(std::vector<FileFault>* faults, int line, const std::string& text) {
    // Once the list is full, further faults are left out silently. The list may come with faults
    // already in it, and those count too.
    if (faults->size() < static_cast<std::size_t>(MAX_KEPT_FAULTS)) {
        faults->push_back({line, text});
    }
}

}  // namespace

bool TableEntry::operator==(const TableEntry& other) const {
    return score == other.score && lives == other.lives && date == other.date && run == other.run &&
           name == other.name;
}

ScoreTable::ScoreTable(std::string tableName) : name(std::move(tableName)) {}

const std::string& ScoreTable::getName() const { return name; }

const std::vector<TableEntry>& ScoreTable::getEntries() const { return entries; }

bool ScoreTable::isEmpty() const { return entries.empty(); }

int ScoreTable::getBestScore() const { return entries.empty() ? 0 : entries.front().score; }

int ScoreTable::rankOf(int score) const {
    if (score <= 0) {
        return 0;
    }
    // After every entry at least as good: of equal scores the older stays ahead.
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [score](const TableEntry& entry) { return entry.score < score; });
    // With scores 900, 500, 500 and 200, a new 500 stops at the 200, offset 3, and gets rank 4. If
    // no entry is lower the offset is the table's size, so a full table of ten gives 11, which
    // becomes 0.
    const int rank = static_cast<int>(at - entries.begin()) + 1;
    return rank <= CAPACITY ? rank : 0;
}

int ScoreTable::insert(const TableEntry& entry, std::vector<TableEntry>* dropped) {
    const int rank = rankOf(entry.score);
    if (rank == 0) {
        return 0;
    }
    // The rank is at most one more than the number of entries, so the position is valid even at
    // the end or in an empty table.
    entries.insert(entries.begin() + (rank - 1), entry);
    // The last entry is the lowest, and of equal scores the newest. The new entry has a rank
    // within the capacity, so it is never the one dropped. The copy is made before pop_back
    // destroys the original.
    while (entries.size() > static_cast<std::size_t>(CAPACITY)) {
        dropped->push_back(entries.back());
        entries.pop_back();
    }
    return rank;
}

int ScoreTable::rename(int rank, const std::string& newName) {
    std::string why;
    // A name that isPlayerName refuses gives -1 just as a missing rank does; the reason is not
    // passed on.
    if (rank < 1 || rank > static_cast<int>(entries.size()) || !isPlayerName(newName, &why)) {
        return -1;
    }
    // The order depends on scores alone, so a new name needs no sorting.
    entries[rank - 1].name = newName;
    return 0;
}

int ScoreTable::freeRunSlot() const {
    // Gives the lowest free number. Ten entries name at most ten of the eleven slots, so a table
    // within its capacity leaves one free.
    for (int slot = 0; slot < RUN_SLOTS; slot++) {
        if (!namesRun(slot)) {
            return slot;
        }
    }
    return TableEntry::NO_RUN;
}

// Entries without a run hold NO_RUN, so asking for that value would match them; parse rules it out
// before it calls.
bool ScoreTable::namesRun(int slot) const {
    return std::any_of(entries.begin(), entries.end(),
                       [slot](const TableEntry& entry) { return entry.run == slot; });
}

std::string ScoreTable::format() const {
    std::string text;
    for (const TableEntry& entry : entries) {
        // The name goes last because it may hold spaces. The fields are written as they stand,
        // without the checks parseEntry makes.
        text += std::to_string(entry.score) + " " +
                optionalText(entry.lives, TableEntry::UNKNOWN_LIVES) + " " + entry.date + " " +
                optionalText(entry.run, TableEntry::NO_RUN) + " " + entry.name + "\n";
    }
    return text;
}

// The table's name and the file's text, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
ScoreTable ScoreTable::parse(const std::string& name, const std::string& text,
                             std::vector<FileFault>* faults) {
    ScoreTable table(name);
    // Sorting loses the file's order, and the faults found afterwards still have to name the line.
    std::vector<std::pair<int, TableEntry>> read;  // with their line numbers
    std::istringstream input(text);
    std::string line;
    int number = 0;
    // A blank line is an entry with too few fields, so it gets a fault; a last line without a
    // newline is read like the others.
    while (std::getline(input, line)) {
        number++;
        // Lines ended by CR LF keep the CR after getline, and isPlayerName would refuse it as part
        // of the name.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        TableEntry entry;
        std::string why;
        if (parseEntry(line, &entry, &why)) {
            read.emplace_back(number, entry);
        } else {
            addFault(faults, number, "line " + quoted(line) + ": " + why + "; skipped");
        }
    }
    // The sort must be stable: equal scores keep the order of their lines, which in a file written
    // by format has the older first.
    std::stable_sort(read.begin(), read.end(),
                     [](const auto& a, const auto& b) { return a.second.score > b.second.score; });
    for (auto& [lineNumber, entry] : read) {
        // Checked after sorting, so the lowest scores are the ones left out, wherever their lines
        // were.
        if (table.entries.size() == static_cast<std::size_t>(CAPACITY)) {
            addFault(faults, lineNumber,
                     "the entry of score [" + std::to_string(entry.score) +
                         "] lies beyond the ten best; skipped");
            continue;
        }
        // Only entries already placed are asked, and those rank ahead. If scores 900 and 500 both
        // name slot 3, the 900 keeps it and the 500 stays in the table with NO_RUN.
        if (entry.run != TableEntry::NO_RUN && table.namesRun(entry.run)) {
            addFault(faults, lineNumber,
                     "the entry of score [" + std::to_string(entry.score) + "] names run slot [" +
                         std::to_string(entry.run) + "] of a better one; kept without a run");
            entry.run = TableEntry::NO_RUN;
        }
        table.entries.push_back(entry);
    }
    return table;
}

bool isPlayerName(const std::string& name, std::string* why) {
    if (name.empty()) {
        *why = "is empty";
        return false;
    }
    if (name.size() > ScoreTable::MAX_NAME_LENGTH) {
        *why = "is longer than " + std::to_string(ScoreTable::MAX_NAME_LENGTH) + " characters";
        return false;
    }
    for (const char c : name) {
        // Bytes above 127 are refused whether char is signed (they are negative, below the space)
        // or not (they are above the tilde), so accented letters in UTF-8 do not pass.
        if (c < ' ' || c > '~') {
            *why = "holds a character that is not printable";
            return false;
        }
    }
    return true;
}

std::string tableDate(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // sizeof a string literal counts its closing null: 16 characters and one more, just what
    // strftime needs.
    char text[sizeof "YYYY-MM-DD HH:MM"];
    std::strftime(text, sizeof text, DATE_FORMAT, &local);
    return text;
}

std::string tableDateNow() { return tableDate(std::time(nullptr)); }
