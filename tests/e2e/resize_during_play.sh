#!/usr/bin/env bash
# A level started at 80 x 24 and resized to 60 x 20 shows the message and
# stands still (the progress icon does not move, keys do nothing); resized
# back to 80 x 24 it waits under the pause overlay, and resumed, and then
# resized to 120 x 40, it goes on with its layout intact: the band redrawn
# whole, centred again, and no wider than at start.
. "$(dirname "$0")/lib.sh"

# icon_column ROWS: the progress icon's column during a level on a terminal
# of that many rows.
icon_column() {
    local row
    row=$(screen_row $(($(band_top "$1") + 22)))
    row=${row%%>*}
    echo "${#row}"
}

icon_past() {
    [ "$(icon_column "$1")" -gt "$2" ]
}

# tank_column ROWS: where the upright tank's body begins.
tank_column() {
    local row
    row=$(screen_row $(($(band_top "$1") + 19)))
    row=${row%%"[ooo]"*}
    echo "${#row}"
}

make_data
# A long, empty level: its progress icon moves about a column every two
# seconds, and its end stays far off for the whole test.
printf 'sof\nstart\n%s|\nend\neof\n' "$(fill 600 ' ')" >"$WORK/levels/level1-hyper.lvl"
start_game 80 24

wait_for "[4] level1-hyper - High Score: 0" 15
keys 4
wait_row 23 "High Score: 0"
wait_until 10 "the progress icon to move" icon_past 24 2
[ "$(tank_column 24)" = 5 ] || fail "the tank's body starts at column $(tank_column 24), not 5"

icon=$(icon_column 24)
resize 60 20
wait_for "(this one is" 5
shows "60 x 20). Enlarge it, or press q to quit." || fail "the message does not give the size"
keys d d d
# Five seconds of play would move the icon two columns or more.
sleep 5
shows "High Score" && fail "the game is drawn on a terminal too small for it"

resize 80 24
wait_row 23 "High Score: 0" 5
# Back from the message, the level waits under the pause overlay.
wait_for "PAUSED" 5
after=$(icon_column 24)
[ "$after" -le $((icon + 1)) ] || fail "the icon moved from column $icon to $after while too small"
[ "$(tank_column 24)" = 5 ] || fail "keys moved the tank while the terminal was too small"
keys p
wait_gone "PAUSED"
expect_band 80 24
wait_until 10 "the progress icon to move on" icon_past 24 "$after"

# Larger than at start: centred again, the world as wide as it was.
resize 120 40
wait_row 31 "High Score: 0" 5
expect_band 80 40
wait_until 10 "the progress icon to move on" icon_past 40 "$(icon_column 40)"

keys m
wait_row 23 "[1] level1 - High Score: 250"
quit_game
echo "PASS"
