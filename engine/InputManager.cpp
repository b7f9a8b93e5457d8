#include "InputManager.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "EventFocus.h"
#include "EventMouse.h"
#include "GraphicsManager.h"
#include "InputWatcher.h"
#include "LogManager.h"
#include "Object.h"
#include "WorldManager.h"

static_assert(EventKeyboard::ARROW_DOWN == KEY_DOWN && EventKeyboard::ARROW_UP == KEY_UP &&
                  EventKeyboard::ARROW_LEFT == KEY_LEFT &&
                  EventKeyboard::ARROW_RIGHT == KEY_RIGHT && EventKeyboard::HOME == KEY_HOME &&
                  EventKeyboard::BACKSPACE == KEY_BACKSPACE &&
                  EventKeyboard::FUNCTION_0 == KEY_F0 && EventKeyboard::DELETE == KEY_DC &&
                  EventKeyboard::INSERT == KEY_IC && EventKeyboard::PAGE_DOWN == KEY_NPAGE &&
                  EventKeyboard::PAGE_UP == KEY_PPAGE && EventKeyboard::END == KEY_END,
              "the keyboard event's key codes are those of curses");

namespace {

// How long a lone Esc waits for the rest of an escape sequence: long enough
// for arrow keys to arrive whole, short enough never to stall a frame.
const int ESCAPE_DELAY_MS = 25;

// A bound on one frame's work however fast input arrives (in what curses
// gives: bytes of the keyboard protocol, or keys); the rest waits.
const int MAX_CODES_PER_FRAME = 4096;

// The questions asked at start: the keyboard protocol's flags, whether
// synchronized output is known, the colour of the default background, and
// the device attributes, which every terminal answers, last.
const char* const START_QUESTIONS = "\033[?u\033[?2026$p\033]11;?\033\\\033[c";
// How long the start waits for the answers; the last answer ends it early.
const auto ANSWER_WAIT = std::chrono::milliseconds(100);
const int SYNCHRONIZED_OUTPUT_MODE = 2026;
// The states of a mode that mean the terminal knows it: set, or reset.
const int MODE_SET = 1;
const int MODE_RESET = 2;

// The keyboard protocol's flags pushed: disambiguate (1), report presses,
// repeats and releases (2), the shifted key (4), so that "?" and capitals
// arrive as the player typed them whatever the layout, and every key as a
// sequence (8), without which the keys of text report no release. Popped
// again on every way out, before the screen is left.
const char* const PUSH_KEY_FLAGS = "\033[>15u";
const char* const POP_KEY_FLAGS = "\033[<u";
const char* const FOCUS_REPORTS_ON = "\033[?1004h";
const char* const FOCUS_REPORTS_OFF = "\033[?1004l";

// More held keys than anyone holds at once.
const std::size_t MAX_HELD_KEYS = 32;

// The buttons of a mouse report, and the bits that make it a wheel turn or
// a motion instead of a button.
const int LEFT_BUTTON = 0;
const int RIGHT_BUTTON = 2;
const int BUTTON_BITS = 3;
const int MOTION_OR_WHEEL = 32 | 64;

}  // namespace

InputManager::InputManager()
    : mouseReporting(false),
      inputEnded(false),
      gameOver(false),
      inputMayBePending(false),
      watcher(nullptr),
      codesRead(0),
      modesOn(false),
      terminalKeyReports(false),
      keyReportsActive(false),
      releasesReported(false) {
    WorldManager::getInstance().addClearListener(this);
}

InputManager::~InputManager() { WorldManager::getInstance().removeClearListener(this); }

InputManager& InputManager::getInstance() {
    static InputManager inputMan;
    return inputMan;
}

bool InputManager::isValid(const EventType& eventType) {
    if (eventType == KEYBOARD_EVENT || eventType == MOUSE_EVENT || eventType == FOCUS_EVENT) {
        return true;
    }
    LogManager::getInstance().writeLog("InputManager::isValid: Event '%s' is not recognized",
                                       eventType.c_str());
    return false;
}

