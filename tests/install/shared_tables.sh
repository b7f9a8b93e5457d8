#!/usr/bin/env bash
# The tables shared by the players of a machine, as the Debian package sets
# them up: the game built with a shared score directory, installed into a
# scratch root and given the package's owners and modes by the package's own
# script. Two unprivileged users made for the test play it: the running
# game's real, effective and saved group ids are the player's own; neither
# can write the shared files but through the game; both finishing level1 at
# the same moment land in the table, and each sees the other's entry; a
# hostile line in the table is skipped and logged; and when the files cannot
# be written the game keeps the player's own tables and says so once.
# Needs root (to make the users and give the files away): elsewhere it is
# skipped with a message. Usage: shared_tables.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir=$1
build=$2

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[ "$(id -u)" = 0 ] || skip "making the players' users needs root"
for tool in useradd userdel setpriv tmux; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
getent group games >/dev/null || skip "this machine has no group games"

# The scratch root at a place fixed for the build directory (the directory
# is compiled in: a place of its own each run would rebuild the game), that
# the users can reach.
mkdir -p "$build"
root=/tmp/tarnwick-shared-$(printf '%s' "$(cd "$build" && pwd)" | cksum | cut -d' ' -f1)
tables=$root/var/games/tarnwick
players="twa$$ twb$$"

# useradd can fail where users cannot be made (a read-only /etc, say).
for player in $players; do
    if ! useradd --no-create-home --home-dir "$root/home/$player" --shell /bin/sh \
        --user-group "$player" 2>/dev/null; then
        for made in $players; do
            userdel "$made" 2>/dev/null || true
        done
        skip "useradd cannot make users here"
    fi
done

. "$(dirname "$0")/../e2e/lib.sh" /bin/sh
# The players' games end before their users go: userdel refuses a user who
# still runs a process.
remove_all() {
    local player pid try
    for player in $players; do
        pid=$(cat "$WORK/$player.pid" 2>/dev/null || true)
        # Only while that process is still the player's game.
        if [ -n "$pid" ] && [ "$(stat -c %U "/proc/$pid" 2>/dev/null)" = "$player" ]; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    cleanup
    for player in $players; do
        for try in $(seq 1 50); do
            userdel "$player" 2>/dev/null || ! getent passwd "$player" >/dev/null && break
            sleep 0.1
        done
        getent group "$player" >/dev/null && groupdel "$player" 2>/dev/null || true
    done
    rm -rf "$root"
}
trap remove_all EXIT

rm -rf "$root"
mkdir -m 755 "$root"
if ! cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWICK_DEBIAN_LAYOUT=ON -DCMAKE_INSTALL_PREFIX="$root/usr" \
    -DTARNWICK_SHARED_SCORE_DIR="$tables" -DTARNWICK_BUILD_TESTS=OFF \
    -DTARNWICK_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 ||
    ! cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1 ||
    ! cmake --install "$build" >"$build/install.log" 2>&1; then
    cat "$build/configure.log" "$build/build.log" "$build/install.log" 2>/dev/null >&2
    fail "the game with a shared score directory does not build and install"
fi
program=$root/usr/games/tarnwick
sh "$build/packaging/debian/postinst" configure 1.0.0 || fail "the package's postinst failed"

# The package's owners and modes: the program set-group-id games and never
# set-user-id, the files the group's to write, the directory no one's but
# root's to write.
[ "$(stat -c '%a %U:%G' "$program")" = "2755 root:games" ] ||
    fail "the program is $(stat -c '%a %U:%G' "$program")"
[ "$(stat -c '%a %U:%G' "$tables")" = "755 root:games" ] ||
    fail "the directory is $(stat -c '%a %U:%G' "$tables")"
modes=$(cd "$tables" && stat -c '%a %U:%G %s' -- * | sort | uniq -c | sed 's/^ *//')
[ "$modes" = "98 664 root:games 0" ] || fail "the files are: $modes"

data=$root/data
cp -R "$root/usr/share/games/tarnwick" "$data"
# level1 as short as a level can be, so that a run ends in seconds.
printf 'sof\neof\n' >"$data/levels/level1.lvl"
chmod -R a+rX "$data"
mkdir -p "$root/home"
chmod 755 "$root/home"
for player in $players; do
    install -d -m 700 -o "$player" -g "$player" "$root/home/$player"
done

# as PLAYER COMMAND...: runs the command as the player, with only a home.
as() {
    local player=$1
    shift
    setpriv --reuid="$player" --regid="$player" --init-groups \
        env -i HOME="$root/home/$player" PATH=/usr/bin:/bin "$@"
}

# Nobody writes the files directly, nor makes one beside them.
for file in level1.lock level1.table-0 level1.table-1 level1-0.replay; do
    if message=$(as twa$$ sh -c "printf x >>'$tables/$file'" 2>&1); then
        fail "a player wrote $file directly"
    fi
    grep -q "Permission denied" <<<"$message" || fail "writing $file: $message"
done
if message=$(as twa$$ sh -c "printf x >'$tables/new'" 2>&1); then
    fail "a player made a file in the shared directory"
fi
grep -q "Permission denied" <<<"$message" || fail "making a file: $message"

