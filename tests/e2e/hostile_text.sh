#!/usr/bin/env bash
# Text from outside that holds terminal escape sequences (a variable, a
# file's name, a file's contents) reaches standard error, standard output and
# the log only escaped: nothing but printable bytes, tabs and line ends.
. "$(dirname "$0")/lib.sh"

# Retitles the terminal, clears it, and a one-byte CSI.
ESCAPES=$'\e]0;PWNED\a\e[2J\x9b'

# only_printable FILE WHAT: every byte of the file's lines (without their LF
# or CR LF) is printable or a tab, and the file holds the escapes, shown.
only_printable() {
    printable_lines "$1" "$2"
    grep -qF '\x1b' "$1" || fail "$2: the escapes are not shown: $(cat "$1")"
}

# printable_lines FILE WHAT: the same for a file that need not quote them.
printable_lines() {
    [ -s "$1" ] || fail "$2: nothing was written to check"
    local bad
    bad=$(sed 's/\r$//' "$1" | LC_ALL=C tr -d '\n\t\040-\176\240-\377' | wc -c)
    [ "$bad" = 0 ] || fail "$2: $bad raw control bytes: $(od -c "$1" | head -5)"
}

# run_outside ENVIRONMENT... -- ARGUMENTS...: the game without a terminal, in
# an empty directory, with standard output and error in out and err.
run_outside() {
    local environment=()
    while [ "$1" != "--" ]; do
        environment+=("$1")
        shift
    done
    shift
    (cd "$WORK/empty" && env -u TARNWICK_DATA_DIR -u XDG_STATE_HOME HOME="$WORK/home" \
        "${environment[@]}" "$GAME" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null) || true
}

# in_pane SETUP ARGUMENTS: the game in a pane, in the scratch directory, with
# standard error in err; it must end by itself (pressing keys may help).
in_pane() {
    new_pane
    rm -f "$WORK/err"
    GAME_SETUP="$1" GAME_ARGUMENTS="$2" GAME_REDIRECTIONS="2>err" start_game
}

mkdir -p "$WORK/empty" "$WORK/home"
make_data

echo "environment and file names, before any terminal"
run_outside TARNWICK_DATA_DIR="/x$ESCAPES" --
only_printable "$WORK/err" "a data directory that is none"
: >"$WORK/state$ESCAPES"
run_outside TARNWICK_DATA_DIR="$WORK" XDG_STATE_HOME="$WORK/state$ESCAPES" --
only_printable "$WORK/err" "a state directory under a file"
run_outside TARNWICK_DATA_DIR="$WORK" HOME="$WORK/state$ESCAPES" --
only_printable "$WORK/err" "a home that is a file"
run_outside -- --check "$WORK/missing$ESCAPES.lvl"
only_printable "$WORK/out" "a level file's name in --check"
run_outside -- "--option$ESCAPES"
only_printable "$WORK/err" "an unknown option"
printf 'sof\nstart\n%s|\nend\neof\n' "$ESCAPES" >"$WORK/empty/row.lvl"
run_outside -- --check "$WORK/empty/row.lvl"
only_printable "$WORK/out" "a level row in --check"
printf 'sof\nstart\n' >"$WORK/empty/level$ESCAPES.lvl"
(cd "$WORK/empty" && "$GAME" --level "level$ESCAPES.lvl" >"$WORK/out" 2>"$WORK/err" </dev/null) || true
only_printable "$WORK/err" "a broken level's name in --level"

echo "a terminal type"
# Through a script: the pane's command line takes no raw control bytes.
printf '#!/bin/sh\nTERM="xterm%s" exec "%s" "$@"\n' "$ESCAPES" "$GAME" >"$WORK/odd-terminal"
chmod +x "$WORK/odd-terminal"
game=$GAME
GAME=$WORK/odd-terminal
in_pane "" ""
game_ends 1 "on an unknown terminal type"
GAME=$game
only_printable "$WORK/err" "an unknown terminal type"
printable_lines "$WORK/tarnwick.log" "the log of an unknown terminal type"

echo "a picture the game needs, broken by its contents"
cp "$WORK/sprites/tank_up.spr" "$WORK/tank_up.spr.good"
printf 'frames 1\nwidth 5\nheight 1\ncolor green\n[ooo]\n%s\n' "$ESCAPES" >"$WORK/sprites/tank_up.spr"
in_pane "" ""
game_ends 1 "with a broken tank" 15
only_printable "$WORK/err" "a broken picture's line"
only_printable "$WORK/tarnwick.log" "the log of a broken picture"
mv "$WORK/tank_up.spr.good" "$WORK/sprites/tank_up.spr"

echo "the log of a level and a score file that hold escapes"
printf 'level1:1\r\n%s\r\n' "$ESCAPES" >"$WORK/scores.sco"
printf 'sof\nstart\ne%se|\nend\neof\n' "$ESCAPES" >"$WORK/levels/level2.lvl"
in_pane "" ""
wait_for "SPLASH PICTURE" 15
keys Space
wait_for "[6] level3-hyper - High Score:" 15
keys 2
wait_row 0 "Lives: 5"
keys m
wait_for "[6] level3-hyper - High Score:" 15
quit_game
only_printable "$WORK/tarnwick.log" "the log of a score line and a level row"
grep -qF "Character '\\x1b' not recognized" "$WORK/tarnwick.log" ||
    fail "the level's row was not logged: $(cat "$WORK/tarnwick.log")"
echo "PASS"
