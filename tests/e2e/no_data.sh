#!/usr/bin/env bash
# With no data in the working directory, in $TARNWICK_DATA_DIR or beside the
# binary, the program exits with status 1 before curses starts: one line on
# standard error that names every place looked in, nothing on standard output
# (no screen codes), and nothing written anywhere. The same when the data is
# there but the player's state directory cannot be made.
. "$(dirname "$0")/lib.sh"

# A copy of the binary with no share/ beside its bin/.
mkdir -p "$WORK/prefix/bin" "$WORK/empty" "$WORK/home" "$WORK/not-data/sprites" \
    "$WORK/data/sprites" "$WORK/data/levels"
cp "$GAME" "$WORK/prefix/bin/tarnwick"
installed_data=$WORK/prefix/share/tarnwick
looked="cannot find the game's data (sprites/ and levels/) in the current directory"

# run_without_data: runs it with the environment given as arguments and checks
# the status, the output and that nothing was written.
run_without_data() {
    status=0
    (cd "$WORK/empty" && env -u TARNWICK_DATA_DIR HOME="$WORK/home" XDG_STATE_HOME= \
        TERM=xterm-256color "$@" "$WORK/prefix/bin/tarnwick" >"$WORK/out" 2>"$WORK/err" \
        </dev/null) || status=$?
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    [ ! -s "$WORK/out" ] || fail "something reached the screen: $(od -c "$WORK/out" | head -3)"
    [ "$(wc -l <"$WORK/err")" = 1 ] || fail "expected one line on standard error: $(cat "$WORK/err")"
    local written
    written=$(find "$WORK/empty" "$WORK/home" -mindepth 1)
    [ -z "$written" ] || fail "files were written: $written"
}

run_without_data
[ "$(cat "$WORK/err")" = "tarnwick: $looked, in \$TARNWICK_DATA_DIR (not set) or in $installed_data" ] ||
    fail "unexpected message: $(cat "$WORK/err")"

# A variable naming a directory without levels/ is looked in and named.
run_without_data TARNWICK_DATA_DIR="$WORK/not-data"
[ "$(cat "$WORK/err")" = "tarnwick: $looked, in \$TARNWICK_DATA_DIR ('$WORK/not-data') or in $installed_data" ] ||
    fail "unexpected message: $(cat "$WORK/err")"

# A file where the state directory's parent should be.
printf 'not a directory\n' >"$WORK/state-file"
run_without_data TARNWICK_DATA_DIR="$WORK/data" XDG_STATE_HOME="$WORK/state-file"
[ "$(cat "$WORK/err")" = "tarnwick: cannot create the directory '$WORK/state-file/tarnwick' for the scores and the log: Not a directory" ] ||
    fail "unexpected message: $(cat "$WORK/err")"
echo "PASS"
