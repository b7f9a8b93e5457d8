#pragma once

#include "EventKeyboard.h"

// Stands beside the input manager to watch, or take over, what reaches the
// objects: a recording of the keys delivered, or the playback of recorded
// keys while the terminal's keys steer the playback itself. Each frame the
// input manager calls inputStarting, then takeTerminalKey for every key the
// terminal gives (its releases too) and keyDelivering for every key it hands
// to the objects or lets come up, and last inputRead.
class InputWatcher {
  public:
    virtual ~InputWatcher();

    // A frame's input is about to be read: the world's last update is done.
    virtual void inputStarting();
    // A key from the terminal; true when the watcher keeps it, and the
    // objects do not get it (nor does a key it keeps become held or come up).
    virtual bool takeTerminalKey(int key, KeyAction action);
    // A key about to go to the objects, or to come up, from the terminal or
    // deliverKey.
    virtual void keyDelivering(int key, KeyAction action);
    // The frame's keys from the terminal have been read and delivered.
    virtual void inputRead();
};
