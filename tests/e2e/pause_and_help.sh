#!/usr/bin/env bash
# A key skips the splash; "?" on the menu shows the help and space its legend
# of the enemies; "p" pauses a level under the overlay and the screen stands
# still, "p" again lets it move on; Esc pauses too, and "q" in the overlay
# ends the program with status 0 and the terminal restored. The terminal's
# mouse reporting is never switched on.
. "$(dirname "$0")/lib.sh"

make_data
# A splash far too long to end by itself within the time allowed below.
sprite splash 30 40 1 white "SPLASH PICTURE"
start_game

millis() {
    date +%s%3N
}

mouse_untouched() {
    local flags
    flags=$(t display -p -t g '#{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}')
    [ "$flags" = 000 ] || fail "the terminal reports the mouse ($1): flags $flags"
}

wait_for "SPLASH PICTURE" 10
pressed=$(millis)
keys x
wait_for "[1] level1 - High Score: 250" 5
took=$(($(millis) - pressed))
[ "$took" -lt 1000 ] || fail "the menu came ${took} ms after a key on the splash"
wait_for "? help"
mouse_untouched "on the menu"

keys '?'
wait_for "HOW TO PLAY"
shows "cyan ones are armoured until they turn red;" || fail "the help does not explain the colours"
shows "10000 lost per hit" || fail "the help does not explain the points"
# Its second page: the legend, with the pictures of this data set's sprites.
keys Space
wait_for "ENEMIES, WHAT EACH IS WORTH AND HOW TO BEAT IT"
shows "<b> <b>  Bomb enemy      1000  shoot it while red, after each bomb" ||
    fail "the legend does not show the bomb enemy: $(screen)"
shows "o        Enemy shot            flies straight on to a wall: dodge it" ||
    fail "the legend does not show the enemy shot: $(screen)"
# Its third page: holding keys, the focus pause, the player's own keys.
keys Space
wait_for "HOLDING KEYS, FOCUS, YOUR OWN KEYS"
shows "This terminal does not report key releases." || fail "the help does not say the terminal's kind"
keys Space
wait_for "HOW TO PLAY"
keys x
wait_gone "HOW TO PLAY"
wait_for "[1] level1 - High Score: 250"

keys 2
wait_row 0 "Lives: 5"
mouse_untouched "during play"

keys p
wait_for "PAUSED"
# The frame that shows the overlay has been written whole.
sleep 0.2
shows "[p] resume   [m] menu   [q] quit" || fail "the overlay does not show its keys"
paused=$(screen)
sleep 1
[ "$(screen)" = "$paused" ] || fail "the screen changed during the pause:
$(diff <(echo "$paused") <(screen))"

keys p
wait_gone "PAUSED"
resumed=$(screen)
moved_on() {
    [ "$(screen)" != "$resumed" ]
}
wait_until 10 "the level to move on" moved_on

keys Escape
wait_for "PAUSED" 2
quit_game
expect_initial_scores
echo "PASS"
