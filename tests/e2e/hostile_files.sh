#!/usr/bin/env bash
# A level, a sprite or a replay given on the command line that is the endless
# zero device or a FIFO with no writer is refused at once: status 1 within a
# second, with a line that says what it is, under a memory limit of 1 GB
# (where the build's sanitizer, which reserves far more address space, allows
# one).
. "$(dirname "$0")/lib.sh"

make_data
ln -s /dev/zero "$WORK/zero.lvl"
ln -s /dev/zero "$WORK/zero.spr"
ln -s /dev/zero "$WORK/zero.replay"
mkfifo "$WORK/fifo.lvl" "$WORK/fifo.spr" "$WORK/fifo.replay"

memory_limit="ulimit -v 1048576;"
if ldd "$GAME" | grep -q libasan; then
    memory_limit=""
fi

# refused_at_once EXPECTED ARGUMENTS...: the game, run on the arguments in the
# data directory, ends with status 1 within a second and writes the line.
refused_at_once() {
    local expected=$1 status=0 started elapsed
    shift
    started=$(date +%s%N)
    (cd "$WORK" && eval "$memory_limit" && timeout 10 "$GAME" "$@" >out 2>err </dev/null) ||
        status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    [ "$status" = 1 ] || fail "$*: status $status, expected 1: $(cat "$WORK/err")"
    [ "$elapsed" -lt 1000 ] || fail "$*: took $elapsed ms"
    grep -qF -- "$expected" "$WORK/out" "$WORK/err" ||
        fail "$*: no '$expected' in: $(cat "$WORK/out" "$WORK/err")"
}

for kind in lvl spr; do
    refused_at_once "zero.$kind: is a device, not a regular file" --check "zero.$kind"
    refused_at_once "fifo.$kind: is a FIFO, not a regular file" --check "fifo.$kind"
done
refused_at_once "zero.lvl: is a device, not a regular file" --level zero.lvl
refused_at_once "fifo.lvl: is a FIFO, not a regular file" --level fifo.lvl
refused_at_once "zero.replay: is a device, not a regular file" --replay zero.replay
refused_at_once "fifo.replay: is a FIFO, not a regular file" --replay fifo.replay
echo "PASS"
