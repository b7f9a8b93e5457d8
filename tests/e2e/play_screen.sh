#!/usr/bin/env bash
# What the play screen says is true: a game started 200 x 50 and narrowed to
# 80 x 24 on the menu shows the menu and plays at 80 columns; a hit shows the
# lower score and what hit the tank at once; after the last life the score
# stands; without colour the city is dim and the enemies bold.
. "$(dirname "$0")/lib.sh"

make_data
# level2: a basic enemy on the floor tank's row (the segment's first row is
# screen row 4, the tank's middle row 19) every 48 columns, from column 100.
enemies=""
for i in 1 2 3 4 5 6 7 8; do
    enemies="$enemies$(fill 47 ' ')e"
done
{
    printf 'sof\nstart\n'
    for i in $(seq 1 15); do
        printf ' |\n'
    done
    printf '%s|\nend\neof\n' "$enemies"
} >"$WORK/levels/level2.lvl"

# Narrowed on the menu, the game follows; a level then starts at 80 columns.
start_game 200 50
wait_row $(($(band_top 50) + 15)) "[1] level1 - High Score: 250" 15
resize 80 24
expect_menu "$INITIAL_MENU"
shows "needs a terminal" && fail "the menu asks for the width it started with"
keys 1
wait_row 23 "High Score: 250"
expect_band 80 24
keys m
wait_row 15 "[1] level1 - High Score: 250"

# A hit: the score and the message change with the lives, in the same frame.
keys 2
wait_row 0 "Lives: 5"
hit_shown() {
    local pane
    pane=$(screen)
    if grep -qF "Lives: 4" <<<"$pane"; then
        grep -qF "Score: -10000" <<<"$pane" || { dump_pane; fail "lives 4 without the lower score"; }
        sed -n 2p <<<"$pane" | grep -qF "Hit by a basic enemy  -10000" ||
            { dump_pane; fail "lives 4 without the message"; }
        return 0
    fi
    return 1
}
wait_until 20 "the first hit" hit_shown
wait_gone "Hit by a basic enemy" 5

# The last life: the score stands from then on.
wait_for "GAME OVER" 40
score_now() {
    screen_row 0 | grep -oE "Score: -?[0-9]+"
}
final=$(score_now)
[ "$final" = "Score: -50000" ] || { dump_pane; fail "the game-over score is '$final'"; }
for i in $(seq 1 10); do
    sleep 0.5
    [ "$(score_now)" = "$final" ] || { dump_pane; fail "the score moved after the last life"; }
done
keys m
wait_row 15 "[1] level1 - High Score: 250"
quit_game

# looks ROW [TEXT]: for each cell of the screen row (or of the first place
# of the text in it), as capture-pane -e shows it, "b" bold, "d" dim, "n"
# normal, and a space for a blank.
looks() {
    t capture-pane -p -e -t g | python3 -c '
import re, sys
rows = sys.stdin.read().split("\n")
wanted = int(sys.argv[1])
bold = dim = False
text = ""
out = ""
# What is switched on stays on from row to row.
for part in re.split(r"(\x1b\[[0-9;]*m|\n)", "\n".join(rows[: wanted + 1])):
    if part == "\n":
        text = out = ""
        continue
    if part.startswith("\x1b["):
        for code in (part[2:-1] or "0").split(";"):
            if code == "0":
                bold = dim = False
            elif code == "1":
                bold = True
            elif code == "2":
                dim = True
            elif code == "22":
                bold = dim = False
        continue
    for ch in part:
        text += ch
        out += " " if ch == " " else ("b" if bold else "d" if dim else "n")
needle = sys.argv[2] if len(sys.argv) > 2 else ""
at = text.find(needle)
print(out[at : at + len(needle)] if needle and at >= 0 else out)
' "$@"
}

# The skyline of the test's pictures is a row of dots on row 12; the basic
# enemies come along row 19.
new_pane
GAME_SETUP="NO_COLOR=1; export NO_COLOR;"
start_game 80 24
wait_row 15 "[1] level1 - High Score: 250" 15
keys 2
wait_row 12 "........"
wait_row 19 "<e>" 20
city=$(looks 12)
enemy=$(looks 19 "<e>")
[ "${city//d/}" = "" ] || { dump_pane; fail "the city is not dim throughout: $city"; }
[ "$enemy" = "bbb" ] || { dump_pane; fail "the enemy is not bold: $enemy"; }
keys q
wait_for "PAUSED" 5
keys q
game_ends 0 "after q twice"
echo "PASS"
