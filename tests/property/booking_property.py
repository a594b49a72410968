"""Property across the three programs: bookings made with buchen into books made by konten close without
disagreement under abschluss, with the profit of the bookings summed in whole cents, and every line buchen
wrote is read on the side meant.

    booking_property.py KONTEN BUCHEN ABSCHLUSS [--seed N] [--iterations N] [--only I]

Each iteration makes a chart of 2 to 12 accounts (as the closing property does), lets konten make the books,
gives some of them column heads of their own (moved left or right, written with tabs, only "Soll Haben"),
and makes 0 to 25 bookings with buchen: amounts of up to 9 digits in front of the point (sums that the
closing adds exactly in doubles) written as "480", "480.5" or "480.50", units of 1 to 15 characters, texts
of a few words (bytes above 127 among them), sometimes --nummer. A
debit whose amount and a blank reach a column head's Haben column cannot be laid out: buchen must refuse
exactly those (exit 1, nothing written). Every booking made must tell its Nummer (the one given, or one
more than the last so far, which the journal holds), and stand as one new line at the end of each of its two files: the amount
with two decimals, the unit word, the other account's short name, the Nummer, the date, the text, the unit word's
last letter under the last letter of its side's title unless it had to move. The reports are then worked
out here in whole cents and abschluss must give exactly those, nothing on standard error, exit status 0.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import books  # noqa: E402
from closing_property import expected_closing, random_accounts  # noqa: E402

STANDARD_HEAD = b"      _________Soll  ________Haben  Konto___  Nummer"
UNIT_CHARACTERS = bytes(c for c in range(33, 127) if c != ord(".")) + b"\xc4\xe4\xdf"
TEXT_WORDS = [b"Miete", b"Auftrag", b"Schmidt", b"12.50", b"Nr.", b"-", b"%s", b"\xdcberweisung", b"Haben", b"Soll"]


def column_head(rng):
    return rng.choice([
        STANDARD_HEAD,
        STANDARD_HEAD[rng.randint(0, 6):],
        b" " * rng.randint(1, 30) + STANDARD_HEAD,
        b"\t" * rng.randint(0, 4) + b"Soll\tHaben\tKonto\tNummer",
        b" " * rng.randint(0, 20) + b"Soll Haben",
    ])


def unit_word(rng):
    length = rng.choice([1, 2, 2, 3, rng.randint(1, 15), 15])
    word = bytes(rng.choice(UNIT_CHARACTERS) for _ in range(length))
    while word[0:1].isdigit() or word[0:1] == b",":
        word = bytes([rng.choice(UNIT_CHARACTERS)]) + word[1:]
    return word


def amount_typed(rng, cents):
    whole, part = divmod(cents, 100)
    forms = [b"%d.%02d" % (whole, part)]
    if part % 10 == 0:
        forms.append(b"%d.%d" % (whole, part // 10))
    if part == 0:
        forms.append(b"%d" % whole)
    return rng.choice(forms)


def booking_arguments(rng, buchen, debit, credit, cents, unit, highest):
    """The command line of a booking of cents from credit to debit as a user may type it: unit by
    --einheit (None: left to buchen, see unit_taken), now and then a Nummer of its own (else buchen gives
    one more than highest), the amount in one of its forms, a text of a few words or none. Gives the
    arguments, the Nummer the booking gets and its text."""
    text = b" ".join(rng.choice(TEXT_WORDS) for _ in range(rng.randint(0, 4)))
    arguments = [buchen] + ([b"--einheit", unit] if unit is not None else [])
    nummer = highest + 1
    if rng.random() < 0.2:
        nummer = rng.randint(1, 10**6)
        arguments += [b"--nummer", b"%d" % nummer]
    typed = amount_typed(rng, cents)
    arguments += [b"--", debit, credit, typed] + ([text] if text else [])
    return arguments, nummer, text


def booked_line(nummer, debit, credit, cents, unit):
    """What buchen tells on standard output of a booking it made in that unit."""
    return b"Buchung %d: %s an %s %s %s\r\n" % (nummer, debit, credit, books.amount(cents), unit)


def unit_taken(unit, last_units, debited, credited):
    """The unit of a booking: that of --einheit, else (BUCHHALTUNG_EINHEIT being unset) the unit of the
    debit account's last entry line, else the credit account's, else EUR. last_units holds each account's
    last unit, None for an account without entry lines."""
    if unit is not None:
        return unit
    return last_units[debited] or last_units[credited] or b"EUR"


def book(rng, buchen, folder, check, accounts, debited, credited, cents, unit, highest, last_units):
    """Books cents from accounts[credited] to accounts[debited] with buchen in folder, as booking_arguments
    types it; buchen must end with 0, nothing on standard error and its line on standard output. Gives
    the Nummer of the booking and its unit, which becomes both accounts' last unit in last_units."""
    debit, credit = accounts[debited][0], accounts[credited][0]
    taken = unit_taken(unit, last_units, debited, credited)
    arguments, nummer, _text = booking_arguments(rng, buchen, debit, credit, cents, unit, highest)
    done = subprocess.run(arguments, cwd=folder, capture_output=True, check=False)
    check.equal("buchen %r" % arguments[1:], (done.returncode, done.stdout, done.stderr),
                (0, booked_line(nummer, debit, credit, cents, taken), b""))
    last_units[debited] = last_units[credited] = taken
    return nummer, taken


def set_column_heads(rng, folder, accounts):
    """Gives some account files a column head of their own; gives each file's Haben column and head."""
    heads = {}
    for name, _number in accounts:
        path = os.path.join(os.fsencode(folder), books.account_file_name(name))
        with open(path, "rb") as file:
            lines = file.read().split(b"\r\n")
        if rng.random() < 0.5:
            lines[2] = column_head(rng)
            with open(path, "wb") as file:
                file.write(b"\r\n".join(lines))
        heads[name] = lines[2]
    return heads


