#!/usr/bin/env bash
# A record that the score file cannot take (the player made it read-only) is
# said in one line under the level-complete banner and on the menu, with the
# system's reason; the menu still shows the record for the session, and the
# file stays as it was.
. "$(dirname "$0")/lib.sh"

make_data
chmod a-w "$WORK/scores.sco"
start_game

wait_for "[1] level1 - High Score: 250" 15
keys 1
wait_row 0 "Lives: 5"
step_right 35
wait_for "LEVEL COMPLETE" 40
line="The new record could not be saved: Permission denied"
wait_for "$line" 5
wait_row 23 "High Score: 1000"
expect_initial_scores

keys m
wait_for "[1] level1 - High Score: 1000"
wait_row 23 "$line"
expect_initial_scores
quit_game
grep -qF "HighScoreManager::writeScores(): Unable to write file" "$WORK/tarnwick.log" ||
    fail "the log does not say the write failed"
echo "PASS"
