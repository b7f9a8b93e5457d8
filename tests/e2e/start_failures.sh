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

# A directory where the log file should be: nothing can be logged.
rm -f "$WORK/tarnwick.log"
mkdir "$WORK/tarnwick.log"
run_failing ""
case $message in
    *log*) ;;
    *) fail "the message does not name the log file: $message" ;;
esac
echo "PASS"
