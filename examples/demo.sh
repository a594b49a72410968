#!/usr/bin/env bash
# The demo: one year of a small joinery's books, from the chart of accounts to the closing.
#   demo.sh KONTEN BUCHEN ABSCHLUSS FOLDER VORTRAGEN PRUEFEN
# In FOLDER, made anew, konten sets the books up from the chart, buchen books the year's bookings
# (buchungen.txt), pruefen checks them, and abschluss closes the books. Each step shows what it made.
# Then vortragen carries the year forward into the folder 2027 beside FOLDER, which closes to 0.00.
set -euo pipefail

konten=$1
buchen=$2
abschluss=$3
folder=$4
vortragen=$5
pruefen=$6
examples=$(cd "$(dirname "$0")" && pwd)

# The books are CR LF text; the terminal is shown them with line feeds alone.
show() { # title file
    printf '\n----- %s -----\n' "$1"
    tr -d '\r' <"$2"
}

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

printf '=== 1. Kontenrahmen (%s)\n' "$examples/kontenrahmen"
tr -d '\r' <"$examples/kontenrahmen"

printf '\n=== 2. konten < kontenrahmen: legt die Kontendateien an\n'
"$konten" <"$examples/kontenrahmen"
printf '%s ' *.hb
printf '\n'
show "Kasse.hb, wie konten sie anlegt" Kasse.hb

printf '\n=== 3. buchen SOLLKONTO HABENKONTO BETRAG: bucht die Buchungen des Jahres (%s)\n' "$examples/buchungen.txt"
# The example year is kept in DM: new books would otherwise be booked in EUR.
export BUCHHALTUNG_EINHEIT=DM
while read -r debit credit amount; do
    case $debit in '#'* | '') continue ;; esac
    printf '$ buchen %s %s %s\n' "$debit" "$credit" "$amount"
    "$buchen" "$debit" "$credit" "$amount" | tr -d '\r'
done <"$examples/buchungen.txt"
show "Kasse.hb nach den Buchungen" Kasse.hb

printf '\n=== 4. pruefen < kontenrahmen: die Summen- und Saldenliste vor dem Abschluss\n'
check_status=0
"$pruefen" <"$examples/kontenrahmen" | tr -d '\r' || check_status=$?
if [ "$check_status" != 0 ]; then
    printf 'pruefen endete mit %s: die Buecher haben Befunde\n' "$check_status" >&2
    exit 1
fi
printf 'pruefen findet nichts.\n'

printf '\n=== 5. abschluss < kontenrahmen: schliesst die Konten ab\n'
profit=$folder.stdout
status=0
"$abschluss" <"$examples/kontenrahmen" >"$profit" || status=$?
tr -d '\r' <"$profit"
show Bilanz Bilanz
show GuV GuV
printf '\nVortrag (9000) traegt die Eroeffnungsbuchungen; sein Saldo ist 0.00, daher steht es in keinem Bericht.\n'
printf '\nabschluss endete mit %s; die Buecher liegen in %s\n' "$status" "$folder"

if [ "$status" != 0 ]; then
    exit 1
fi
if ! cmp -s Bilanz "$examples/expected/Bilanz" || ! cmp -s GuV "$examples/expected/GuV" ||
    ! cmp -s "$profit" "$examples/expected/stdout"; then
    printf 'Die Ergebnisse weichen von examples/expected/ ab\n' >&2
    exit 1
fi
printf 'Bilanz, GuV und die Gewinnzeile stimmen mit examples/expected/ ueberein.\n'

# The next year: vortragen opens it beside this year's folder, with the profit carried to Kapital.
new_year=$(dirname "$folder")/2027
rm -rf "$new_year"
printf '\n=== 6. vortragen --gewinn Kapital ../2027 < kontenrahmen: das neue Jahr\n'
"$vortragen" --gewinn Kapital ../2027 <"$examples/kontenrahmen" | tr -d '\r'
show "Vortrag.hb im neuen Jahr" "$new_year/Vortrag.hb"
show "Kapital.hb im neuen Jahr" "$new_year/Kapital.hb"

printf '\n=== 7. abschluss im neuen Jahr: nur die Eroeffnung, kein Gewinn\n'
cd "$new_year"
opening=$new_year.stdout
"$abschluss" <"$examples/kontenrahmen" >"$opening"
tr -d '\r' <"$opening"
show Bilanz Bilanz
if ! cmp -s "$opening" <(printf 'Gewinn       0.00 DM\r\n'); then
    printf 'Das neue Jahr beginnt nicht mit dem Gewinn 0.00\n' >&2
    exit 1
fi
printf 'Das neue Jahr in %s beginnt mit dem Gewinn 0.00; Kapital traegt den Gewinn des alten.\n' "$new_year"
