#!/usr/bin/env bash
# What the real game costs a machine: it runs in an 80 x 24 tmux pane for a
# stretch of scripted play on level 1 and a stretch in the menu, and prints
# for each the CPU time (from /proc/PID/schedstat), the wake-ups (voluntary
# context switches), the bytes and write() calls that reached the terminal,
# write() calls per wake-up, and the resident and private dirty memory at the
# end of the stretch. When moon-buggy is
# installed it is measured the same way in the same run, for comparison.
#
# usage: bench/measure.sh [[NAME=]path/to/tarnwick ...]
#   (default: build/release/game/tarnwick; several builds are measured one
#   after the other in the same run, each under its NAME, "tarnwick" if none)
#   MEASURE_SECONDS  length of each stretch (default 20)
#   MOON_BUGGY       moon-buggy binary (default: found on PATH or in /usr/games)
#
# Each stretch runs twice: once untraced for the CPU time and the memory, and
# once with strace attached for the output (tracing slows a process, so its
# CPU time would not be true). Without strace the second run is skipped and
# its columns show "-". In play a wake-up is a frame for Tarnwick.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${MEASURE_SECONDS:-20}
moon_buggy=${MOON_BUGGY:-$(command -v moon-buggy || echo /usr/games/moon-buggy)}

[ $# -gt 0 ] || set -- "$root/build/release/game/tarnwick"
names=()
games=()
for argument in "$@"; do
    name=tarnwick
    game=$argument
    if [[ $argument == *=* ]]; then
        name=${argument%%=*}
        game=${argument#*=}
    fi
    if [ ! -x "$game" ]; then
        echo "usage: $0 [[NAME=]path/to/tarnwick ...] (build it first: $game is missing)" >&2
        exit 2
    fi
    names+=("$name")
    games+=("$(cd "$(dirname "$game")" && pwd)/$(basename "$game")")
done
command -v tmux >/dev/null || {
    echo "$0: tmux is needed" >&2
    exit 2
}
have_strace=0
command -v strace >/dev/null && have_strace=1

socket_base=measure-$$
runs=0
socket=$socket_base-$runs
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-measure-XXXXXX")
cleanup() {
    t kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if infocmp tmux-256color >/dev/null 2>&1; then
    pane_term=tmux-256color
else
    pane_term=screen
fi

t() {
    tmux -L "$socket" -f /dev/null "$@"
}

# The game reads its data from its working directory; its scores and log stay
# in the scratch directory.
mkdir -p "$work/game"
ln -s "$root/sprites" "$work/game/sprites"
ln -s "$root/levels" "$work/game/levels"

# start PROGRAM READY_TEXT ENTER_KEY: a fresh pane running the program from a
# fresh copy of the scores, so that every run starts alike; once the pane
# shows the text the key (if any) is pressed and the program given a second.
start() {
    # Every run has a server of its own: a server that is still going away
    # cannot take the next session with it.
    t kill-server 2>/dev/null || true
    runs=$((runs + 1))
    socket=$socket_base-$runs
    cp "$root/levels/initial.sco" "$work/game/scores.sco"
    t new-session -d -s m -x 80 -y 24 -c "$work/game" \
        "exec env -u LINES -u COLUMNS TERM=$pane_term $1"
    wait_for "$2"
    if [ -n "$3" ]; then
        keys "$3"
    fi
    sleep 1
}

pane_pid() {
    t display -p -t m '#{pane_pid}'
}

# wait_for TEXT: until the pane shows the text (at most 20 s).
wait_for() {
    local deadline=$((SECONDS + 20))
    until t capture-pane -p -t m | grep -qF -- "$1"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "$0: timed out waiting for '$1'; the pane shows:" >&2
            t capture-pane -p -t m >&2
            exit 1
        fi
        sleep 0.1
    done
}

keys() {
    t send-keys -t m "$@"
}

# press_in_turn KEY...: the keys one after another, one every 0.2 s, over
# and over for the length of a stretch.
press_in_turn() {
    local end=$((SECONDS + seconds)) i=0
    while [ "$SECONDS" -lt "$end" ]; do
        keys "${@:i % $# + 1:1}"
        i=$((i + 1))
        sleep 0.2
    done
}

# Tarnwick's tank steps, turns and fires; "r" replays after a game over and
# does nothing in play.
play_tarnwick() {
    press_in_turn Right Up d Right Up Right a Space Right Up Left r
}

# moon-buggy's buggy jumps and fires; "y" starts a new game after the last life.
play_moon_buggy() {
    press_in_turn Space a Space l y
}

idle() {
    sleep "$seconds"
}

cpu_nanoseconds() {
    cut -d' ' -f1 "/proc/$1/schedstat"
}

resident_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$1/status"
}

# The memory only this process uses and has written: what it costs a machine
# beyond the libraries it shares.
private_dirty_kb() {
    awk '/^Private_Dirty:/ {print $2}' "/proc/$1/smaps_rollup"
}

# The descriptors of the process that lead to its terminal, as "|1|2|".
terminal_fds() {
    local fd list="|"
    for fd in /proc/"$1"/fd/*; do
        case $(readlink "$fd") in
            /dev/pts/* | /dev/tty*) list="$list$(basename "$fd")|" ;;
        esac
    done
    echo "$list"
}

# How often the process has gone to sleep by itself: each wait that ends, by a
# timeout or by input, counts once (preemptions do not).
wake_ups() {
    awk '/^voluntary_ctxt_switches:/ {print $2}' "/proc/$1/status"
}

# From an strace log: the bytes and the write() calls that went to the terminal.
summarise_trace() {
    awk -v ttys="$2" '
        function fd_of(line) { sub(/^[a-z]+\(/, "", line); sub(/,.*/, "", line); return line }
        index(ttys, "|" fd_of($0) "|") && match($0, /= [0-9]+$/) {
            writes++
            bytes += substr($0, RSTART + 2)
        }
        END { printf "%d %d\n", bytes, writes }
    ' "$1"
}

