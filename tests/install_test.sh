#!/usr/bin/env bash
# The kit as a user installs it:
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR
# Installs the build into a fresh temporary prefix, checks that the prefix holds the programs and their
# manual pages and nothing else, and runs the installed programs from there on a chart of two accounts.
# Every expected byte below is written by hand.
set -u

cmake=$1
build=$2
source=$3

prefix=$(mktemp -d)
work=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$prefix" "$work" "$out"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/compare.sh"

if ! "$cmake" --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1; then
    cat "$out/install.log"
    echo "FAIL: cmake --install into $prefix"
    exit 1
fi

expected_tree='bin/abschluss
bin/buchen
bin/journal
bin/konten
bin/pruefen
bin/vortragen
share/man/man1/abschluss.1
share/man/man1/buchen.1
share/man/man1/journal.1
share/man/man1/konten.1
share/man/man1/pruefen.1
share/man/man1/vortragen.1
share/man/man5/buchhaltung-journal.5'
actual_tree=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual_tree" = "$expected_tree" ] ||
    fail "the prefix holds other files than the kit's programs and pages:"$'\n'"$actual_tree"
for program in konten buchen pruefen abschluss vortragen journal; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
    [ -f "$prefix/share/man/man1/$program.1" ] &&
        compare_file "share/man/man1/$program.1" "$source/man/$program.1" "$prefix/share/man/man1/$program.1"
done
[ -f "$prefix/share/man/man5/buchhaltung-journal.5" ] &&
    compare_file "share/man/man5/buchhaltung-journal.5" "$source/man/buchhaltung-journal.5" \
        "$prefix/share/man/man5/buchhaltung-journal.5"
[ $failed = 0 ] || exit 1

# The installed programs, run from the prefix, on a chart of a cash account and an income account with one
# booking of 500.00 DM between them.
printf 'Kasse 1000\r\nErloese 4000\r\n' >"$out/chart"
(cd "$work" && "$prefix/bin/konten" <"$out/chart" >"$out/konten.stdout" 2>"$out/konten.stderr")
status=$?
[ "$status" = 0 ] || fail "the installed konten ended with $status, expected 0"
compare_file "standard output of konten" /dev/null "$out/konten.stdout"
compare_file "standard error of konten" /dev/null "$out/konten.stderr"
column_head='      _________Soll  ________Haben  Konto___  Nummer'
printf '      Kasse                  1000\r\n\r\n%s\r\n\r\n' "$column_head" >"$out/Kasse.hb"
printf '      Erloese                4000\r\n\r\n%s\r\n\r\n' "$column_head" >"$out/Erloese.hb"
for account in Kasse Erloese; do
    if [ -f "$work/$account.hb" ]; then
        compare_file "$account.hb" "$out/$account.hb" "$work/$account.hb"
    else
        fail "the installed konten made no $account.hb"
    fi
done

(cd "$work" && "$prefix/bin/buchen" Kasse Erloese 500 >"$out/buchen.stdout" 2>"$out/buchen.stderr")
status=$?
[ "$status" = 0 ] || fail "the installed buchen ended with $status, expected 0"
printf 'Buchung 1: Kasse an Erloese 500.00 DM\r\n' >"$out/expected.stdout"
compare_file "standard output of buchen" "$out/expected.stdout" "$out/buchen.stdout"
compare_file "standard error of buchen" /dev/null "$out/buchen.stderr"
printf '          500.00 DM                 Erloese        1\r\n' >>"$out/Kasse.hb"
printf '                         500.00 DM  Kasse          1\r\n' >>"$out/Erloese.hb"
for account in Kasse Erloese; do
    compare_file "$account.hb after buchen" "$out/$account.hb" "$work/$account.hb"
done
(cd "$work" && "$prefix/bin/abschluss" <"$out/chart" >"$out/stdout" 2>"$out/stderr")
status=$?
[ "$status" = 0 ] || fail "the installed abschluss ended with $status, expected 0"
printf 'Gewinn     500.00 DM\r\n' >"$out/expected.stdout"
compare_file "standard output of abschluss" "$out/expected.stdout" "$out/stdout"
compare_file "standard error of abschluss" /dev/null "$out/stderr"
printf '        Bilanz\r\n\r\n        _______Aktiva  ______Passiva  Konto___  Nummer\r\n\r\n' >"$out/Bilanz"
printf '            500.00 DM                 Kasse       1000\r\n' >>"$out/Bilanz"
printf '        GuV\r\n\r\n        _________Soll  ________Haben  Konto___  Nummer\r\n\r\n' >"$out/GuV"
printf '                           500.00 DM  Erloese     4000\r\n' >>"$out/GuV"
for report in Bilanz GuV; do
    if [ -f "$work/$report" ]; then
        compare_file "$report" "$out/$report" "$work/$report"
    else
        fail "the installed abschluss made no $report"
    fi
done

"$prefix/bin/vortragen" --version >"$out/vortragen.stdout" 2>"$out/vortragen.stderr" ||
    fail "the installed vortragen --version ended with $?, expected 0"
printf 'vortragen 1.0.0\r\n' >"$out/expected.vortragen"
compare_file "standard output of vortragen --version" "$out/expected.vortragen" "$out/vortragen.stdout"
compare_file "standard error of vortragen --version" /dev/null "$out/vortragen.stderr"

# journal, run from the prefix, in a folder whose journal holds only its head: the listing's heading and a
# sum of nothing.
printf 'Journal 1 %s\r\n' "$(printf '0%.0s' $(seq 64))" >"$work/Journal"
(cd "$work" && "$prefix/bin/journal" >"$out/journal.stdout" 2>"$out/journal.stderr")
status=$?
[ "$status" = 0 ] || fail "the installed journal ended with $status, expected 0"
printf 'Journal\r\n\r\nNummer  Belegdatum  Beleg         Soll      Haben            Betrag      Text\r\n\r\n' \
    >"$out/expected.journal"
printf '\r\nSumme%62s\r\n' 0.00 >>"$out/expected.journal"
compare_file "standard output of journal" "$out/expected.journal" "$out/journal.stdout"
compare_file "standard error of journal" /dev/null "$out/journal.stderr"

[ $failed = 0 ] && echo "passed: the installed kit"
exit $failed
