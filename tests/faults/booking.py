"""buchen under faults and under load: a file system that is full for real (a tmpfs of a few pages, as root;
skipped where mounting is not allowed), and many runs at once in the same books.

    booking.py CASE KONTEN BUCHEN ABSCHLUSS

Cases:
  second-file-full   the credit file fills its page to the last byte and the file system has one page left,
                     which the booking record takes:
                     the debit line is written, the credit line cannot be: exit 2, "Kann Kontendatei
                     Erloese.hb nicht schreiben (kein Platz mehr auf dem Datentraeger); nichts gebucht",
                     both files byte for byte as before (the debit file cut back, its final Ctrl-Z again last),
                     the record's file left behind all Ctrl-Z
  first-file-full    the debit file is the full one: nothing is written to either
  record-full        no page is left for the booking record: exit 2, "Kann die Buchung nicht in Datei
                     Buchung.offen festhalten (kein Platz mehr auf dem Datentraeger); nichts gebucht", no
                     account file touched and no record file left
  concurrent-runs    60 runs at once, on random pairs of four accounts, with the default Nummer: every run
                     books, the Nummern are 1 to 60, each booking stands exactly once on both sides, and the
                     books close without disagreement
"""

import os
import random
import subprocess
import sys
import tempfile

import books
from full_file_system import PAGE, tmpfs

CHART = b"Kasse 1000\nBank 1200\nErloese 4400\nMiete 6310\n"
NO_SPACE = b"(kein Platz mehr auf dem Datentraeger); nichts gebucht\r\n"


def write(folder, name, content):
    with open(os.path.join(os.fsencode(folder), name), "wb") as file:
        file.write(content)


def page_filled(content):
    """The account file grown by remarks to exactly one page: the next byte needs a page more."""
    content += b"Uebertrag\r\n" * ((PAGE - len(content) - 13) // 11)
    return content + b"x" * (PAGE - len(content) - 2) + b"\r\n"


def fill_up(folder):
    """Takes every page that is left."""
    file = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        while os.write(file, b"f" * PAGE) > 0:
            pass
    except OSError:
        pass
    finally:
        os.close(file)


def booking_into_full_file(buchen, check, full_debit, room_for_record=True):
    with tmpfs(pages=8) as folder:
        # The debit file ends in a Ctrl-Z: cut back, it must be the last byte again.
        debit = books.account_file(b"Kasse", 1000) + b"\x1a"
        credit = books.account_file(b"Erloese", 8400)
        if full_debit:
            debit = page_filled(books.account_file(b"Kasse", 1000))
        else:
            credit = page_filled(credit)
        write(folder, b"Kasse.hb", debit)
        write(folder, b"Erloese.hb", credit)
        # One page kept free while the rest is filled: the booking record's.
        write(folder, b"reserve", b"r" * PAGE if room_for_record else b"")
        fill_up(folder)
        os.remove(os.path.join(folder, "reserve"))
        before = books.folder_files(folder)
        done = subprocess.run([buchen, "Kasse", "Erloese", "12.50"], cwd=folder, capture_output=True, check=False)
        full_name = b"Kasse.hb" if full_debit else b"Erloese.hb"
        message = b"Kann Kontendatei " + full_name + b" nicht schreiben "
        if not room_for_record:
            message = b"Kann die Buchung nicht in Datei Buchung.offen festhalten "
        check.equal("exit status", done.returncode, 2)
        check.equal("standard output", done.stdout, b"")
        check.equal("standard error", done.stderr, message + NO_SPACE)
        # The booking record's file stays where the booking made it, all Ctrl-Z: no booking open.
        if room_for_record:
            before[b"Buchung.offen"] = books.CLEARED_RECORD
        check.equal("files", books.folder_files(folder), before)


def second_file_full(_konten, buchen, _abschluss, check):
    booking_into_full_file(buchen, check, full_debit=False)


def first_file_full(_konten, buchen, _abschluss, check):
    booking_into_full_file(buchen, check, full_debit=True)


def record_full(_konten, buchen, _abschluss, check):
    booking_into_full_file(buchen, check, full_debit=False, room_for_record=False)


def concurrent_runs(konten, buchen, abschluss, check):
    accounts = [b"Kasse", b"Bank", b"Erloese", b"Miete"]
    rng = random.Random(20261223)
    runs = 60
    with tempfile.TemporaryDirectory(prefix="books-concurrent-") as folder:
        status, _out, err = books.run(konten, folder, CHART)
        check.equal("konten", (status, err), (0, b""))
        bookings = []
        for i in range(runs):
            debit, credit = rng.sample(accounts, 2)
            bookings.append((debit, credit, b"%d.%02d" % (rng.randint(0, 9999), rng.randint(1, 99))))
        started = [subprocess.Popen([buchen, debit, credit, amount, b"Lauf", b"%d" % i], cwd=folder,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                   for i, (debit, credit, amount) in enumerate(bookings)]
        nummern = {}
        for i, process in enumerate(started):
            out, err = process.communicate()
            debit, credit, amount = bookings[i]
            check.equal("run %d: exit status" % i, process.returncode, 0)
            check.equal("run %d: standard error" % i, err, b"")
            prefix, _, rest = out.partition(b": ")
            check.equal("run %d: standard output" % i, rest, b"%s an %s %s EUR\r\n" % (debit, credit, amount))
            if prefix.startswith(b"Buchung ") and prefix[8:].isdigit():
                nummern[i] = int(prefix[8:])
        check.equal("the Nummern given", sorted(nummern.values()), list(range(1, runs + 1)))

        files = books.folder_files(folder)
        for i, (debit, credit, amount) in enumerate(bookings):
            for account, other, title in ((debit, credit, b"Soll"), (credit, debit, b"Haben")):
                content = files[account + b".hb"]
                column = content.split(b"\r\n")[2].find(title)
                found = [line for line in content.split(b"\r\n")
                         if line.split()[-4:] == [b"%d" % nummern.get(i, -1), books.BOOKING_DATE, b"Lauf", b"%d" % i]]
                check.equal("run %d: lines in %s" % (i, account.decode()), len(found), 1)
                if len(found) == 1:
                    fields = found[0].split()
                    check.equal("run %d: fields in %s" % (i, account.decode()), fields[:3], [amount, b"EUR", other])
                    check.true("run %d: side in %s" % (i, account.decode()),
                               found[0].find(b"EUR") + 3 == column + len(title))

        status, out, err = books.run(abschluss, folder, CHART)
        check.equal("abschluss: exit status", status, 0)
        check.equal("abschluss: standard error", err, b"")


CASES = {
    "second-file-full": second_file_full,
    "first-file-full": first_file_full,
    "record-full": record_full,
    "concurrent-runs": concurrent_runs,
}


def main():
    case = sys.argv[1]
    konten, buchen, abschluss = (os.path.abspath(path) for path in sys.argv[2:5])
    check = books.Checks("booking: " + case)
    CASES[case](konten, buchen, abschluss, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
