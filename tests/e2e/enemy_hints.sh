#!/usr/bin/env bash
# The first bomb enemy of a level says on the message line, the row under
# the counters, what it is and how to beat it, as it comes onto the screen;
# what the player has met is kept in hints.txt beside the scores.
. "$(dirname "$0")/lib.sh"

make_data
printf '# one bomb enemy\nsof\nstart\nb|\nend\neof\n' >"$WORK/levels/level2.lvl"
start_game
wait_for "[1] level1 - High Score: 250"
keys 2
wait_row 0 "Lives: 5"
line="Bomb enemy: armoured while cyan - shoot it while it is red, after a bomb"
enemy_seen=""
deadline=$(($(now) + 20))
while :; do
    capture=$(screen)
    if printf '%s\n' "$capture" | sed -n 2p | grep -qF -- "$line"; then
        break
    fi
    # Its picture is "<b>"; coming in at the right edge it shows "<b" first.
    if printf '%s\n' "$capture" | grep -qF "<b"; then
        enemy_seen=${enemy_seen:-$(date +%s%3N)}
    fi
    [ "$(now)" -lt "$deadline" ] || { dump_pane; fail "no bomb enemy's line on row 1"; }
    sleep 0.05
done
printf '%s\n' "$capture" | grep -qF "<b" ||
    fail "the line came without the bomb enemy on the screen: $capture"
if [ -n "$enemy_seen" ]; then
    late=$(($(date +%s%3N) - enemy_seen))
    [ "$late" -lt 1000 ] || fail "the line came ${late} ms after the bomb enemy"
fi
keys m
wait_for "[1] level1 - High Score: 250"
quit_game
[ "$(cat "$WORK/hints.txt")" = "Bomb Enemy:1" ] || fail "hints.txt holds: $(cat "$WORK/hints.txt")"
