#!/usr/bin/env bash
# The arcade run: the menu's line under the levels starts level1, whose
# banner offers no replay and leads on to level2 with the lives and the score
# the tank had; left for the menu, the run's record holds both levels, the
# second with its start, verifies as recorded and casts whole.
. "$(dirname "$0")/lib.sh"

make_data
# level1 with a basic enemy on the floor, where the tank drives: the tank is
# hit before the end comes.
{
    printf 'sof\nstart\n'
    for row in $(seq 4 18); do printf '|\n'; done
    printf 'e|\nend\neof\n'
} >"$WORK/levels/level1.lvl"

GAME_ARGUMENTS="--record arcade.replay" start_game
wait_for "[1] level1 - High Score: 250" 15
wait_row 21 "[7] arcade run: the 6 levels in a row - Best: 0" 2
keys 7
wait_row 0 "Lives: 5"
wait_for "LEVEL COMPLETE" 60
lives=$(screen_row 0 | sed -n 's/^ *Lives: \([0-9]*\) .*$/\1/p')
score=$(screen_row 0 | sed -n 's/^.*Score: \(-\{0,1\}[0-9]*\)$/\1/p')
[ -n "$lives" ] && [ "$lives" -lt 5 ] || fail "the tank was not hit: $(screen_row 0)"
[ -n "$score" ] || fail "no score: $(screen_row 0)"
shows "replay" && fail "the banner of an arcade level offers a replay"
keys n
wait_gone "LEVEL COMPLETE" 5
wait_row 0 "Lives: $lives" 2
row_shows 0 "Score: $score" || fail "level2 started without the score: $(screen_row 0)"
keys m
wait_row 21 "[7] arcade run: the 6 levels in a row - Best: " 10
quit_game

[ "$(grep '^level ' "$WORK/arcade.replay" | tr '\n' ' ')" = "level level1 level level2 " ] ||
    fail "the record holds: $(grep '^level ' "$WORK/arcade.replay")"
[ "$(head -1 "$WORK/arcade.replay")" = "tarnwick-replay 3" ] || fail "header: $(head -1 "$WORK/arcade.replay")"
grep -qx "start $lives $score" "$WORK/arcade.replay" || fail "no start line for level2: $(grep '^start' "$WORK/arcade.replay")"
(cd "$WORK" && "$GAME" --verify arcade.replay >verify.txt) ||
    fail "the arcade run does not verify: $(cat "$WORK/verify.txt")"
[ "$(grep -c ': as recorded$' "$WORK/verify.txt")" -eq 2 ] || fail "verify: $(cat "$WORK/verify.txt")"
grep -q "^arcade.replay: level2: .* $lives lives: as recorded$" "$WORK/verify.txt" ||
    fail "verify: $(cat "$WORK/verify.txt")"
# Cast, the whole run: a marker at each of its levels' starts.
(cd "$WORK" && env -u TERM "$GAME" --replay arcade.replay --cast arcade.cast </dev/null) ||
    fail "the arcade run does not cast"
[ "$(grep -o '"m", "level[12]"' "$WORK/arcade.cast" | tr '\n' ' ')" = '"m", "level1" "m", "level2" ' ] ||
    fail "the cast's markers: $(grep '"m"' "$WORK/arcade.cast")"
echo "PASS"
