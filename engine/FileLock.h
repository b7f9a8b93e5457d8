#pragma once

// Holds an advisory lock (flock) on an open file while it lives, so that the
// processes that share the file take turns with it. A lock another process
// holds is waited for, but only so long: a process stopped while it holds
// the lock must not hang every other one.
class FileLock {
  public:
    enum Kind { SHARED, EXCLUSIVE };

    // The descriptor is not owned, and must stay open while the lock lives.
    FileLock(int file, Kind kind, long waitMilliseconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isHeld() const;
    // Why the lock is not held: the errno of flock, EWOULDBLOCK when the
    // wait ran out; 0 while held.
    int getError() const;

  private:
    int descriptor;
    int error;
};
