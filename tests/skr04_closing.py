"""The real SKR04 chart of accounts, set up and closed: names that share their first 8 characters share one
account file, and each account file is balanced once.

    skr04_closing.py KONTEN ABSCHLUSS CHART

konten makes the account files of the chart (1,023 lines, 293 files) in a fresh folder; a fixed set of
double-entry bookings is appended to the files it made; abschluss closes the books. Everything expected is
worked out here from the chart and the bookings, in whole cents: each file's number is that of the first
chart line naming it, its report line stands at that line, every later line of the file reports it as
already closed, and the profit is the sum of the income files' balances. Both programs' standard error,
standard output, exit status and every file of the folder must be exactly that.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "faults"))
import books  # noqa: E402

# (debited file, credited file, cents): the short names of files that konten makes from the chart.
BOOKINGS = [
    (b"Bank", b"Gezeichn", 5000000),
    (b"Kasse", b"Bank", 200000),
    (b"Forderun", b"Umsatzer", 2380000),
    (b"Bank", b"Forderun", 833000),
    (b"Kasse", b"Erloese", 125075),
    (b"Warenein", b"Bank", 432109),
    (b"Miete", b"Bank", 180000),
    (b"Loehne", b"Bank", 520000),
    (b"Gehaelte", b"Bank", 315050),
    (b"Telefon", b"Kasse", 8640),
    (b"Porto", b"Kasse", 1230),
    (b"Buerobed", b"Kasse", 21235),
    (b"Fahrzeug", b"Kasse", 14360),
    (b"Bank", b"Provisio", 98000),
    (b"Bank", b"Verbindl", 1000000),
    (b"ZinsenUn", b"Bank", 41218),
    (b"Bank", b"Zinsertr", 3333),
    (b"Vorsteue", b"Bank", 82100),
    (b"Erloessc", b"Forderun", 11900),
    (b"RechtsUn", b"Bank", 65000),
    (b"Werbekos", b"Kasse", 9999),
    (b"Reparatu", b"Bank", 123456),
    (b"Bank", b"Versiche", 50000),
    (b"Pacht", b"Bank", 30000),
    (b"Bank", b"Pacht", 30000),  # Pacht balances to zero: no report line
]
# Worked out by hand from the bookings: income 23800.00 + 1250.75 + 980.00 + 33.33 + 500.00 = 26564.08,
# expenses 4321.09 + 1800.00 + 5200.00 + 3150.50 + 86.40 + 12.30 + 212.35 + 143.60 + 412.18 + 119.00
# + 650.00 + 99.99 + 1234.56 = 17441.97.
PROFIT_CENTS = 912211
LATER_LINES = 730  # 1,023 chart lines over 293 files


def chart_lines(chart):
    """(name, number) of every chart line, as both programs read it: the first word, cut to 15 characters
    where it is stored, and the number behind it."""
    lines = []
    for line in chart.split(b"\n"):
        words = line.split()
        if words:
            lines.append((words[0], int(words[1])))
    return lines


def main():
    konten, abschluss, chart_path = (os.path.abspath(path) for path in sys.argv[1:4])
    with open(chart_path, "rb") as file:
        chart = file.read()
    check = books.Checks("SKR04 closing")
    lines = chart_lines(chart)

    first_number = {}  # short name -> number of the first chart line naming the file, in chart order
    later = []
    for name, number in lines:
        short = books.short_name(name)
        if short in first_number:
            later.append((name, short))
        else:
            first_number[short] = number
    check.equal("chart: lines", len(lines), 1023)
    check.equal("chart: account files", len(first_number), 293)
    check.equal("chart: later lines of a file", len(later), LATER_LINES)

    with tempfile.TemporaryDirectory(prefix="books-skr04-") as folder:
        status, out, err = books.run(konten, folder, chart)
        check.equal("konten: exit status", status, 0)
        check.equal("konten: standard output", out, b"")
        check.equal("konten: standard error", err,
                    b"".join(b"Datei %s.hb existiert. Ich lege keine neue an\r\n" % short for _, short in later))
        files = {short + b".hb": books.account_file(short, number) for short, number in first_number.items()}
        check.equal("konten: files", books.folder_files(folder), files)

        balances = dict.fromkeys(first_number, 0)
        entries = dict.fromkeys(first_number, b"")
        for booking, (debited, credited, cents) in enumerate(BOOKINGS, start=1):
            entries[debited] += books.debit_entry(cents, konto=credited, nummer=booking)
            entries[credited] += books.credit_entry(cents, konto=debited, nummer=booking)
            balances[debited] -= cents
            balances[credited] += cents
        for short, lines_of_file in entries.items():
            with open(os.path.join(os.fsencode(folder), short + b".hb"), "ab") as file:
                file.write(lines_of_file)
            files[short + b".hb"] += lines_of_file

        reports = {"Bilanz": [books.BALANCE_SHEET_HEAD], "GuV": [books.INCOME_STATEMENT_HEAD]}
        income = 0
        for short, number in first_number.items():
            if balances[short] != 0:
                reports[books.kind(number)].append(books.report_line(balances[short], b"DM", short, number))
                if books.kind(number) == "GuV":
                    income += balances[short]
        check.equal("bookings: profit worked out by hand", income, PROFIT_CENTS)

        status, out, err = books.run(abschluss, folder, chart)
        check.equal("abschluss: exit status", status, 0)
        check.equal("abschluss: standard output", out, books.profit_line(PROFIT_CENTS))
        check.equal("abschluss: standard error", err,
                    b"".join(b"Konto %s: Datei %s.hb ist schon abgeschlossen\r\n" % (name[:15], short)
                             for name, short in later))
        check.equal("abschluss: lines already closed", err.count(b" ist schon abgeschlossen\r\n"), LATER_LINES)
        expected = dict(files)
        expected[b"Bilanz"] = b"".join(reports["Bilanz"])
        expected[b"GuV"] = b"".join(reports["GuV"])
        check.equal("abschluss: files", books.folder_files(folder), expected)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
