#!/usr/bin/env bash
# In kitty, a terminal that reports key releases, run headless under Xvfb
# with keys held down for real time by xdotool: a held "d" moves the tank
# from the press on, without the gap of the repeat delay, and it stands still
# right after the release; "a" and the right arrow held together move it and
# fire; after the game the terminal's modes are as before it and its
# keyboard protocol flags are popped. Skipped, with a message, where kitty,
# Xvfb or xdotool is missing or cannot start.
. "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
SKIPPED=77

skip() {
    echo "SKIP: $*"
    exit $SKIPPED
}

for tool in Xvfb kitty xdotool python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

xvfb_pid=
kitty_pid=
stop_all() {
    [ -z "$kitty_pid" ] || kill "$kitty_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    cleanup
}
trap stop_all EXIT

# Xvfb chooses a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
xvfb_pid=$!
display_chosen() {
    [ -s "$WORK/display" ]
}
for attempt in $(seq 50); do
    display_chosen && break
    kill -0 "$xvfb_pid" 2>/dev/null || skip "Xvfb cannot start: $(tail -1 "$WORK/xvfb.log")"
    sleep 0.1
done
display_chosen || skip "Xvfb did not start within 5 seconds"
export DISPLAY=":$(cat "$WORK/display")"

make_data
SOCKET_PATH=$WORK/kitty.sock

kitty_screen() {
    python3 "$HERE/kitty_screen.py" "$SOCKET_PATH" "$@"
}
kitty_shows() {
    kitty_screen text 2>/dev/null | grep -qF -- "$1"
}
# kitty_wait TEXT SECONDS: until the window shows the text.
kitty_wait() {
    local deadline=$(($(now) + $2))
    until kitty_shows "$1"; do
        if [ "$(now)" -ge "$deadline" ]; then
            kitty_screen text >&2 || true
            fail "timed out waiting for '$1' in kitty"
        fi
        sleep 0.1
    done
}

# start_kitty: kitty, which runs the game once it is told to go, so that the
# game asks its questions of a terminal done with its own start.
start_kitty() {
    rm -f "$SOCKET_PATH" "$WORK/go" "$WORK/tarnwick.log"
    LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o allow_remote_control=yes \
        --listen-on "unix:$SOCKET_PATH" -o initial_window_width=900 -o initial_window_height=600 \
        --directory "$WORK" sh -c "while [ ! -e go ]; do sleep 0.05; done; stty -a >stty.before; \
            XDG_CONFIG_HOME='$WORK/config' '$GAME'; echo \$? >status; stty -a >stty.after; \
            python3 '$HERE/kitty_screen.py' modes >modes.after; : >exited; sleep 60" \
        >"$WORK/kitty.log" 2>&1 &
    kitty_pid=$!
    for attempt in $(seq 150); do
        [ -S "$SOCKET_PATH" ] && kitty_screen text >/dev/null 2>&1 && break
        kill -0 "$kitty_pid" 2>/dev/null || skip "kitty cannot start: $(tail -1 "$WORK/kitty.log")"
        sleep 0.1
    done
    [ -S "$SOCKET_PATH" ] || skip "kitty did not start within 15 seconds"
    : >"$WORK/go"
    kitty_wait "SPLASH PICTURE" 20
}

# The game waits at most a tenth of a second for the terminal's answers; a
# machine busy with other tests may keep kitty from answering in time, and
# the game then rightly plays as on any other terminal: kitty is started
# again, up to three times.
for attempt in 1 2 3; do
    start_kitty
    grep -q "reports key releases \[1\]" "$WORK/tarnwick.log" && break
    echo "kitty's answers came too late for the game (attempt $attempt)"
    kill "$kitty_pid"
    wait "$kitty_pid" 2>/dev/null || true
    kitty_pid=
done
grep -q "reports key releases \[1\]" "$WORK/tarnwick.log" ||
    fail "kitty was not taken for a terminal that reports key releases: $(cat "$WORK/tarnwick.log")"
window=$(xdotool search --sync --class kitty | tail -1)
xdotool windowfocus --sync "$window"

xdotool type x
kitty_wait "[1] level1 - High Score: 250" 10
xdotool type 1
kitty_wait "Lives: 5" 10
kitty_wait "[ooo]" 5

# hold_keys SECONDS AFTER KEY...: the looks at the screen in $WORK/looks.
hold_keys() {
    kitty_screen hold "$@" >"$WORK/looks" || fail "the keys could not be held"
}
# column PHASE FROM TO: the tank's columns seen in the phase between the
# milliseconds, in order.
columns() {
    awk -v phase="$1" -v from="$2" -v to="$3" \
        '$1 == phase && $2 >= from && $2 <= to && $3 >= 0 { print $3 }' "$WORK/looks"
}
looks_failed() {
    echo "looks at the screen (phase, ms, tank column, shots):" >&2
    cat "$WORK/looks" >&2
    fail "$@"
}

hold_keys 1.0 0.8 d
start=$(columns before 0 0)
first_move=$(awk -v start="$start" '$1 == "hold" && $3 > start { print $2; exit }' "$WORK/looks")
[ -n "$first_move" ] && [ "$first_move" -le 250 ] ||
    looks_failed "the tank did not move within 250 ms of the press"
# The terminal's own repeat begins after a delay of about 660 ms: a tank
# moved by it would stand still until then.
early=$(columns hold 120 600 | head -1)
late=$(columns hold 120 600 | tail -1)
[ $((late - early)) -ge 6 ] || looks_failed "the tank stood still after its first step"
# Still from shortly after the release (a look takes a few milliseconds, a
# frame 33).
released=$(columns after 1150 2000 | sort -u)
[ "$(echo "$released" | wc -l)" = 1 ] || looks_failed "the tank moved on after the release"
[ $((released - start)) -ge 16 ] || looks_failed "a second's hold moved the tank too little"

# Back to the left for 0.6 s: short of the edge.
hold_keys 0.6 0.3 a Right
before=$(columns before 0 0)
last=$(columns hold 0 600 | tail -1)
[ $((before - last)) -ge 8 ] || looks_failed "the tank did not step left with the fire key held too"
shots=$(awk '$1 == "hold" && $4 > 0' "$WORK/looks" | wc -l)
[ "$shots" -ge 3 ] || looks_failed "no shots while both keys were held"

xdotool type q
kitty_wait "PAUSED" 5
xdotool type q
for attempt in $(seq 100); do
    [ -e "$WORK/exited" ] && break
    sleep 0.1
done
[ -e "$WORK/exited" ] || fail "the game did not end"
[ "$(cat "$WORK/status")" = 0 ] || fail "the game ended with status $(cat "$WORK/status")"
before_modes=$(sed 's/rows [0-9]*; columns [0-9]*;//' "$WORK/stty.before")
after_modes=$(sed 's/rows [0-9]*; columns [0-9]*;//' "$WORK/stty.after")
[ "$before_modes" = "$after_modes" ] || fail "the terminal's modes changed"
case $(cat "$WORK/modes.after") in
    "flags 0 focus "[2?]) ;;
    *) fail "after the game kitty says: $(cat "$WORK/modes.after")" ;;
esac
echo "PASS"