# measure NAME SCENE PROGRAM READY_TEXT ENTER_KEY ACTIVITY: one table row.
measure() {
    local name=$1 scene=$2 program=$3 ready=$4 enter=$5 activity=$6
    local pid cpu_before wakes_before cpu_ms wakes rss dirty

    start "$program" "$ready" "$enter"
    pid=$(pane_pid)
    cpu_before=$(cpu_nanoseconds "$pid")
    wakes_before=$(wake_ups "$pid")
    "$activity"
    cpu_ms=$((($(cpu_nanoseconds "$pid") - cpu_before) / 1000000))
    wakes=$(($(wake_ups "$pid") - wakes_before))
    rss=$(resident_kb "$pid")
    dirty=$(private_dirty_kb "$pid")

    local bytes="-" writes="-" per_wake="-"
    if [ "$have_strace" = 1 ]; then
        start "$program" "$ready" "$enter"
        pid=$(pane_pid)
        local ttys trace=$work/trace tracer
        ttys=$(terminal_fds "$pid")
        strace -qq -p "$pid" -o "$trace" -e trace=write,writev &
        tracer=$!
        sleep 0.5
        "$activity"
        kill -INT "$tracer"
        wait "$tracer" 2>/dev/null || true
        read -r bytes writes < <(summarise_trace "$trace" "$ttys")
        per_wake=$(awk -v w="$writes" -v k="$wakes" 'BEGIN { printf (k ? "%.2f" : "-"), w / k }')
    fi
    t kill-server 2>/dev/null || true
    printf '| %s | %s | %d | %.2f | %s | %s | %s | %s | %s | %s |\n' "$name" "$scene" "$cpu_ms" \
        "$(awk -v c="$cpu_ms" -v s="$seconds" 'BEGIN { print c / s }')" \
        "$bytes" "$writes" "$wakes" "$per_wake" "$rss" "$dirty"
}

echo "Each stretch: $seconds s in an 80 x 24 tmux pane ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))."
[ "$have_strace" = 1 ] || echo "strace is not installed: no output figures."
echo
echo "| program | scene | CPU ms | CPU ms/s | bytes to terminal | write() calls | wake-ups | writes per wake-up | resident kB | private dirty kB |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for i in "${!games[@]}"; do
    measure "${names[i]}" play "${games[i]}" "[1] level1" 1 play_tarnwick
    measure "${names[i]}" menu "${games[i]}" "[1] level1" "" idle
done
if [ -x "$moon_buggy" ]; then
    measure moon-buggy play "$moon_buggy" "start game" Space play_moon_buggy
    measure moon-buggy menu "$moon_buggy" "start game" "" idle
else
    echo
    echo "moon-buggy is not installed: no comparison."
fi

