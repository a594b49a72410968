#!/usr/bin/env bash
# Renders a manual page as man would and fails on any warning of groff.
#   check_page.sh PAGE
# Exit 0: the page renders cleanly; 1: groff warned or failed; 77: no groff on this machine (skipped).
set -u
page=$1
source "$(dirname "${BASH_SOURCE[0]}")/../tests/skip.sh"
command -v groff >/dev/null 2>&1 || skip_for "groff is not installed"
# -ww: every warning; -z: no output, only the diagnostics. The page itself is ASCII with roff escapes.
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
status=$?
if [ $status != 0 ] || [ -n "$warnings" ]; then
    echo "FAIL: groff on $page (status $status):"
    echo "$warnings"
    exit 1
fi
# The page has the sections a reader looks for.
for section in NAME '\[:U]BERSICHT' BESCHREIBUNG DIAGNOSE EXIT-STATUS BEISPIEL 'SIEHE AUCH'; do
    grep -qxF ".SH $section" "$page" || { echo "FAIL: $page has no section $section"; exit 1; }
done
echo "passed: $(basename "$page")"
