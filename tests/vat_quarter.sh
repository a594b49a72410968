#!/usr/bin/env bash
# A quarter booked gross with buchen --ust gives the Umsatzsteuer-Voranmeldung worked out by hand:
#   vat_quarter.sh KONTEN BUCHEN USTVA PRUEFEN
# konten makes SKR04 books; buchen books, gross, sales of 952.00 and 238.00 at 19 % (net 800.00 and 200.00),
# one of 214.00 at 7 % (net 200.00) and a purchase of 595.00 at 19 % (input tax 95.00), and a booking
# without tax. ustva --quartal 2026-1 must then print the figures of the hand-written golden case
# tests/cases/ustva/quarter (Kz 81 1000 with 190.00, Kz 86 200 with 14.00, Kz 66 95.00, Kz 83 109.00);
# a sale dated 2026-04-01, the day after the quarter, changes none of them; pruefen finds nothing.
set -u

absolute() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
konten=$(absolute "$1")
buchen=$(absolute "$2")
ustva=$(absolute "$3")
pruefen=$(absolute "$4")
expected="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/cases/ustva/quarter/stdout"

work=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$work" "$out"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/compare.sh"
export SOURCE_DATE_EPOCH=1773479100
unset BUCHHALTUNG_EINHEIT

printf 'Kasse 1600\nBank 1800\nErloese 4400\nErl7 4300\nAufwand 6300\nUSt19 3806\nUSt7 3801\nVSt19 1406\n' >"$out/chart"
(cd "$work" && ${RUN_CASE_WRAPPER:-} "$konten" <"$out/chart" >/dev/null 2>"$out/konten.stderr") || fail "konten"
compare_file "konten's standard error" /dev/null "$out/konten.stderr"

book() { # the arguments of one booking, which must be made and told without a word on standard error
    # shellcheck disable=SC2086
    (cd "$work" && ${RUN_CASE_WRAPPER:-} "$buchen" "$@" >>"$out/buchen.stdout" 2>"$out/buchen.stderr") || fail "buchen $*"
    compare_file "standard error of buchen $*" /dev/null "$out/buchen.stderr"
}
book --datum 2026-01-05 Bank Kasse 50.00 Einzahlung
book --ust 19 --datum 2026-01-10 --beleg RE-1 1600 4400 952.00 Rechnung 1
book --ust 19 --datum 2026-02-03 --beleg RE-2 Bank Erloese 238.00 Rechnung 2
book --ust 7 --datum 2026-02-20 --beleg RE-3 Kasse Erl7 214.00 Buecher
book --ust 19 --datum 2026-03-05 --beleg ER-9 Aufwand Bank 595.00 Werkzeug

quarter() { # the label of the return's run
    # shellcheck disable=SC2086
    (cd "$work" && ${RUN_CASE_WRAPPER:-} "$ustva" --quartal 2026-1 >"$out/ustva.stdout" 2>"$out/ustva.stderr") ||
        fail "ustva $1: exit status"
    compare_file "ustva $1: standard output" "$expected" "$out/ustva.stdout"
    compare_file "ustva $1: standard error" /dev/null "$out/ustva.stderr"
}
quarter "of the quarter"
book --ust 19 --datum 2026-04-01 --beleg RE-4 Kasse Erloese 119.00 Rechnung 4
quarter "with a sale the day after the quarter"

# shellcheck disable=SC2086
(cd "$work" && ${RUN_CASE_WRAPPER:-} "$pruefen" <"$out/chart" >/dev/null 2>"$out/pruefen.stderr") || fail "pruefen: exit status"
compare_file "pruefen's standard error" /dev/null "$out/pruefen.stderr"

[ "$failed" = 0 ] && echo "passed: the quarter booked gross gives the return worked out by hand"
exit "$failed"
