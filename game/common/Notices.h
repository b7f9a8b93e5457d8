#pragma once

#include <string>
#include <vector>

// One-line messages for the player that outlive the changes of screen. The
// menu shows them on its bottom rows. A standing notice (pictures that could
// not be loaded, a record that could not be saved) stays until it is taken
// back; an answer to something the player asked for (a best run that is not
// there, a level that could not be loaded) goes once the player moves on:
// at the next key that starts, watches or leaves something, or when the menu
// is entered again after it has shown the answer.
class Notices {
  public:
    static Notices& getInstance();

    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    // Adds the standing line, unless it is there already; the newest comes last.
    void post(const std::string& line);
    // Adds the line as an answer, in place of the same line posted before.
    void answer(const std::string& line);
    // Takes the line back, if it is there.
    void withdraw(const std::string& line);
    // Takes back every line that starts with the text: a notice of one kind,
    // whatever its details.
    void withdrawStartingWith(const std::string& start);
    // The menu has shown every notice.
    void markShown();
    // The menu comes up again: the answers a menu has shown go.
    void menuEntered();
    // The player starts, watches or leaves something: every answer goes.
    void dropAnswers();
    void clear();
    // Oldest first.
    const std::vector<std::string>& getLines() const;

  private:
    Notices();

    struct Notice {
        std::string line;
        bool answer;  // goes once the player moves on
        bool shown;   // on the menu
    };

    void add(const std::string& line, bool isAnswer);
    // Keeps the notices the test holds for, and the lines with them.
    template <typename Keep>
    void keepOnly(Keep keep);

    std::vector<Notice> notices;
    std::vector<std::string> lines;  // of the notices, in order
};

// "see " and the log's file name, for a notice whose details are in the log.
// Its name only: where it lives is in the README and the man page.
std::string seeTheLog();