int InputManager::startUp() {
    noecho();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    cbreak();
    nonl();
    curs_set(0);
    keypad(stdscr, TRUE);
    set_escdelay(ESCAPE_DELAY_MS);
    // A new screen reports no mouse until an object asks for it.
    mouseReporting = false;
    inputEnded = false;
    inputMayBePending = false;
    decoder.reset();
    waiting.clear();
    held.clear();
    modesOn = false;
    terminalKeyReports = false;
    keyReportsActive = false;
    askTerminal();
    releasesReported = terminalKeyReports;
    updateTerminalModes();
    return Manager::startUp();
}

void InputManager::askTerminal() {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    const int descriptor = graphics.getInputDescriptor();
    // Only a terminal answers; a file or /dev/null is given no questions.
    if (descriptor < 0 || !isatty(descriptor) || graphics.writeToTerminal(START_QUESTIONS) < 0) {
        return;
    }
    modesOn = true;
    bool synchronizedOutput = false;
    bool blackBackground = false;
    bool answered = false;
    std::vector<TerminalReport> reports;
    const auto deadline = std::chrono::steady_clock::now() + ANSWER_WAIT;
    while (!answered) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{descriptor, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        unsigned char bytes[256];
        const ssize_t count = read(descriptor, bytes, sizeof bytes);
        if (count <= 0) {
            break;
        }
        for (ssize_t at = 0; at < count; at++) {
            decoder.feed(bytes[at], &reports);
        }
        for (const TerminalReport& report : reports) {
            if (report.kind == TerminalReport::KEYBOARD_FLAGS) {
                terminalKeyReports = true;
            } else if (report.kind == TerminalReport::MODE_STATE) {
                synchronizedOutput = synchronizedOutput ||
                                     (report.mode == SYNCHRONIZED_OUTPUT_MODE &&
                                      (report.value == MODE_SET || report.value == MODE_RESET));
            } else if (report.kind == TerminalReport::DEFAULT_BACKGROUND) {
                blackBackground = report.black;
            } else if (report.kind == TerminalReport::DEVICE_ATTRIBUTES) {
                answered = true;
            } else {
                waiting.push_back(report);
            }
        }
        reports.clear();
    }
    graphics.setSynchronizedOutput(synchronizedOutput);
    graphics.setDefaultBackgroundIsBlack(blackBackground);
    if (terminalKeyReports) {
        keyReportsActive = true;
        // The protocol's sequences are read here, not by curses.
        keypad(stdscr, FALSE);
    }
    graphics.writeToTerminal(std::string(terminalKeyReports ? PUSH_KEY_FLAGS : "") +
                             FOCUS_REPORTS_ON);
    // Interrupt, quit and suspend then come as keys: they are sent here.
    signalKeys.clear();
    termios modes{};
    if (terminalKeyReports && tcgetattr(descriptor, &modes) == 0 && (modes.c_lflag & ISIG)) {
        signalKeys = {{modes.c_cc[VINTR], SIGINT},
                      {modes.c_cc[VQUIT], SIGQUIT},
                      {modes.c_cc[VSUSP], SIGTSTP}};
    }
    if (terminalKeyReports || synchronizedOutput || blackBackground) {
        LogManager::getInstance().writeLog(
            "InputManager::startUp(): The terminal reports key releases [%d], shows "
            "synchronized output [%d] and has a black background [%d]",
            terminalKeyReports ? 1 : 0, synchronizedOutput ? 1 : 0, blackBackground ? 1 : 0);
    }
}

void InputManager::updateTerminalModes() const {
    std::string on;
    std::string off;
    if (modesOn) {
        if (keyReportsActive) {
            on += PUSH_KEY_FLAGS;
            off += POP_KEY_FLAGS;
        }
        on += FOCUS_REPORTS_ON;
        off += FOCUS_REPORTS_OFF;
    }
    GraphicsManager::getInstance().setModeTexts(on, off);
}

