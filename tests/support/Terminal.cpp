#include "Terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "Box.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "WorldManager.h"

namespace {

// Columns and rows, in the order of the size's other uses here.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
winsize sizeOf(int width, int height) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(height);
    size.ws_col = static_cast<unsigned short>(width);
    return size;
}

}  // namespace

PseudoTerminal::PseudoTerminal(int width, int height, std::string terminalAnswers)
    : answers(std::move(terminalAnswers)) {
    int slave = -1;
    winsize size = sizeOf(width, height);
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    slaveOutput = fdopen(slave, "w");
    slaveInput = fdopen(dup(slave), "r");
    drainer = std::thread(&PseudoTerminal::drain, this);
}

PseudoTerminal::~PseudoTerminal() {
    hangUp();
    std::fclose(slaveOutput);
    std::fclose(slaveInput);
}

void PseudoTerminal::hangUp() {
    stopping = true;
    if (drainer.joinable()) {
        drainer.join();
    }
    if (master >= 0) {
        close(master);
        master = -1;
    }
}

void PseudoTerminal::typeForChild(const std::string& bytes) {
    ssize_t written = write(master, bytes.data(), bytes.size());
    (void)written;
}

void PseudoTerminal::type(const std::string& bytes) {
    typeForChild(bytes);
    // Give the line discipline a moment to pass the bytes to the slave, and
    // wait (up to two seconds) until they are ready to read there.
    usleep(20000);
    pollfd ready{fileno(slaveInput), POLLIN, 0};
    poll(&ready, 1, 2000);
}

void PseudoTerminal::resize(int width, int height) {
    const winsize size = sizeOf(width, height);
    ioctl(master, TIOCSWINSZ, &size);
    // This process is not the terminal's session, so the kernel tells nobody.
    raise(SIGWINCH);
}

std::string PseudoTerminal::received() {
    // Two polls that found nothing, both begun after this call: what was
    // written before it has been read. (At most a second, for a terminal
    // that is never quiet.)
    const int quietBefore = quietReads;
    for (int wait = 0; wait < 100 && quietReads < quietBefore + 2; wait++) {
        usleep(10000);
    }
    const std::lock_guard<std::mutex> guard(receivedLock);
    return receivedBytes;
}

void PseudoTerminal::drain() {
    const std::string question = "\033[c";
    char buffer[4096];
    while (!stopping) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 10) <= 0 || !(ready.revents & POLLIN)) {
            quietReads++;
            continue;
        }
        const ssize_t count = read(master, buffer, sizeof(buffer));
        if (count <= 0) {
            continue;
        }
        const std::lock_guard<std::mutex> guard(receivedLock);
        // The question may have begun in the last read, but not ended there.
        std::size_t from =
            receivedBytes.size() - std::min(receivedBytes.size(), question.size() - 1);
        receivedBytes.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t at; (at = receivedBytes.find(question, from)) != std::string::npos;) {
            from = at + question.size();
            ssize_t written = write(master, answers.data(), answers.size());
            (void)written;
        }
    }
}

void startCurses(std::FILE* output, std::FILE* input, const std::string& terminalType,
                 bool sizeFromTerminal) {
    if (sizeFromTerminal) {
        unsetenv("LINES");
        unsetenv("COLUMNS");
    }
    // Without the environment's size curses takes terminfo's.
    use_env(sizeFromTerminal ? TRUE : FALSE);
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setTerminal(output, input, terminalType);
    if (graphics.startUp() != 0) {
        throw std::runtime_error("curses did not start on " + terminalType);
    }
    InputManager::getInstance().startUp();
    const Box screen(Position(0, 0), graphics.getHorizontal(), graphics.getVertical());
    WorldManager::getInstance().setBoundary(screen);
    WorldManager::getInstance().setView(screen);
}

void stopCurses() {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.shutDown();
    graphics.setTerminal(stdout, stdin, "");
}

CursesTerminal::CursesTerminal(const std::string& answers) : terminal(80, 24, answers) {
    startCurses(terminal.output(), terminal.input(), "xterm-256color");
}

CursesTerminal::~CursesTerminal() { stopCurses(); }

Cell screenCell(int x, int y) {
    const chtype cell = mvwinch(curscr, y, x);
    return Cell{static_cast<char>(cell & A_CHARTEXT), static_cast<int>(PAIR_NUMBER(cell & A_COLOR)),
                (cell & A_BOLD) != 0, (cell & A_DIM) != 0};
}

std::string screenRow(int y) {
    std::string row;
    for (int x = 0; x < getmaxx(curscr); x++) {
        row += screenCell(x, y).character;
    }
    return row;
}

std::string keySequence(const char* capability) {
    const char* value = tigetstr(const_cast<char*>(capability));
    // (char*) -1 is how curses says the capability is not a string.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) {
        return "";
    }
    return value;
}
