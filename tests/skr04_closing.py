"""SKR04 books: the real chart refused by konten, the kit's own chart set up, booked and closed.

    skr04_closing.py KONTEN ABSCHLUSS CHART SHIPPED

CHART is the real SKR04 chart (1,023 lines whose names share 293 account files): konten makes no file and
tells each later line of a file whose number differs from the file's first line, exit 1. abschluss, run
over those 293 files made here as konten would make them, still balances each file once and tells every
later line of a file as already closed.

SHIPPED is the kit's chart charts/skr04: it holds every number of CHART, each under a name of its own in
its first 8 characters whatever the letter case, so konten makes one file per account with no message. A
fixed set of double-entry bookings by the shipped names closes to the profit worked out by hand; and with
one debit on every account, abschluss puts exactly the accounts of SKR04's classes 0 to 3 (assets, equity,
liabilities) and 9 (carry-forward accounts) into the Bilanz and those of classes 4 to 7 (revenue and
expenses) into the GuV. Everything expected is worked out here, in whole cents.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "faults"))
import books  # noqa: E402

# (debited account, credited account, cents), by the names of the shipped chart.
BOOKINGS = [
    (b"Bank", b"Festkap", 5000000),
    (b"Kasse", b"Bank", 200000),
    (b"Forderg", b"Erl19", 2380000),
    (b"Bank", b"Forderg", 833000),
    (b"Kasse", b"Erloese", 125075),
    (b"WarenEin", b"Bank", 432109),
    (b"Miete", b"Bank", 180000),
    (b"Loehne", b"Bank", 520000),
    (b"Gehaelt", b"Bank", 315050),
    (b"Telefon", b"Kasse", 8640),
    (b"Porto", b"Kasse", 1230),
    (b"BueroBed", b"Kasse", 21235),
    (b"KfzKost", b"Kasse", 14360),
    (b"Bank", b"Erl7", 98000),
    (b"Bank", b"BankVerb", 1000000),
    (b"ZinsAufw", b"Bank", 41218),
    (b"Bank", b"ZinsErt", 3333),
    (b"VSt19", b"Bank", 82100),
    (b"ErlSchm", b"Forderg", 11900),
    (b"Beratung", b"Bank", 65000),
    (b"Werbung", b"Kasse", 9999),
    (b"Repa6450", b"Bank", 123456),
    (b"Bank", b"USt19", 50000),
    (b"Privat", b"Bank", 30000),
    (b"Pacht", b"Bank", 30000),
    (b"Bank", b"Pacht", 30000),  # Pacht balances to zero: no report line
]
# Worked out by hand from the bookings: revenue 23800.00 + 1250.75 + 980.00 + 33.33 = 26064.08, less the
# Erloesschmaelerung 119.00; expenses 4321.09 + 1800.00 + 5200.00 + 3150.50 + 86.40 + 12.30 + 212.35
# + 143.60 + 412.18 + 650.00 + 99.99 + 1234.56 = 17322.97. Profit 26064.08 - 119.00 - 17322.97 = 8622.11.
PROFIT_CENTS = 862211

# SKR04's classes by the first digit of the number: the report each belongs to.
CLASS_REPORT = {"0": "Bilanz", "1": "Bilanz", "2": "Bilanz", "3": "Bilanz", "4": "GuV", "5": "GuV", "6": "GuV",
                "7": "GuV", "9": "Bilanz"}
CLASH_TAIL = b"Keine Datei angelegt: jedes Konto braucht einen Namen, der sich in den ersten 8 Zeichen unterscheidet\r\n"


def chart_lines(chart):
    """(name as stored, number) of every chart line: the first word, cut to 15 characters, and the number
    behind it."""
    lines = []
    for line in chart.split(b"\n"):
        words = line.split()
        if words:
            lines.append((words[0][:15], int(words[1])))
    return lines


def refused_chart(konten, abschluss, chart, check):
    lines = chart_lines(chart)
    first = {}  # short name -> (line number, name, number) of the first line naming the file
    clashes = b""
    later = []
    for at, (name, number) in enumerate(lines, start=1):
        short = books.short_name(name)
        if short not in first:
            first[short] = (at, name, number)
            continue
        later.append((name, short))
        earlier = first[short]
        if earlier[2] != number:
            clashes += b"Zeile %d: Konto %s (%d) ergibt dieselbe Datei %s.hb wie Zeile %d: Konto %s (%d)\r\n" % (
                at, name, number, short, earlier[0], earlier[1], earlier[2])
    check.equal("real chart: lines", len(lines), 1023)
    check.equal("real chart: account files", len(first), 293)
    check.equal("real chart: clashes", clashes.count(b"\r\n"), 730)

    with tempfile.TemporaryDirectory(prefix="books-skr04-") as folder:
        status, out, err = books.run(konten, folder, chart)
        check.equal("konten, real chart: exit status", status, 1)
        check.equal("konten, real chart: standard output", out, b"")
        check.equal("konten, real chart: standard error", err, clashes + CLASH_TAIL)
        check.equal("konten, real chart: files", books.folder_files(folder), {})

        files = {short + b".hb": books.account_file(short, line[2]) for short, line in first.items()}
        for name, content in files.items():
            with open(os.path.join(os.fsencode(folder), name), "wb") as file:
                file.write(content)
        status, out, err = books.run(abschluss, folder, chart)
        check.equal("abschluss, real chart: exit status", status, 0)
        check.equal("abschluss, real chart: standard error", err,
                    b"".join(b"Konto %s: Datei %s.hb ist schon abgeschlossen\r\n" % (name, short)
                             for name, short in later))


def shipped_chart(konten, abschluss, shipped, real, check):
    lines = chart_lines(shipped)
    numbers = [number for _, number in lines]
    names = [name for name, _ in lines]
    check.true("shipped chart: every number of the real chart",
               {number for _, number in chart_lines(real)} <= set(numbers))
    check.equal("shipped chart: numbers once each", len(set(numbers)), len(numbers))
    check.equal("shipped chart: names apart in 8 characters whatever the case",
                len({name[:8].lower() for name in names}), len(names))
    check.true("shipped chart: every line has a title behind the number",
               all(len(line.split()) > 2 for line in shipped.split(b"\r\n") if line))

    with tempfile.TemporaryDirectory(prefix="books-skr04-") as folder:
        status, out, err = books.run(konten, folder, shipped)
        check.equal("konten, shipped chart: exit status", status, 0)
        check.equal("konten, shipped chart: standard error", err, b"")
        files = {books.account_file_name(name): books.account_file(name, number) for name, number in lines}
        check.equal("konten, shipped chart: one file per account", books.folder_files(folder), files)

        balances = dict.fromkeys(names, 0)
        entries = dict.fromkeys(names, b"")
        for booking, (debited, credited, cents) in enumerate(BOOKINGS, start=1):
            entries[debited] += books.debit_entry(cents, unit=b"EUR", konto=credited, nummer=booking)
            entries[credited] += books.credit_entry(cents, unit=b"EUR", konto=debited, nummer=booking)
            balances[debited] -= cents
            balances[credited] += cents
        for name, text in entries.items():
            with open(os.path.join(os.fsencode(folder), books.account_file_name(name)), "ab") as file:
                file.write(text)
        status, out, err = books.run(abschluss, folder, shipped)
        check.equal("abschluss, shipped chart: exit status", status, 0)
        check.equal("abschluss, shipped chart: standard error", err, b"")
        check.equal("abschluss, shipped chart: profit worked out by hand", out, books.profit_line(PROFIT_CENTS, unit=b"EUR"))

    with tempfile.TemporaryDirectory(prefix="books-skr04-") as folder:
        books.run(konten, folder, shipped)
        for name, number in lines:
            with open(os.path.join(os.fsencode(folder), books.account_file_name(name)), "ab") as file:
                file.write(books.debit_entry(100, unit=b"EUR"))
        books.run(abschluss, folder, shipped)
        reports = {}
        for report in ("Bilanz", "GuV"):
            with open(os.path.join(folder, report), "rb") as file:
                reports[report] = {int(line.split()[-1]) for line in file.read().split(b"\r\n")[4:] if line}
        for report in ("Bilanz", "GuV"):
            expected = {number for number in numbers if CLASS_REPORT[("%04d" % number)[0]] == report}
            check.equal("shipped chart: the accounts in the %s by SKR04's classes" % report, reports[report], expected)


def main():
    konten, abschluss, chart_path, shipped_path = (os.path.abspath(path) for path in sys.argv[1:5])
    with open(chart_path, "rb") as file:
        chart = file.read()
    with open(shipped_path, "rb") as file:
        shipped = file.read()
    check = books.Checks("SKR04 books")
    refused_chart(konten, abschluss, chart, check)
    shipped_chart(konten, abschluss, shipped, chart, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