void InputManager::shutDown() {
    if (modesOn) {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.writeToTerminal(std::string(keyReportsActive ? POP_KEY_FLAGS : "") +
                                 FOCUS_REPORTS_OFF);
        modesOn = false;
        keyReportsActive = false;
        updateTerminalModes();
    }
    // No terminal reports anything any more.
    terminalKeyReports = false;
    releasesReported = false;
    held.clear();
}

void InputManager::setKeyReportsActive(bool active) {
    if (!modesOn || !terminalKeyReports || active == keyReportsActive) {
        return;
    }
    if (!active) {
        releaseHeldKeys();
    }
    keyReportsActive = active;
    GraphicsManager::getInstance().writeToTerminal(active ? PUSH_KEY_FLAGS : POP_KEY_FLAGS);
    keypad(stdscr, active ? FALSE : TRUE);
    updateTerminalModes();
}

bool InputManager::shouldDeliverTo(const Object* object) const {
    return !WorldManager::getInstance().isPaused() || object->isActiveWhilePaused();
}

int InputManager::readInput() {
    if (!stdscr) {
        return NO_KEY;
    }
    const int key = wgetch(stdscr);
    inputMayBePending = key != ERR;
    if (key == ERR) {
        checkForEndOfInput();
    }
    return key == ERR || key == KEY_RESIZE ? NO_KEY : key;
}

bool InputManager::nextReport(TerminalReport* report) {
    if (!typedKeys.empty()) {
        report->kind = TerminalReport::KEY;
        report->action = KeyAction::TYPED;
        report->key = typedKeys.front();
        report->baseKey = report->key;
        typedKeys.pop_front();
        return true;
    }
    std::vector<TerminalReport> decoded;
    while (waiting.empty()) {
        if (codesRead >= MAX_CODES_PER_FRAME) {
            return false;
        }
        codesRead++;
        const int code = readInput();
        if (code == NO_KEY) {
            // Where curses reads the keys it has waited for the rest of a
            // sequence already; the protocol's pieces wait for theirs.
            decoder.endOfInput(!keyReportsActive, &decoded);
        } else if (code >= 0 && code <= 0xff) {
            decoder.feed(static_cast<unsigned char>(code), &decoded);
        } else {
            decoder.feedKeyCode(code, &decoded);
        }
        waiting.insert(waiting.end(), decoded.begin(), decoded.end());
        decoded.clear();
        if (code == NO_KEY && waiting.empty()) {
            return false;
        }
    }
    *report = waiting.front();
    waiting.pop_front();
    return true;
}

int InputManager::getKey() {
    codesRead = 0;
    TerminalReport report;
    while (nextReport(&report)) {
        if (report.kind != TerminalReport::KEY || report.action == KeyAction::RELEASED) {
            continue;
        }
        if (report.key == KEY_MOUSE) {
            MEVENT dropped;
            getmouse(&dropped);
            continue;
        }
        return report.key;
    }
    return NO_KEY;
}

void InputManager::getInput() {
    if (watcher) {
        watcher->inputStarting();
    }
    // Keys held when the program was stopped are up by now, or unknown.
    if (GraphicsManager::getInstance().hasResumedSinceAsked()) {
        releaseHeldKeys();
    }
    readTerminalInput();
    // What was typed for this frame and not read (the game ended) is no
    // input of the next.
    typedKeys.clear();
    if (watcher && !gameOver) {
        watcher->inputRead();
    }
}

void InputManager::readTerminalInput() {
    if (stdscr) {
        matchMouseReporting();
    }
    codesRead = 0;
    int previousKey = NO_KEY;
    TerminalReport report;
    // After a resize the rest waits for the next frame, when the screen has
    // been laid out for the new size.
    while (!gameOver && nextReport(&report)) {
        handleReport(report, &previousKey);
    }
}

