#!/usr/bin/env bash
# The round trip through both programs on the example books:
#   round_trip.sh KONTEN ABSCHLUSS EXAMPLES_DIR
# In a fresh temporary folder konten makes the books from the example chart, the example bookings are
# appended to the account files, and abschluss closes them. Both runs must be silent on standard error and
# end with 0; the reports and the profit line must be the hand-written ones of EXAMPLES_DIR/expected, byte
# for byte. A wrapper command for the programs may be given in RUN_CASE_WRAPPER, as for the case folders.
set -u

absolute() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
konten=$(absolute "$1")
abschluss=$(absolute "$2")
examples=$(cd "$3" && pwd)

work=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$work" "$out"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/compare.sh"

run() { # program stdout stderr; the chart on standard input, in the books' folder
    # shellcheck disable=SC2086
    (cd "$work" && ${RUN_CASE_WRAPPER:-} "$1" <"$examples/kontenrahmen" >"$2" 2>"$3")
}

run "$konten" "$out/konten.stdout" "$out/konten.stderr"
status=$?
[ "$status" = 0 ] || fail "konten ended with $status, expected 0"
compare_file "standard output of konten" /dev/null "$out/konten.stdout"
compare_file "standard error of konten" /dev/null "$out/konten.stderr"

# Every account of the chart has its bookings, and konten must have made exactly those account files.
expected_files=$(cd "$examples/buchungen" && LC_ALL=C ls)
actual_files=$(cd "$work" && LC_ALL=C ls)
[ "$expected_files" = "$actual_files" ] ||
    fail "konten made other files than the account files of the chart: $(tr "\n" " " <<<"$actual_files")"

for bookings in "$examples"/buchungen/*.hb; do
    cat "$bookings" >>"$work/$(basename "$bookings")"
done

run "$abschluss" "$out/stdout" "$out/stderr"
status=$?
[ "$status" = 0 ] || fail "abschluss ended with $status, expected 0"
compare_file "standard output of abschluss" "$examples/expected/stdout" "$out/stdout"
compare_file "standard error of abschluss" /dev/null "$out/stderr"
for report in Bilanz GuV; do
    if [ -f "$work/$report" ]; then
        compare_file "$report" "$examples/expected/$report" "$work/$report"
    else
        fail "abschluss made no $report"
    fi
done

[ $failed = 0 ] && echo "passed: round trip of the example books"
exit $failed
