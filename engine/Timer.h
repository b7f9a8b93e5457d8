#pragma once

#include <cstdint>
#include <string>

#include "Object.h"

// Counts step events and, when it runs out, sends a timer event with its
// label to every listener and removes itself.
class Timer : public Object {
  public:
    Timer();
    // Runs for frames + seconds at the game manager's current frame time.
    Timer(std::string label, int seconds, int frames);
    ~Timer() override;
    int eventHandler(Event* event) override;

    std::string getTimerLabel() const;

  private:
    std::int64_t count;  // step events still to go
    std::string label;
};
