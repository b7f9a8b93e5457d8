#!/usr/bin/env bash
# A level recorded with --record to its end plays back with --replay, under
# the "REPLAY" label, to the same score, and the replay writes no file, not
# even the log. The
# run that made the level's record is its best run, watched from the menu
# with "w" and the level's number; before there was one, that only said so.
. "$(dirname "$0")/lib.sh"

make_data
# Enemies to shoot down: a score an idle run never makes.
printf 'sof\nstart\ne e e|\nend\neof\n' >"$WORK/levels/level1.lvl"

# score: the number after "Score:" on the top row.
score() {
    screen_row 0 | sed -n 's/.*Score: \(-\{0,1\}[0-9]*\).*/\1/p'
}

GAME_ARGUMENTS="--record run.replay" start_game
wait_for "[1] level1 - High Score: 250" 15
keys w
sleep 0.2
keys 1
wait_for "No best run of level1 to watch yet" 5
expect_menu "$INITIAL_MENU"

keys 1
wait_row 0 "Lives: 5"
# Shots straight up while the enemies pass over the tank, then off to meet
# the level's end.
for shot in $(seq 1 70); do
    keys Up
    sleep 0.1
done
step_right 35
wait_for "LEVEL COMPLETE" 40
sleep 0.5
recorded=$(score)
[ "$recorded" -gt 1000 ] || fail "no enemy was shot: score $recorded"
keys m
wait_for "[1] level1 - High Score: $recorded"
[ -s "$WORK/level1-0.replay" ] || fail "no best run of level1"

keys w
sleep 0.2
keys 1
wait_for "REPLAY  p pause  f faster  q menu" 5
keys f
wait_for "REPLAY x4" 5
wait_for "REPLAY ended  q menu" 30
shows "LEVEL COMPLETE" || fail "the best run ended elsewhere than at the level's end"
[ "$(score)" = "$recorded" ] || fail "the best run ended with $(score) points, recorded $recorded"
keys q
wait_for "[1] level1 - High Score: $recorded"
quit_game
[ "$(head -1 "$WORK/run.replay")" = "tarnwick-replay 2" ] || fail "no record: $(head -1 "$WORK/run.replay")"

new_pane
cp "$WORK/scores.sco" "$WORK/scores.before"
cp "$WORK/tarnwick.log" "$WORK/log.before"
# The files that the replay must neither add nor remove: all but the
# harness's and the copies.
checked_files() {
    game_files | grep -v -x -e scores.before -e log.before
}
before=$(checked_files)
GAME_ARGUMENTS="--replay run.replay" start_game
wait_for "REPLAY  p pause  f faster  q quit" 5
keys f
wait_for "REPLAY x4  p pause  f normal  q quit" 5
wait_for "REPLAY ended  q quit" 30
[ "$(score)" = "$recorded" ] || fail "the replay ended with $(score) points, recorded $recorded"
quit_game
cmp -s "$WORK/scores.sco" "$WORK/scores.before" || fail "the replay changed the score file"
cmp -s "$WORK/tarnwick.log" "$WORK/log.before" || fail "the replay wrote the log"
after=$(checked_files)
[ "$before" = "$after" ] || fail "the replay changed the files: $(diff <(echo "$before") <(echo "$after"))"
echo "PASS"
