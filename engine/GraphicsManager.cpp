#include "GraphicsManager.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Color.h"
#include "Escaping.h"
#include "LogManager.h"
#include "utility.h"

namespace {

// A text kept where a signal handler can write it.
struct SignalSafeText {
    char bytes[128] = {};
    std::size_t length = 0;
};

// What a fatal signal needs to give the terminal back: the terminal modes from
// before curses, the text that turns off the modes other managers turned on,
// and the terminal's own strings that undo what curses turned on (attributes,
// hidden cursor, keypad mode, mouse reports, the alternate screen), copied at
// start so the handler only calls write(2), tcsetattr and raise. The output
// is a descriptor of its own for the terminal, which stays the terminal
// while curses' descriptor is pointed elsewhere for a frame.
struct TerminalRescue {
    int inputFd = -1;
    int outputFd = -1;
    bool haveModes = false;
    termios modes{};
    char resetStrings[256] = {};
    std::size_t resetLength = 0;
    SignalSafeText modesOn;
    SignalSafeText modesOff;
};

TerminalRescue rescue;

// Around the frame on a terminal that shows synchronized output: it holds
// the screen from the first until the second, so a frame never shows half
// drawn.
const char* const BEGIN_SYNCHRONIZED = "\033[?2026h";
const char* const END_SYNCHRONIZED = "\033[?2026l";

// Writes all of the bytes, as a signal handler may; -1 on a failure.
int writeAll(int descriptor, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return -1;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return 0;
}

void writeText(const SignalSafeText& text) {
    if (text.length > 0) {
        writeAll(rescue.outputFd, text.bytes, text.length);
    }
}

void keepText(SignalSafeText* kept, const std::string& text) {
    kept->length = std::min(text.size(), sizeof(kept->bytes));
    std::memcpy(kept->bytes, text.data(), kept->length);
}

// What curses does on SIGTSTP (leave curses mode, stop, and on the continue
// come back and repaint), with the other managers' modes turned off before
// it and on again after it.
struct sigaction cursesSuspend;
bool suspendChained = false;
volatile std::sig_atomic_t resumed = 0;

void suspendWithModesOff(int signalNumber) {
    writeText(rescue.modesOff);
    cursesSuspend.sa_handler(signalNumber);
    writeText(rescue.modesOn);
    resumed = 1;
}

void chainSuspend() {
    struct sigaction current {};
    sigaction(SIGTSTP, nullptr, &current);
    // Curses handles SIGTSTP only where nothing else did before it.
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler == SIG_DFL ||
        current.sa_handler == SIG_IGN || current.sa_handler == suspendWithModesOff) {
        return;
    }
    cursesSuspend = current;
    struct sigaction chained = current;
    chained.sa_handler = suspendWithModesOff;
    sigaction(SIGTSTP, &chained, nullptr);
    suspendChained = true;
}

void unchainSuspend() {
    if (suspendChained) {
        sigaction(SIGTSTP, &cursesSuspend, nullptr);
        suspendChained = false;
    }
}

// Signals that end the process at once (SIGQUIT too: Ctrl-\).
const int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGQUIT};
const int FATAL_SIGNAL_COUNT = sizeof(FATAL_SIGNALS) / sizeof(FATAL_SIGNALS[0]);
struct sigaction previousFatalActions[FATAL_SIGNAL_COUNT];

void restoreTerminalAndDie(int signalNumber) {
    writeText(rescue.modesOff);
    if (rescue.resetLength > 0) {
        writeAll(rescue.outputFd, rescue.resetStrings, rescue.resetLength);
    }
    if (rescue.haveModes) {
        tcsetattr(rescue.inputFd, TCSANOW, &rescue.modes);
    }
    // SA_RESETHAND has put the default action back: die of the same signal.
    raise(signalNumber);
}

