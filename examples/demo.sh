#!/usr/bin/env bash
# The demo: one year of a small joinery's books, from the chart of accounts to the closing.
#   demo.sh KONTEN ABSCHLUSS FOLDER
# In FOLDER, made anew, konten sets the books up from the chart, the year's bookings are appended to the
# account files as a user would type them, and abschluss closes the books. Each step shows what it made.
set -euo pipefail

konten=$1
abschluss=$2
folder=$3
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

printf '\n=== 3. Die Buchungen des Jahres werden an die Kontendateien angehaengt\n'
for bookings in "$examples"/buchungen/*.hb; do
    cat "$bookings" >>"$(basename "$bookings")"
done
show "Kasse.hb nach den Buchungen" Kasse.hb

printf '\n=== 4. abschluss < kontenrahmen: schliesst die Konten ab\n'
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
