#!/usr/bin/env bash
# The man page renders without a single warning and has the usual sections.
set -eu
page=$1
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "FAIL: groff warns about $page:" >&2
    echo "$warnings" >&2
    exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS FILES ENVIRONMENT "EXIT STATUS"; do
    if ! grep -qx "\.SH \"*$section\"*" "$page"; then
        echo "FAIL: no section $section in $page" >&2
        exit 1
    fi
done
echo "PASS"