void InputManager::handleReport(const TerminalReport& report, int* previousKey) {
    switch (report.kind) {
        case TerminalReport::KEY:
            handleKey(report, previousKey);
            return;
        case TerminalReport::MOUSE:
            deliverClick(report);
            *previousKey = NO_KEY;
            return;
        case TerminalReport::FOCUS_IN:
            deliverFocus(true);
            return;
        case TerminalReport::FOCUS_OUT:
            // Keys released elsewhere are never reported here.
            releaseHeldKeys();
            deliverFocus(false);
            return;
        case TerminalReport::KEYBOARD_FLAGS:
        case TerminalReport::MODE_STATE:
        case TerminalReport::DEVICE_ATTRIBUTES:
        case TerminalReport::DEFAULT_BACKGROUND:
            // An answer that came after the start stopped waiting.
            return;
    }
}

void InputManager::handleKey(const TerminalReport& report, int* previousKey) {
    KeyAction action = report.action;
    // Without the protocol a key has no state, whatever form it came in.
    if (!keyReportsActive) {
        if (action == KeyAction::RELEASED) {
            return;
        }
        action = KeyAction::TYPED;
    }
    if (action == KeyAction::RELEASED) {
        *previousKey = NO_KEY;
        const auto down = std::find_if(held.begin(), held.end(), [&report](const HeldKey& key) {
            return key.baseKey == report.baseKey;
        });
        if (down != held.end() && !isTakenByWatcher(down->key, action)) {
            deliver(down->key, down->baseKey, action);
        }
        return;
    }
    if (action == KeyAction::TYPED && report.key == KEY_MOUSE) {
        *previousKey = report.key;
        deliverMouseReport();
        return;
    }
    if (action == KeyAction::PRESSED && raiseSignalOf(report.key)) {
        return;
    }
    // Auto-repeat faster than the frame rate never queues up.
    const bool run = action != KeyAction::PRESSED && report.key == *previousKey;
    *previousKey = report.key;
    // A key the protocol's terminal gives without its state (pasted text)
    // goes down and comes up at once.
    const bool stateless = keyReportsActive && action == KeyAction::TYPED;
    if (run || isTakenByWatcher(report.key, stateless ? KeyAction::PRESSED : action)) {
        return;
    }
    deliver(report.key, report.baseKey, stateless ? KeyAction::PRESSED : action);
    if (stateless) {
        deliver(report.key, report.baseKey, KeyAction::RELEASED);
    }
}

bool InputManager::raiseSignalOf(int key) const {
    for (const SignalKey& signalKey : signalKeys) {
        if (signalKey.character != _POSIX_VDISABLE && signalKey.character == key) {
            // To the whole foreground job, as the terminal sends it.
            kill(0, signalKey.signalNumber);
            return true;
        }
    }
    return false;
}

void InputManager::matchMouseReporting() {
    const bool wanted = findEvent(MOUSE_EVENT) >= 0;
    if (wanted != mouseReporting) {
        mousemask(wanted ? ALL_MOUSE_EVENTS : 0, nullptr);
        mouseReporting = wanted;
    }
}

bool InputManager::isTakenByWatcher(int key, KeyAction action) const {
    return watcher && watcher->takeTerminalKey(key, action);
}

void InputManager::deliverKey(int key, KeyAction action) { deliver(key, key, action); }

void InputManager::typeKey(int key) { typedKeys.push_back(key); }

void InputManager::deliver(int key, int baseKey, KeyAction action) {
    if (watcher) {
        watcher->keyDelivering(key, action);
    }
    if (action == KeyAction::RELEASED) {
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [key](const HeldKey& down) { return down.key == key; }),
                   held.end());
        return;
    }
    // A press the world does not hear (it stands paused) holds nothing for it.
    const bool down = action == KeyAction::PRESSED || action == KeyAction::REPEATED;
    if (down && releasesReported && !WorldManager::getInstance().isPaused() && !isKeyHeld(key) &&
        held.size() < MAX_HELD_KEYS) {
        held.push_back({key, baseKey});
    }
    EventKeyboard keyboard(key, action);
    onEvent(&keyboard);
}

