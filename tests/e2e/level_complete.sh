#!/usr/bin/env bash
# A level whose end marker reaches the tank shows the level-complete banner and
# rewrites the score file with the new record, which the menu then shows; the
# run that made the record is kept beside it as the level's best run.
. "$(dirname "$0")/lib.sh"

make_data
start_game

wait_for "[1] level1 - High Score: 250" 15
keys 1
# The counters: lives top left, score top right, the level's best bottom right.
wait_row 0 "Lives: 5"
wait_row 0 "Score: 0"
wait_row 23 "High Score: 250"

# Driving towards the marker shortens the wait; it stops at the right edge.
step_right 35
wait_for "LEVEL COMPLETE" 40
wait_row 0 "Score: 1000"
wait_row 23 "High Score: 1000"

expected=$(score_file 1000 4200 0 0 0 60 | od -c)
score_file_is_new() {
    [ "$(od -c "$WORK/scores.sco")" = "$expected" ]
}
wait_until 5 "the score file to hold the record" score_file_is_new
best_run_kept() {
    [ "$(head -1 "$WORK/level1.replay" 2>/dev/null)" = "tarnwick-replay 2" ]
}
wait_until 5 "the best run to be kept" best_run_kept
grep -qx "end [0-9]* 1000 5 [0-9a-f]*" "$WORK/level1.replay" ||
    fail "the best run does not end with the record: $(tail -1 "$WORK/level1.replay")"
leftovers=$(game_files | grep -v -x -e sprites -e levels -e scores.sco -e level1.replay \
    -e tarnwick.log || true)
[ -z "$leftovers" ] || fail "unexpected files next to the score file: $leftovers"

keys m
wait_for "[1] level1 - High Score: 1000"
quit_game
echo "PASS"