def one_iteration(konten, buchen, abschluss, rng, folder, check):
    accounts = random_accounts(rng)
    chart = b"".join(b"%s %d\n" % account for account in accounts)
    status, _out, err = books.run(konten, folder, chart)
    check.equal("konten", (status, err), (0, b""))
    if check.failed:
        return
    heads = set_column_heads(rng, folder, accounts)

    balances = [0] * len(accounts)
    in_doubles = [0.0] * len(accounts)
    units = [None] * len(accounts)
    entry_units = [[] for _ in accounts]
    highest = 0
    for b in range(rng.randint(0, 25)):
        debited, credited = rng.sample(range(len(accounts)), 2)
        cents = rng.choice([rng.randint(1, 99999), rng.randint(1, 10**9), rng.randint(1, 10**11)])
        unit = unit_word(rng)
        taken = unit_taken(unit, units, debited, credited)
        debit, credit = accounts[debited][0], accounts[credited][0]
        arguments, nummer, text = booking_arguments(rng, buchen, debit, credit, cents, unit, highest)
        before = books.folder_files(folder)
        done = subprocess.run(arguments, cwd=folder, capture_output=True, check=False)
        written = b"%d.%02d" % divmod(cents, 100)
        haben_column = heads[debit].find(b"Haben")
        what = "booking %d (%r)" % (b, arguments[1:])
        if len(written) + 1 >= haben_column:
            check.equal(what + ": exit status", done.returncode, 1)
            check.equal(what + ": standard error", done.stderr,
                        b"Buchungszeile fuer %s: der Betrag passt nicht links vor die Haben-Spalte\r\n" %
                        books.account_file_name(debit))
            check.equal(what + ": files", books.folder_files(folder), before)
            continue
        check.equal(what + ": exit status", done.returncode, 0)
        check.equal(what + ": standard error", done.stderr, b"")
        check.equal(what + ": standard output", done.stdout, booked_line(nummer, debit, credit, cents, taken))
        highest = nummer  # the journal's last Nummer: the next one follows it
        after = books.folder_files(folder)
        for i, side, other in ((debited, b"Soll", credit), (credited, b"Haben", debit)):
            name = books.account_file_name(accounts[i][0])
            check.true(what + ": only a line added to " + repr(name), after[name].startswith(before[name]))
            line = after[name][len(before[name]):]
            check_line(check, what + ": line in " + repr(name), line, heads[accounts[i][0]], side,
                       [written, taken, books.short_name(other), b"%d" % nummer, books.BOOKING_DATE] + text.split())
            sign = -1 if side == b"Soll" else 1
            balances[i] += sign * cents
            in_doubles[i] += sign * float(written)
            units[i] = taken
            entry_units[i].append(taken)
        if check.failed:
            return

    reports, expected_profit = expected_closing(accounts, balances, in_doubles, units, entry_units)

    status, out, err = books.run(abschluss, folder, chart)
    check.equal("abschluss: exit status", status, 0)
    check.equal("abschluss: standard output (the profit)", out, expected_profit)
    check.equal("abschluss: standard error", err, b"")
    after = books.folder_files(folder)
    check.equal("Bilanz", after.pop(b"Bilanz", None), reports["Bilanz"])
    check.equal("GuV", after.pop(b"GuV", None), reports["GuV"])


def check_line(check, what, line, head, side, fields):
    """One entry line and its CR LF, read as the closing reads it: its fields, and its side by where the
    unit word first occurs against the Haben column."""
    check.true(what + ": one line ending in CR LF, at most 254 characters with its line feed: %r" % line,
               line.endswith(b"\r\n") and line.count(b"\n") == 1 and len(line) <= 255)
    line = line[:-2]
    check.equal(what + ": fields", line.split(), fields)
    haben_column = head.find(b"Haben")
    unit = fields[1]
    at = line.find(unit)
    check.true(what + ": side %r, unit word at %d, Haben column %d: %r" % (side, at, haben_column, line),
               (at < haben_column) == (side == b"Soll"))
    # Where nothing is in the way, the unit word ends under the last letter of its side's title.
    title = head.find(side) + len(side) if side == b"Soll" else haben_column + len(b"Haben")
    amount = fields[0]
    natural = title - len(unit)
    if len(amount) + 1 <= natural and (side == b"Soll" and natural < haben_column or
                                       side == b"Haben" and natural >= haben_column):
        check.equal(what + ": unit word ends under %r" % side, at + len(unit), title)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("konten")
    parser.add_argument("buchen")
    parser.add_argument("abschluss")
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--iterations", type=int, default=60)
    parser.add_argument("--only", type=int, help="run this one iteration only")
    arguments = parser.parse_args()
    konten, buchen, abschluss = (os.fsencode(os.path.abspath(path))
                                 for path in (arguments.konten, arguments.buchen, arguments.abschluss))
    iterations = [arguments.only] if arguments.only is not None else range(arguments.iterations)
    for i in iterations:
        check = books.Checks("booking property, seed %d, iteration %d" % (arguments.seed, i))
        folder = tempfile.mkdtemp(prefix="books-booking-property-")
        one_iteration(konten, buchen, abschluss, random.Random(arguments.seed * 100003 + i), folder, check)
        if check.failed:
            print("the folder of the failed iteration is kept: " + folder)
            print("again: booking_property.py KONTEN BUCHEN ABSCHLUSS --seed %d --only %d" % (arguments.seed, i))
            return check.finish()
        shutil.rmtree(folder)
    print("passed: %d iterations of the booking property, seed %d" % (len(iterations), arguments.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
