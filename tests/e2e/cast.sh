#!/usr/bin/env bash
# --replay FILE --cast OUT writes the replay as an asciicast without any
# terminal: asciinema reads it, its markers stand at the levels' starts, its
# times rise by 33 ms a step, and a terminal model fed its output ends on the
# screen the real program shows at the replay's end in a terminal.
# Usage: cast.sh path/to/tarnwick path/to/record_replays
. "$(dirname "$0")/lib.sh"
RECORD=$2
CAST_SCREEN="/usr/bin/python3 $(dirname "$0")/cast_screen.py"

make_data
"$RECORD" "$WORK" "$WORK/two.replay" level1 level2 >/dev/null || fail "no replay recorded"

# No terminal at all: standard input and output are files, TERM is unset.
(cd "$WORK" && env -u TERM "$GAME" --replay two.replay --cast two.cast </dev/null >out.txt 2>err.txt) ||
    fail "the cast failed: $(cat "$WORK/err.txt")"
[ ! -s "$WORK/out.txt" ] && [ ! -s "$WORK/err.txt" ] || fail "the cast said: $(cat "$WORK/out.txt" "$WORK/err.txt")"
[ ! -e "$WORK/tarnwick.log" ] || fail "the cast wrote the log"
header=$(head -1 "$WORK/two.cast")
[ "$header" = '{"version": 2, "width": 80, "height": 24, "title": "Tarnwick - two.replay", "env": {"TERM": "xterm-256color"}}' ] ||
    fail "header: $header"
# asciinema reads only from a terminal: script gives it one.
script -qec "asciinema cat '$WORK/two.cast'" /dev/null >"$WORK/cat.txt" || fail "asciinema cannot read the cast"
[ -s "$WORK/cat.txt" ] || fail "asciinema printed nothing"

$CAST_SCREEN "$WORK/two.cast" >"$WORK/cast.txt" || fail "the cast breaks its promises"
# The levels' steps, from their end lines; the second starts after the first's.
steps=($(awk '$1 == "end" { print $2 }' "$WORK/two.replay"))
[ ${#steps[@]} -eq 2 ] || fail "the replay holds ${#steps[@]} levels"
seconds() {
    printf '%d.%03d' $(($1 * 33 / 1000)) $(($1 * 33 % 1000))
}
markers=$(grep '^marker ' "$WORK/cast.txt")
expected="marker 0.000 level1
marker $(seconds "${steps[0]}") level2"
[ "$markers" = "$expected" ] || fail "markers:
$markers
expected:
$expected"
# The last picture stands from the frame after the last step.
last=$(grep -o '^\[[0-9.]*, "o"' "$WORK/two.cast" | tail -1 | tr -d '[,"o ')
[ "$last" = "$(seconds $((steps[0] + steps[1])))" ] ||
    fail "the last frame at $last seconds, after $((steps[0] + steps[1])) steps"

# The real program at the end of the same replay, four times faster.
GAME_ARGUMENTS="--replay two.replay" start_game
wait_for "REPLAY  p pause" 10
keys f
wait_for "REPLAY ended  q quit" 40
screen | sed 's/ *$//' >"$WORK/real.txt"
grep -v '^marker ' "$WORK/cast.txt" | diff "$WORK/real.txt" - >&2 ||
    fail "the cast ends on another screen than the program"
quit_game
echo "PASS"