bool isTerminfoString(const char* value) {
    // (char*) -1 is how curses says the capability is not a string.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

const char* terminfoString(const char* capability) {
    return tigetstr(const_cast<char*>(capability));
}

void appendResetText(const char* value) {
    if (!isTerminfoString(value)) {
        return;
    }
    const std::size_t length = std::strlen(value);
    if (rescue.resetLength + length < sizeof(rescue.resetStrings)) {
        std::memcpy(rescue.resetStrings + rescue.resetLength, value, length);
        rescue.resetLength += length;
    }
}

// The string that stops mouse reports, made the way curses makes the one that
// starts them: on a terminal whose mouse reports are xterm's, from its "XM"
// format (or xterm's own mode 1000) with the parameter 0.
const char* mouseOffString() {
    const char* mouseKey = terminfoString("kmous");
    if (!isTerminfoString(mouseKey) || std::strncmp(mouseKey, "\033[", 2) != 0) {
        return nullptr;
    }
    const char* format = terminfoString("XM");
    if (!isTerminfoString(format)) {
        format = "\033[?1000%?%p1%{1}%=%th%el%;";
    }
    return tiparm(format, 0);
}

void installCrashRescue() {
    rescue.resetLength = 0;
    rescue.modesOn.length = 0;
    rescue.modesOff.length = 0;
    appendResetText(terminfoString("sgr0"));
    appendResetText(terminfoString("cnorm"));
    appendResetText(terminfoString("rmkx"));
    appendResetText(mouseOffString());
    appendResetText(terminfoString("rmcup"));
    struct sigaction action {};
    action.sa_handler = restoreTerminalAndDie;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < FATAL_SIGNAL_COUNT; i++) {
        sigaction(FATAL_SIGNALS[i], &action, &previousFatalActions[i]);
    }
}

void removeCrashRescue() {
    for (int i = 0; i < FATAL_SIGNAL_COUNT; i++) {
        sigaction(FATAL_SIGNALS[i], &previousFatalActions[i], nullptr);
    }
}

// Why curses cannot drive the terminal, or empty when it can: the player must
// be able to see and steer the program, and curses must be able to move the
// cursor. Asked for an unknown type, newterm fails but keeps the screen it had
// prepared (a leak no call can free); setupterm fails without keeping anything.
std::string terminalProblem(std::FILE* output, std::FILE* input, const char* type) {
    if (output == stdout && !isatty(fileno(output))) {
        return "standard output is not a terminal";
    }
    if (input == stdin && !isatty(fileno(input))) {
        return "standard input is not a terminal";
    }
    if (type == nullptr || *type == '\0') {
        return "TERM is not set; set it to the type of the terminal";
    }
    const std::string named = std::string("terminal type '") + type + "'";
    int error = 0;
    TERMINAL* previous = cur_term;
    if (setupterm(type, fileno(output), &error) != OK) {
        return named + " is unknown; set TERM to the type of the terminal";
    }
    const bool canMoveCursor = isTerminfoString(terminfoString("cup"));
    del_curterm(set_curterm(previous));
    if (!canMoveCursor) {
        return named + " cannot move the cursor; run the game in a full-screen terminal";
    }
    return "";
}

// The common convention of terminal programs: any non-empty NO_COLOR.
bool colorRefused() {
    const char* noColor = std::getenv("NO_COLOR");
    return noColor && *noColor;
}

// Until a screen has once been left and resumed, curses takes it for one not
// yet set up and flushes its output at every cursor move, so a frame went out
// in as many write() calls as it had separate changes. Leaving and resuming
// at once ends that; it costs one repaint of the still empty screen. Nor may
// curses look for typed keys in the middle of a refresh (it flushes each time
// it looks); the input manager reads them at the top of each frame anyway.
void sendEachRefreshInOnePiece() {
    endwin();
    doupdate();
    typeahead(-1);
}

// The frames hold curses cells as they are.
static_assert(std::is_same<chtype, std::uint32_t>::value, "a curses cell is 32 bits");

// Colour 0 is drawn in a pair of its own, white on black, as curses shows
// pair 0 when pair 0 is not the terminal's own colours. Pair 0 can then be
// the terminal's own, so that the reset curses makes after each refresh
// sets no colours of ours.
constexpr short PLAIN_PAIR = WHITE + 1;
// The terminal's own colour, to curses.
constexpr short DEFAULT_COLOR = -1;

