#!/usr/bin/env bash
# When the engine cannot start, the program exits with status 1 and says why
# in one line on standard error: on a terminal that curses cannot drive, and
# when the log file cannot be created.
. "$(dirname "$0")/lib.sh"

# run_failing SETUP: runs the game after the shell commands in SETUP and
# checks status 1, one line "tarnwick: ..." on standard error, and leaves that
# line in $message.
run_failing() {
    t kill-server 2>/dev/null || true
    rm -f "$WORK/status" "$WORK/stderr.txt"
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

# A directory where the log file should be: nothing can be logged.
rm -f "$WORK/tarnwick.log"
mkdir "$WORK/tarnwick.log"
run_failing ""
case $message in
    *log*) ;;
    *) fail "the message does not name the log file: $message" ;;
esac
echo "PASS"
