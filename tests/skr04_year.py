"""A year of books from the shipped SKR04 chart, in EUR: set up, booked by number, closed, checked and
carried forward into the next year, which closes and checks clean.

    skr04_year.py KONTEN BUCHEN ABSCHLUSS PRUEFEN VORTRAGEN CHART EXPECTED

konten sets up the chart's 1,024 account files in a fresh folder. buchen books the year of EXPECTED/bookings
(DEBIT CREDIT AMOUNT TEXT, accounts given by number), without --einheit and with BUCHHALTUNG_EINHEIT unset,
so that the first booking goes in EUR and every later one takes EUR from its accounts' last entry lines.
abschluss must close it to the profit worked out by hand ("Gewinn ... EUR"), pruefen must find nothing,
vortragen --gewinn 2000 must carry it into the folder neu with the private accounts (2100 to 2799) closed
into Festkapital, and the new year must close to 0.00 EUR with nothing for pruefen to find. Every run's
exit status, standard output and standard error (but for pruefen's trial balance of 1,024 lines, of which
only the exit status and standard error count) and every file of both folders are held against the
hand-written files of EXPECTED: year/ and new/ hold each step's standard output, the reports, and the
entry lines of every account file that gets any; every other account file holds what konten writes.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "faults"))
import books  # noqa: E402


def expected_file(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return b""
    with open(path, "rb") as file:
        return file.read()


def account_files(chart, entries_folder):
    """Every account file of the chart: its head as konten writes it and the hand-written entry lines."""
    files = {}
    for line in chart.split(b"\n"):
        words = line.split()
        if words:
            short = books.short_name(words[0])
            entries = expected_file(entries_folder, short + b".hb")
            files[short + b".hb"] = books.account_file(short, int(words[1])) + entries
    return files


def run(arguments, folder, stdin, environment):
    """Runs a program with its arguments in folder; gives (status, stdout, stderr)."""
    done = subprocess.run(arguments, cwd=folder, input=stdin, capture_output=True, env=environment, check=False)
    return done.returncode, done.stdout, done.stderr


def main():
    konten, buchen, abschluss, pruefen, vortragen, chart_path, expected = (
        os.fsencode(os.path.abspath(path)) for path in sys.argv[1:8])
    with open(chart_path, "rb") as file:
        chart = file.read()
    year = os.path.join(expected, b"year")
    new = os.path.join(expected, b"new")
    environment = {key: value for key, value in os.environ.items() if key != "BUCHHALTUNG_EINHEIT"}
    check = books.Checks("SKR04 year in EUR")

    with tempfile.TemporaryDirectory(prefix="books-skr04-year-") as folder:
        status, out, err = books.run(konten, folder, chart)
        check.equal("konten", (status, out, err), (0, b"", b""))
        check.equal("konten: files", books.folder_files(folder), account_files(chart, b"/nonexistent"))

        told = expected_file(year, b"buchen.stdout").split(b"\r\n")
        with open(os.path.join(expected, b"bookings"), "rb") as file:
            bookings = file.read().split(b"\n")[:-1]
        for i, booking in enumerate(bookings):
            status, out, err = run([buchen] + booking.split(), folder, b"", environment)
            check.equal("buchen %s" % booking.decode(), (status, out, err), (0, told[i] + b"\r\n", b""))
        expected_files = account_files(chart, year)
        expected_files[b"Journal"] = expected_file(year, b"Journal")
        expected_files[b"Buchung.offen"] = books.CLEARED_RECORD  # the booking record's file, no booking open
        check.equal("buchen: files", books.folder_files(folder), expected_files)

        status, out, err = books.run(abschluss, folder, chart)
        check.equal("abschluss", (status, out, err), (0, expected_file(year, b"abschluss.stdout"), b""))
        expected_files[b"Bilanz"] = expected_file(year, b"Bilanz")
        expected_files[b"GuV"] = expected_file(year, b"GuV")
        check.equal("abschluss: files", books.folder_files(folder), expected_files)

        status, _out, err = books.run(pruefen, folder, chart)
        check.equal("pruefen: exit status and standard error", (status, err), (0, b""))

        status, out, err = run([vortragen, b"--gewinn", b"2000", b"neu"], folder, chart, environment)
        check.equal("vortragen", (status, out, err), (0, expected_file(new, b"vortragen.stdout"), b""))
        new_folder = os.path.join(os.fsencode(folder), b"neu")
        expected_files.update({b"neu": ("folder",)})
        expected_files.update({b"neu/" + name: content for name, content in account_files(chart, new).items()})
        expected_files[b"neu/Journal"] = expected_file(new, b"Journal")
        check.equal("vortragen: files", books.folder_files(folder), expected_files)

        status, out, err = books.run(abschluss, new_folder, chart)
        check.equal("abschluss of the new year", (status, out, err),
                    (0, expected_file(new, b"abschluss.stdout"), b""))
        for report in (b"Bilanz", b"GuV"):
            check.equal("the new year's " + report.decode(), expected_file(new_folder, report),
                        expected_file(new, report))
        status, _out, err = books.run(pruefen, new_folder, chart)
        check.equal("pruefen of the new year: exit status and standard error", (status, err), (0, b""))
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