// What no drawing makes (a NUL character): a cell of the shown frame that
// is not known.
constexpr chtype UNKNOWN_CELL = 0;

bool isPrintable(chtype ch) { return ch >= ' ' && ch < 127; }

chtype attributeOf(Emphasis emphasis) {
    switch (emphasis) {
        case Emphasis::DIM:
            return A_DIM;
        case Emphasis::NORMAL:
            return A_NORMAL;
        case Emphasis::BOLD:
            break;
    }
    return A_BOLD;
}

// What shows on a blank besides its background colour; its foreground,
// boldness and dimness do not.
constexpr chtype SHOWN_ON_BLANKS = A_REVERSE | A_STANDOUT | A_UNDERLINE;

bool isBlank(chtype cell) { return (cell & (A_CHARTEXT | A_ALTCHARSET)) == ' '; }

// The longest run of unchanged cells between two changed ones of a row that
// curses may send again rather than move the cursor over.
constexpr int RESENT_GAP = 6;

// The whole view (world cells), in view cells.
Box wholeView(const Box& view) {
    return Box(Position(0, 0), view.getHorizontal(), view.getVertical());
}

// The part of the area that the view shows (both world cells), in view cells.
Box shownPart(const Box& area, const Box& view) {
    const Position corner = worldToView(area.getCorner(), view.getCorner());
    const int left = std::max(0, corner.getX());
    const int top = std::max(0, corner.getY());
    const int right = std::min(view.getHorizontal(), corner.getX() + area.getHorizontal());
    const int bottom = std::min(view.getVertical(), corner.getY() + area.getVertical());
    return Box(Position(left, top), std::max(0, right - left), std::max(0, bottom - top));
}

// Characters beyond 7-bit ASCII would show as several cells in the C locale.
chtype cellCharacter(char ch) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    return byte < 128 ? byte : '?';
}

}  // namespace

GraphicsManager::GraphicsManager()
    : window(nullptr),
      terminal(nullptr),
      output(stdout),
      input(stdin),
      terminalType(),
      fixedColumns(0),
      fixedRows(0),
      startUpError(),
      view(),
      viewOrigin(0, 0),
      shownColumns(0),
      shownRows(0),
      colored(false),
      pairBackgrounds(),
      matchingBlanks(true),
      frameCells(),
      shownCells(),
      blankCells(),
      erasedCell(' '),
      windowAttributes(A_NORMAL),
      blackPair(BLACK),
      onDefaultBackground(false),
      terminalOutput(-1),
      frameFile(nullptr) {}

GraphicsManager::~GraphicsManager() = default;

GraphicsManager& GraphicsManager::getInstance() {
    static GraphicsManager graphicsMan;
    return graphicsMan;
}

// Output before input, as newterm takes them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void GraphicsManager::setTerminal(std::FILE* newOutput, std::FILE* newInput,
                                  std::string newTerminalType) {
    output = newOutput;
    input = newInput;
    terminalType = std::move(newTerminalType);
}

// Columns before rows, as every size in the engine.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void GraphicsManager::setFixedSize(int columnCount, int rowCount) {
    fixedColumns = columnCount;
    fixedRows = rowCount;
}

std::string GraphicsManager::getStartUpError() const { return startUpError; }

int GraphicsManager::failStartUp(std::string reason) {
    LogManager::getInstance().writeLog("GraphicsManager::startUp(): Error initializing screen");
    startUpError = std::move(reason);
    return -1;
}

