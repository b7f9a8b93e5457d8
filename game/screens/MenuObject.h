#pragma once

#include <string>
#include <vector>

#include "Object.h"
#include "screens/HelpScreen.h"

class EventKeyboard;

// The main menu: a title picture, one numbered line per level with its high
// score, the arcade run's line (the number after the last level's) with its
// best, the run of the day's, a line of keys, and the notices for the player
// at the bottom. A digit starts that level or the arcade run, "w" and a
// digit watch that level's best run, "b" shows the tables of the best runs,
// "?" or "h" shows the help, "q" ends the program. Left 30 seconds without a
// key, it plays a demo.
class MenuObject final : public Object {
  public:
    MenuObject();
    int eventHandler(Event* event) override;
    void draw() override;

    // Composes the lines from the level list and the high scores as they are now.
    void updateLevelInfo();

  private:
    void keyPress(const EventKeyboard* keyboard);
    // The index of the level whose number the key is, or -1.
    int levelOfKey(const EventKeyboard* keyboard) const;
    // The demo comes this long after the menu came up or last heard a key.
    void setDemoAlarm();
    void drawNotices(int firstFreeRow) const;

    std::vector<std::string> entries;  // the menu lines, in level order
    int levelCount;
    HelpScreen help;
    bool watchAsked;  // "w" was pressed: the next key says whose best run to watch
};
