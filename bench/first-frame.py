#!/usr/bin/env python3
"""How soon after its start a program shows its first frame.

The program starts on a pseudo-terminal of 80 x 24, untraced, and the time is
taken from just before the exec to the moment its output to the terminal has
reached a screenful's worth (1000 bytes: more than the few bytes that set the
terminal up, less than any first picture). Like every terminal, the script
answers a program that asks for the device attributes, as tmux does (which
does not tell its background); a program that waits for the answer waits for
the script as long as it would wait for the terminal. Each program starts
several times
(11 by default) and the fastest, the median and the slowest start are printed,
for Tarnwick and, when installed, moon-buggy, with the median CPU time the
program had used by then and the median time it waited for a CPU (from
/proc/PID/schedstat): on a busy machine the waiting, not the program, makes
most of the time. One more start, under strace when it is installed, counts
the files the program opened before its first frame.

usage: bench/first-frame.py [--starts N] [[NAME=]path/to/tarnwick ...]
  (default: build/release/game/tarnwick)
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

from terminal_answers import TerminalAnswers

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COLUMNS, ROWS = 80, 24
FIRST_FRAME_BYTES = 1000
GIVE_UP_SECONDS = 10


def schedstat_ms(pid):
    """The CPU time a process has used and the time it has waited for a CPU, in ms."""
    with open("/proc/%d/schedstat" % pid) as stat:
        running, waiting = stat.read().split()[:2]
    return int(running) / 1e6, int(waiting) / 1e6


def files_opened_before_first_frame(program, workdir):
    """The files a start opened before its first screenful, counted by strace; None without it."""
    strace = shutil.which("strace")
    if not strace:
        return None
    with tempfile.NamedTemporaryFile(prefix="first-frame-trace-") as trace:
        traced = [strace, "-f", "-qq", "-e", "trace=openat,write", "-o", trace.name, program]
        if first_frame(traced, workdir) is None:
            return None
        files = 0
        written = 0
        # A call another process interrupts in the trace is split in two
        # lines: "write(1, ... <unfinished ...>" and "<... write resumed>) = N".
        unfinished_writes = set()
        for line in open(trace.name, errors="replace"):
            pid, call = line.rstrip("\n").split(None, 1)
            if call.startswith("write(1,") and call.endswith("<unfinished ...>"):
                unfinished_writes.add(pid)
                continue
            resumed = call.startswith("<... write resumed>") and pid in unfinished_writes
            if resumed:
                unfinished_writes.discard(pid)
            if (call.startswith("write(1,") or resumed) and not call.endswith("= -1"):
                # Counted as the timed start counts: until a screenful has gone out.
                written += int(call.rsplit("= ", 1)[-1].split()[0])
                if written >= FIRST_FRAME_BYTES:
                    break
            if call.startswith("openat(") and "= -1" not in call:
                files += 1
        return files


def first_frame(command, workdir):
    """Milliseconds from the exec to the first screenful of output, and the CPU
    time used and the time waited for a CPU until then; None if it never came."""
    env = {k: v for k, v in os.environ.items() if k not in ("LINES", "COLUMNS")}
    env["TERM"] = os.environ.get("FIRST_FRAME_TERM", "tmux-256color")
    # The child waits for the size of its terminal before it starts: the
    # clock starts once the parent has set it, just before the exec.
    ready_read, ready_write = os.pipe()
    pid, master = pty.fork()
    if pid == 0:
        os.close(ready_write)
        os.read(ready_read, 1)
        os.chdir(workdir)
        os.execve(command[0], command, env)
    os.close(ready_read)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    start = time.monotonic()
    os.write(ready_write, b"x")
    os.close(ready_write)
    received = 0
    answers = TerminalAnswers(tells_background=False)
    elapsed = None
    while time.monotonic() - start < GIVE_UP_SECONDS:
        readable, _, _ = select.select([master], [], [], 0.5)
        if not readable:
            continue
        try:
            data = os.read(master, 65536)
        except OSError:
            break
        if not data:
            break
        received += len(data)
        reply = answers.answer(data)
        if reply:
            os.write(master, reply)
        if received >= FIRST_FRAME_BYTES:
            elapsed = ((time.monotonic() - start) * 1000,) + schedstat_ms(pid)
            break
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(master)
    return elapsed


def row(name, program, starts, workdir):
    starts_seen = []
    for _ in range(starts):
        scores = os.path.join(ROOT, "levels/initial.sco")
        if os.path.exists(scores):
            shutil.copy(scores, os.path.join(workdir, "scores.sco"))
        seen = first_frame([program], workdir)
        if seen is None:
            return "| %s | never showed a frame | | | | | |" % name
        starts_seen.append(seen)
    times, cpu, waits = zip(*starts_seen)
    files = files_opened_before_first_frame(program, workdir)
    return "| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %s |" % (
        name, min(times), statistics.median(times), max(times), statistics.median(cpu),
        statistics.median(waits), "-" if files is None else files)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--starts", type=int, default=11)
    parser.add_argument("programs", nargs="*")
    arguments = parser.parse_args()
    programs = arguments.programs or [os.path.join(ROOT, "build/release/game/tarnwick")]
    moon_buggy = shutil.which("moon-buggy") or "/usr/games/moon-buggy"

    workdir = tempfile.mkdtemp(prefix="tarnwick-first-frame-")
    try:
        os.symlink(os.path.join(ROOT, "sprites"), os.path.join(workdir, "sprites"))
        os.symlink(os.path.join(ROOT, "levels"), os.path.join(workdir, "levels"))
        print("%d starts each on an 80 x 24 pseudo-terminal (load %s)." % (
            arguments.starts, " ".join(open("/proc/loadavg").read().split()[:3])))
        print()
        print("| program | fastest, ms after exec | median | slowest | CPU ms by then "
              "| ms waiting for a CPU | files opened before it |")
        print("|---|---|---|---|---|---|---|")
        for argument in programs:
            name, _, path = argument.rpartition("=")
            path = os.path.abspath(path)
            if not os.access(path, os.X_OK):
                sys.exit("first-frame.py: %s is missing (build it first)" % path)
            print(row(name or "tarnwick", path, arguments.starts, workdir), flush=True)
        if os.access(moon_buggy, os.X_OK):
            print(row("moon-buggy", moon_buggy, arguments.starts, workdir), flush=True)
        else:
            print()
            print("moon-buggy is not installed: no comparison.")
    finally:
        shutil.rmtree(workdir)


if __name__ == "__main__":
    main()
