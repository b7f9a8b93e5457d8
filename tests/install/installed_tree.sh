#!/usr/bin/env bash
# The game installed into a prefix as the README shows it (stripped, in the
# plain layout) plays from anywhere, and so does a copy of the prefix moved
# elsewhere (the data is found from the binary's place).
. "$(dirname "$0")/lib.sh"

cmake --install "$BUILD" --prefix "$WORK/prefix" --strip >/dev/null
for file in bin/tarnwick share/tarnwick/sprites/tank_up.spr share/tarnwick/levels/level1.lvl \
    share/tarnwick/levels/initial.sco share/tarnwick/levels/demo.replay share/man/man6/tarnwick.6 \
    share/man/man5/tarnwick-level.5 share/man/man5/tarnwick-sprite.5 \
    share/man/man5/tarnwick-replay.5 share/man/man5/tarnwick-keys.5 share/doc/tarnwick/README.md \
    share/applications/tarnwick.desktop share/metainfo/org.example.tarnwick.metainfo.xml \
    share/icons/hicolor/scalable/apps/tarnwick.svg; do
    [ -f "$WORK/prefix/$file" ] || fail "not installed: $file"
done
[ ! -e "$WORK/prefix/games" ] && [ ! -e "$WORK/prefix/share/games" ] ||
    fail "the plain layout installed into games/"
expect_stripped "$WORK/prefix/bin/tarnwick"
check_installed "$WORK/prefix/bin/tarnwick" "$WORK/prefix/share/tarnwick" installed xdg

mv "$WORK/prefix" "$WORK/moved"
check_installed "$WORK/moved/bin/tarnwick" "$WORK/moved/share/tarnwick" moved
echo "PASS"
