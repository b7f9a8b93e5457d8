# Shared by the kill loops: a scratch working directory, and the start of a
# saver that is killed at a random moment once it says it is saving. Source
# it after setting SAVER.

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-kill-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

now_ms() {
    date +%s%3N
}

# kill_while_saving KILL COMMAND...: starts the command, which creates the
# file "saving" in the working directory once its start is done, and kills
# it within 20 ms after that. KILL counts the kills, for the messages.
kill_while_saving() {
    local kill=$1 pid deadline
    shift
    rm -f saving
    "$@" &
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
}
