#!/usr/bin/env bash
# The Debian package holds the installed tree under /usr, depends on the
# curses runtime, and its binary, unpacked into a scratch root (never
# installed on this machine), plays like an installed one.
. "$(dirname "$0")/lib.sh"

(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >/dev/null)
deb=$(ls "$WORK"/package/tarnwick_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/tarnwick ./usr/share/tarnwick/sprites/tank_up.spr \
    ./usr/share/tarnwick/levels/level1.lvl ./usr/share/tarnwick/levels/initial.sco \
    ./usr/share/tarnwick/levels/demo.replay \
    ./usr/share/man/man6/tarnwick.6; do
    grep -qE " $file\$" <<<"$contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libncurses6 libtinfo6; do
    grep -qw "$library" <<<"$depends" || fail "no dependency on $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tarnwick ] || fail "package name: $(dpkg-deb -f "$deb" Package)"

dpkg-deb -x "$deb" "$WORK/root"
check_installed "$WORK/root/usr/bin/tarnwick" package xdg
echo "PASS"
