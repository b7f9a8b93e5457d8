#!/usr/bin/env bash
# When the engine cannot start, the program exits with status 1 and says why
# in one line on standard error: on a terminal that curses cannot drive or
# that cannot move the cursor, when standard input or output is not a
# terminal, and when the log file cannot be created.
. "$(dirname "$0")/lib.sh"

# run_failing SETUP: runs the game after the shell commands in SETUP and
# checks status 1, one line "tarnwick: ..." on standard error, and leaves that
# line in $message.
run_failing() {
    new_pane
    rm -f "$WORK/stderr.txt"
    start_pane "$1 \"$GAME\" 2>stderr.txt; status=\$?; echo \$status >status; exit \$status"
    local status lines
    status=$(wait_exit)
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    lines=$(wc -l <"$WORK/stderr.txt")
    message=$(cat "$WORK/stderr.txt")
    [ "$lines" = 1 ] || fail "expected one line on standard error, got: $message"
    case $message in
        "tarnwick: "?*) ;;
        *) fail "unexpected message: $message" ;;
    esac
}

make_data

run_failing "TERM=tarnwick-no-such-terminal"
case $message in
    *terminal*) ;;
    *) fail "the message does not name the terminal: $message" ;;
esac
grep -qF "Error starting Game Manager" "$WORK/tarnwick.log" ||
    fail "the log does not say the start failed"

# expect_refusal SETUP LINE: the start fails with exactly that line and the
# log says so; curses mode is never entered, so a standard output sent to
# output.txt gets no screen codes.
expect_refusal() {
    rm -f "$WORK/tarnwick.log" "$WORK/output.txt"
    run_failing "$1"
    [ "$message" = "$2" ] || fail "message: $message, expected: $2"
    grep -qF "Error starting Game Manager" "$WORK/tarnwick.log" ||
        fail "the log does not say the start failed: $2"
    [ ! -s "$WORK/output.txt" ] || fail "screen codes were written: $(od -c "$WORK/output.txt" | head -3)"
}

expect_refusal "TERM=dumb" \
    "tarnwick: terminal type 'dumb' cannot move the cursor; run the game in a full-screen terminal"
expect_refusal "exec >output.txt;" "tarnwick: standard output is not a terminal"
expect_refusal "exec </dev/null;" "tarnwick: standard input is not a terminal"

# plays_without_log SETUP DIRECTORY: the game starts all the same after one
# line on standard error that names the log, plays to its menu and quits
# with status 0.
plays_without_log() {
    new_pane
    rm -f "$WORK/stderr.txt"
    start_pane "$1 \"$GAME\" 2>\"$WORK/stderr.txt\"; echo \$? >\"$WORK/status\"" "$2"
    wait_for "SPLASH PICTURE" 15
    keys Space
    wait_for "[1] level1 - High Score:" 15
    keys q
    [ "$(wait_exit)" = 0 ] || fail "the game without a log ended with status $(cat "$WORK/status")"
    [ "$(wc -l <"$WORK/stderr.txt")" = 1 ] ||
        fail "expected one line on standard error: $(cat "$WORK/stderr.txt")"
    grep -qF "the game goes on without a log" "$WORK/stderr.txt" ||
        fail "the line does not say so: $(cat "$WORK/stderr.txt")"
}

# A directory where the log file should be: nothing can be logged.
rm -f "$WORK/tarnwick.log"
mkdir "$WORK/tarnwick.log"
plays_without_log "" "$WORK"
grep -qF "cannot write the log file 'tarnwick.log' (Is a directory)" "$WORK/stderr.txt" ||
    fail "the message does not name the log file: $(cat "$WORK/stderr.txt")"
rmdir "$WORK/tarnwick.log"

# A game directory where nothing can be written (for root, run as nobody):
# no file appears in it.
mkdir "$WORK/read-only"
cp -r "$WORK/sprites" "$WORK/levels" "$WORK/scores.sco" "$WORK/read-only/"
chmod -R a+rX,a-w "$WORK/read-only"
chmod a+rx "$WORK"
as_player=""
if [ "$(id -u)" = 0 ]; then
    as_player="setpriv --reuid=65534 --regid=65534 --clear-groups --"
fi
before=$(ls -A "$WORK/read-only")
plays_without_log "$as_player" "$WORK/read-only"
[ "$(ls -A "$WORK/read-only")" = "$before" ] || fail "files appeared: $(ls -A "$WORK/read-only")"
echo "PASS"
