#!/usr/bin/env bash
# A level whose end marker reaches the tank shows the level-complete banner and
# rewrites the score file with the new record, which the menu then shows; the
# run enters the level's table beside it, first, with its recorded run, and
# the scores of the score file that no table held yet are entries too.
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
wait_for "New record!" 5
wait_row 0 "Score: 1000"
wait_row 23 "High Score: 1000"

expected=$(score_file 1000 4200 0 0 0 60 | od -c)
score_file_is_new() {
    [ "$(od -c "$WORK/scores.sco")" = "$expected" ]
}
wait_until 5 "the score file to hold the record" score_file_is_new
best_run_kept() {
    [ "$(head -1 "$WORK/level1-0.replay" 2>/dev/null)" = "tarnwick-replay 2" ]
}
wait_until 5 "the best run to be kept" best_run_kept
grep -qx "end [0-9]* 1000 5 [0-9a-f]*" "$WORK/level1-0.replay" ||
    fail "the best run does not end with the record: $(tail -1 "$WORK/level1-0.replay")"
date='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}'
grep -qxE "1000 5 $date 0 .+" "$WORK/level1.table" && grep -qxE "250 - $date - .+" "$WORK/level1.table" &&
    [ "$(wc -l <"$WORK/level1.table")" = 2 ] ||
    fail "the table of level1: $(cat "$WORK/level1.table")"
grep -qxE "4200 - $date - .+" "$WORK/level2.table" || fail "the table of level2: $(cat "$WORK/level2.table")"
leftovers=$(game_files | grep -v -x -e sprites -e levels -e scores.sco -e level1-0.replay \
    -e level1.table -e level2.table -e level3-hyper.table -e tarnwick.log || true)
[ -z "$leftovers" ] || fail "unexpected files next to the score file: $leftovers"

keys m
wait_for "[1] level1 - High Score: 1000"
quit_game
echo "PASS"
