#!/usr/bin/env bash
# --help and --version answer and exit 0 without starting the game; any other
# argument, and --record or --replay misused, prints what is wrong in one
# line on standard error and exits 2; a replay that cannot be read or played
# is refused in one line with status 1 before the game starts. None of them
# touches the working directory or the player's files.
. "$(dirname "$0")/lib.sh"
version=$2

mkdir "$WORK/empty" "$WORK/home"

# run ARGUMENT...: the program's exit status in $status, its output in
# $WORK/out and $WORK/err.
run() {
    status=0
    (cd "$WORK/empty" && HOME="$WORK/home" XDG_STATE_HOME="" XDG_CONFIG_HOME="" TERM=xterm \
        "$GAME" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null) || status=$?
}

run --help
[ "$status" = 0 ] || fail "--help: exit status $status"
[ ! -s "$WORK/err" ] || fail "--help wrote to standard error: $(cat "$WORK/err")"
[ "$(head -1 "$WORK/out")" = "Usage: tarnwick [--help | --version]" ] ||
    fail "--help does not start with the usage line: $(head -1 "$WORK/out")"
for expected in --version --level --check --verify --record --replay --cast "q quits" "scores.sco" \
    "tarnwick.log" "XDG_STATE_HOME" "80 x 24" "demo" "best run" --name \
    "XDG_CONFIG_HOME/tarnwick/settings"; do
    grep -qF -- "$expected" "$WORK/out" || fail "--help does not mention '$expected'"
done

run --version
[ "$status" = 0 ] || fail "--version: exit status $status"
[ "$(cat "$WORK/out")" = "tarnwick $version" ] || fail "--version printed: $(cat "$WORK/out")"
[ ! -s "$WORK/err" ] || fail "--version wrote to standard error"

misused() {
    run "$@"
    [ "$status" = 2 ] || fail "$*: exit status $status, expected 2"
    [ ! -s "$WORK/out" ] || fail "$* wrote to standard output: $(cat "$WORK/out")"
    [ "$(cat "$WORK/err")" = "tarnwick: $expected; try 'tarnwick --help'" ] ||
        fail "$*: standard error: $(cat "$WORK/err")"
}
expected="unknown option '--x'" misused --x
expected="unknown option '-h'" misused -h
expected="unknown argument 'level1'" misused level1
expected="'--record' needs a FILE" misused --record
expected="'--replay' needs a FILE" misused --replay ""
expected="'--record' and '--replay' cannot be given together" misused --record a --replay b

# A replay is read and checked before the terminal is touched. The game's
# data: the real levels, so that the shipped demo can be played.
data=$(cd "$(dirname "$0")/../.." && pwd)
refused() {
    status=0
    (cd "$WORK/empty" && HOME="$WORK/replay-home" XDG_STATE_HOME="" TERM=xterm TARNWICK_DATA_DIR="$data" \
        "$GAME" --replay "$1" >"$WORK/out" 2>"$WORK/err" </dev/null) || status=$?
    [ "$status" = 1 ] || fail "--replay $1: exit status $status, expected 1"
    [ "$(cat "$WORK/err")" = "tarnwick: $2" ] || fail "--replay $1 said: $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "--replay $1 wrote to standard output"
}
refused "$WORK/none.replay" "$WORK/none.replay: cannot be read: No such file or directory"
printf 'tarnwick-replay 9\n' >"$WORK/future.replay"
refused "$WORK/future.replay" \
    "$WORK/future.replay: line 1: the replay format's version '9' is not one this game reads (it reads 2 and 3)"
printf 'tarnwick-replay 1\nlevel level1\n' >"$WORK/old.replay"
refused "$WORK/old.replay" \
    "$WORK/old.replay: line 1: the replay is in the format's version 1, which this game no longer plays: record it again"
sed "s/^level-file .*/level-file $(printf '0%.0s' $(seq 64))/" "$data/levels/demo.replay" >"$WORK/changed.replay"
refused "$WORK/changed.replay" \
    "$WORK/changed.replay: level 'level2' has changed since the replay was recorded"

written=$(find "$WORK/empty" "$WORK/home" -mindepth 1)
[ -z "$written" ] || fail "files were written: $written"
echo "PASS"
