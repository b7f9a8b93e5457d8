#!/usr/bin/env bash
# The Debian package, built as a packager would: the Debian layout configured
# into a build directory of its own (given, so that a second run only builds
# what changed), built and packed. Debian's own checks find no error and no
# warning in it; it holds the program, the data and the documents where
# Debian's rules for games want them; its desktop entry, icons and metadata
# validate; its program is hardened and stripped; and the program, unpacked
# into a scratch root (never installed on this machine), plays like an
# installed one.
set -eu
source_dir=$1
build=$2
mkdir -p "$build"
if ! cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWICK_DEBIAN_LAYOUT=ON -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=OFF \
    >"$build/configure.log" 2>&1 || ! cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1; then
    cat "$build/configure.log" "$build/build.log" 2>/dev/null >&2
    echo "FAIL: the Debian layout does not build" >&2
    exit 1
fi
. "$(dirname "$0")/lib.sh" "$build/game/tarnwick" "$build"

(cd "$WORK" && cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1) ||
    fail "cpack: $(cat "$WORK/cpack.log")"
deb=$(ls "$WORK"/package/tarnwick_*.deb)
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-deb -f "$deb" Package)" = tarnwick ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section: $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libncurses6 libtinfo6; do
    grep -qw "$library" <<<"$depends" || fail "no dependency on $library: $depends"
done

# Everything lintian says is shown; an error or a warning fails.
if ! report=$(lintian --fail-on error,warning -I --pedantic "$deb" 2>&1); then
    echo "$report" >&2
    fail "lintian finds errors or warnings in the package"
fi
grep -v "running with root privileges" <<<"$report" || true

# Its scripts make the machine's tables and set the program set-group-id
# games (the shared-tables test runs them); the package itself holds no
# privileged file.
control=$WORK/control
dpkg-deb -e "$deb" "$control"
for script in postinst postrm; do
    [ -x "$control/$script" ] || fail "the package has no $script"
    grep -q "^tables='/var/games/tarnwick'\$" "$control/$script" ||
        fail "$script does not make the tables in /var/games/tarnwick"
done
grep -q "^program='/usr/games/tarnwick'\$" "$control/postinst" || fail "postinst names another program"

contents=$(dpkg-deb -c "$deb")
data=./usr/share/games/tarnwick
for file in ./usr/games/tarnwick $data/sprites/tank_up.spr $data/levels/level1.lvl \
    $data/levels/initial.sco $data/levels/demo.replay \
    ./usr/share/man/man6/tarnwick.6.gz ./usr/share/man/man5/tarnwick-level.5.gz \
    ./usr/share/man/man5/tarnwick-sprite.5.gz ./usr/share/man/man5/tarnwick-replay.5.gz \
    ./usr/share/man/man5/tarnwick-keys.5.gz \
    ./usr/share/doc/tarnwick/copyright ./usr/share/doc/tarnwick/changelog.gz \
    ./usr/share/applications/tarnwick.desktop \
    ./usr/share/metainfo/org.example.tarnwick.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/tarnwick.svg; do
    grep -qE " $file\$" <<<"$contents" || fail "the package lacks $file"
done
# Set-group-id is given by the postinst, never carried in the archive.
if grep -E '^(...|......)[sS]' <<<"$contents"; then
    fail "the package holds the set-user-id or set-group-id files above"
fi
if grep -E ' \./usr/(bin|local|share/tarnwick)/' <<<"$contents"; then
    fail "the package puts the files above outside Debian's places for a game"
fi

root=$WORK/root
dpkg-deb -x "$deb" "$root"

# The package's documents all speak of this version.
changelog_version=$(zcat "$root/usr/share/doc/tarnwick/changelog.gz" | dpkg-parsechangelog -l- -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog is at $changelog_version, the package at $version"
metainfo=$root/usr/share/metainfo/org.example.tarnwick.metainfo.xml
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metadata's last release is $release, the package is $version"

# The desktop entry and the metadata pass their validators and name what
# the package holds.
desktop=$root/usr/share/applications/tarnwick.desktop
problems=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$problems" ] || fail "desktop-file-validate: $problems"
appstreamcli validate --no-net --pedantic "$metainfo" >"$WORK/appstream.log" 2>&1 ||
    fail "appstreamcli: $(cat "$WORK/appstream.log")"
grep -qx 'Exec=tarnwick' "$desktop" || fail "the desktop entry does not start tarnwick"
grep -qx 'Terminal=true' "$desktop" || fail "the desktop entry does not ask for a terminal"
grep -qx 'Categories=Game;ActionGame;' "$desktop" || fail "the desktop entry's categories"
grep -q '<launchable type="desktop-id">tarnwick.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch tarnwick.desktop"
for size in 32 48 64 128; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/tarnwick.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "no $size x $size icon: $(file "$icon")"
done

for page in "$root"/usr/share/man/man*/*.gz; do
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
done
zcat "$root/usr/share/man/man6/tarnwick.6.gz" | grep -q '/usr/share/games/tarnwick' ||
    fail "the manual page does not name the package's data directory"
zcat "$root/usr/share/man/man6/tarnwick.6.gz" | grep -q '/var/games/tarnwick' ||
    fail "the manual page does not name the machine's tables"

# Hardened: relocations resolved at start and then read-only, a
# position-independent program, stack protection and checked buffer
# functions where the code calls them; and stripped.
program=$root/usr/games/tarnwick
dynamic=$(readelf -dW "$program")
grep -qE 'BIND_NOW|Flags: .*NOW' <<<"$dynamic" || fail "not linked with -z now"
grep -qE 'Flags: .*PIE' <<<"$dynamic" || fail "not a position-independent program"
readelf -lW "$program" | grep -q GNU_RELRO || fail "no read-only relocations (GNU_RELRO)"
symbols=$(readelf --dyn-syms -W "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protection"
grep -qE '__[a-z]+printf_chk' <<<"$symbols" || fail "no fortified functions"
expect_stripped "$program"

check_installed "$program" "$root/usr/share/games/tarnwick" package xdg
echo "PASS"
