"""Sums exact to the cent in abschluss, pruefen and vortragen alike: the books where a running sum in
doubles drifts.

    drift.py KONTEN ABSCHLUSS PRUEFEN VORTRAGEN

Each row: an account Kasse with a first debit and a million further debits, and Kapital with the whole in
one credit, worked out here in cents. abschluss must print both balances to the cent and find the books
agreeing; pruefen's trial balance must show the same sums; vortragen must carry the exact balance into the
new books (a running sum was 1 cent off for 10^8 + 10^6 x 0.01, 7 cents for 10^6 x 12,345.67, and 9.77 DM
for 10^12 + 10^6 x 0.01).
"""

import os
import subprocess
import sys
import tempfile

import books

ROWS = [
    # first debit, further debit, count, exact sum of the debits in cents
    (10000000000, 1, 1000000, 10000000000 + 1000000),
    (0, 1234567, 1000000, 1234567 * 1000000),
    (100000000000000, 1, 1000000, 100000000000000 + 1000000),
]
CHART = b"Kasse 1000\nKapital 2000\nVortrag 9000\n"


def amount_text(cents):
    return b"%d.%02d" % (cents // 100, cents % 100)


def main():
    konten, abschluss, pruefen, vortragen = (os.path.abspath(path) for path in sys.argv[1:5])
    check = books.Checks("sums exact to the cent")
    with tempfile.TemporaryDirectory(prefix="books-drift-") as top:
        for index, (first, further, count, total) in enumerate(ROWS):
            what = "row %d (%s + %d x %s)" % (index, amount_text(first).decode(), count, amount_text(further).decode())
            folder = os.path.join(top, "row%d" % index)
            os.mkdir(folder)
            books.run(konten, folder, CHART)
            with open(os.path.join(folder, "Kasse.hb"), "ab") as file:
                if first:
                    file.write(b"  %s DM\r\n" % amount_text(first))
                file.write(b"  %s DM\r\n" % amount_text(further) * count)
            with open(os.path.join(folder, "Kapital.hb"), "ab") as file:
                file.write(b"%s %s DM\r\n" % (b" " * 30, amount_text(total)))
            text = amount_text(total)

            status, out, err = books.run(abschluss, folder, CHART)
            check.equal(what + ": abschluss exit status", status, 0)
            check.equal(what + ": abschluss standard output", out, books.profit_line(0))
            check.equal(what + ": abschluss standard error", err, b"")
            with open(os.path.join(folder, "Bilanz"), "rb") as file:
                check.equal(what + ": Bilanz", file.read(),
                            books.BALANCE_SHEET_HEAD + books.report_line(-total, b"DM", b"Kasse", 1000) +
                            books.report_line(total, b"DM", b"Kapital", 2000))

            status, out, err = books.run(pruefen, folder, CHART)
            check.equal(what + ": pruefen's sums", out.split(b"\r\n")[-2],
                        b"Summe             %12s  %12s" % (text, text))
            check.true(what + ": pruefen finds the books agreeing", b"stimmen nicht" not in err)

            done = subprocess.run([vortragen, "--gewinn", "Kapital", os.path.join(top, "neu%d" % index)],
                                  cwd=folder, input=CHART, capture_output=True, check=False)
            check.equal(what + ": vortragen exit status", done.returncode, 0)
            check.equal(what + ": vortragen standard error", done.stderr, b"")
            new_files = books.folder_files(os.path.join(top, "neu%d" % index))
            for name in (b"Kasse.hb", b"Kapital.hb"):
                carried = new_files.get(name, b"")
                check.true(what + ": vortragen carries %s into %s" % (text.decode(), name.decode()),
                           isinstance(carried, bytes) and
                           any(line.split()[:2] == [text, b"DM"] for line in carried.split(b"\r\n")))
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