int GraphicsManager::startUp() {
    LogManager& log = LogManager::getInstance();
    startUpError.clear();
    const char* type = terminalType.empty() ? std::getenv("TERM") : terminalType.c_str();
    const std::string problem = terminalProblem(output, input, type);
    if (!problem.empty()) {
        return failStartUp(problem);
    }
    rescue.inputFd = fileno(input);
    rescue.haveModes = tcgetattr(rescue.inputFd, &rescue.modes) == 0;
    // newterm, unlike initscr, reports an unusable terminal instead of exiting.
    terminal = newterm(type, output, input);
    if (!terminal) {
        return failStartUp("cannot initialise the terminal");
    }
    if (fixedColumns > 0 && fixedRows > 0) {
        resizeterm(fixedRows, fixedColumns);
    }
    terminalOutput = dup(fileno(output));
    rescue.outputFd = terminalOutput;
    installCrashRescue();
    chainSuspend();
    sendEachRefreshInOnePiece();
    window = newwin(0, 0, 0, 0);
    if (werase(window) == ERR) {
        log.writeLog("GraphicsManager::startUp(): Error clearing screen");
        startUpError = "cannot clear the terminal's screen";
        // A start that fails must not leave the terminal in curses mode.
        shutDown();
        return -1;
    }
    viewOrigin = Position(0, 0);
    shownColumns = getHorizontal();
    shownRows = getVertical();
    if (leaveok(window, TRUE) == ERR) {
        log.writeLog("GraphicsManager::startUp(): Error leaving cursor on screen");
    }
    colored = has_colors() && !colorRefused();
    onDefaultBackground = false;
    if (colored) {
        if (start_color() == ERR) {
            log.writeLog("GraphicsManager::startUp(): Error starting colors");
        }
        const bool plainPair = makeColorPairs(COLOR_BLACK) && use_default_colors() == OK;
        blackPair = plainPair ? PLAIN_PAIR : static_cast<short>(BLACK);
        rememberPairBackgrounds();
    }
    if (wattr_on(window, A_BOLD, nullptr) == ERR) {
        log.writeLog("GraphicsManager::startUp(): Error making characters bold");
    }
    windowAttributes = getattrs(window) & A_ATTRIBUTES & ~A_COLOR;
    // Erased cells are bold as well, so that curses need not switch bold off
    // and on again around each blank a frame changes; a bold blank looks the
    // same as any other.
    erasedCell = ' ' | attributesOf(BLACK);
    sizeFrames();
    return Manager::startUp();
}

void GraphicsManager::shutDown() {
    if (!terminal) {
        return;
    }
    writeToTerminal(modesOff);
    setModeTexts("", "");
    setSynchronizedOutput(false);
    unchainSuspend();
    endwin();
    if (window) {
        delwin(window);
        window = nullptr;
    }
    delscreen(terminal);
    terminal = nullptr;
    removeCrashRescue();
    close(terminalOutput);
    terminalOutput = -1;
    rescue.outputFd = -1;
}

int GraphicsManager::drawCh(const Position& worldPos, char ch, int color) {
    if (ch == TRANSPARENT_CELL) {
        return 0;
    }
    if (!window) {
        return -1;
    }
    const Position cell = worldToView(worldPos, view.getCorner());
    if (!withinBoundaries(cell, 0, 0, view.getHorizontal() - 1, view.getVertical() - 1)) {
        return -1;
    }
    return drawCell(viewOrigin.getY() + cell.getY(), viewOrigin.getX() + cell.getX(), ch, color);
}

std::uint32_t GraphicsManager::attributesOf(int color, Emphasis emphasis) const {
    const std::uint32_t shown = emphasis == Emphasis::BOLD
                                    ? windowAttributes
                                    : (windowAttributes & ~A_BOLD) | attributeOf(emphasis);
    if (!colored) {
        return shown;
    }
    return shown | COLOR_PAIR(color == BLACK ? blackPair : color);
}

// The colour pair travels with the character, so that it is on for this one
// cell only and no colour is left switched on between calls.
// Row before column, as curses takes them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int GraphicsManager::drawCell(int row, int column, char ch, int color) {
    if (row < 0 || row >= shownRows || column < 0 || column >= shownColumns) {
        return -1;
    }
    const chtype character = cellCharacter(ch);
    if (isPrintable(character)) {
        frameCells[static_cast<std::size_t>(row) * shownColumns + column] =
            character | attributesOf(color);
    } else {
        drawControl(row, column, static_cast<unsigned char>(character), attributesOf(color));
    }
    return 0;
}

