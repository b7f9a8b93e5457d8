#pragma once

#include <string>
#include <vector>

#include "Object.h"
#include "shell/HelpScreen.h"

class EventKeyboard;

// The main menu: a title picture, one numbered line per level with its high
// score, a line of keys, and the notices for the player at the bottom. A
// digit starts that level, "?" or "h" shows the help, "q" ends the program.
class MenuObject : public Object {
  public:
    MenuObject();
    int eventHandler(Event* event) override;
    void draw() override;

    // Composes the lines from the level list and the high scores as they are now.
    void updateLevelInfo();

  private:
    void keyPress(const EventKeyboard* keyboard);
    void drawNotices(int firstFreeRow) const;

    std::vector<std::string> entries;  // the menu lines, in level order
    int levelCount;
    HelpScreen help;
};
