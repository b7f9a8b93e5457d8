#pragma once

#include <string>

// A one-line field for a player's name: a printable character is typed at
// its end while the name has room for it, Backspace takes the last one
// back, the keep-name keys (Enter) keep the text when it is a name, and the
// cancel-name keys (Esc) cancel.
class NameField {
  public:
    enum State { EDITING, KEPT, CANCELLED };

    // Starts with the text (the name as it stands).
    explicit NameField(std::string start);

    // Takes the key; the state after it. Keys after Enter or Esc change nothing.
    State handleKey(int key);
    State getState() const;
    const std::string& getText() const;

  private:
    std::string text;
    State state;
};
