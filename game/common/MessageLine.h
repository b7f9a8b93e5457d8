#pragma once

#include <string>

#include "Object.h"

// The game's one-line news channel: a short text centred on the row under
// the counters, for a while. One line at a time: the newest replaces the one
// shown. Its time is counted in steps, so a paused level keeps its line, and
// a change of screen takes it away with the rest of the world. It is in the
// world only while it has a line to show.
class MessageLine final : public Object {
  public:
    // How long a line stands when the caller does not say.
    static constexpr int DEFAULT_SECONDS = 2;

    // Shows the line in place of any line shown, for that many seconds of
    // play; the screen's message line is made when it has none.
    static void show(const std::string& line, int seconds = DEFAULT_SECONDS);
    // The line shown now, or empty.
    static std::string shown();

    int eventHandler(Event* event) override;
    void draw() override;
    // Its row is a screen row: it is drawn wherever the view is.
    bool isAlwaysDrawn() const override;

  private:
    MessageLine();

    void setLine(const std::string& line, int steps);

    std::string text;  // empty while nothing is shown
    int stepsLeft;     // until the text goes
};
