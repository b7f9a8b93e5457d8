#!/usr/bin/env bash
# Bad data files, one row each: what the player sees, and that a key still
# leads out. Each row breaks one file of the made-up data (or two, where it
# says so) with shell commands run in the data directory, and runs the game
# afresh.
. "$(dirname "$0")/lib.sh"

LEVEL_NOTICE="Level 'level1' could not be loaded: see tarnwick.log"
PICTURES_NOTICE="Some pictures could not be loaded: see tarnwick.log"

# fresh SETUP: new data broken by the commands, and no game running.
fresh() {
    new_pane
    rm -rf "${WORK:?}"/*
    make_data
    (cd "$WORK" && eval "$1")
}

# to_menu: starts the game and skips the splash with a key.
to_menu() {
    start_game
    wait_for "SPLASH PICTURE" 15
    keys Space
    wait_for "[6] level3-hyper - High Score:" 15
}

# plays_level2_and_quits: "2" starts the second level, "m" leads back to
# the menu and "q" ends the game with status 0.
plays_level2_and_quits() {
    keys 2
    wait_row 0 "Lives: 5"
    keys m
    wait_for "[1] level1 - High Score:"
    quit_game
}

# level_refused NAME SETUP LOG: "1" on the menu leaves the menu with the
# notice on its bottom row, the log says why, and the menu goes on.
level_refused() {
    echo "level file: $1"
    fresh "$2"
    to_menu
    keys 1
    wait_row 23 "$LEVEL_NOTICE"
    grep -qF -- "$3" "$WORK/tarnwick.log" || fail "$1: the log lacks: $3"
    plays_level2_and_quits
}

# start_refused NAME SETUP LINE...: the game stops before the splash with
# these lines on standard error, status 1 and the terminal as it was.
start_refused() {
    local name=$1 setup=$2 expected
    shift 2
    echo "start: $name"
    fresh "$setup"
    GAME_REDIRECTIONS="2>stderr.txt" start_game
    game_ends 1 "for $name" 15
    expected=$(printf '%s\n' "$@")
    [ "$(cat "$WORK/stderr.txt")" = "$expected" ] ||
        fail "$name: standard error:
$(cat "$WORK/stderr.txt")
expected:
$expected"
}

# pictures_noticed NAME SETUP: the menu says that some pictures are missing,
# and the levels play.
pictures_noticed() {
    echo "picture: $1"
    fresh "$2"
    to_menu
    wait_row 23 "$PICTURES_NOTICE"
    plays_level2_and_quits
}

# scores_shown NAME SETUP LINE: the menu comes with the line for level1 and
# the levels play.
scores_shown() {
    echo "score file: $1"
    fresh "$2"
    to_menu
    wait_for "$3" 5
    plays_level2_and_quits
}

# Bytes of every kind, line feeds and NULs among them.
BINARY='printf "\001\377\000\376s:f\r\033[2J\n\000e|\200\n\t\377"'
# A line of 20 MB without a line feed, and rows of 20 MB in all.
HUGE_LINE='head -c 20000000 /dev/zero | tr "\0" x'
HUGE_ROWS='for row in $(seq 1 200000); do echo "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee|"; done'

level_refused "empty" ': >levels/level1.lvl' \
    "LevelManager::loadLevel(): Unable to find file start tag in level 'level1'"
level_refused "binary" "$BINARY >levels/level1.lvl" \
    "LevelManager::loadLevel(): Unable to find file start tag in level 'level1'"
level_refused "huge, one line" "$HUGE_LINE >levels/level1.lvl" \
    "LevelManager::loadLevel(): Unable to open level 'level1': is larger than the limit of 1048576 bytes"
# Lines end at line feeds only: the whole file is one line, the last, and
# the end of the file comes before any segment.
level_refused "CR line ends only" 'printf "sof\rstart\re e|\rend\reof\r" >levels/level1.lvl' \
    "LevelManager::loadLevel(): Unable to find file start tag in level 'level1'"
level_refused "no segment end tag" 'printf "sof\nstart\ne e|\neof\n" >levels/level1.lvl' \
    "LevelManager::loadLevel(): Unable to find segment end tag in level 'level1'"
level_refused "a directory" 'rm levels/level1.lvl; mkdir levels/level1.lvl' \
    "LevelManager::loadLevel(): Unable to open level 'level1': is a directory, not a regular file"
# A link to itself cannot be opened, also by a player with every right.
level_refused "unreadable" 'rm levels/level1.lvl; ln -s level1.lvl levels/level1.lvl' \
    "LevelManager::loadLevel(): Unable to open level 'level1'"
level_refused "missing" 'rm levels/level1.lvl' \
    "LevelManager::loadLevel(): Unable to open level 'level1'"
level_refused "too many objects" \
    '{ echo sof; echo start; head -c 5001 /dev/zero | tr "\0" e; echo "|"; echo end; echo eof; } >levels/level1.lvl' \
    "LevelManager::loadLevel(): Too many objects for the world in level 'level1'"
level_refused "huge, too many objects" "{ echo sof; echo start; $HUGE_ROWS; echo end; echo eof; } >levels/level1.lvl" \
    "LevelManager::loadLevel(): Unable to open level 'level1': is larger than the limit of 1048576 bytes"
level_refused "the endless zero device" 'rm levels/level1.lvl; ln -s /dev/zero levels/level1.lvl' \
    "LevelManager::loadLevel(): Unable to open level 'level1': is a device, not a regular file"
level_refused "a FIFO with no writer" 'rm levels/level1.lvl; mkfifo levels/level1.lvl' \
    "LevelManager::loadLevel(): Unable to open level 'level1': is a FIFO, not a regular file"

start_refused "tank picture missing" 'rm sprites/tank_up.spr' \
    "tarnwick: sprites/tank_up.spr: cannot be read: No such file or directory"
start_refused "splash empty" ': >sprites/splash.spr' \
    "tarnwick: sprites/splash.spr: line 1: expected 'frames' and its value, found ''"
start_refused "banner binary" "$BINARY >sprites/level_complete_text.spr" \
    "tarnwick: sprites/level_complete_text.spr: line 1: expected 'frames' and its value, found '\\x01"$'\377'"'"
start_refused "wall a huge frame" 'sed -i "s/^width .*/width 100000000/" sprites/wall.spr' \
    "tarnwick: sprites/wall.spr: line 2: frames of 100000000 x 1 are larger than 1000 x 1000"
start_refused "treads and game over, numbers out of range" \
    'sed -i "s/^frames .*/frames 99999999999/" sprites/tank_treads.spr; sed -i "s/^height .*/height -4294967296/" sprites/game_over.spr' \
    "tarnwick: sprites/tank_treads.spr: line 1: frames '99999999999' is out of range" \
    "tarnwick: sprites/game_over.spr: line 3: height '-4294967296' is out of range"
start_refused "tank picture a FIFO with no writer" 'rm sprites/tank_up.spr; mkfifo sprites/tank_up.spr' \
    "tarnwick: sprites/tank_up.spr: is a FIFO, not a regular file"
start_refused "wall the endless zero device" 'rm sprites/wall.spr; ln -s /dev/zero sprites/wall.spr' \
    "tarnwick: sprites/wall.spr: is a device, not a regular file"
start_refused "menu picture of no frame" 'sed -i "s/^frames .*/frames 0/" sprites/menu_object.spr' \
    "tarnwick: sprites/menu_object.spr: line 1: no frame: the frame count is 0"
start_refused "tank picture with a width of text" 'sed -i "s/^width .*/width 3junk/" sprites/tank_down.spr' \
    "tarnwick: sprites/tank_down.spr: line 2: width '3junk' is not a number"
start_refused "enemy bullet CR line ends only" 'printf "frames 1\rwidth 1\rheight 1\rcolor red\ro\rend\r" >sprites/enemy_bullet.spr' \
    "tarnwick: sprites/enemy_bullet.spr: line 1: frames '1\x0dwidth 1\x0dheight 1\x0dcolor red\x0do\x0dend' is not a number"

pictures_noticed "basic enemy missing" 'rm sprites/enemy_basic.spr'
pictures_noticed "skyline a huge frame" 'sed -i "s/^height .*/height 5000/" sprites/background_skyline.spr'
pictures_noticed "basic enemy of no frame" 'sed -i "s/^frames .*/frames 0/" sprites/enemy_basic.spr'

scores_shown "empty" ': >scores.sco' "[1] level1 - High Score: 0"
scores_shown "binary" "$BINARY >scores.sco" "[1] level1 - High Score: 0"
scores_shown "CR line ends only" 'printf "level1:10\rlevel2:20\r" >scores.sco' \
    "[1] level1 - High Score: 10"
scores_shown "out of range" 'printf "level1:99999999999\r\nlevel2:7\r\n" >scores.sco' \
    "[1] level1 - High Score: 0"
scores_shown "long, one line over and over" \
    'for i in $(seq 1 15000); do echo "level1:9 and some more text to make the line long enough"; done >scores.sco' \
    "[1] level1 - High Score: 9"
# Unreadable: no score can be read, and none is shown as a record.
scores_shown "unreadable" 'rm scores.sco; ln -s scores.sco scores.sco' \
    "[1] level1 - High Score: -1"
scores_shown "a directory" 'rm scores.sco; mkdir scores.sco' "[1] level1 - High Score: -1"
scores_shown "a FIFO with no writer" 'rm scores.sco; mkfifo scores.sco' "[1] level1 - High Score: -1"
scores_shown "the endless zero device" 'rm scores.sco; ln -s /dev/zero scores.sco' \
    "[1] level1 - High Score: -1"
scores_shown "huge" 'head -c 2000000 /dev/zero | tr "\0" x >scores.sco' "[1] level1 - High Score: -1"
echo "PASS"
