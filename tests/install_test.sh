#!/usr/bin/env bash
# The kit as a user installs it:
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR
# Installs the build into a fresh temporary prefix, checks that the prefix holds the programs, their
# manual pages, the overview page, the SKR04 chart and the example year and nothing else, and runs the
# installed programs from there on a chart of two accounts and on the installed SKR04 chart.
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

examples='kontenrahmen
buchungen.txt
buchungen/Bank.hb
buchungen/Darlehen.hb
buchungen/Erloese.hb
buchungen/Kapital.hb
buchungen/Kasse.hb
buchungen/Kfz.hb
buchungen/Kunden.hb
buchungen/Lieferer.hb
buchungen/Loehne.hb
buchungen/Material.hb
buchungen/Miete.hb
buchungen/Privat.hb
buchungen/Telefon.hb
buchungen/Vortrag.hb
buchungen/Zinsen.hb
expected/Bilanz
expected/GuV
expected/stdout'
expected_tree=$( (printf '%s\n' bin/abschluss bin/bericht bin/buchen bin/datev bin/journal bin/konten bin/pruefen bin/ustva \
    bin/vortragen share/buchhaltung/kontenrahmen/skr04 share/buchhaltung/kontenrahmen/skr04-hgb \
    share/man/man1/abschluss.1 share/man/man1/bericht.1 share/man/man1/buchen.1 share/man/man1/datev.1 share/man/man1/journal.1 \
    share/man/man1/konten.1 share/man/man1/pruefen.1 share/man/man1/ustva.1 share/man/man1/vortragen.1 share/man/man7/buchhaltung.7 \
    share/man/man5/buchhaltung-journal.5
    printf 'share/doc/buchhaltung/examples/%s\n' $examples) | LC_ALL=C sort)
actual_tree=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual_tree" = "$expected_tree" ] ||
    fail "the prefix holds other files than the kit's programs and pages:"$'\n'"$actual_tree"
for program in konten buchen pruefen abschluss vortragen bericht journal ustva datev; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
    [ -f "$prefix/share/man/man1/$program.1" ] &&
        compare_file "share/man/man1/$program.1" "$source/man/$program.1" "$prefix/share/man/man1/$program.1"
done
compare_file share/man/man7/buchhaltung.7 "$source/man/buchhaltung.7" "$prefix/share/man/man7/buchhaltung.7"
compare_file share/buchhaltung/kontenrahmen/skr04 "$source/charts/skr04" "$prefix/share/buchhaltung/kontenrahmen/skr04"
for file in $examples; do
    compare_file "share/doc/buchhaltung/examples/$file" "$source/examples/$file" \
        "$prefix/share/doc/buchhaltung/examples/$file"
