#!/usr/bin/env bash
# On a terminal larger than 80 x 24 (columns and rows given after the
# program) the game is a band of 24 rows, as wide as the terminal, centred
# between top and bottom: the walls stand as far apart as at 80 x 24, the
# rows around the band stay blank, and a level ends with the banner and a
# rewritten score file.
. "$(dirname "$0")/lib.sh"

columns=${2:?columns}
rows=${3:?rows}
top=$(band_top "$rows")

make_data
start_game "$columns" "$rows"

wait_row $((top + 15)) "[1] level1 - High Score: 250" 15
keys 1
wait_row "$top" "Lives: 5"
wait_row "$top" "Score: 0"
wait_row $((top + 23)) "High Score: 250"
expect_band "$columns" "$rows"

# Driving to the right edge shortens the wait for the marker.
step_right $(((columns - 7) / 2))
wait_row $((top + 12)) "LEVEL COMPLETE" 40
wait_row "$top" "Score: 1000"
wait_row $((top + 23)) "High Score: 1000"
expect_band "$columns" "$rows"

score_file_has_the_record() {
    grep -q "^level1:1000" "$WORK/scores.sco"
}
wait_until 5 "the score file to hold the record" score_file_has_the_record

keys m
wait_row $((top + 15)) "[1] level1 - High Score: 1000"
quit_game
echo "PASS"
