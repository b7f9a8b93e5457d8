#!/usr/bin/env bash
# With tmux's focus events on and a client attached, switching to another
# window pauses the level in the game's window; switching back leaves it
# paused until "p". Before the switch nothing pauses.
. "$(dirname "$0")/lib.sh"

make_data
start_game
# No status line: the client's 24 rows are all the window's.
t set-option -g focus-events on \; set-option -g status off
# A client on a terminal of its own, so that windows gain and lose focus.
script -qfec "tmux -L $SOCKET -f /dev/null attach-session -t g" /dev/null >/dev/null 2>&1 &

# The game's window, whichever window is active.
game_window_shows() {
    t capture-pane -p -t g:0 | grep -qF -- "$1"
}

wait_for "[1] level1 - High Score: 250" 15
t list-clients -F '#{client_name}' | grep -q . || fail "no client attached"
keys 1
wait_row 0 "Lives: 5"
sleep 1
game_window_shows "PAUSED" && fail "the level paused before any switch"

t new-window -t g "sleep 60"
wait_until 5 "the pause after the switch" game_window_shows "PAUSED"
t select-window -t g:0
sleep 1
game_window_shows "PAUSED" || fail "coming back resumed the level"
keys p
wait_gone "PAUSED"
keys q
wait_for "PAUSED"
quit_game
echo "PASS"
