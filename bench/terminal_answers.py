"""The answers a terminal gives to the questions a program asks at start.

A program on a bare pseudo-terminal that asks the terminal something would
wait for an answer that never comes; the measuring scripts stand in for the
terminal. They answer the device attributes as tmux does (the answer every
terminal gives, which the game takes as the last), and, as a terminal whose
own background is black, the question about the default background (OSC 11).
"""

DEVICE_ATTRIBUTES_QUESTION = b"\033[c"
DEVICE_ATTRIBUTES_ANSWER = b"\033[?1;2c"  # tmux's
BACKGROUND_QUESTION = b"\033]11;?"
BLACK_BACKGROUND_ANSWER = b"\033]11;rgb:0000/0000/0000\033\\"


class TerminalAnswers:
    """Reads what a program sends and gives what the terminal answers to it.

    The questions are answered once, in the order a terminal answers them,
    when the device attributes are asked; the background only when the
    terminal tells it. After that nothing more is answered."""

    def __init__(self, tells_background=True):
        self.tells_background = tells_background
        self.asked = b""
        self.answered = False

    def answer(self, output):
        """The bytes to send back for this piece of the program's output."""
        if self.answered:
            return b""
        self.asked += output
        if DEVICE_ATTRIBUTES_QUESTION not in self.asked:
            return b""
        self.answered = True
        before = self.asked[:self.asked.index(DEVICE_ATTRIBUTES_QUESTION)]
        background = self.tells_background and BACKGROUND_QUESTION in before
        self.asked = b""
        return (BLACK_BACKGROUND_ANSWER if background else b"") + DEVICE_ATTRIBUTES_ANSWER
