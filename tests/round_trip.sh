#!/usr/bin/env bash
# The round trip through the programs on the example books:
#   round_trip.sh KONTEN BUCHEN ABSCHLUSS EXAMPLES_DIR
# In a fresh temporary folder konten makes the books from the example chart, buchen books the example
# year's bookings (EXAMPLES_DIR/buchungen.txt) with their default numbers, and abschluss closes them. Every
# run must be silent on standard error and end with 0, and buchen must tell each booking; every account file
# must then be what konten made followed by the hand-written entry lines of EXAMPLES_DIR/buchungen/, and
# the reports and the profit line the hand-written ones of EXAMPLES_DIR/expected, byte for byte. A wrapper
# command for the programs may be given in RUN_CASE_WRAPPER, as for the case folders.
set -u

absolute() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
konten=$(absolute "$1")
buchen=$(absolute "$2")
abschluss=$(absolute "$3")
examples=$(cd "$4" && pwd)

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

mkdir "$out/made"
cp "$work"/*.hb "$out/made/"
number=0
while read -r debit credit amount; do
    case $debit in '#'* | '') continue ;; esac
    number=$((number + 1))
    # shellcheck disable=SC2086
    # The example year is kept in DM: the variable names the unit of bookings without --einheit.
    # The clock is fixed to 2026-03-14T09:05:00Z: the date that buchen writes in front of each entry text.
    (cd "$work" && BUCHHALTUNG_EINHEIT=DM SOURCE_DATE_EPOCH=1773479100 ${RUN_CASE_WRAPPER:-} "$buchen" "$debit" "$credit" "$amount" \
        >"$out/buchen.stdout" 2>"$out/buchen.stderr")
    status=$?
    [ "$status" = 0 ] || fail "buchen $debit $credit $amount ended with $status, expected 0"
    printf 'Buchung %d: %s an %s %s DM\r\n' "$number" "$debit" "$credit" "$amount" >"$out/buchen.expected"
    compare_file "standard output of buchen $debit $credit $amount" "$out/buchen.expected" "$out/buchen.stdout"
    compare_file "standard error of buchen $debit $credit $amount" /dev/null "$out/buchen.stderr"
done <"$examples/buchungen.txt"
for bookings in "$examples"/buchungen/*.hb; do
    account=$(basename "$bookings")
    cat "$out/made/$account" "$bookings" >"$out/$account.expected"
    compare_file "$account after the bookings" "$out/$account.expected" "$work/$account"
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
