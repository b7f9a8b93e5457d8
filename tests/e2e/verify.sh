#!/usr/bin/env bash
# --verify plays replays without a terminal and says of each level whether
# it played as recorded: every golden replay and the shipped demo do (status
# 0); one key, the seed or the level file changed does not, from a step
# within 300 of the change (status 1); a file that cannot be read gives
# status 2. Standard output is a file, TERM is unset, and nothing is written.
. "$(dirname "$0")/lib.sh"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
GOLDEN="$SOURCE/tests/data/replays"

mkdir "$WORK/levels"
ln -s "$SOURCE/sprites" "$WORK/sprites"
cp "$SOURCE"/levels/*.lvl "$WORK/levels/"

# verify FILE...: the game's lines in $WORK/out.txt and its complaints in
# $WORK/err.txt; the exit status in $status.
verify() {
    status=0
    (cd "$WORK" && env -u TERM "$GAME" --verify "$@" </dev/null >out.txt 2>err.txt) || status=$?
}

# expected_line FILE: the line of a replay's one level as recorded.
expected_line() {
    awk -v file="$1" '$1 == "level" { level = $2 }
        $1 == "end" { printf "%s: %s: %d steps, %d points, %d lives: as recorded\n", file, level, $2, $3, $4 }' "$1"
}

before=$(ls -A "$WORK")
files=()
expected=""
for level in $LEVEL_NAMES; do
    files+=("$GOLDEN/$level.replay")
    expected+="$(expected_line "$GOLDEN/$level.replay")"$'\n'
done
files+=("$SOURCE/levels/demo.replay")
expected+="$(expected_line "$SOURCE/levels/demo.replay")"
verify "${files[@]}"
[ "$status" -eq 0 ] || fail "the golden replays verified with status $status: $(cat "$WORK/out.txt" "$WORK/err.txt")"
[ "$(cat "$WORK/out.txt")" = "$expected" ] || fail "lines:
$(cat "$WORK/out.txt")
expected:
$expected"
[ ! -s "$WORK/err.txt" ] || fail "--verify complained: $(cat "$WORK/err.txt")"
[ "$(ls -A "$WORK")" = "$(printf '%s\n' $before err.txt out.txt | sort)" ] ||
    fail "--verify wrote files: $(ls -A "$WORK")"

# expect_difference FILE FIRST LAST: level1's line says it is NOT as
# recorded from a step between FIRST and LAST, and the status is 1.
expect_difference() {
    verify "$1"
    [ "$status" -eq 1 ] || fail "$1 verified with status $status: $(cat "$WORK/out.txt")"
    local line step
    line=$(cat "$WORK/out.txt")
    step=$(echo "$line" | sed -n 's/^.*: level1: [0-9]* steps, [0-9]* points, [0-9]* lives: NOT as recorded from step \([0-9]*\)\( (.*)\)\{0,1\}$/\1/p')
    [ -n "$step" ] && [ "$step" -ge "$2" ] && [ "$step" -le "$3" ] ||
        fail "$1: $line (a difference from step $2 to $3 expected)"
}

# The first fire key after step 300 turned into a step left: found at the
# next check line.
key_step=$(awk '$1 == "keys" && $2 > 300 && $3 == 261 { print $2; exit }' "$GOLDEN/level1.replay")
awk -v step="$key_step" '$1 == "keys" && $2 == step { $3 = 97 } { print }' \
    "$GOLDEN/level1.replay" >"$WORK/key.replay"
expect_difference key.replay "$key_step" $((key_step + 300))

sed 's/^seed 1$/seed 2/' "$GOLDEN/level1.replay" >"$WORK/seed.replay"
expect_difference seed.replay 1 300

# The level file one comment longer: another level than the one recorded.
echo "# changed" >>"$WORK/levels/level1.lvl"
expect_difference "$GOLDEN/level1.replay" 0 0
grep -q "has changed since the replay was recorded" "$WORK/out.txt" || fail "no reason: $(cat "$WORK/out.txt")"
cp "$SOURCE/levels/level1.lvl" "$WORK/levels/level1.lvl"

# A truncated file cannot be read; the readable ones are still verified.
head -c 400 "$GOLDEN/level2.replay" >"$WORK/truncated.replay"
verify truncated.replay "$GOLDEN/level2.replay" missing.replay
[ "$status" -eq 2 ] || fail "a truncated file verified with status $status"
[ "$(cat "$WORK/out.txt")" = "$(expected_line "$GOLDEN/level2.replay")" ] ||
    fail "the readable file: $(cat "$WORK/out.txt")"
[ "$(grep -c '^tarnwick: truncated.replay: \|^tarnwick: missing.replay: ' "$WORK/err.txt")" -eq 2 ] ||
    fail "the unreadable files: $(cat "$WORK/err.txt")"

verify
[ "$status" -eq 2 ] || fail "--verify without a file gave status $status"
echo "PASS"
