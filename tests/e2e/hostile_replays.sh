#!/usr/bin/env bash
# Replays that hold more than a record of play could, played with --replay:
# each plays only what it recorded (or is refused at once), answers q, and
# writes no file, not even the log. The table's rows: keys that lead to the
# menu and then into a level, a recorded quit, keys far past the end, a bomb
# rate at the int's limit, ten thousand empty levels, and a file of 64 MB.
. "$(dirname "$0")/lib.sh"

make_data
LEVEL_FILE=$(sha256sum <"$WORK/levels/level1.lvl" | cut -d' ' -f1)

# level BOMB_RATE LINE...: one level of level1 on seed 1 in an 80 x 24 world,
# with the lines given after its start.
level() {
    printf 'level level1\nlevel-file %s\nseed 1\nworld 80 24\nbomb-rate %s\n' "$LEVEL_FILE" "$1"
    shift
    printf '%s\n' "$@"
}

replay() {
    echo "tarnwick-replay 2"
    level "$@"
}

replay 240 "keys 5 109" "keys 6 49" "end 27 0 5 0000000000000000" >"$WORK/menu-and-digit.replay"
replay 240 "keys 5 113" "keys 6 113" "end 27 0 5 0000000000000000" >"$WORK/quit.replay"
replay 240 "keys 99 100" "end 27 0 5 0000000000000000" >"$WORK/past-the-end.replay"
replay 2147483647 "end 27 0 5 0000000000000000" >"$WORK/bomb-rate.replay"
{
    echo "tarnwick-replay 2"
    for count in $(seq 1 10000); do
        level 240 "end 0 0 5 0000000000000000"
    done
} >"$WORK/empty-levels.replay"
# Keys before every step, with a checkpoint every 300 steps, up to 64 MB.
python3 - "$WORK/huge.replay" "$LEVEL_FILE" <<'EOF'
import sys
limit = 64 * 1024 * 1024 - 200
with open(sys.argv[1], "w") as out:
    out.write("tarnwick-replay 2\nlevel level1\nlevel-file %s\nseed 1\nworld 80 24\n"
              "bomb-rate 240\n" % sys.argv[2])
    size, step, lines = out.tell(), 1, []
    while size < limit:
        line = "keys %d 100\n" % step
        if step % 300 == 0:
            line += "check %d 0 5 0000000000000000\n" % step
        lines.append(line)
        size += len(line)
        step += 1
        if len(lines) == 100000:
            out.write("".join(lines))
            lines = []
    out.write("".join(lines))
    out.write("end %d 0 5 0000000000000000\n" % (step - 1))
EOF
[ "$(stat -c %s "$WORK/huge.replay")" -le $((64 * 1024 * 1024)) ] || fail "the huge replay is too large"

# Every file of the working directory but the harness's, with its size and
# the time it was last changed.
state() {
    (cd "$WORK" && find . -type f ! -name stderr.txt ! -name out ! -name err ! -name status \
        ! -name exited ! -name release ! -name 'stty.*' -printf '%p %s %T@\n' | sort)
}
before=$(state)

# plays FILE LABEL: --replay plays it until the label stands on the top row,
# and q then ends the program at once with status 0.
plays() {
    echo "plays: $1"
    new_pane
    GAME_ARGUMENTS="--replay $1" GAME_REDIRECTIONS="2>stderr.txt" start_game
    wait_row 0 "$2" 30
    keys q
    game_ends 0 "after q in $1" 5
}

# refused FILE LINE: --replay refuses it at once with status 1 and the line.
refused() {
    echo "refused: $1"
    local status=0
    (cd "$WORK" && timeout 10 "$GAME" --replay "$1" >out 2>err </dev/null) || status=$?
    [ "$status" = 1 ] || fail "$1: status $status"
    [ "$(cat "$WORK/err")" = "tarnwick: $1: $2" ] || fail "$1 said: $(cat "$WORK/err")"
}

plays menu-and-digit.replay "NOT as recorded from step 5  q quit"
plays quit.replay "NOT as recorded from step 27  q quit"
refused past-the-end.replay "line 8: the level ends after step 27, but line 7 gives keys for step 99"
refused bomb-rate.replay "line 6: bomb rate '2147483647' is out of range [0, 1000000000]"
plays empty-levels.replay "REPLAY  p pause  f faster  q quit"
plays huge.replay "NOT as recorded from step 300  q quit"

# A file of 64 MB is held in a small multiple of its size (the sanitizer's
# own memory aside).
if ! ldd "$GAME" | grep -q libasan; then
    new_pane
    GAME_ARGUMENTS="--replay huge.replay" start_game
    wait_row 0 "REPLAY" 30
    peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$(game_pid)/status")
    [ "$peak" -lt $((3 * 64 * 1024)) ] || fail "a replay of 64 MB took $peak kB"
    keys q
    game_ends 0 "after q in the huge replay" 5
fi

[ "$(state)" = "$before" ] || fail "the replays changed files: $(diff <(echo "$before") <(state))"
[ ! -e "$WORK/tarnwick.log" ] || fail "a replay wrote the log"

# Played from elsewhere, with the data named by TARNWICK_DATA_DIR, a replay
# and a verification make no state directory for the player either.
mkdir "$WORK/elsewhere" "$WORK/home"
printf '#!/bin/sh\ncd "%s" && HOME="%s" TARNWICK_DATA_DIR="%s" exec env -u XDG_STATE_HOME "%s" "$@"\n' \
    "$WORK/elsewhere" "$WORK/home" "$WORK" "$GAME" >"$WORK/from-elsewhere"
chmod +x "$WORK/from-elsewhere"
game=$GAME
GAME=$WORK/from-elsewhere
plays "$WORK/quit.replay" "NOT as recorded from step 27  q quit"
status=0
"$GAME" --verify "$WORK/quit.replay" >"$WORK/out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "--verify from elsewhere: status $status: $(cat "$WORK/out")"
GAME=$game
made=$(cd "$WORK" && find home elsewhere -mindepth 1)
[ -z "$made" ] || fail "a replay from elsewhere made: $made"
echo "PASS"
