#!/usr/bin/env bash
# --help and --version answer and exit 0 without starting the game; any other
# argument prints the usage on standard error and exits 2. None of them
# touches the working directory or the player's files.
. "$(dirname "$0")/lib.sh"
version=$2

mkdir "$WORK/empty" "$WORK/home"

# run ARGUMENT...: the program's exit status in $status, its output in
# $WORK/out and $WORK/err.
run() {
    status=0
    (cd "$WORK/empty" && HOME="$WORK/home" XDG_STATE_HOME="" TERM=xterm \
        "$GAME" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null) || status=$?
}

run --help
[ "$status" = 0 ] || fail "--help: exit status $status"
[ ! -s "$WORK/err" ] || fail "--help wrote to standard error: $(cat "$WORK/err")"
[ "$(head -1 "$WORK/out")" = "Usage: tarnwick [--help | --version]" ] ||
    fail "--help does not start with the usage line: $(head -1 "$WORK/out")"
for expected in --version --level --check "q quits" "scores.sco" "tarnwick.log" "XDG_STATE_HOME" "80 x 24"; do
    grep -qF -- "$expected" "$WORK/out" || fail "--help does not mention '$expected'"
done
usage=$(cat "$WORK/out")

run --version
[ "$status" = 0 ] || fail "--version: exit status $status"
[ "$(cat "$WORK/out")" = "tarnwick $version" ] || fail "--version printed: $(cat "$WORK/out")"
[ ! -s "$WORK/err" ] || fail "--version wrote to standard error"

for argument in --bogus -h level1; do
    run "$argument"
    [ "$status" = 2 ] || fail "$argument: exit status $status, expected 2"
    [ ! -s "$WORK/out" ] || fail "$argument wrote to standard output: $(cat "$WORK/out")"
    [ "$(head -1 "$WORK/err")" = "tarnwick: unknown argument '$argument'" ] ||
        fail "$argument: first line on standard error: $(head -1 "$WORK/err")"
    [ "$(tail -n +2 "$WORK/err")" = "$usage" ] || fail "$argument: the usage does not follow"
done

written=$(find "$WORK/empty" "$WORK/home" -mindepth 1)
[ -z "$written" ] || fail "files were written: $written"
echo "PASS"
