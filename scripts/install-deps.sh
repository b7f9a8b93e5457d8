#!/usr/bin/env bash
# Installs what this machine lacks for one of the two commands:
#   install-deps.sh play   the game alone: a compiler, CMake, make and curses
#   install-deps.sh test   that and every tool the tests use
set -euo pipefail

play_packages=(g++ cmake make libncurses-dev)
# clang-14 and libclang-rt-14-dev build and run the fuzz targets (libFuzzer);
# clang-tidy checks the code; the package test builds the Debian package
# (dpkg-dev, file, librsvg2-bin for its icons) and checks it (lintian,
# desktop-file-utils, appstream); kitty, run under xvfb and typed into with
# xdotool, is the terminal that reports key releases, and script (from
# bsdutils) gives a tmux client a terminal so that its windows gain and lose
# the focus.
test_packages=(libgtest-dev libbenchmark-dev tmux clang-format clang-tidy groff-base clang-14
               libclang-rt-14-dev dpkg-dev file librsvg2-bin lintian desktop-file-utils
               appstream kitty xvfb xdotool bsdutils)
case ${1:-} in
    play) packages=("${play_packages[@]}") ;;
    test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: $0 play|test" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
