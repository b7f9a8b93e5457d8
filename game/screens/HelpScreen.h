#pragma once

class EventKeyboard;
class TextPanel;

// The help, in two pages: every key of every screen and how points are won
// and lost; then the legend of the enemies. A screen that offers it passes
// its keys here first: "?" or "h" opens it, space turns to the other page,
// "t" on the enemies' page gives every kind's hint again, and any other key
// closes it.
class HelpScreen {
  public:
    HelpScreen();

    // Whether the key was the help's: it opened, turned or closed the help.
    bool handleKey(const EventKeyboard* keyboard);

  private:
    void show(int shown);

    TextPanel* panel;  // while open; not owned: the world deletes objects
    int page;          // the page shown: 0 the keys, 1 the enemies
};
