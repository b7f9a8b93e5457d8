#pragma once

// Stands beside the input manager to watch, or take over, what reaches the
// objects: a recording of the keys delivered, or the playback of recorded
// keys while the terminal's keys steer the playback itself. Each frame the
// input manager calls inputStarting, then takeTerminalKey for every key the
// terminal gives and keyDelivering for every key it hands to the objects,
// and last inputRead.
class InputWatcher {
  public:
    virtual ~InputWatcher();

    // A frame's input is about to be read: the world's last update is done.
    virtual void inputStarting();
    // A key from the terminal; true when the watcher keeps it, and the
    // objects do not get it.
    virtual bool takeTerminalKey(int key);
    // A key about to go to the objects, from the terminal or deliverKey.
    virtual void keyDelivering(int key);
    // The frame's keys from the terminal have been read and delivered.
    virtual void inputRead();
};
