#pragma once

class EventKeyboard;
class TextPanel;

// The help: every key of every screen, what the enemies' colours mean and how
// points are won and lost. A screen that offers it passes its keys here first:
// "?" or "h" opens it, and while it is open any key closes it again.
class HelpScreen {
  public:
    HelpScreen();

    // Whether the key was the help's: it opened or closed the help.
    bool handleKey(const EventKeyboard* keyboard);

  private:
    TextPanel* panel;  // while open; not owned: the world deletes objects
};