# play PLAYER: the player's game in a session of that name; its process id
# in $WORK/PLAYER.pid.
play() {
    local player=$1
    t start-server \; set-option -g remain-on-exit on \; \
        new-session -d -s "$player" -x 80 -y 24 -c "$root" \
        "echo \$\$ >$WORK/$player.pid; exec setpriv --reuid=$player --regid=$player --init-groups env -i HOME=$root/home/$player PATH=/usr/bin:/bin TERM=$PANE_TERM TARNWICK_DATA_DIR=$data $program"
}
screen_of() {
    t capture-pane -p -t "$1"
}
shows_in() {
    screen_of "$1" | grep -qF -- "$2"
}
# wait_in PLAYER TEXT [SECONDS]
wait_in() {
    local deadline=$(($(now) + ${3:-20}))
    until shows_in "$1" "$2"; do
        if [ "$(now)" -ge "$deadline" ]; then
            echo "----- $1 -----" >&2
            screen_of "$1" >&2 || true
            fail "timed out waiting for '$2' in the game of $1"
        fi
        sleep 0.1
    done
}
to() {
    t send-keys -t "$@"
}
# quit PLAYER: q on the menu ends the player's game.
quit() {
    local deadline=$(($(now) + 10))
    wait_in "$1" "High Score:" 5
    to "$1" q
    until [ "$(t display -p -t "$1" '#{pane_dead}')" = 1 ]; do
        [ "$(now)" -lt "$deadline" ] || fail "the game of $1 did not end on q"
        sleep 0.1
    done
    t kill-session -t "$1"
}

for player in $players; do
    play "$player"
    wait_in "$player" "[1] level1 - High Score: 0"
    # The group ids the game runs with, all four the player's own.
    own=$(id -g "$player")
    ids=$(awk '/^Gid:/ { print $2, $3, $4, $5 }' "/proc/$(cat "$WORK/$player.pid")/status")
    [ "$ids" = "$own $own $own $own" ] || fail "the game of $player runs with the group ids $ids"
done

# Both finish level1 at the same moment: their keys go in turn, a step each.
for player in $players; do
    to "$player" 1
done
for player in $players; do
    wait_in "$player" "Lives: 5"
done
for _ in $(seq 1 35); do
    for player in $players; do
        to "$player" d
    done
    sleep 0.05
done
# A run is entered in its table at the step after the banner comes up, and
# the banner then says what it means.
news_in() {
    screen_of "$1" | grep -qE "New record!|New entry #"
}
for player in $players; do
    wait_in "$player" "[n] next level" 40
    wait_until 5 "the news of the run on the banner of $player" news_in "$player"
done
news=$(for player in $players; do
    screen_of "$player" | grep -oE "New record!|New entry #2 in the level1 top ten"
done | sort | tr '\n' '|')
[ "$news" = "New entry #2 in the level1 top ten|New record!|" ] ||
    fail "the banners say: $news"

# The table the lock's marker names holds both.
current() {
    case $(head -c 1 "$tables/level1.lock") in
        1) echo "$tables/level1.table-1" ;;
        *) echo "$tables/level1.table-0" ;;
    esac
}
table=$(current)
for player in $players; do
    grep -qE "^1000 5 [0-9-]+ [0-9:]+ [0-9]+ $player\$" "$table" ||
        fail "no entry of $player in $table: $(cat "$table")"
done

# Each sees the other's entry, in the machine's table.
for player in $players; do
    to "$player" m
    wait_in "$player" "[1] level1 - High Score: 1000"
    to "$player" b
    wait_in "$player" "BEST RUNS  -  level1 (1 of 7)  -  this machine" 5
    for other in $players; do
        wait_in "$player" "1000      5  $other" 5
    done
    shows_in "$player" "e rename" && fail "the machine's entries are offered for renaming"
    to "$player" Escape
    wait_in "$player" "[1] level1 - High Score: 1000" 5
done

# A line another's process could have written, not an entry: skipped, and
# said in the log.
printf '9999999 5 2026-01-01 10:00 - \033]2;owned\007\n' >>"$table"
printf 'not an entry at all\n' >>"$table"
player=twb$$
quit "$player"
play "$player"
wait_in "$player" "[1] level1 - High Score: 1000"
to "$player" b
wait_in "$player" "BEST RUNS  -  level1 (1 of 7)  -  this machine" 5
shows_in "$player" "9999999" && fail "the hostile line was taken for an entry"
log=$root/home/$player/.local/state/tarnwick/tarnwick.log
skipped="TableManager::readTable(): In the shared table '$tables/level1', line"
wait_until 5 "the skipped lines in the log" grep -qF "$skipped '9999999 5 2026-01-01 10:00 - " "$log"
grep -qF "$skipped 'not an entry at all'" "$log" || fail "the second bad line is not logged: $(cat "$log")"
to "$player" Escape
quit "$player"

# Files the group cannot write: the player's own tables, said once.
chmod 644 "$tables/level2.table-1"
play "$player"
wait_in "$player" "The machine's tables cannot be used: yours are kept; see tarnwick.log"
to "$player" b
wait_in "$player" "BEST RUNS  -  level1 (1 of 7)  -  yours" 5
to "$player" Escape
quit "$player"
[ "$(grep -c "The tables of this machine cannot be used" "$log")" = 1 ] ||
    fail "the fallback is not logged once: $(cat "$log")"
echo "PASS"
