#!/usr/bin/env bash
# The manual pages render without a single warning and have the usual
# sections. Usage: man_page.sh DIRECTORY PAGE...
set -eu
directory=$1
shift
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for name in "$@"; do
    page=$directory/$name
    [ -f "$page" ] || fail "no page $page"
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
    sections="NAME SYNOPSIS DESCRIPTION"
    case $name in
        *.6) sections="$sections OPTIONS CONTROLS FILES ENVIRONMENT EXIT_STATUS" ;;
        *.5) sections="$sections EXAMPLE" ;;
    esac
    for section in $sections; do
        grep -qx "\.SH \"*${section//_/ }\"*" "$page" || fail "no section ${section//_/ } in $page"
    done
    grep -qx '\.SH "*SEE ALSO"*' "$page" || fail "no section SEE ALSO in $page"
done
echo "PASS"