// As curses' waddch shows it: a tab blanks the cells up to the next tab stop,
// a line feed erases the rest of the row, a carriage return and a backspace
// only move curses' cursor, and any other control character shows as a caret
// and a letter (^A).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void GraphicsManager::drawControl(int row, int column, unsigned char ch, std::uint32_t attributes) {
    std::uint32_t* cells = &frameCells[static_cast<std::size_t>(row) * shownColumns];
    if (ch == '\t') {
        const int stop = std::min(shownColumns, (column / TABSIZE + 1) * TABSIZE);
        std::fill(cells + column, cells + stop, ' ' | attributes);
    } else if (ch == '\n') {
        std::fill(cells + column, cells + shownColumns, erasedCell);
    } else if (ch != '\r' && ch != '\b') {
        const char* shown = unctrl(ch);
        for (int i = 0; shown[i] != '\0' && column + i < shownColumns; i++) {
            cells[column + i] = static_cast<unsigned char>(shown[i]) | attributes;
        }
    }
}

// Draws the characters of one row from the view cell on, as drawCh would
// one by one, into the frame. Only what the part of the view given (view
// cells) holds is tried.
// A length and a colour, both ints, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void GraphicsManager::drawRow(const Position& viewCell, const char* text, int length, int color,
                              Emphasis emphasis, const Box& part) {
    const Position corner = part.getCorner();
    if (viewCell.getY() < corner.getY() || viewCell.getY() >= corner.getY() + part.getVertical()) {
        return;
    }
    const int row = viewOrigin.getY() + viewCell.getY();
    const int column = viewOrigin.getX() + viewCell.getX();
    if (row < 0 || row >= shownRows) {
        return;
    }
    const int first = std::max({0, corner.getX() - viewCell.getX(), -column});
    const int end = std::min(
        {length, corner.getX() + part.getHorizontal() - viewCell.getX(), shownColumns - column});
    const std::uint32_t attributes = attributesOf(color, emphasis);
    std::uint32_t* cells = &frameCells[static_cast<std::size_t>(row) * shownColumns];
    for (int i = first; i < end; i++) {
        const char ch = text[i];
        if (ch == TRANSPARENT_CELL) {
            continue;
        }
        const chtype character = cellCharacter(ch);
        if (isPrintable(character)) {
            cells[column + i] = character | attributes;
        } else {
            drawControl(row, column + i, static_cast<unsigned char>(character), attributes);
        }
    }
}

int GraphicsManager::drawString(const Position& worldPos, const std::string& text,
                                Justification just, int color) {
    if (!window) {
        return -1;
    }
    // A text may quote what came from outside (a path in a notice): its
    // control bytes are shown, never interpreted.
    const std::string str = escapeControlBytes(text);
    const int length = static_cast<int>(str.size());
    int start = worldPos.getX();
    if (just == CENTER_JUSTIFIED) {
        start -= length / 2;
    } else if (just == RIGHT_JUSTIFIED) {
        start -= length;
    }
    drawRow(worldToView(Position(start, worldPos.getY()), view.getCorner()), str.data(), length,
            color, Emphasis::BOLD, wholeView(view));
    return 0;
}

int GraphicsManager::drawFrame(const Position& worldPos, const Frame& frame, bool centered,
                               int color) {
    return drawFrame(worldPos, frame, centered, color, view);
}

int GraphicsManager::drawFrame(const Position& worldPos, const Frame& frame, bool centered,
                               int color, const Box& area, Emphasis emphasis) {
    const std::string& text = frame.getString();
    if (text.empty()) {
        LogManager::getInstance().writeLog("GraphicsManager::drawFrame(): Can't draw empty frame");
        return -1;
    }
    if (!window) {
        return -1;
    }
    const int width = frame.getWidth();
    const int height = frame.getHeight();
    int x0 = worldPos.getX();
    int y0 = worldPos.getY();
    if (centered) {
        x0 -= width / 2;
        y0 -= height / 2;
    }
    // A text shorter than the rectangle (short rows) is never read past its end.
    const Position corner = worldToView(Position(x0, y0), view.getCorner());
    const Box shown = shownPart(area, view);
    const std::size_t length = text.size();
    for (int row = 0; row < height; row++) {
        const std::size_t start = static_cast<std::size_t>(row) * width;
        if (start >= length) {
            break;
        }
        const int cells = static_cast<int>(std::min<std::size_t>(width, length - start));
        drawRow(Position(corner.getX(), corner.getY() + row), text.data() + start, cells, color,
                emphasis, shown);
    }
    return 0;
}

