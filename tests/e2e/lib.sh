# Shared by the end-to-end scripts: a scratch working directory with small
# made-up data, a private tmux server with one 80 x 24 pane running the game,
# and polling helpers. Source it with the game binary as $1.

set -eu

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 path/to/tarnwick" >&2
    exit 2
fi
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
SOCKET=tarnwick-$$
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-e2e-XXXXXX")

cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# The pane's terminal type: one that terminfo knows.
if infocmp tmux-256color >/dev/null 2>&1; then
    PANE_TERM=tmux-256color
else
    PANE_TERM=screen
fi

t() {
    tmux -L "$SOCKET" -f /dev/null "$@"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# sprite NAME FRAMES WIDTH HEIGHT COLOUR ROW...: the rows of every frame one
# after another, or the rows of one frame used for every frame, or a single
# row used for every row.
sprite() {
    local name=$1 frames=$2 width=$3 height=$4 colour=$5
    shift 5
    local f r index
    {
        printf 'frames %s\nwidth %s\nheight %s\ncolor %s\n' "$frames" "$width" "$height" "$colour"
        for f in $(seq 1 "$frames"); do
            for r in $(seq 1 "$height"); do
                if [ $# -eq $((frames * height)) ]; then
                    index=$(((f - 1) * height + r))
                elif [ $# -eq "$height" ]; then
                    index=$r
                else
                    index=1
                fi
                eval "printf '%s\n' \"\${$index}\""
            done
            printf 'end\n'
        done
    } >"$WORK/sprites/$name.spr"
}

fill() {
    head -c "$1" /dev/zero | tr '\0' "$2"
}

# Every sprite file the game reads, the six levels and a score file.
make_data() {
    mkdir -p "$WORK/sprites" "$WORK/levels"
    sprite tank_up 3 5 3 green " /^\\ " "[ooo]" "(@@@)"
    sprite tank_down 3 5 3 green "(@@@)" "[ooo]" " \\v/ "
    sprite tank_treads 2 5 1 green "=o=o="
    sprite player_bullet 1 1 1 yellow "*"
    sprite explosion 3 3 3 yellow "###"
    sprite wall 1 320 1 white "$(fill 320 =)"
    sprite bomb_flame 8 5 9 red "^^^^^"
    sprite bomb_left 2 1 1 red "<"
    sprite bomb_right 2 1 1 red ">"
    sprite enemy_basic 2 3 1 magenta "<e>"
    sprite enemy_bomb 2 3 1 cyan "<b>"
    sprite enemy_drone 2 1 1 yellow "d"
    sprite enemy_follow_up 2 3 1 blue "<f>"
    sprite enemy_follow_down 2 3 1 blue ">f<"
    sprite enemy_pinwheel 2 3 3 cyan "x-x"
    sprite enemy_shield 3 3 1 cyan "<d>"
    sprite enemy_shoot 2 3 1 magenta "<s>"
    sprite enemy_bullet 1 1 1 red "o"
    sprite enemy_spread 2 3 1 magenta "<p>"
    sprite shield 2 5 1 cyan "-----"
    sprite menu_object 1 40 1 green "======== TARNWICK TEST TITLE ========"
    sprite game_over 1 30 1 red "GAME OVER"
    sprite splash 2 40 1 white "SPLASH PICTURE ONE" "SPLASH PICTURE TWO"
    sprite tutorial 2 30 1 white "TUTORIAL"
    sprite level_end 1 1 16 green "|"
    sprite level_complete_text 1 30 1 green "LEVEL COMPLETE"
    sprite progress_bar 1 50 1 white "$(fill 50 -)"
    sprite progress_bar_icon 2 1 1 yellow ">"
    sprite background_sign 2 3 2 blue "+-+"
    sprite background_building 2 4 4 blue "[::]"
    sprite background_hover_car 2 3 1 blue "o-o"
    sprite background_hover_car2 2 3 1 blue "o=o"
    sprite background_ufo 2 3 1 blue "(_)"
    sprite background_skyline 1 80 1 blue "$(fill 80 .)"
    [ "$(ls "$WORK/sprites" | wc -l)" -eq 34 ] || fail "expected 34 sprite files"

    # level1 is as short as a level can be: no segments, the end at 280.
    printf 'sof\neof\n' >"$WORK/levels/level1.lvl"
    printf '# three enemies far off\nsof\nstart\ne e e|\nend\neof\n' >"$WORK/levels/level2.lvl"
    local name
    for name in level3 level1-hyper level2-hyper level3-hyper; do
        printf 'sof\neof\n' >"$WORK/levels/$name.lvl"
    done
    initial_scores >"$WORK/scores.sco"
}

# The game's six levels, in the order of the menu and the score file.
LEVEL_NAMES="level1 level2 level3 level1-hyper level2-hyper level3-hyper"

# score_file SCORE...: a score file's bytes with these scores of the six
# levels, in order.
score_file() {
    local name
    for name in $LEVEL_NAMES; do
        printf '%s:%s\r\n' "$name" "$1"
        shift
    done
}

# menu_lines SCORE...: the six menu lines with these scores, as menu_rows
# gives them.
menu_lines() {
    local number=1 name
    for name in $LEVEL_NAMES; do
        printf '[%s] %s - High Score: %s\n' "$number" "$name" "$1"
        number=$((number + 1))
        shift
    done
}

initial_scores() {
    score_file 250 4200 0 0 0 60
}

# The menu with the scores make_data writes.
INITIAL_MENU=$(menu_lines 250 4200 0 0 0 60)

expect_initial_scores() {
    cmp -s "$WORK/scores.sco" <(initial_scores) || fail "the score file changed without a record"
}

# The player's own key file, for the scripts that write one: never the
# key file of whoever runs the tests.
KEY_FILE=$WORK/config/tarnwick/keys

# start_pane COMMAND [DIRECTORY [COLUMNS ROWS]]: runs the command (through
# sh, in the directory, by default the scratch directory) in a detached pane,
# 80 x 24 unless given, that stays after the command exits.
start_pane() {
    t start-server \; set-option -g remain-on-exit on \; \
        new-session -d -s g -x "${3:-80}" -y "${4:-24}" -c "${2:-$WORK}" \
        "env -u LINES -u COLUMNS TERM=$PANE_TERM XDG_CONFIG_HOME=$WORK/config sh -c '$1'"
}

# start_game [COLUMNS ROWS]: the game itself, after the shell commands in
# $GAME_SETUP, with the arguments in $GAME_ARGUMENTS and the redirections in
# $GAME_REDIRECTIONS, if the caller sets them. Before it starts and after it
# ends the terminal's modes are written down; after it ends the pane stays
# alive (so the terminal's state can be read) until release_game, and then
# ends with the game's exit status.
start_game() {
    start_pane "${GAME_SETUP:-} stty -a >stty.before; \"$GAME\" ${GAME_ARGUMENTS:-} ${GAME_REDIRECTIONS:-}; status=\$?; echo \$status >status; stty -a >stty.after; : >exited; while [ ! -e release ]; do sleep 0.1; done; exit \$status" "$WORK" "$@"
}

# The files that start_game's command leaves in the scratch directory.
HARNESS_FILES="status exited release stty.before stty.after"

# new_pane: the tmux server of the last start gone, and the files its command
# left, for a start afresh.
new_pane() {
    t kill-server 2>/dev/null || true
    local file
    for file in $HARNESS_FILES; do
        rm -f "$WORK/$file"
    done
}

# game_files: what the scratch directory holds besides the harness's files.
game_files() {
    (cd "$WORK" && ls -A | grep -vxF "$(printf '%s\n' $HARNESS_FILES)" || true)
}

# resize COLUMNS ROWS: the pane's terminal takes the new size, as when the
# player resizes the window.
resize() {
    t resize-window -t g -x "$1" -y "$2"
}

# expect_terminal_restored: after the game has ended, its modes are those
# from before the game, the normal screen is back, the cursor shows, and
# keypad mode and mouse reports are off. The size may differ: the player may
# have resized the window meanwhile.
expect_terminal_restored() {
    local before after
    before=$(sed 's/rows [0-9]*; columns [0-9]*;//' "$WORK/stty.before")
    after=$(sed 's/rows [0-9]*; columns [0-9]*;//' "$WORK/stty.after")
    [ "$before" = "$after" ] ||
        fail "terminal modes changed: $(diff "$WORK/stty.before" "$WORK/stty.after")"
    [ "$(pane_modes)" = "alternate 0 cursor 1 keypad 0 cursor-keys 0 mouse 0" ] ||
        fail "after the game: $(pane_modes)"
}

# The process id of the game that start_game started.
game_pid() {
    pgrep -P "$(t display -p -t g '#{pane_pid}')"
}

# The pane's modes as tmux sees them: alternate screen, cursor shown, keypad
# mode, cursor keys in application mode, mouse reports.
pane_modes() {
    t display -p -t g 'alternate #{alternate_on} cursor #{cursor_flag} keypad #{keypad_flag} cursor-keys #{keypad_cursor_flag} mouse #{mouse_any_flag}'
}

game_exited() {
    [ -e "$WORK/exited" ]
}

release_game() {
    : >"$WORK/release"
}

screen() {
    t capture-pane -p -t g
}

dump_pane() {
    echo "----- pane -----" >&2
    screen >&2 || true
    echo "----------------" >&2
    t display -p -t g 'pane dead #{pane_dead}, status [#{pane_dead_status}], signal [#{pane_dead_signal}]' >&2 || true
    echo "files: $(cd "$WORK" && ls -A | tr '\n' ' ')" >&2
}

now() {
    date +%s
}

# wait_for TEXT [SECONDS]: until the pane shows the text.
wait_for() {
    wait_until "${2:-20}" "'$1'" shows "$1"
}

shows() {
    screen | grep -qF -- "$1"
}

# band_top ROWS: the screen row where the game's 24 rows begin on a terminal
# of that many rows.
band_top() {
    echo $((($1 - 24) / 2))
}

# screen_row ROW: screen row ROW (from 0), without the blanks at its end.
screen_row() {
    screen | sed -n "$(($1 + 1))p" | sed 's/ *$//'
}

# game_ends STATUS WHEN [SECONDS]: the game that start_game started ends
# within the seconds (10 unless given) with that exit status and the terminal
# as it was before the game; WHEN says what ended it, for the messages.
game_ends() {
    wait_until "${3:-10}" "the game to end $2" game_exited
    expect_terminal_restored
    release_game
    local status
    status=$(wait_exit)
    [ "$status" = "$1" ] || fail "exit status $status $2, expected $1"
}

# quit_game: "q" ends the game with status 0 and the terminal as it was
# before the game.
quit_game() {
    keys q
    game_ends 0 "after q"
}

# is_wall TEXT WIDTH: the row is a wall of that width; the tank's treads may
# stand on it.
is_wall() {
    local walls=${1//[^=]/}
    [ "${#1}" -eq "$2" ] && [ "${#walls}" -ge $(($2 - 5)) ]
}

# expect_band WIDTH ROWS: during a level on a terminal of that many rows, with
# a world of that width: only the two walls fill a row, on the band's rows 2
# and 20, no row reaches past the world's width, and nothing is drawn above
# or below the band.
expect_band() {
    local width=$1 rows=$2 top row text
    top=$(band_top "$rows")
    for row in $(seq 0 $((rows - 1))); do
        text=$(screen_row "$row")
        if [ "$row" -eq $((top + 2)) ] || [ "$row" -eq $((top + 20)) ]; then
            is_wall "$text" "$width" || { dump_pane; fail "no wall on row $row"; }
        elif is_wall "$text" "$width"; then
            dump_pane
            fail "a wall on row $row"
        elif [ "$row" -lt "$top" ] || [ "$row" -ge $((top + 24)) ]; then
            [ -z "$text" ] || { dump_pane; fail "row $row outside the band shows: $text"; }
        elif [ "${#text}" -gt "$width" ]; then
            dump_pane
            fail "row $row reaches past column $width"
        fi
    done
}

# row_shows ROW TEXT: screen row ROW (from 0) holds the text.
row_shows() {
    screen | sed -n "$(($1 + 1))p" | grep -qF -- "$2"
}

# wait_row ROW TEXT [SECONDS]
wait_row() {
    wait_until "${3:-20}" "'$2' on row $1" row_shows "$1" "$2"
}

# wait_gone TEXT [SECONDS]: until the pane no longer shows the text.
wait_gone() {
    wait_until "${2:-5}" "'$1' to go" hides "$1"
}

hides() {
    ! shows "$1"
}

# wait_until SECONDS DESCRIPTION COMMAND...: until the command succeeds.
wait_until() {
    local deadline=$(($(now) + $1)) what=$2
    shift 2
    until "$@"; do
        if [ "$(now)" -ge "$deadline" ]; then
            dump_pane
            fail "timed out waiting for $what"
        fi
        sleep 0.1
    done
}

pane_dead() {
    [ "$(t display -p -t g '#{pane_dead}')" = 1 ]
}

# wait_exit [SECONDS]: the exit status of the pane's command, once the pane
# has died. tmux 3.3 now and then records a dead pane without its status, so
# the command also leaves its status in the file "status"; when tmux has one
# the two must agree.
wait_exit() {
    wait_until "${1:-10}" "the program to exit" pane_dead
    local recorded reported
    recorded=$(cat "$WORK/status" 2>/dev/null || true)
    reported=$(t display -p -t g '#{pane_dead_status}')
    if [ -n "$reported" ] && [ "$reported" != "$recorded" ]; then
        fail "tmux reports exit status $reported, the command recorded $recorded"
    fi
    echo "$recorded"
}

keys() {
    t send-keys -t g "$@"
}

# step_right COUNT: the tank's steps to the right, one key per frame or
# slower: keys that arrive within one frame count as one held key.
step_right() {
    local step
    for step in $(seq 1 "$1"); do
        keys d
        sleep 0.05
    done
}

# The six menu lines as the screen shows them, on rows 15 to 20.
menu_rows() {
    screen | sed -n '16,21p' | sed 's/^ *//; s/ *$//'
}

menu_is() {
    [ "$(menu_rows)" = "$1" ]
}

# expect_menu LINES: until rows 15 to 20 hold exactly these lines.
expect_menu() {
    wait_until 20 "the menu lines:
$1" menu_is "$1"
}
