#!/usr/bin/env bash
# --seed N starts every level on that seed: two runs of level1 with --seed 7
# and the same keys record the same replay (but for how long each was left
# standing at its end), and the level-complete banner shows the seed.
. "$(dirname "$0")/lib.sh"

make_data

# run FILE: level1 played to its banner with --seed 7, recorded into FILE.
run() {
    new_pane
    GAME_ARGUMENTS="--seed 7 --record $1" start_game
    wait_for "[1] level1 - High Score: 250" 15
    keys 1
    wait_for "LEVEL COMPLETE" 40
    wait_for "seed 7" 2
    keys m
    wait_for "[1] level1 - High Score: 1000" 10
    quit_game
    release_game
    # The next run starts from the same scores, with no tables and no runs.
    initial_scores >"$WORK/scores.sco"
    rm -f "$WORK"/*.table "$WORK"/*-[0-9]*.replay
}

# The course of the level: all but the keys and the end, which the moment
# the player left the banner decides.
course() {
    grep -v -e '^keys ' -e '^end ' "$WORK/$1"
}

run one.replay
run two.replay
grep -qx "seed 7" "$WORK/one.replay" || fail "the replay was not seeded: $(grep '^seed' "$WORK/one.replay")"
[ "$(grep -c '^check ' "$WORK/one.replay")" -ge 1 ] || fail "the level was too short to be checked"
[ "$(course one.replay)" = "$(course two.replay)" ] || fail "two runs on seed 7 differ:
$(diff <(course one.replay) <(course two.replay))"
echo "PASS"
