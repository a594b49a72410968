#!/usr/bin/env bash
# Runs every end-to-end case of tests/cases/ against the Windows build under Wine, with the same expected
# files as the Linux build. A case that cannot mean the same on Windows (it has a posix_only file) is
# skipped with its reason printed; the cases with a windows_only file run here and nowhere else.
#   tests/windows/run.sh [BUILD_DIR]
# BUILD_DIR holds konten/konten.exe and abschluss/abschluss.exe; it defaults to build/windows, made by
# `cmake --workflow --preset windows`. Wine runs in a fresh prefix inside BUILD_DIR, without its debug output.
# Exit 0 when no case failed.
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd) || exit 1

wine=
for candidate in /usr/lib/wine/wine64 wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then
        wine=$(command -v "$candidate")
        break
    fi
done
[ -n "$wine" ] || { echo "no wine64 found (Debian package wine64)"; exit 1; }
wineserver=$(dirname "$wine")/wineserver
command -v "$wineserver" >/dev/null 2>&1 || wineserver=wineserver

export WINEDEBUG=-all
export WINEPREFIX=$build/wineprefix
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install .NET or a browser engine into the prefix
rm -rf "$WINEPREFIX"

# The first start fills the prefix and tells about it on standard error: done here, before any case runs.
# The server then stays up until the last case is done, so that each case starts quickly.
"$wine" wineboot --init >/dev/null 2>&1 </dev/null
"$wineserver" --persistent
trap '"$wineserver" --kill' EXIT

# A program that waits for a device (a console it opened by mistake) fails its case instead of holding CI.
export RUN_CASE_WRAPPER="timeout 60 $wine" RUN_CASE_SKIP_POSIX=1 RUN_CASE_WINDOWS=1
passed=0
skipped=0
failed=()
for case_dir in "$root"/tests/cases/*/*/; do
    case_dir=${case_dir%/}
    program=$(basename "$(dirname "$case_dir")")
    name=$program/$(basename "$case_dir")
    output=$(bash "$root/tests/run_case.sh" "$build/$program/$program.exe" "$case_dir" \
        "$build/failed-cases/$name" 2>&1)
    status=$?
    # Wine itself now and then fails a start: it loses its server connection ("wine client error" on standard
    # error, which the case runner keeps in the case's folder of failed cases), or the program ends with
    # status 1 before it wrote a byte. Neither is a result of the program, whose cases give the same bytes
    # on every run (and run in every other build as well): a case that failed runs once more, says so, and
    # its second result stands, so that a program's own fault still fails the case.
    if [ $status != 0 ] && [ $status != 77 ]; then
        if grep -qs "wine client error" "$build/failed-cases/$name/stderr"; then
            echo "$name: wine lost its server connection; the case runs once more"
        else
            echo "$name: failed under wine; the case runs once more"
        fi
        output=$(bash "$root/tests/run_case.sh" "$build/$program/$program.exe" "$case_dir" \
            "$build/failed-cases/$name" 2>&1)
        status=$?
    fi
    case $status in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)); echo "$name: ${output}" ;;
    *) failed+=("$name"); printf '%s:\n%s\n' "$name" "$output" ;;
    esac
done

echo "Windows build under Wine: $passed passed, $skipped skipped, ${#failed[@]} failed"
[ ${#failed[@]} = 0 ] || { printf 'failed: %s\n' "${failed[@]}"; exit 1; }
