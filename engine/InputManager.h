#pragma once

#include <deque>
#include <vector>

#include "EventKeyboard.h"
#include "KeyDecoder.h"
#include "Manager.h"
#include "WorldClearListener.h"

class InputWatcher;

// What getKey answers when no key is pending.
inline constexpr int NO_KEY = -1;

// Turns what the terminal delivers into keyboard, mouse and focus events for
// the objects registered for "__keyboard__", "__mouse__" and "__focus__".
// Each frame it reads everything that is waiting; the terminal reports the
// mouse only while some object listens to it.
//
// At start it asks the terminal what it can report. A terminal that speaks
// the keyboard protocol of presses, repeats and releases is switched to it,
// and the manager then knows which keys are held; objects still get a
// keyboard event for each press and repeat (releases come as no event). Any
// other terminal gives typed keys as ever, and no key counts as held. Focus
// reports are asked for of every terminal; those that do not send them
// change nothing. A world clear drops its registrations and the keys held,
// with the objects.
class InputManager final : public Manager, public WorldClearListener {
  public:
    static InputManager& getInstance();

    // Accepts "__keyboard__", "__mouse__" and "__focus__" only.
    bool isValid(const EventType& eventType) override;
    ~InputManager() override;
    // Sets the curses input modes and asks the terminal what it reports
    // (waiting at most a tenth of a second, less when it answers); then turns
    // on what it offers: key releases and focus reports, and for the graphics
    // manager synchronized output and a black background of the terminal's
    // own. Needs curses mode to be running.
    int startUp() override;
    // Turns off what startUp turned on, before curses mode is left.
    void shutDown() override;

    // Reads and delivers, in order, the keys and clicks that are waiting (a
    // run of one key counts once); never waits beyond the short escape delay.
    // Stops early once the game is over. The watcher, if there is one, is
    // told of the frame's input (also without a terminal).
    void getInput();
    // Hands the key to the objects as if the terminal had given it: an event
    // for a key typed, pressed or repeated; a press makes it held (when key
    // releases are reported and the world runs), a release ends that.
    void deliverKey(int key, KeyAction action = KeyAction::TYPED);
    // The key as if typed at the terminal: the next getInput (or getKey)
    // reads it, before what the terminal holds; a getInput drops what it did
    // not read. For frames run without a terminal, by tests and tools.
    void typeKey(int key);
    // Told by the game manager: once the game is over, the rest of a frame's
    // input is neither read nor delivered.
    void setGameOver(bool over);
    // Null for none; not owned.
    void setInputWatcher(InputWatcher* watcher);
    // Reads at most one pending input for a screen that only takes keys and
    // delivers nothing: the key, or NO_KEY (a click, a release or a report
    // is dropped).
    int getKey();
    // Whether the input has ended (end of file, or the terminal gone): then
    // no key can ever come again.
    bool hasInputEnded() const;
    // Waits until a key may be there to read, a signal arrives or the time
    // has passed; at once when the last read found input (curses may hold
    // more), and not at all while curses mode is not running.
    void waitForInput(long microseconds);

    // Whether the key is down now; letters in either case are one key. Always
    // false where key releases are not reported.
    bool isKeyHeld(int key) const;
    // Whether the keys delivered come with their releases: the terminal's
    // answer at start, unless a playback of recorded keys says otherwise.
    bool reportsKeyReleases() const;
    void setReportsKeyReleases(bool reported);
    bool terminalReportsKeyReleases() const;
    // Off while the terminal is too small to play in: the terminal is back
    // to typed keys meanwhile, and every held key comes up.
    void setKeyReportsActive(bool active);
    // Every held key comes up, with no release delivered: the world they
    // were held for is gone.
    void forgetHeldKeys();
    // Every object is gone: so are the registrations and the held keys.
    void worldCleared() override;

  protected:
    // While the world is paused only the objects active while paused hear input.
    bool shouldDeliverTo(const Object* object) const override;

  private:
    // A key that is down: the code it was delivered as, and the key without
    // shift that the terminal names at its release (the code itself for a
    // key delivered by a caller).
    struct HeldKey {
        int key;
        int baseKey;
    };

    InputManager();

    // The next pending input from curses, or NO_KEY. A resize is no input:
    // the graphics manager follows the terminal's new size.
    int readInput();
    // The next thing the terminal said, decoded; false when nothing more is
    // waiting, or a frame's worth of input has been read.
    bool nextReport(TerminalReport* report);
    // Reads and delivers what the terminal has for this frame.
    void readTerminalInput();
    // Asks what the terminal reports and reads its answers; keys typed
    // meanwhile wait for the first frame.
    void askTerminal();
    void handleReport(const TerminalReport& report, int* previousKey);
    void handleKey(const TerminalReport& report, int* previousKey);
    void deliver(int key, int baseKey, KeyAction action);
    // Raises the signal the terminal would send for the key (interrupt,
    // quit, suspend) had it not been reported as a key; false for any other.
    bool raiseSignalOf(int key) const;
    // Every held key comes up, as if its release had been reported.
    void releaseHeldKeys();
    void deliverFocus(bool focused);
    // Mouse reporting on while an object listens to the mouse, off otherwise.
    void matchMouseReporting();
    // Whether the watcher keeps the terminal's key from the objects.
    bool isTakenByWatcher(int key, KeyAction action) const;
    // The click curses has decoded.
    void deliverMouseReport();
    // A button reported in the keyboard protocol's mode: a click when it
    // comes up.
    void deliverClick(const TerminalReport& report);
    void checkForEndOfInput();
    // Tells the graphics manager the texts that turn this manager's terminal
    // modes on and off, for every way out of curses mode and back.
    void updateTerminalModes() const;

    // The characters that make the terminal send a signal, with the signal.
    struct SignalKey {
        int character;
        int signalNumber;
    };

    bool mouseReporting;  // whether the terminal has been asked for mouse reports
    bool inputEnded;
    bool gameOver;              // as the game manager last said
    bool inputMayBePending;     // the last read found input, and curses may hold more
    InputWatcher* watcher;      // not owned; null for none
    std::deque<int> typedKeys;  // typed by typeKey, not read yet
    KeyDecoder decoder;
    std::deque<TerminalReport> waiting;  // decoded and not yet handled
    int codesRead;                       // from curses in this frame
    std::vector<SignalKey> signalKeys;   // while the keyboard protocol is on
    bool modesOn;                        // focus reports, and the keyboard protocol where spoken
    bool terminalKeyReports;             // the terminal speaks the keyboard protocol
    bool keyReportsActive;               // the terminal's keyboard protocol is on now
    bool releasesReported;               // what deliverKey takes the keys for
    std::vector<HeldKey> held;
};
