#!/usr/bin/python3
"""Reads an asciicast as a player would and checks what a cast of a replay
promises: a header with the terminal's size and type, then events that are
JSON arrays of a time, a code ("o" output or "m" marker) and a text, the
times whole steps of 33 ms that never go back and the outputs' strictly
rising. Prints each marker as "marker SECONDS LABEL", then the screen the
outputs leave on a terminal model (pyte), one line a row without its blanks
at the end. Exits 1 with a line on standard error at the first fault."""

import json
import sys

try:
    import pyte
except ImportError:
    sys.exit("cast_screen.py: pyte is needed (apt-get install python3-pyte)")

STEP_MILLISECONDS = 33


class Screen(pyte.Screen):
    """pyte's screen with what xterm-256color's terminfo also uses: REP
    (CSI n b), which repeats the character drawn last."""

    def __init__(self, columns, rows):
        super().__init__(columns, rows)
        self.last_drawn = ""

    def draw(self, data):
        super().draw(data)
        if data:
            self.last_drawn = data[-1]

    def repeat_last(self, count=1, *args, **kwargs):
        if self.last_drawn:
            self.draw(self.last_drawn * max(count, 1))


class Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_last")


def fail(text):
    sys.exit("cast_screen.py: " + text)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: cast_screen.py FILE.cast")
    with open(sys.argv[1], encoding="utf-8") as cast:
        lines = cast.read().split("\n")
    if lines[-1] != "":
        fail("the last line has no line feed")
    header = json.loads(lines[0])
    for key in ("version", "width", "height", "title", "env"):
        if key not in header:
            fail("the header has no " + key)
    if header["version"] != 2 or "TERM" not in header["env"]:
        fail("not a version 2 cast with a terminal type: " + lines[0])
    screen = Screen(header["width"], header["height"])
    stream = Stream(screen)
    last_time = last_output = -1
    for number, line in enumerate(lines[1:-1], start=2):
        event = json.loads(line)
        if not (isinstance(event, list) and len(event) == 3 and event[1] in ("o", "m")):
            fail("line %d is no event: %s" % (number, line[:80]))
        seconds, code, text = event
        milliseconds = round(seconds * 1000)
        if abs(seconds * 1000 - milliseconds) > 1e-6 or milliseconds % STEP_MILLISECONDS:
            fail("line %d: %s seconds is no whole step of 33 ms" % (number, seconds))
        if milliseconds < last_time:
            fail("line %d: the time goes back to %s seconds" % (number, seconds))
        last_time = milliseconds
        if code == "m":
            print("marker %.3f %s" % (seconds, text))
            continue
        if milliseconds <= last_output:
            fail("line %d: a second output at %s seconds" % (number, seconds))
        last_output = milliseconds
        stream.feed(text.encode("latin-1"))
    for row in screen.display:
        print(row.rstrip())


main()
