#!/usr/bin/env bash
# A terminal smaller than 80 x 24 gets a message instead of the game, and "q"
# quits from it with status 0 and the terminal restored; once the terminal is
# large enough the game begins with its splash.
. "$(dirname "$0")/lib.sh"

# only_rows_showing LINE...: the screen holds exactly these lines, in order,
# and nothing else.
only_rows_showing() {
    local shown expected
    shown=$(screen | sed 's/^ *//; s/ *$//' | grep -v '^$' || true)
    expected=$(printf '%s\n' "$@")
    [ "$shown" = "$expected" ]
}

make_data
start_game 60 20
wait_until 10 "the message for a 60 x 20 terminal" only_rows_showing \
    "Tarnwick needs a terminal of at least 80 x 24 (this one is" \
    "60 x 20). Enlarge it, or press q to quit."
quit_game

# One column short; then large enough: the splash, then the menu.
new_pane
start_game 79 24
wait_until 10 "the message for a 79 x 24 terminal" only_rows_showing \
    "Tarnwick needs a terminal of at least 80 x 24 (this one is 79 x 24). Enlarge" \
    "it, or press q to quit."
resize 80 24
wait_for "SPLASH PICTURE" 10
wait_for "[1] level1 - High Score: 250" 10
quit_game
echo "PASS"
