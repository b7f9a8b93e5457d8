#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "GraphicsManager.h"
#include "Terminal.h"
#include "WorldFixture.h"
#include "WorldManager.h"

// The world fixture with the graphics and input managers running on a real
// pseudo-terminal (80 x 24) of the terminal type the test names.
class CursesFixture : public WorldFixture {
  protected:
    virtual std::string terminalType() const { return "xterm-256color"; }
    // A fixture that resizes the terminal starts it at its own size; curses
    // then takes the size from the terminal and follows it.
    virtual bool followsTerminalSize() const { return false; }
    virtual int startColumns() const { return 80; }
    virtual int startRows() const { return 24; }

    void SetUp() override {
        WorldFixture::SetUp();
        terminal = std::make_unique<PseudoTerminal>(startColumns(), startRows());
        startCurses(terminal->output(), terminal->input(), terminalType(), followsTerminalSize());
    }
    void TearDown() override {
        stopCurses();
        terminal.reset();
        WorldFixture::TearDown();
    }

    // Draws the world and shows it, as one frame of the loop ends.
    void show() {
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
    }

    void typeKeys(const std::string& bytes) { terminal->type(bytes); }

    // The characters of screen row y, columns from to to (inclusive).
    std::string cells(int y, int from, int to) const {
        std::string text;
        for (int x = from; x <= to; x++) {
            text += screenCell(x, y).character;
        }
        return text;
    }

    std::unique_ptr<PseudoTerminal> terminal;
};

// Terminal output measured in bytes: curses writes to a temporary file and
// reads its keys from /dev/null.
class TerminalOutput : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        output = std::tmpfile();
        input = std::fopen("/dev/null", "r");
        ASSERT_NE(output, nullptr);
        ASSERT_NE(input, nullptr);
        startCurses(output, input, "xterm-256color");
    }
    void TearDown() override {
        stopCurses();
        std::fclose(output);
        std::fclose(input);
        WorldFixture::TearDown();
    }

    long bytesWritten() {
        std::fflush(output);
        struct stat status {};
        fstat(fileno(output), &status);
        return static_cast<long>(status.st_size);
    }

    // Everything sent to the terminal so far.
    std::string written() {
        std::string bytes(static_cast<std::size_t>(bytesWritten()), '\0');
        const ssize_t read = pread(fileno(output), &bytes[0], bytes.size(), 0);
        bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        return bytes;
    }

    // Bytes sent to the terminal by one frame: draw and swap.
    long frameCost() {
        const long before = bytesWritten();
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
        return bytesWritten() - before;
    }

    std::FILE* output = nullptr;
    std::FILE* input = nullptr;
};
