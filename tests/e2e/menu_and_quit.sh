#!/usr/bin/env bash
# The splash leads to the menu; a level whose file is broken leaves the menu
# with a notice at the bottom; a digit starts its level with a fresh tank and
# the level's high score; "m" goes back to the menu; "q" ends the program with
# status 0 and gives the terminal back as it was.
. "$(dirname "$0")/lib.sh"

make_data
# A segment that never ends.
printf 'sof\nstart\ne|\n' >"$WORK/levels/level3.lvl"
start_game

wait_for "SPLASH PICTURE" 10
expect_menu "$INITIAL_MENU"
shows "TARNWICK TEST TITLE" || fail "the menu's title is not shown"
wait_gone "SPLASH PICTURE"

keys 3
wait_row 23 "Level 'level3' could not be loaded: see tarnwick.log"
shows "[1] level1 - High Score: 250" || fail "the menu is gone after the broken level"
grep -qF "LevelManager::loadLevel(): Unable to find segment end tag in level 'level3'" \
    "$WORK/tarnwick.log" || fail "the log does not say why level3 could not be loaded"

keys 2
# The counters: lives top left, score top right, the level's best bottom right.
wait_row 0 "Lives: 5"
wait_row 0 "Score: 0"
wait_row 23 "High Score: 4200"
shows "[1] level1" && fail "the menu is still shown during the level"

keys m
expect_menu "$INITIAL_MENU"

quit_game

grep -qF "Error" "$WORK/tarnwick.log" && fail "errors in the log: $(grep -F Error "$WORK/tarnwick.log")"
expect_initial_scores
echo "PASS"
