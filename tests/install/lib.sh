# Shared by the install scripts: the end-to-end helpers, and a check that an
# installed binary plays as a player's game does. Source it with the built
# game binary as $1 and the build directory as $2.

. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
BUILD=$(cd "$2" && pwd)

ZERO_MENU=$(menu_lines 0 0 0 0 0 0)

# run_installed BINARY DIRECTORY ENVIRONMENT...: starts the binary in a pane,
# in the directory, with only the given variables of the game's own set.
run_installed() {
    local binary=$1 directory=$2
    shift 2
    new_pane
    start_pane "env -u TARNWICK_DATA_DIR -u XDG_STATE_HOME $* $binary; echo \$? >$WORK/status" \
        "$directory"
}

quit_from_menu() {
    keys q
    local status
    status=$(wait_exit)
    [ "$status" = 0 ] || fail "exit status $status after q, expected 0"
}

# check_installed BINARY DATA NAME [XDG]: from an empty working directory,
# with a home of its own (and $XDG_STATE_HOME in it when XDG is given), the
# binary finds its installed data in DATA and shows the shipped levels at 0,
# with nothing to warn of in the log; then it plays a tiny level given
# through $TARNWICK_DATA_DIR to its banner and keeps the record in the state
# directory. Nothing is written to the working directory.
check_installed() {
    local binary=$1 installed_data=$2 name=$3
    local run=$WORK/$name-run home=$WORK/$name-home data=$WORK/$name-data
    local environment state
    mkdir -p "$run" "$home"
    environment="HOME=$home"
    state=$home/.local/state/tarnwick
    if [ $# -ge 4 ]; then
        environment="$environment XDG_STATE_HOME=$home/xdg"
        state=$home/xdg/tarnwick
    fi

    run_installed "$binary" "$run" "$environment"
    expect_menu "$ZERO_MENU"
    quit_from_menu
    [ "$(stat -c %a "$state")" = 700 ] || fail "the state directory $state is not private"
    [ -s "$state/tarnwick.log" ] || fail "no log in $state"
    # The first start reads the shipped starting scores: all of them good.
    if grep -iE "warning|unable|did not|skipping|error" "$state/tarnwick.log"; then
        fail "the first start logged the lines above"
    fi
    [ ! -e "$state/scores.sco" ] || fail "a score file was written without a record"

    cp -R "$installed_data" "$data"
    printf 'sof\neof\n' >"$data/levels/level1.lvl"
    run_installed "$binary" "$run" "$environment TARNWICK_DATA_DIR=$data"
    expect_menu "$ZERO_MENU"
    keys 1
    wait_row 0 "Lives: 5"
    for _ in $(seq 1 35); do
        keys d
    done
    wait_for "[n] next level" 40
    local expected
    expected=$(score_file 1000 0 0 0 0 0 | od -c)
    record_kept() {
        [ "$(od -c "$state/scores.sco" 2>/dev/null)" = "$expected" ]
    }
    wait_until 5 "the record in $state/scores.sco" record_kept
    keys m
    wait_for "[1] level1 - High Score: 1000"
    quit_from_menu

    local written
    written=$(find "$run" -mindepth 1)
    [ -z "$written" ] || fail "files were written to the working directory: $written"
}

# expect_stripped BINARY: no symbol table, no debugging information and no
# compilers' notes are left in the program.
expect_stripped() {
    local sections
    sections=$(readelf -SW "$1") || fail "readelf cannot read $1"
    if grep -E '\.(symtab|debug_[a-z]+|comment) ' <<<"$sections"; then
        fail "$1 keeps the sections above"
    fi
}
