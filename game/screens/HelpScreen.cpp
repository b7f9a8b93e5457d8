#include "screens/HelpScreen.h"

#include "EventKeyboard.h"
#include "WorldManager.h"
#include "screens/TextPanel.h"
#include "vocabulary/GameKeys.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const char* const HELP_LINES[] = {
    "HOW TO PLAY",
    "Splash       any key            go to the menu",
    "Menu         a level's number   start that level",
    "             w, then a number   watch that level's best run",
    "             ? or h / q         this help / quit",
    "Play         a / d              step left / right",
    "             space, w or s      flip between floor and ceiling",
    "             arrow keys         turn the turret and fire",
    "             p, Esc or q        pause",
    "             m                  back to the menu",
    "Paused       p or Esc           resume",
    "             m / q              menu / quit",
    "             ? or h             this help",
    "Level done   n / r / m          next level / replay / menu",
    "Game over    r / m              replay / menu",
    "",
    "Enemies      cyan ones are armoured: shots are absorbed;",
    "             the others can be shot",
    "Points       500 and up per enemy, 1000 for finishing a level,",
    "             10000 lost per hit",
    "",
    "press any key to go back",
};

}  // namespace

HelpScreen::HelpScreen() : panel(nullptr) {}

bool HelpScreen::handleKey(const EventKeyboard* keyboard) {
    if (panel) {
        WorldManager::getInstance().markForDelete(panel);
        panel = nullptr;
        return true;
    }
    const int key = keyboard->getLowerCaseKey();
    if (key == HELP_KEY || key == HELP_LETTER_KEY) {
        panel = new TextPanel(
            HELP_TYPE, std::vector<std::string>(std::begin(HELP_LINES), std::end(HELP_LINES)),
            LEFT_JUSTIFIED);
        return true;
    }
    return false;
}
