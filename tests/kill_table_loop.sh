#!/usr/bin/env bash
# Kills a process that enters runs in a table over and over, KILLS times at
# random moments, and checks after every kill that the table is whole: every
# line an entry, the scores those of the last runs entered, each entry's run
# whole and its own; old or new, never a mixture or a part; and that the
# score file holds the table's best, or the one before when the kill came
# between the two saves (a start then brings it up to the table's). Each start after
# a kill takes up where the table stands; the last start must leave no run
# that no entry names, and no temporary file. KIND is own (the player's
# tables, replaced through temporary files) or shared (a machine's, kept in
# place in files made beforehand).
# Usage: kill_table_loop.sh path/to/table_saver own|shared [KILLS]
set -eu

if [ $# -lt 2 ] || [ ! -x "$1" ]; then
    echo "usage: $0 path/to/table_saver own|shared [KILLS]" >&2
    exit 2
fi
SAVER=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
KIND=$2
KILLS=${3:-150}
. "$(dirname "$0")/kill_loop.sh"
mkdir tables
if [ "$KIND" = shared ]; then
    for file in $("$SAVER" files); do
        : >"tables/$file"
    done
fi

interrupted=0
apart=0
for kill in $(seq 1 "$KILLS"); do
    kill_while_saving "$kill" "$SAVER" save "$KIND" tables
    state=$("$SAVER" check "$KIND" tables) || fail "after kill $kill the table is not whole"
    case $state in
    *"unnamed-runs 0") ;;
    *) interrupted=$((interrupted + 1)) ;;
    esac
    best=$(echo "$state" | sed -n 's/.* best \([0-9]*\) scores \([0-9]*\) .*/\1 \2/p')
    [ "${best% *}" = "${best#* }" ] || apart=$((apart + 1))
done

# The next start removes what the last kill left.
"$SAVER" save "$KIND" tables 0 || fail "the saver could not start after the kills"
state=$("$SAVER" check "$KIND" tables) || fail "the table is not whole after the last start"
case $state in
*"unnamed-runs 0") ;;
*) fail "runs that no entry names are left after a start: $state" ;;
esac
best=$(echo "$state" | sed -n 's/.* best \([0-9]*\) scores \([0-9]*\) .*/\1 \2/p')
[ "${best% *}" = "${best#* }" ] || fail "the score file and the table disagree after a start: $state"
temporaries=$(find tables -name '*.tmp-*' | wc -l)
[ "$temporaries" -eq 0 ] || fail "temporary files left after a start: $(ls -A tables)"
best=${best% *}
[ "$best" -ge 10 ] || fail "fewer than ten runs were entered in $KILLS kills: $state"
[ "$interrupted" -gt 0 ] || fail "no kill landed between a run and its entry: the loop tested nothing"
if [ "$KIND" = own ] && [ "$apart" -eq 0 ]; then
    fail "no kill landed between the table and the score file: the loop tested nothing"
fi
echo "PASS: $KILLS kills of the $KIND table, $interrupted of them left a run no entry names," \
    "$apart the score file one behind the table; $state"
