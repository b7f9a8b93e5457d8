#!/usr/bin/env bash
# Kills a process that saves the high scores over and over, KILLS times at
# random moments, and checks after every kill that the score file is whole:
# the old content or the new one, never a mixture or a part. At the end a
# start must have removed every temporary file the kills left behind. (The
# runs saved with the scores are the table loop's: kill_table_loop.sh.)
# Usage: kill_save_loop.sh path/to/score_saver [KILLS]
set -eu

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 path/to/score_saver [KILLS]" >&2
    exit 2
fi
SAVER=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
KILLS=${2:-150}
. "$(dirname "$0")/kill_loop.sh"

# The three contents the file may hold: the first and each record saved.
record() {
    printf 'level1:%s\r\nlevel2:0\r\nlevel3:0\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\nlevel3-hyper:0\r\n' "$1"
}
record 0 >scores.sco
record 0 >whole.0
record 1 >whole.1
record 2 >whole.2

temporaries() {
    find . -maxdepth 1 -name 'scores.sco.tmp-*' | wc -l
}

interrupted=0
for kill in $(seq 1 "$KILLS"); do
    kill_while_saving "$kill" "$SAVER" scores.sco
    cmp -s scores.sco whole.0 || cmp -s scores.sco whole.1 || cmp -s scores.sco whole.2 ||
        fail "after kill $kill the score file is torn: $(od -c scores.sco | head -5)"
    if [ "$(temporaries)" -gt 0 ]; then
        interrupted=$((interrupted + 1))
    fi
done

# The next start removes what the last kill left.
"$SAVER" scores.sco 0 || fail "the saver could not start after the kills"
[ "$(temporaries)" -eq 0 ] || fail "temporary files left after a start: $(ls -A)"
[ "$interrupted" -gt 0 ] || fail "no kill landed during a save: the loop tested nothing"
echo "PASS: $KILLS kills, $interrupted of them during a save, the score file whole after each"