int GraphicsManager::drawNotice(const std::string& text) {
    if (!window) {
        return -1;
    }
    // Not "lines" and "columns": the terminfo header makes macros of them.
    const int width = getHorizontal();
    const std::vector<std::string> rows = wrapText(text, width);
    const int top = std::max(0, (getVertical() - static_cast<int>(rows.size())) / 2);
    for (std::size_t row = 0; row < rows.size(); row++) {
        const std::string& words = rows[row];
        const int left = (width - static_cast<int>(words.size())) / 2;
        for (std::size_t i = 0; i < words.size(); i++) {
            // Pair 0 of BLACK: the terminal's own colours.
            drawCell(top + static_cast<int>(row), left + static_cast<int>(i), words[i], BLACK);
        }
    }
    return 0;
}

int GraphicsManager::getHorizontal() const { return getmaxx(stdscr); }

int GraphicsManager::getVertical() const { return getmaxy(stdscr); }

void GraphicsManager::setView(const Box& newView) { view = newView; }

void GraphicsManager::setViewOrigin(const Position& origin) { viewOrigin = origin; }

void GraphicsManager::followTerminalSize() {
    if (!window || (getHorizontal() == shownColumns && getVertical() == shownRows)) {
        return;
    }
    shownColumns = getHorizontal();
    shownRows = getVertical();
    wresize(window, shownRows, shownColumns);
    sizeFrames();
    // The terminal may keep pieces of the old picture: send all of it afresh.
    clearok(curscr, TRUE);
}

void GraphicsManager::sizeFrames() {
    const std::size_t cells = static_cast<std::size_t>(shownColumns) * shownRows;
    blankCells.assign(cells, erasedCell);
    frameCells = blankCells;
    shownCells.assign(cells, UNKNOWN_CELL);
    // Curses marks the standard screen changed when it sizes it, and the
    // next key read would show it, blank, over the picture; nothing is ever
    // drawn on it.
    untouchwin(stdscr);
}

bool GraphicsManager::isColored() const { return terminal && colored; }

int GraphicsManager::getInputDescriptor() const { return terminal ? fileno(input) : -1; }

short GraphicsManager::backgroundOf(short pair) const {
    if (!colored || pair < 0) {
        return -1;
    }
    if (static_cast<std::size_t>(pair) < pairBackgrounds.size()) {
        return pairBackgrounds[static_cast<std::size_t>(pair)];
    }
    short foreground = 0;
    short background = -1;
    pair_content(pair, &foreground, &background);
    return background;
}

bool GraphicsManager::makeColorPairs(short background) {
    for (short pair = 1; pair <= WHITE; pair++) {
        init_pair(pair, pair, background);
    }
    return COLOR_PAIRS > PLAIN_PAIR && init_pair(PLAIN_PAIR, COLOR_WHITE, background) == OK;
}

void GraphicsManager::setDefaultBackgroundIsBlack(bool black) {
    // The terminal's own colours are known to curses only where colour 0 has
    // its own pair (see startUp).
    if (!isColored() || blackPair != PLAIN_PAIR || black == onDefaultBackground) {
        return;
    }
    onDefaultBackground = black;
    makeColorPairs(black ? DEFAULT_COLOR : COLOR_BLACK);
    // Blanks are matched by the backgrounds the pairs have now.
    rememberPairBackgrounds();
}

