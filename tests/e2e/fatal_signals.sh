#!/usr/bin/env bash
# Ctrl-\ (SIGQUIT) and a crash (SIGSEGV), on the menu and during play, end the
# game by that signal and leave the terminal as it was: echo and line mode on,
# the main screen back, the cursor shown, keypad mode and mouse reports off.
. "$(dirname "$0")/lib.sh"

make_data

# Mouse reports are on only while something listens to the mouse, so before
# the signal they may be either.
IN_CURSES="alternate 1 cursor 0 keypad 1 cursor-keys 1 mouse "

# end_by SIGNAL PLACE: starts the game, goes to the place (menu or play) and
# ends the game there with the signal.
end_by() {
    local signal=$1 place=$2 expected_status
    new_pane
    # The shell outlives a SIGQUIT from the keyboard, and no core is dumped.
    GAME_SETUP="ulimit -c 0; trap : QUIT;" start_game
    wait_for "[1] level1 - High Score: 250" 15
    if [ "$place" = play ]; then
        keys 1
        wait_row 0 "Lives: 5"
    fi
    case $(pane_modes) in
        "$IN_CURSES"[01]) ;;
        *) fail "$signal in $place: before it, $(pane_modes)" ;;
    esac
    case $signal in
        QUIT)
            keys 'C-\'
            expected_status=131
            ;;
        SEGV)
            kill -SEGV "$(game_pid)"
            expected_status=139
            ;;
    esac
    game_ends "$expected_status" "by SIG$signal in $place"
}

for signal in QUIT SEGV; do
    for place in menu play; do
        end_by "$signal" "$place"
    done
done
echo "PASS"
