#pragma once

#include <string>
#include <vector>

// One-line messages for the player that outlive the changes of screen, such
// as a level that could not be loaded. The menu shows them on its bottom rows.
class Notices {
  public:
    static Notices& getInstance();

    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    // Adds the line, unless it is there already; the newest comes last.
    void post(const std::string& line);
    // Takes the line back, if it is there.
    void withdraw(const std::string& line);
    // Takes back every line that starts with the text: a notice of one kind,
    // whatever its details.
    void withdrawStartingWith(const std::string& start);
    void clear();
    // Oldest first.
    const std::vector<std::string>& getLines() const;

  private:
    Notices();

    std::vector<std::string> lines;
};

// "see " and the log's file name, for a notice whose details are in the log.
// Its name only: where it lives is in the README and the man page.
std::string seeTheLog();