// Asked of curses once, for the pairs the game can use, since blanks are
// compared by background for nearly every cell of every frame.
void GraphicsManager::rememberPairBackgrounds() {
    pairBackgrounds.clear();
    const short count = static_cast<short>(std::min(COLOR_PAIRS, REMEMBERED_PAIRS));
    for (short pair = 0; pair < count; pair++) {
        short foreground = 0;
        short background = -1;
        pair_content(pair, &foreground, &background);
        pairBackgrounds.push_back(background);
    }
}

bool GraphicsManager::looksAlikeAsBlanks(std::uint32_t a, std::uint32_t b) const {
    if (((a ^ b) & SHOWN_ON_BLANKS) != 0) {
        return false;
    }
    const short pairA = static_cast<short>(PAIR_NUMBER(a));
    const short pairB = static_cast<short>(PAIR_NUMBER(b));
    if (pairA == pairB) {
        return true;
    }
    const std::size_t remembered = pairBackgrounds.size();
    if (static_cast<std::size_t>(pairA) < remembered &&
        static_cast<std::size_t>(pairB) < remembered) {
        return pairBackgrounds[static_cast<std::size_t>(pairA)] ==
               pairBackgrounds[static_cast<std::size_t>(pairB)];
    }
    return backgroundOf(pairA) == backgroundOf(pairB);
}

// Curses switches attributes wherever two cells it sends in a row differ in
// them, blanks included, although a blank's foreground and boldness never
// show. So each blank takes the attributes that make it cost least while it
// looks the same. Curses sends the changed cells row by row, left to right,
// leaves the terminal's attributes normal after each refresh, and rather than
// move the cursor over a few unchanged cells it sends them again: a blank it
// must send, or one in a short gap it may send again, takes the attributes
// of the cell sent before it; any other blank the terminal shows already
// stays exactly as it is shown. Only the cells from the first to the last
// that differ from what is shown are looked at: curses sends no other.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void GraphicsManager::matchBlanksToTerminal(std::uint32_t* drawn, const std::uint32_t* shown,
                                            int first, int last, std::uint32_t& sent) const {
    static std::vector<unsigned char> unchanged;  // whether the cell shows as drawn already
    unchanged.resize(static_cast<std::size_t>(shownColumns));
    for (int column = first; column <= last; column++) {
        const chtype cell = drawn[column];
        unchanged[column] = cell == shown[column] || (isBlank(cell) && isBlank(shown[column]) &&
                                                      looksAlikeAsBlanks(cell, shown[column]));
    }
    int gapEnd = 0;  // the first changed cell at or after a gap being looked at
    for (int column = first; column <= last; column++) {
        std::uint32_t& cell = drawn[column];
        bool sending = !unchanged[column];
        if (!sending && isBlank(cell) && column > first && !unchanged[column - 1]) {
            gapEnd = column;
            while (gapEnd <= last && unchanged[gapEnd] && gapEnd - column < RESENT_GAP) {
                gapEnd++;
            }
        }
        sending = sending || (column < gapEnd && gapEnd <= last && !unchanged[gapEnd]);
        if (isBlank(cell)) {
            const std::uint32_t match = sending ? ' ' | sent : shown[column];
            if (match != cell && looksAlikeAsBlanks(cell, match)) {
                cell = match;
            }
        }
        if (sending) {
            sent = cell & (A_ATTRIBUTES & ~A_ALTCHARSET);
        }
    }
}

// The window holds what curses was last given, so only the cells of each row
// from the first to the last that differ are copied into it: curses then
// looks at no other row.
void GraphicsManager::handFrameToCurses() {
    const int width = shownColumns;
    std::uint32_t sent = A_NORMAL;  // the attributes of the last cell curses sends
    for (int row = 0; row < shownRows; row++) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * width;
        std::uint32_t* drawn = &frameCells[rowStart];
        const std::uint32_t* shown = &shownCells[rowStart];
        if (std::equal(drawn, drawn + width, shown)) {
            continue;
        }
        int first = static_cast<int>(std::mismatch(drawn, drawn + width, shown).first - drawn);
        int last = width - 1;
        while (drawn[last] == shown[last]) {
            last--;
        }
        if (matchingBlanks) {
            matchBlanksToTerminal(drawn, shown, first, last, sent);
            while (first <= last && drawn[first] == shown[first]) {
                first++;
            }
            if (first > last) {
                continue;
            }
            while (drawn[last] == shown[last]) {
                last--;
            }
            keepShownBlanks(rowStart, first, last);
        }
        mvwaddchnstr(window, row, first, drawn + first, last - first + 1);
    }
}

