#pragma once

#include "Object.h"
#include "screens/HelpScreen.h"

class EventKeyboard;
class TextPanel;

// Pauses a level: during play (no banner, no game-over picture) "p", "P",
// Esc, "q" or "Q", or the terminal losing the focus, stop the world under an
// overlay whose keys resume ("p", "P", Esc), go to the menu ("m"), quit
// ("q") or show the help; "?" or "h" pause it and show the help at once.
// During play its "m" or "M" goes to the menu: the one place the play's menu
// key is handled, also in a replay, whose playback pauses on keys of its own.
// It stays invisible and hears the keys also while the world is paused.
class PauseControl final : public Object {
  public:
    PauseControl();
    int eventHandler(Event* event) override;

    // Pauses under the overlay if the level is in play; otherwise nothing.
    void pause();

  private:
    void keyPressInPlay(const EventKeyboard* keyboard);
    void keyPressWhilePaused(const EventKeyboard* keyboard);
    void resume();

    TextPanel* overlay;  // while paused; not owned: the world deletes objects
    HelpScreen help;
};
