#!/usr/bin/env bash
# Kills a process that saves the high scores over and over, each record with
# its best run after it, KILLS times at random moments, and checks after every
# kill that the score file is whole: the old content or the new one, never a
# mixture or a part; and that the best run is offered for watching exactly
# when it made the score the score file holds (a kill between the two saves
# leaves them apart). At the end a start must have removed every temporary
# file the kills left behind.
# Usage: kill_save_loop.sh path/to/score_saver [KILLS]
set -eu

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 path/to/score_saver [KILLS]" >&2
    exit 2
fi
SAVER=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
KILLS=${2:-150}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-kill-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The three contents the file may hold: the first and each record saved.
record() {
    printf 'level1:%s\r\nlevel2:0\r\nlevel3:0\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\nlevel3-hyper:0\r\n' "$1"
}
record 0 >scores.sco
record 0 >whole.0
record 1 >whole.1
record 2 >whole.2

now_ms() {
    date +%s%3N
}

temporaries() {
    find . -maxdepth 1 -name 'scores.sco.tmp-*' | wc -l
}

interrupted=0
apart=0
for kill in $(seq 1 "$KILLS"); do
    rm -f saving
    "$SAVER" scores.sco &
    pid=$!
    deadline=$(($(now_ms) + 10000))
    until [ -e saving ]; do
        kill -0 "$pid" 2>/dev/null || fail "the saver ended by itself before kill $kill"
        [ "$(now_ms)" -lt "$deadline" ] || fail "the saver did not start saving"
        sleep 0.002
    done
    sleep "$(printf '0.%03d' $((RANDOM % 20)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    cmp -s scores.sco whole.0 || cmp -s scores.sco whole.1 || cmp -s scores.sco whole.2 ||
        fail "after kill $kill the score file is torn: $(od -c scores.sco | head -5)"
    if [ "$(temporaries)" -gt 0 ]; then
        interrupted=$((interrupted + 1))
    fi
    # What the two files say, read here, against what the game would offer.
    best=$(sed -n 's/^level1:\([0-9]*\)\r$/\1/p' scores.sco)
    run=$(sed -n 's/^end [0-9]* \([0-9]*\) .*/\1/p' level1.replay 2>/dev/null || true)
    offered=$("$SAVER" --offered scores.sco)
    if [ -n "$run" ] && [ "$run" = "$best" ]; then
        [ "$offered" = "offered $best" ] || fail "after kill $kill: the run of $run not offered: $offered"
    else
        apart=$((apart + 1))
        case $offered in
            refused:*) ;;
            *) fail "after kill $kill: a run of '$run' offered for the best of $best: $offered" ;;
        esac
    fi
done

# The next start removes what the last kill left.
"$SAVER" scores.sco 0 || fail "the saver could not start after the kills"
[ "$(temporaries)" -eq 0 ] || fail "temporary files left after a start: $(ls -A)"
[ "$interrupted" -gt 0 ] || fail "no kill landed during a save: the loop tested nothing"
[ "$apart" -gt 0 ] || fail "no kill left the score and its run apart: the loop tested nothing"
echo "PASS: $KILLS kills, $interrupted of them during a save, the score file whole after each;" \
    "$apart left the best run apart from the score, and it was not offered"
