#pragma once

// The eight colours of the screen by their curses numbers: colour n is drawn
// with colour pair n (n on black, 0 in the terminal's own colours).
enum Color {
    BLACK = 0,
    RED = 1,
    GREEN = 2,
    YELLOW = 3,
    BLUE = 4,
    MAGENTA = 5,
    CYAN = 6,
    WHITE = 7,
};
