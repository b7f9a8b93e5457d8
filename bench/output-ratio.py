#!/usr/bin/env python3
"""How close a program's terminal output comes to what its screen changes need.

The program runs on a pseudo-terminal of 80 x 24 for a stretch of play (level 1
for Tarnwick, the game for moon-buggy, keys pressed as bench/measure.sh presses
them), and every byte it writes is replayed through a terminal model (pyte).
The bytes of one update (the writes that come together, less than 5 ms apart)
take the model's screen from one picture to the next; a careful encoder is
charged for the same change: a cursor move to each run of changed cells (the
cheapest of an absolute move, a relative one on the row, or rewriting the few
unchanged cells between two runs), the characters, and an SGR sequence with
only the attributes that change. A blank shows only its background (and
reverse or underline), so a blank's foreground and boldness are free.

The pseudo-terminal answers the questions asked at start as a terminal whose
own background is black does (the device attributes as tmux answers them, and
the default background as black), or with --background-untold as a terminal
that does not tell its background: a program may draw on a background it
knows differently from one it does not.

It prints, for each program, the bytes sent, the careful encoder's bytes and
their ratio over the stretch.

usage: bench/output-ratio.py [--seconds N] [--background-untold]
                             [[NAME=]path/to/tarnwick ...]
  (default: build/release/game/tarnwick; moon-buggy too when installed)
"""

import argparse
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import fcntl
import time

from terminal_answers import TerminalAnswers

try:
    import pyte
except ImportError:
    # The Debian package installs pyte for the system's own interpreter.
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("output-ratio.py: pyte is needed (apt-get install python3-pyte)")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COLUMNS, ROWS = 80, 24
UPDATE_GAP = 0.005  # seconds of silence that end one update
KEY_PERIOD = 0.2

# Keys in the terminal's application mode (curses turns the keypad on).
KEYS = {"Right": b"\x1bOC", "Left": b"\x1bOD", "Up": b"\x1bOA", "Down": b"\x1bOB", "Space": b" "}
TARNWICK_KEYS = ["Right", "Up", "d", "Right", "Up", "Right", "a", "Space", "Right", "Up", "Left", "r"]
MOON_BUGGY_KEYS = ["Space", "a", "Space", "l", "y"]

COLOR_NAMES = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"]


def digits(n):
    return len(str(n))


def move_cost(cursor, row, column):
    """Bytes of the cheapest move of the cursor to (row, column), 0-based."""
    if cursor == (row, column):
        return 0
    absolute = 2 + (digits(row + 1) + 1 if row else 0) + digits(column + 1) + 1
    if column == 0:
        absolute = 2 + (digits(row + 1) if row else 0) + 1
    if cursor is None or cursor[0] != row:
        return absolute
    gap = column - cursor[1]
    if gap > 0:
        relative = 3 + (digits(gap) if gap > 1 else 0)
    else:
        relative = 1 if column == 0 else 3 + (digits(-gap) if gap < -1 else 0)
    return min(absolute, relative)


def color_parameter(color, base):
    """The SGR parameter of a colour: 3x/4x for the eight, 39/49 for the default."""
    if color == "default":
        return str(base + 9)
    if color in COLOR_NAMES:
        return str(base + COLOR_NAMES.index(color))
    if color.startswith("bright") and color[6:] in COLOR_NAMES:
        return str(base + 60 + COLOR_NAMES.index(color[6:]))
    return "%d;5;255" % (base + 8)


def look(char):
    """What a cell shows: a blank only its background and the attributes that mark a blank."""
    if char.data == " ":
        return (" ", char.bg, char.reverse, char.underscore)
    return (char.data, char.fg, char.bg, char.bold, char.reverse, char.underscore)


class CarefulEncoder:
    """Charges each screen change what a careful encoder would send for it."""

    def __init__(self):
        self.cursor = None
        self.attributes = None  # (fg, bg, bold, reverse, underscore); None: unknown

    def sgr_cost(self, char):
        wanted = (char.fg, char.bg, char.bold, char.reverse, char.underscore)
        current = self.attributes
        if char.data == " " and current is not None:
            # A blank takes whatever foreground and boldness are on.
            if (current[1], current[3], current[4]) == (char.bg, char.reverse, char.underscore):
                return 0
        if current == wanted:
            return 0
        if current is None:
            current = ("default", "default", False, False, False)
            parameters = ["0"]
        else:
            parameters = []
        if wanted[2] != current[2]:
            parameters.append("1" if wanted[2] else "22")
        if wanted[3] != current[3]:
            parameters.append("7" if wanted[3] else "27")
        if wanted[4] != current[4]:
            parameters.append("4" if wanted[4] else "24")
        if wanted[0] != current[0]:
            parameters.append(color_parameter(wanted[0], 30))
        if wanted[1] != current[1]:
            parameters.append(color_parameter(wanted[1], 40))
        self.attributes = wanted
        return 3 + len(";".join(parameters))

    def cell_cost(self, char):
        return self.sgr_cost(char) + len(char.data.encode("utf-8"))

    def change(self, before, after):
        """Bytes to take the screen from before to after (rows of cells)."""
        total = 0
        for row in range(ROWS):
            old, new = before[row], after[row]
            changed = [column for column in range(COLUMNS) if look(old[column]) != look(new[column])]
            column_index = 0
            while column_index < len(changed):
                column = changed[column_index]
                move = move_cost(self.cursor, row, column)
                if self.cursor is not None and self.cursor[0] == row and 0 < column - self.cursor[1] <= 4:
                    # Rewriting a few unchanged cells may cost less than a move.
                    saved = self.attributes
                    rewrite = sum(self.cell_cost(new[c]) for c in range(self.cursor[1], column))
                    if rewrite < move:
                        move = rewrite
                    else:
                        self.attributes = saved
                total += move
                total += self.cell_cost(new[column])
                self.cursor = (row, column + 1) if column + 1 < COLUMNS else None
                column_index += 1
        return total