done
# apropos buchhaltung finds every program: the NAME line of each page names the Buchhaltung.
for page in "$prefix"/share/man/man1/*.1 "$prefix/share/man/man7/buchhaltung.7"; do
    sed -n '/^\.SH NAME$/{n;p;}' "$page" | grep -qi buchhaltung ||
        fail "the NAME line of $(basename "$page") does not name the Buchhaltung: apropos would not find it"
done
[ -f "$prefix/share/man/man5/buchhaltung-journal.5" ] &&
    compare_file "share/man/man5/buchhaltung-journal.5" "$source/man/buchhaltung-journal.5" \
        "$prefix/share/man/man5/buchhaltung-journal.5"
[ $failed = 0 ] || exit 1

# The installed SKR04 chart sets up books of 1,024 accounts, each in a file of its own, without a message.
mkdir "$work/skr04"
(cd "$work/skr04" && "$prefix/bin/konten" <"$prefix/share/buchhaltung/kontenrahmen/skr04" >"$out/konten.stdout" \
    2>"$out/konten.stderr")
status=$?
[ "$status" = 0 ] || fail "the installed konten ended with $status on the installed SKR04 chart, expected 0"
compare_file "standard error of konten on the SKR04 chart" /dev/null "$out/konten.stderr"
files=$(cd "$work/skr04" && ls | wc -l)
[ "$files" = 1024 ] || fail "konten made $files account files from the installed SKR04 chart, expected 1024"
printf '      Erl19                  4400\r\n\r\n      _________Soll  ________Haben  Konto___  Nummer\r\n\r\n' >"$out/Erl19.hb"
compare_file "Erl19.hb of the SKR04 chart" "$out/Erl19.hb" "$work/skr04/Erl19.hb"
rm -rf "$work/skr04"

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

(cd "$work" && SOURCE_DATE_EPOCH=1773479100 "$prefix/bin/buchen" Kasse Erloese 500 >"$out/buchen.stdout" 2>"$out/buchen.stderr")
status=$?
[ "$status" = 0 ] || fail "the installed buchen ended with $status, expected 0"
printf 'Buchung 1: Kasse an Erloese 500.00 EUR\r\n' >"$out/expected.stdout"
compare_file "standard output of buchen" "$out/expected.stdout" "$out/buchen.stdout"
compare_file "standard error of buchen" /dev/null "$out/buchen.stderr"
printf '         500.00 EUR                 Erloese        1  14.03.2026\r\n' >>"$out/Kasse.hb"
printf '                        500.00 EUR  Kasse          1  14.03.2026\r\n' >>"$out/Erloese.hb"
for account in Kasse Erloese; do
    compare_file "$account.hb after buchen" "$out/$account.hb" "$work/$account.hb"
done
(cd "$work" && "$prefix/bin/abschluss" <"$out/chart" >"$out/stdout" 2>"$out/stderr")
status=$?
[ "$status" = 0 ] || fail "the installed abschluss ended with $status, expected 0"
printf 'Gewinn     500.00 EUR\r\n' >"$out/expected.stdout"
compare_file "standard output of abschluss" "$out/expected.stdout" "$out/stdout"
compare_file "standard error of abschluss" /dev/null "$out/stderr"
printf '        Bilanz\r\n\r\n        _______Aktiva  ______Passiva  Konto___  Nummer\r\n\r\n' >"$out/Bilanz"
printf '            500.00 EUR                 Kasse       1000\r\n' >>"$out/Bilanz"
printf '        GuV\r\n\r\n        _________Soll  ________Haben  Konto___  Nummer\r\n\r\n' >"$out/GuV"
printf '                           500.00 EUR  Erloese     4000\r\n' >>"$out/GuV"
for report in Bilanz GuV; do
    if [ -f "$work/$report" ]; then
        compare_file "$report" "$out/$report" "$work/$report"
    else
        fail "the installed abschluss made no $report"
    fi
done

# The hash of buchen's journal line "1 2026-03-14 2026-03-14T09:05:00Z - Kasse Erloese 500.00 EUR - -" on
# new books (anchor of 64 zeros), worked out with Python's hashlib (tests/journal/seal_journal.py).
journal_hash=0f8576f9ba8f9487e95630cf8657a764d9f351a6a5918d3f38cc8eea72bae39d
# The installed bericht finds the installed table of SKR04 items beside its prefix: the account 1000 is
# one of the Vorraete there, the 4000 one of the Umsatzerloese.
(cd "$work" && SOURCE_DATE_EPOCH=0 "$prefix/bin/bericht" --csv bericht.csv <"$out/chart" >"$out/bericht.stdout" \
    2>"$out/bericht.stderr")
status=$?
[ "$status" = 0 ] || fail "the installed bericht ended with $status, expected 0"
compare_file "standard output of bericht" /dev/null "$out/bericht.stdout"
compare_file "standard error of bericht" /dev/null "$out/bericht.stderr"
printf '%s\r\n' 'Teil;Gliederung;Posten;Konto;Bezeichnung;Betrag;Vorjahr;Einheit' \
    'Aktiva;B;Umlaufvermögen;;;500,00;;EUR' 'Aktiva;B.I;Vorräte;;;500,00;;EUR' 'Aktiva;B.I;Vorräte;1000;Kasse;500,00;;EUR' \
    'Aktiva;;Summe Aktiva;;;500,00;;EUR' 'Passiva;A;Eigenkapital;;;500,00;;EUR' 'Passiva;A.V;Jahresüberschuss;;;500,00;;EUR' \
    'Passiva;;Summe Passiva;;;500,00;;EUR' 'GuV;1;Umsatzerlöse;;;500,00;;EUR' 'GuV;1;Umsatzerlöse;4000;Erloese;500,00;;EUR' \
    'GuV;15;Ergebnis nach Steuern;;;500,00;;EUR' 'GuV;17;Jahresüberschuss;;;500,00;;EUR' \
    'Stand des Journals: 1 Buchung, Prüfsumme '"$journal_hash"';;;;;;;' >"$out/expected.csv"
if [ -f "$work/bericht.csv" ]; then
    compare_file "bericht.csv" "$out/expected.csv" "$work/bericht.csv"
else
    fail "the installed bericht made no bericht.csv"
fi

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
