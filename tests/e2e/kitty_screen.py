#!/usr/bin/env python3
"""The screen of a kitty window, read through its remote-control socket in a
millisecond a call (kitty's own client takes most of a second to start),
and the keyboard modes of the terminal this runs in.

    kitty_screen.py modes
        asks the terminal (/dev/tty) for its keyboard protocol flags and the
        state of its focus reports, and prints "flags N focus S" (S as the
        terminal answers: 1 set, 2 reset; "?" when it does not say)
    kitty_screen.py SOCKET text
        prints the screen's text
    kitty_screen.py SOCKET hold SECONDS AFTER KEY...
        holds the keys down (with xdotool) for SECONDS, lets them go and
        watches AFTER seconds more; prints a line for each look at the
        screen: the phase (before, hold or after), the milliseconds since the keys
        went down, the column of the tank ("[ooo]", -1 when not shown) and
        the number of shots ("*") on the screen
"""
import json
import os
import re
import select
import socket
import subprocess
import sys
import termios
import time
import tty

COMMAND = {"cmd": "get-text", "version": [0, 26, 5], "no_response": False,
           "payload": {"extent": "screen"}}


def screen_text(path):
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.settimeout(5)
    connection.connect(path)
    connection.sendall(b"\x1bP@kitty-cmd" + json.dumps(COMMAND).encode() + b"\x1b\\")
    answer = b""
    while not answer.endswith(b"\x1b\\"):
        chunk = connection.recv(65536)
        if not chunk:
            break
        answer += chunk
    connection.close()
    return json.loads(answer[len(b"\x1bP@kitty-cmd"):-2])["data"]


def look(path):
    text = screen_text(path)
    column = -1
    for line in text.split("\n"):
        if "[ooo]" in line:
            column = line.index("[ooo]")
            break
    return column, text.count("*")


def hold(path, seconds, after, keys):
    column, shots = look(path)
    print("before", 0, column, shots, flush=True)
    start = time.monotonic()
    for key in keys:
        subprocess.run(["xdotool", "keydown", key], check=True)
    phase, deadline = "hold", start + seconds
    while True:
        now = time.monotonic()
        if now >= deadline:
            if phase == "after":
                break
            for key in keys:
                subprocess.run(["xdotool", "keyup", key], check=True)
            phase, deadline = "after", time.monotonic() + after
            continue
        column, shots = look(path)
        print(phase, int((now - start) * 1000), column, shots, flush=True)
        time.sleep(0.01)


def modes():
    terminal = os.open("/dev/tty", os.O_RDWR)
    saved = termios.tcgetattr(terminal)
    tty.setcbreak(terminal)
    try:
        os.write(terminal, b"\x1b[?u\x1b[?1004$p\x1b[c")
        answer = b""
        deadline = time.monotonic() + 2
        while not re.search(rb"\x1b\[\?[0-9;]*c", answer) and time.monotonic() < deadline:
            if select.select([terminal], [], [], 0.1)[0]:
                answer += os.read(terminal, 1024)
    finally:
        termios.tcsetattr(terminal, termios.TCSADRAIN, saved)
    flags = re.search(rb"\x1b\[\?(\d+)u", answer)
    focus = re.search(rb"\x1b\[\?1004;(\d)\$y", answer)
    print("flags", flags.group(1).decode() if flags else "?",
          "focus", focus.group(1).decode() if focus else "?")


def main():
    if sys.argv[1] == "modes":
        modes()
        return
    path = sys.argv[1]
    if sys.argv[2] == "text":
        print(screen_text(path))
    else:
        hold(path, float(sys.argv[3]), float(sys.argv[4]), sys.argv[5:])


main()
