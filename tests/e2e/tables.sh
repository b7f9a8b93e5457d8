#!/usr/bin/env bash
# A run started with --name enters the level's table under that name: the
# banner says so and its keys work as before; a second run of the same score
# enters behind the first. The Best runs screen from the menu lists them with
# the name and the date, renames one, and watches one to its recorded end,
# then comes back; the watching writes no file.
. "$(dirname "$0")/lib.sh"

make_data
GAME_ARGUMENTS='--name "Tess T"' start_game
wait_for "[1] level1 - High Score: 250" 15
wait_for "b best runs" 2

# finish_level1: the idle run of level1 to its end, shortened by steps.
finish_level1() {
    wait_row 0 "Lives: 5"
    step_right 35
    wait_for "LEVEL COMPLETE" 40
}
keys 1
finish_level1
wait_for "New record!" 5
wait_row 23 "High Score: 1000"
# The banner's keys are its own still: r plays the level again.
keys r
wait_gone "LEVEL COMPLETE" 5
finish_level1
wait_for "New entry #2 in the level1 top ten" 5
keys m
wait_for "[1] level1 - High Score: 1000"

date='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}'
entry_rows() {
    screen | sed -n '5,7p' | sed 's/^ *//; s/ *$//'
}
keys b
wait_for "BEST RUNS  -  level1 (1 of 7)  -  yours" 5
expected="^>  1      1000      5  Tess T            $date
   2      1000      5  Tess T            $date
   3       250      -  Tess T            $date\$"
listed() {
    entry_rows | tr '\n' '|' | grep -qE "$(echo "$expected" | tr '\n' '|')"
}
wait_until 5 "the three entries" listed

# The second entry renamed: its field takes the keys, Enter keeps.
keys Down
wait_row 5 ">  2" 5
keys e
wait_for "New name: Tess T_" 5
# One key a frame: the same key twice in one frame counts once.
for key in BSpace BSpace BSpace BSpace BSpace BSpace Z e d; do
    keys "$key"
    sleep 0.05
done
wait_for "New name: Zed_" 5
keys Enter
wait_gone "New name:" 5
wait_row 5 "Zed" 5
grep -qE "^1000 5 $date 1 Zed\$" "$WORK/level1.table" ||
    fail "the table does not hold the new name: $(cat "$WORK/level1.table")"

# Watched to its recorded end, four times faster, and back to the same entry.
before=$(cd "$WORK" && ls -l --time-style=+%s.%N level1* scores.sco)
keys Enter
wait_for "REPLAY  p pause  f faster  q back" 5
keys f
wait_for "REPLAY ended  q back" 40
shows "LEVEL COMPLETE" || fail "the run ended elsewhere than at the level's end"
row_shows 0 "Score: 1000" || fail "the run ended with another score: $(screen_row 0)"
keys q
wait_for "BEST RUNS  -  level1 (1 of 7)  -  yours" 5
wait_row 5 ">  2      1000      5  Zed" 5
after=$(cd "$WORK" && ls -l --time-style=+%s.%N level1* scores.sco)
[ "$before" = "$after" ] || fail "watching changed the files: $(diff <(echo "$before") <(echo "$after"))"

keys Escape
wait_for "[1] level1 - High Score: 1000" 5
quit_game
echo "PASS"
