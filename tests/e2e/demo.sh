#!/usr/bin/env bash
# After 30 seconds on the menu without a key the game plays the demo shipped
# with its data, under "DEMO - press any key", and a key brings the menu back
# at once. The demo writes no file: no score, no best run.
. "$(dirname "$0")/lib.sh"

# The game's own data, where the demo is; the player's files in a state
# directory of their own.
data=$(cd "$(dirname "$0")/../.." && pwd)
mkdir "$WORK/state"
GAME_SETUP="export TARNWICK_DATA_DIR='$data' XDG_STATE_HOME='$WORK/state';" start_game

wait_for "[1] level1 - High Score:" 15
menu_since=$(now)
wait_for "DEMO - press any key" 45
waited=$(($(now) - menu_since))
[ "$waited" -ge 29 ] || fail "the demo came after $waited seconds"
row_shows 0 "Lives:" || fail "the demo shows no level"
keys x
wait_for "[1] level1 - High Score:" 2
hides "DEMO" || fail "the demo's label stays on the menu"
quit_game
files=$(cd "$WORK/state/tarnwick" && ls -A)
[ "$files" = "tarnwick.log" ] || fail "files in the state directory: $files"
echo "PASS"
