/*
 * Backs a curses terminal with a temporary file for output and a pipe for input. install opens
 * both and hands them to the graphics manager for its next start; takeOutput then drains the file.
 * The destructor takes them back from the manager before closing them.
 */
#include "HeadlessTerminal.h"

#include <unistd.h>

#include <utility>

#include "GraphicsManager.h"

// Two sizes, columns first as every size in the engine.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
HeadlessTerminal::HeadlessTerminal(int columnCount, int rowCount, std::string type)
    : columns(columnCount),
      rows(rowCount),
      terminalType(std::move(type)),
      screen(nullptr),
      keyboard(nullptr),
      keyboardWriter(-1) {}

HeadlessTerminal::~HeadlessTerminal() {
    // Both are set only once install has got past its checks, so a failed install leaves the
    // manager's terminal untouched here.
    if (screen && keyboard) {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.setTerminal(stdout, stdin, "");
        graphics.setFixedSize(0, 0);
    }
    if (screen) {
        std::fclose(screen);
    }
    if (keyboard) {
        std::fclose(keyboard);
    }
    if (keyboardWriter >= 0) {
        close(keyboardWriter);
    }
}

int HeadlessTerminal::install() {
    int ends[2];
    // A second call fails here, before it could overwrite streams the manager was given.
    if (screen || pipe(ends) != 0) {
        return -1;
    }
    keyboardWriter = ends[1];
    keyboard = fdopen(ends[0], "r");
    screen = std::tmpfile();
    if (!keyboard || !screen) {
        return -1;
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setTerminal(screen, keyboard, terminalType);
    graphics.setFixedSize(columns, rows);
    return 0;
}

// Curses writes to the file's descriptor, which every writer shares with its
// offset: read from the start to there, then start again from nothing.
std::string HeadlessTerminal::takeOutput() {
    if (!screen) {
        return "";
    }
    const int descriptor = fileno(screen);
    const off_t end = lseek(descriptor, 0, SEEK_CUR);
    std::string bytes(end > 0 ? static_cast<std::size_t>(end) : 0, '\0');
    if (!bytes.empty() && pread(descriptor, &bytes[0], bytes.size(), 0) != end) {
        bytes.clear();
    }
    if (ftruncate(descriptor, 0) != 0) {
        bytes.clear();
    }
    // Truncating does not move the shared offset: after 300 bytes taken, the next write would land
    // at 300, behind a gap of zeros.
    lseek(descriptor, 0, SEEK_SET);
    return bytes;
}

int HeadlessTerminal::getColumns() const { return columns; }

int HeadlessTerminal::getRows() const { return rows; }

const std::string& HeadlessTerminal::getTerminalType() const { return terminalType; }