void InputManager::releaseHeldKeys() {
    const std::vector<HeldKey> down = held;
    for (const HeldKey& key : down) {
        if (!isTakenByWatcher(key.key, KeyAction::RELEASED)) {
            deliver(key.key, key.baseKey, KeyAction::RELEASED);
        }
    }
}

void InputManager::forgetHeldKeys() { held.clear(); }

bool InputManager::isKeyHeld(int key) const {
    const int wanted = EventKeyboard::toLowerCase(key);
    return std::any_of(held.begin(), held.end(), [wanted](const HeldKey& down) {
        return EventKeyboard::toLowerCase(down.key) == wanted;
    });
}

bool InputManager::reportsKeyReleases() const { return releasesReported; }

void InputManager::setReportsKeyReleases(bool reported) {
    if (!reported) {
        held.clear();
    }
    releasesReported = reported;
}

bool InputManager::terminalReportsKeyReleases() const { return terminalKeyReports; }

void InputManager::deliverFocus(bool focused) {
    EventFocus focus(focused);
    onEvent(&focus);
}

void InputManager::deliverMouseReport() {
    MEVENT report;
    if (getmouse(&report) == ERR) {
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): Unable to get mouse event information");
        return;
    }
    MouseActionList action;
    if (report.bstate & BUTTON1_CLICKED) {
        action = LEFT_BUTTON_CLICK;
    } else if (report.bstate & BUTTON3_CLICKED) {
        action = RIGHT_BUTTON_CLICK;
    } else {
        return;
    }
    EventMouse mouse(action, report.x, report.y);
    onEvent(&mouse);
}

void InputManager::deliverClick(const TerminalReport& report) {
    if (report.action != KeyAction::RELEASED || (report.value & MOTION_OR_WHEEL) != 0) {
        return;
    }
    const int button = report.value & BUTTON_BITS;
    if (button != LEFT_BUTTON && button != RIGHT_BUTTON) {
        return;
    }
    EventMouse mouse(button == LEFT_BUTTON ? LEFT_BUTTON_CLICK : RIGHT_BUTTON_CLICK, report.x,
                     report.y);
    onEvent(&mouse);
}

bool InputManager::hasInputEnded() const { return inputEnded; }

void InputManager::setGameOver(bool over) { gameOver = over; }

void InputManager::worldCleared() {
    clearEvents();
    // Keys held for the old world hold nothing in the new one.
    forgetHeldKeys();
}

void InputManager::setInputWatcher(InputWatcher* newWatcher) { watcher = newWatcher; }

// curses gives ERR both when no key is pending and when the input has ended;
// only the descriptor tells them apart: hung up, or ready to read with
// nothing in it (end of file).
void InputManager::checkForEndOfInput() {
    const int descriptor = GraphicsManager::getInstance().getInputDescriptor();
    pollfd ready{descriptor, POLLIN, 0};
    if (inputEnded || descriptor < 0 || poll(&ready, 1, 0) <= 0) {
        return;
    }
    bool ended = (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (!ended) {
        // Bytes that arrived since curses looked are keys for the next frame;
        // a file (no count to ask for) is at its end.
        int pending = 0;
        ended = ioctl(descriptor, FIONREAD, &pending) != 0 || pending == 0;
    }
    if (ended) {
        inputEnded = true;
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): The input has ended; no key can come any more");
    }
}

void InputManager::waitForInput(long microseconds) {
    const int descriptor = GraphicsManager::getInstance().getInputDescriptor();
    if (descriptor < 0 || inputMayBePending || !waiting.empty()) {
        return;
    }
    pollfd keys{descriptor, POLLIN, 0};
    poll(&keys, 1, static_cast<int>(microseconds / 1000));
}