class Screen(pyte.Screen):
    """pyte's screen with the scrolls of a region (SU and SD), which curses uses."""

    def scroll_within_margins(self, count, row, step):
        saved = (self.cursor.x, self.cursor.y)
        self.cursor.y = row
        for _ in range(count or 1):
            step()
        self.cursor.x, self.cursor.y = saved

    def scroll_up(self, count=None, *_):
        bottom = self.margins.bottom if self.margins else self.lines - 1
        self.scroll_within_margins(count, bottom, self.index)

    def scroll_down(self, count=None, *_):
        top = self.margins.top if self.margins else 0
        self.scroll_within_margins(count, top, self.reverse_index)


class ByteStream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, S="scroll_up", T="scroll_down")


def snapshot(screen):
    return [[screen.buffer[row][column] for column in range(COLUMNS)] for row in range(ROWS)]


def record(program, ready, enter, keys, seconds, workdir, answers):
    """Runs the program on a pseudo-terminal that answers its questions with the
    answers given: the updates of the stretch, as byte strings."""
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(workdir)
        env = {k: v for k, v in os.environ.items() if k not in ("LINES", "COLUMNS")}
        env["TERM"] = os.environ.get("OUTPUT_RATIO_TERM", "tmux-256color")
        os.execve(program, [program], env)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    screen = Screen(COLUMNS, ROWS)
    stream = ByteStream(screen)
    updates = []  # (bytes of one update, screen before, screen after)
    measuring = False
    pending = b""
    last_byte = 0.0

    def read(timeout):
        ready_fds, _, _ = select.select([master], [], [], timeout)
        if not ready_fds:
            return None
        try:
            return os.read(master, 65536)
        except OSError:
            return b""

    def finish_update():
        nonlocal pending
        if pending:
            before = snapshot(screen)
            stream.feed(pending)
            updates.append((len(pending), before, snapshot(screen)) if measuring else None)
            pending = b""

    deadline = time.monotonic() + 20
    while ready not in "\n".join(screen.display):
        data = read(0.1)
        if data:
            reply = answers.answer(data)
            if reply:
                os.write(master, reply)
            stream.feed(data)
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            sys.exit("output-ratio.py: %s never showed '%s'" % (program, ready))
    if enter:
        os.write(master, KEYS.get(enter, enter.encode()))
    settle = time.monotonic() + 1
    while time.monotonic() < settle:
        data = read(0.05)
        if data:
            stream.feed(data)
    measuring = True
    end = time.monotonic() + seconds
    next_key, key_index = time.monotonic(), 0
    while time.monotonic() < end:
        now = time.monotonic()
        if now >= next_key:
            key = keys[key_index % len(keys)]
            os.write(master, KEYS.get(key, key.encode()))
            key_index += 1
            next_key += KEY_PERIOD
        data = read(min(UPDATE_GAP, max(0.0, next_key - now)))
        now = time.monotonic()
        if data:
            if pending and now - last_byte > UPDATE_GAP:
                finish_update()
            pending += data
            last_byte = now
        elif pending and now - last_byte > UPDATE_GAP:
            finish_update()
    finish_update()
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(master)
    return [update for update in updates if update]


def ratio_row(name, updates):
    encoder = CarefulEncoder()
    sent = sum(size for size, _, _ in updates)
    careful = sum(encoder.change(before, after) for _, before, after in updates)
    return "| %s | %d | %d | %d | %s |" % (
        name, len(updates), sent, careful, "%.2f" % (sent / careful) if careful else "-")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--background-untold", action="store_true",
                        help="answer as a terminal that does not tell its background")
    parser.add_argument("programs", nargs="*")
    arguments = parser.parse_args()
    programs = arguments.programs or [os.path.join(ROOT, "build/release/game/tarnwick")]
    moon_buggy = shutil.which("moon-buggy") or "/usr/games/moon-buggy"

    workdir = tempfile.mkdtemp(prefix="tarnwick-output-ratio-")
    try:
        os.symlink(os.path.join(ROOT, "sprites"), os.path.join(workdir, "sprites"))
        os.symlink(os.path.join(ROOT, "levels"), os.path.join(workdir, "levels"))
        tells_background = not arguments.background_untold
        print("Each stretch: %g s on an 80 x 24 pseudo-terminal that %s (load %s)." % (
            arguments.seconds,
            "says its background is black" if tells_background else "does not tell its background",
            " ".join(open("/proc/loadavg").read().split()[:3])))
        print()
        print("| program | updates | bytes sent | careful encoder bytes | ratio |")
        print("|---|---|---|---|---|")
        for argument in programs:
            name, _, path = argument.rpartition("=")
            name = name or "tarnwick"
            path = os.path.abspath(path)
            if not os.access(path, os.X_OK):
                sys.exit("output-ratio.py: %s is missing (build it first)" % path)
            shutil.copy(os.path.join(ROOT, "levels/initial.sco"), os.path.join(workdir, "scores.sco"))
            updates = record(path, "[1] level1", "1", TARNWICK_KEYS, arguments.seconds, workdir,
                             TerminalAnswers(tells_background))
            print(ratio_row(name, updates), flush=True)
        if os.access(moon_buggy, os.X_OK):
            updates = record(moon_buggy, "start game", "Space", MOON_BUGGY_KEYS, arguments.seconds,
                             workdir, TerminalAnswers(tells_background))
            print(ratio_row("moon-buggy", updates), flush=True)
        else:
            print()
            print("moon-buggy is not installed: no comparison.")
    finally:
        shutil.rmtree(workdir)


if __name__ == "__main__":
    main()
