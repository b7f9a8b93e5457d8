#!/usr/bin/env bash
# The player's key file: --keys prints the keys in force as a key file, its
# wrong lines on standard error; --check names each wrong line; in the game
# a file that swaps the step keys makes "a" step right and "d" left, its
# wrong line is named on the menu, and the other lines still apply.
. "$(dirname "$0")/lib.sh"

make_data

# keys_command ARGUMENT...: the program with the test's key file, its
# output in $WORK/out and $WORK/err, its exit status in $status.
keys_command() {
    status=0
    (cd "$WORK" && XDG_CONFIG_HOME="$WORK/config" "$GAME" "$@" >"$WORK/out" 2>"$WORK/err" \
        </dev/null) || status=$?
}

keys_command --keys
[ "$status" = 0 ] || fail "--keys without a key file: status $status"
[ ! -s "$WORK/err" ] || fail "--keys without a key file: $(cat "$WORK/err")"
grep -qx "left = a" "$WORK/out" || fail "--keys does not print the default left: $(cat "$WORK/out")"
grep -qx "flip = Space w s" "$WORK/out" || fail "--keys does not name Space: $(cat "$WORK/out")"

# The printed defaults are a key file that --check finds good.
mkdir -p "$(dirname "$KEY_FILE")"
cp "$WORK/out" "$KEY_FILE"
keys_command --check "$KEY_FILE"
[ "$status" = 0 ] && [ ! -s "$WORK/out" ] || fail "--check of the printed keys: $(cat "$WORK/out")"

printf '# swapped\nleft = d\nright = a\njump = x\n' >"$KEY_FILE"
keys_command --keys
[ "$status" = 0 ] || fail "--keys with a wrong line: status $status"
grep -qx "left = d" "$WORK/out" && grep -qx "right = a" "$WORK/out" ||
    fail "--keys does not print the swapped keys: $(cat "$WORK/out")"
[ "$(cat "$WORK/err")" = "tarnwick: keys line 4: unknown action 'jump'" ] ||
    fail "--keys on standard error: $(cat "$WORK/err")"
keys_command --check "$KEY_FILE"
[ "$status" = 1 ] || fail "--check of a wrong key file: status $status"
[ "$(cat "$WORK/out")" = "$KEY_FILE:4: unknown action 'jump'" ] ||
    fail "--check of a wrong key file: $(cat "$WORK/out")"

# A file's bytes never drive the terminal: they are written escaped.
printf 'ju\033]0;X\007mp = x\n' >"$WORK/hostile.keys"
keys_command --check "$WORK/hostile.keys"
[ "$(cat "$WORK/out")" = "$WORK/hostile.keys:1: unknown action 'ju\x1b]0;X\x07mp'" ] ||
    fail "--check of a file with control bytes: $(od -c "$WORK/out" | head -3)"
printf '# swapped\nleft = d\nright = a\njump = x\n' >"$KEY_FILE"

# The tank's column on the band: where its middle row stands.
tank_column() {
    screen_row 19 | grep -bo '\[ooo\]' | cut -d: -f1
}

tank_at() {
    [ "$(tank_column)" = "$1" ]
}

start_game
wait_for "[1] level1 - High Score: 250" 15
wait_for "keys line 4: unknown action 'jump'"
keys 1
wait_row 0 "Lives: 5"
wait_for "[ooo]" 5
start=$(tank_column)
step_right_with() {
    keys "$1"
    wait_until 5 "the tank at column $2 after '$1'" tank_at "$2"
}
step_right_with a $((start + 2))
step_right_with a $((start + 4))
step_right_with d $((start + 2))
keys q
wait_for "PAUSED"
quit_game
echo "PASS"