// A blank the terminal shows that looks as an erased cell does is where the
// next frame starts, so that a cell nobody draws again shows as unchanged.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void GraphicsManager::keepShownBlanks(std::size_t rowStart, int first, int last) {
    for (int column = first; column <= last; column++) {
        const std::uint32_t cell = frameCells[rowStart + column];
        blankCells[rowStart + column] =
            isBlank(cell) && looksAlikeAsBlanks(cell, erasedCell) ? cell : erasedCell;
    }
}

int GraphicsManager::writeToTerminal(const std::string& bytes) const {
    if (!terminal) {
        return -1;
    }
    return writeAll(terminalOutput, bytes.data(), bytes.size());
}

void GraphicsManager::setModeTexts(const std::string& on, const std::string& off) {
    keepText(&rescue.modesOn, on);
    keepText(&rescue.modesOff, off);
    modesOff = off;
}

bool GraphicsManager::hasResumedSinceAsked() {
    const bool wasResumed = resumed != 0;
    resumed = 0;
    return wasResumed;
}

void GraphicsManager::setSynchronizedOutput(bool synchronized) {
    if (synchronized && !frameFile) {
        frameFile = std::tmpfile();
    } else if (!synchronized && frameFile) {
        std::fclose(frameFile);
        frameFile = nullptr;
    }
}

int GraphicsManager::refreshSynchronized() {
    if (wnoutrefresh(window) == ERR) {
        return ERR;
    }
    // Neither a resize nor a stop may be handled while curses' descriptor is
    // the file: curses would ask the file for the size, or leave its mode
    // into it. Both wait until the frame is out.
    sigset_t deferred;
    sigset_t previous;
    sigemptyset(&deferred);
    sigaddset(&deferred, SIGWINCH);
    sigaddset(&deferred, SIGTSTP);
    sigprocmask(SIG_BLOCK, &deferred, &previous);
    const int cursesOutput = fileno(output);
    const int capture = fileno(frameFile);
    const bool captured = dup2(capture, cursesOutput) >= 0;
    int result = doupdate();
    if (captured) {
        dup2(terminalOutput, cursesOutput);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    const off_t size = lseek(capture, 0, SEEK_CUR);
    if (size > 0) {
        static std::string frame;
        const std::size_t begin = std::strlen(BEGIN_SYNCHRONIZED);
        frame.assign(BEGIN_SYNCHRONIZED);
        frame.resize(begin + static_cast<std::size_t>(size));
        const bool read = pread(capture, &frame[begin], static_cast<std::size_t>(size), 0) == size;
        frame += END_SYNCHRONIZED;
        if (!read || writeAll(terminalOutput, frame.data(), frame.size()) < 0) {
            result = ERR;
        }
    }
    if (ftruncate(capture, 0) != 0 || lseek(capture, 0, SEEK_SET) != 0) {
        result = ERR;
    }
    return result;
}

int GraphicsManager::swapBuffers() {
    if (!window) {
        return -1;
    }
    LogManager& log = LogManager::getInstance();
    handFrameToCurses();
    if ((frameFile ? refreshSynchronized() : wrefresh(window)) == ERR) {
        log.writeLog("GraphicsManager::swapBuffers(): Unable to refresh buffer");
        // What the window was given is what curses shows, whatever reached
        // the terminal; the frame stays as it was drawn.
        shownCells = frameCells;
        return -1;
    }
    // The frame just given is what the terminal shows; the next starts blank.
    frameCells.swap(shownCells);
    frameCells = blankCells;
    return 0;
}

void GraphicsManager::setMatchingBlanks(bool matching) { matchingBlanks = matching; }
