#pragma once

class EventKeyboard;
class TextPanel;

// The help, in three pages: every key of every screen, as the keys in force
// name them, and how points are won and lost; the legend of the enemies;
// then holding keys, the focus pause and the player's own keys. A screen
// that offers it passes its keys here first: the help key ("?" or "h")
// opens it, the page key (space) turns to the next page, the hints key
// ("t") on the enemies' page gives every kind's hint again, and any other
// key closes it.
class HelpScreen {
  public:
    HelpScreen();

    // Whether the key was the help's: it opened, turned or closed the help.
    bool handleKey(const EventKeyboard* keyboard);
    bool isOpen() const;
    // Whether the key opens the help.
    static bool opensIt(const EventKeyboard* keyboard);

  private:
    void show(int shown);

    TextPanel* panel;  // while open; not owned: the world deletes objects
    int page;          // the page shown: 0 the keys, 1 the enemies, 2 holding and own keys
};
