#!/usr/bin/env bash
# The run of the day: the menu names it (its level and seed) under the
# levels, d plays it, its banner shows the seed, its best of the day is kept
# apart in daily.sco with the run that made it in daily.replay, which
# verifies; --daily plays it at once, with no splash and no menu.
. "$(dirname "$0")/lib.sh"

make_data
start_game
wait_for "[1] level1 - High Score: 250" 15
line=$(screen_row 22 | sed 's/^ *//')
level=$(echo "$line" | sed -n 's/^\[d\] daily run \([a-z0-9-]*\), seed \([0-9]*\) - Best today: 0$/\1/p')
seed=$(echo "$line" | sed -n 's/^\[d\] daily run \([a-z0-9-]*\), seed \([0-9]*\) - Best today: 0$/\2/p')
[ -n "$level" ] && [ -n "$seed" ] || fail "no run of the day under the levels: '$line'"
echo " $LEVEL_NAMES " | grep -q " $level " || fail "the run of the day is no level: $level"

keys d
wait_row 0 "Lives: 5"
wait_for "LEVEL COMPLETE" 60
wait_for "seed $seed" 2
keys m
wait_for "daily run $level, seed $seed - Best today: " 10
best=$(screen_row 22 | sed -n 's/^.*Best today: \([0-9]*\)$/\1/p')
[ "${best:-0}" -ge 1000 ] || fail "the best of the day is not kept: $(screen_row 22)"
# Apart from the level's own score.
expect_initial_scores
grep -qx "$(date -u +%Y-%m-%d) $level $seed $best" "$WORK/daily.sco" ||
    fail "daily.sco: $(cat "$WORK/daily.sco")"
quit_game

(cd "$WORK" && "$GAME" --verify daily.replay >verify.txt) || fail "the run of the day does not verify: $(cat "$WORK/verify.txt")"
grep -q "^daily.replay: $level: .* $best points, .*: as recorded$" "$WORK/verify.txt" ||
    fail "verify: $(cat "$WORK/verify.txt")"

new_pane
GAME_ARGUMENTS="--daily" start_game
wait_row 0 "Lives: 5" 10
shows "[1] level1" && fail "--daily showed the menu"
keys m
wait_for "daily run $level, seed $seed - Best today: $best" 10
quit_game
echo "PASS"
