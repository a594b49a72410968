#!/usr/bin/env bash
# Runs one end-to-end case (see cases/README.md) against a built program and compares every byte it leaves.
#   run_case.sh PROGRAM CASE_DIR [KEEP_DIR]
# PROGRAM may be a command with a wrapper in front of it, given in RUN_CASE_WRAPPER (for instance a Wine
# command line); the case's files are never touched. A failing case leaves what the program gave (stdout,
# stderr, status, after/, named as in the case folder) in KEEP_DIR, a folder of the build tree emptied at
# the start of each run, or else in a fresh temporary folder, and prints where. Exit 0: passed; 1: failed;
# 77: skipped.
set -u

program=$1
case_dir=$(cd "$2" && pwd)
keep_dir=${3:-}
[ -z "$keep_dir" ] || [[ $keep_dir == /* ]] || keep_dir=$PWD/$keep_dir
case "$keep_dir" in
"$case_dir" | "$case_dir"/*) echo "the outputs of a failing case must not go into the case folder"; exit 1 ;;
esac
[ -z "$keep_dir" ] || rm -rf "$keep_dir"
# A program given by a relative path is found from the case's temporary folder too.
[[ $program != */* ]] || program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
skip=77
source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"

work=$(mktemp -d)
out=$(mktemp -d)
cleanup() {
    chmod -R u+rwX "$work" 2>/dev/null
    rm -rf "$work" "$out"
}
trap cleanup EXIT

if [ -n "${RUN_CASE_SKIP_POSIX:-}" ] && [ -f "$case_dir/posix_only" ]; then
    echo "skipped on this platform: $(cat "$case_dir/posix_only")"
    exit $skip
fi
# RUN_CASE_WINDOWS is set when PROGRAM is a Windows build: only then do the cases with a windows_only file run.
if [ -z "${RUN_CASE_WINDOWS:-}" ] && [ -f "$case_dir/windows_only" ]; then
    echo "skipped on this platform: $(cat "$case_dir/windows_only")"
    exit $skip
fi

run_prefix=()
if [ -f "$case_dir/user" ]; then
    user=$(cat "$case_dir/user")
    if ! command -v setpriv >/dev/null 2>&1 || [ "$(id -u)" != 0 ] || ! id "$user" >/dev/null 2>&1; then
        skip_for "running as user '$user' needs root, setpriv and that user"
    fi
    run_prefix=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
    chmod 755 "$work" "$out"
fi

[ -d "$case_dir/before" ] && cp -a "$case_dir/before/." "$work/"
if [ -f "$case_dir/setup" ]; then
    (cd "$work" && sh "$case_dir/setup") || { echo "setup failed"; exit 1; }
fi

stdout_target=$out/stdout
[ -f "$case_dir/stdout_to" ] && stdout_target=$(cat "$case_dir/stdout_to")
[ -n "${run_prefix[*]}" ] && touch "$out/stdout" "$out/stderr" && chmod 666 "$out/stdout" "$out/stderr"

# The program's arguments, one a line, where the case has an args file.
arguments=()
[ -f "$case_dir/args" ] && mapfile -t arguments <"$case_dir/args"
# The environment variables of the run, NAME=VALUE one a line, where the case has an environment file.
environment=()
[ -f "$case_dir/environment" ] && mapfile -t environment <"$case_dir/environment"

# RUN_CASE_WRAPPER is split on blanks on purpose: it is a command line such as "wine64".
# shellcheck disable=SC2086
(cd "$work" && env "${environment[@]}" "${run_prefix[@]}" ${RUN_CASE_WRAPPER:-} "$program" "${arguments[@]}" <"$case_dir/stdin" >"$stdout_target" 2>"$out/stderr")
status=$?

source "$(dirname "${BASH_SOURCE[0]}")/compare.sh"

expected_status=$(tr -d ' \r\n' <"$case_dir/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"

[ -f "$case_dir/stdout_to" ] || compare_file "standard output" "$case_dir/stdout" "$out/stdout"
compare_file "standard error" "$case_dir/stderr" "$out/stderr"

after=$case_dir/after
listing() { (cd "$1" 2>/dev/null && find . -mindepth 1 \( -type f -o -type l \) -print | LC_ALL=C sort); }
expected_list=$(listing "$after")
actual_list=$(listing "$work")
if [ "$expected_list" != "$actual_list" ]; then
    fail "the folder holds other files than expected (< expected, > actual)"
    diff <(printf '%s\n' "$expected_list") <(printf '%s\n' "$actual_list")
fi
while IFS= read -r name; do
    [ -n "$name" ] || continue
    if [ -L "$after/$name" ]; then
        [ -L "$work/$name" ] && [ "$(readlink "$after/$name")" = "$(readlink "$work/$name")" ] ||
            fail "$name should be a link to $(readlink "$after/$name")"
    elif [ -f "$after/$name" ] && [ -e "$work/$name" ]; then
        compare_file "$name" "$after/$name" "$work/$name"
    fi
done <<<"$expected_list"

if [ $failed = 0 ]; then
    echo "passed: $(basename "$case_dir")"
    exit 0
fi
if [ -z "$keep_dir" ]; then
    keep_dir=$(mktemp -d)
fi
mkdir -p "$keep_dir/after" && keep_dir=$(cd "$keep_dir" && pwd) || exit 1
cp -a "$out/." "$keep_dir/"
echo "$status" >"$keep_dir/status"
cp -a "$work/." "$keep_dir/after/" 2>/dev/null || echo "(some files of the folder could not be kept)"
echo "the actual outputs are kept in $keep_dir, beside the expected ones in $case_dir"
exit 1
