#!/usr/bin/env bash
# For people who make levels. --check reads level and sprite files with the
# game's own readers, prints each fault as FILE:LINE: text and exits 1 when
# there is one, with no terminal and no log. --level plays one level file,
# refuses one the game cannot build before the terminal is touched, and
# leaves the score file as it was.
. "$(dirname "$0")/lib.sh"

make_data
mkdir "$WORK/making"
# The tutorial is in none of the game's levels: seeing it shows the file is played.
printf '# mine\nsof\nstart\nt|\nend\neof\n' >"$WORK/making/tutorial.lvl"
printf 'sof\nstart\ne|\n' >"$WORK/making/broken.lvl"
printf 'frames 1\nwidth 2\nheight 1\ncolor red\nabc\nend\n' >"$WORK/making/wide.spr"

# run ARGUMENT...: outside any terminal, in making/; the exit status in
# $status, the output in $WORK/out and $WORK/err.
run() {
    status=0
    (cd "$WORK/making" && env -u TERM "$GAME" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null) ||
        status=$?
}

# expect STATUS OUT ERR: what the last run gave.
expect() {
    [ "$status" = "$1" ] || fail "exit status $status, expected $1; err: $(cat "$WORK/err")"
    [ "$(cat "$WORK/out")" = "$2" ] || fail "standard output: $(cat "$WORK/out")"
    [ "$(cat "$WORK/err")" = "$3" ] || fail "standard error: $(cat "$WORK/err")"
}

run --check tutorial.lvl ../sprites/tank_up.spr ../levels/level2.lvl
expect 0 "" ""
run --check tutorial.lvl broken.lvl wide.spr
expect 1 "broken.lvl:2: the segment that starts here has no 'end' line
wide.spr:5: row 1 of the frame is 3 characters long, more than the width of 2" ""

# Bad arguments: a missing FILE is a misuse, a FILE that cannot be read or
# played is refused with its reason.
for option in --level --check; do
    run "$option"
    [ "$status" = 2 ] || fail "$option alone: exit status $status, expected 2"
    [ "$(cat "$WORK/err")" = "tarnwick: '$option' needs a FILE; try 'tarnwick --help'" ] ||
        fail "$option alone: $(cat "$WORK/err")"
done
run --level absent.lvl
expect 1 "" "absent.lvl: cannot be read: No such file or directory"
run --level .
expect 1 "" ".: is a directory, not a regular file"
run --check .
expect 1 ".: neither a level file (.lvl), a sprite file (.spr) nor a key file (keys)" ""
# Refused before curses starts: with no terminal at all, curses would have
# said so instead.
run --level broken.lvl
expect 1 "" "broken.lvl:2: the segment that starts here has no 'end' line"
if [ "$(id -u)" != 0 ]; then
    # (Root reads any file, so only others can see this refusal.)
    cp "$WORK/making/tutorial.lvl" "$WORK/making/locked.lvl"
    chmod 000 "$WORK/making/locked.lvl"
    run --level locked.lvl
    expect 1 "" "locked.lvl: cannot be read: Permission denied"
    rm -f "$WORK/making/locked.lvl"
fi
[ "$(cd "$WORK/making" && ls -A | sort | tr '\n' ' ')" = "broken.lvl tutorial.lvl wide.spr " ] ||
    fail "the checks left files: $(ls -A "$WORK/making")"

# Played in a terminal: straight into the level, its tutorial, its banner.
GAME_ARGUMENTS="--level making/tutorial.lvl" start_game
wait_for "TUTORIAL" 15
wait_row 0 "Lives: 5"
wait_row 23 "High Score: 0"
step_right 35
wait_for "LEVEL COMPLETE" 40
wait_row 23 "High Score: 1000"
# Again: the best of this run stands, in memory only.
keys r
wait_gone "LEVEL COMPLETE"
wait_row 23 "High Score: 1000"
expect_initial_scores
# The way to the menu ends the program.
keys m
game_ends 0 "after m"
expect_initial_scores
leftovers=$(game_files | grep -v -x -e sprites -e levels -e making -e scores.sco -e tarnwick.log \
    -e out -e err || true)
[ -z "$leftovers" ] || fail "unexpected files: $leftovers"
echo "PASS"
