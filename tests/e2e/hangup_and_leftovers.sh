#!/usr/bin/env bash
# A window closed during play ends the game through its whole stop sequence;
# a start with standard input closed is refused (that descriptor then is
# /dev/null, never the log) instead of running on without a keyboard; a start
# removes what an interrupted score save left behind, and nothing else.
. "$(dirname "$0")/lib.sh"

make_data

# What a killed save leaves, and files that merely look alike.
: >"$WORK/scores.sco.tmp-Ab12Cd"
: >"$WORK/scores.sco.backup"
: >"$WORK/scores.sco.tmp-Ab12C"

start_pane "exec \"$GAME\""
wait_for "[1] level1 - High Score: 250" 15
[ ! -e "$WORK/scores.sco.tmp-Ab12Cd" ] || fail "the interrupted save's temporary file is still there"
[ -e "$WORK/scores.sco.backup" ] && [ -e "$WORK/scores.sco.tmp-Ab12C" ] ||
    fail "a file that is not the game's temporary was removed"

keys 2
wait_row 0 "Lives: 5"
pid=$(t display -p -t g '#{pane_pid}')
t kill-window -t g
gone() {
    ! kill -0 "$pid" 2>/dev/null
}
wait_until 10 "the game to end after its window was closed" gone

# The log ends with the whole stop sequence, after the signal that began it.
expected="GameManager::run(): Stopping on signal [1]
GameManager::shutDown(): Shutting down world manager
GameManager::shutDown(): World manager successfully shut down
GameManager::shutDown(): Shutting down input manager
GameManager::shutDown(): Input manager successfully shut down
GameManager::shutDown(): Shutting down graphics manager
GameManager::shutDown(): Graphics manager successfully shut down
GameManager::shutDown(): Shutting down resource manager
GameManager::shutDown(): Resource manager successfully shut down
GameManager::shutDown(): Shutting down log manager"
ending=$(grep -a '^ - ' "$WORK/tarnwick.log" | sed 's/^ - //; s/\r$//' | tail -n 10)
[ "$ending" = "$expected" ] || fail "the log ends with:
$ending"

# Standard input closed: the game does not run on without a keyboard.
new_pane
rm -f "$WORK/tarnwick.log"
GAME_REDIRECTIONS="0<&- 2>stderr.txt" start_game
game_ends 1 "without standard input"
[ "$(cat "$WORK/stderr.txt")" = "tarnwick: standard input is not a terminal" ] ||
    fail "without standard input it said: $(cat "$WORK/stderr.txt")"
echo "PASS"
