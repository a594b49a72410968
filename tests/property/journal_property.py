"""Property of the dated journal: random bookings and reversals entered with buchen (--datum, --beleg,
--storno) into books made by konten close under abschluss to the profit of the bookings that are not
reversed, and pruefen finds nothing; one fault planted in a copy of the books is found at its line.

    journal_property.py KONTEN BUCHEN ABSCHLUSS PRUEFEN [--seed N] [--iterations N] [--only I]

Each iteration makes a chart of 2 to 12 accounts (as the closing property does), lets konten make the books
and buchen enter 100 to 300 bookings one call at a time: random accounts and amounts in cents, a Belegdatum
of 2026 by --datum (or today's by default), a Beleg now and then, a text of a word or two; about one in
seven calls instead reverses a booking that is neither a reversal nor reversed yet (--storno N, sometimes
with a date and a text of its own). Every call must end with 0 and tell its booking with the Nummer that
follows the last. The profit is worked out here in whole cents from the list of bookings, leaving out every
reversed booking and its reversal; abschluss must print it, and pruefen must end with 0 and nothing on
standard error. Then, each on a fresh copy of the books:
  - one byte of a journal line's text changed: pruefen ends with 1 and its one finding is that this line's
    hash does not follow ("Journal Zeile N: Hash folgt nicht ...");
  - one journal line removed (any booking but the last): the line that now stands in its place has the
    chain finding, and no finding names a journal line before it;
  - one entry line added by hand at the end of an account file (a copy of that file's last entry line):
    pruefen ends with 1, a finding names that file and the new line's number, and no finding names another
    line of any account file.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import books  # noqa: E402
import closing_property  # noqa: E402

UNIT = b"EUR"  # the unit of new books, which buchen takes where nothing else is given
TEXT_WORDS = [b"Miete", b"Auftrag", b"Schmidt", b"Nr.", b"12.50", b"\xdcberweisung", b"Lieferung", b"Kasse"]
BELEG_CHARACTERS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_/."
HASH_FINDING = b"Journal Zeile %d: Hash folgt nicht aus der Zeile davor (Zeile geaendert, entfernt oder eingefuegt)\r\n"
DAYS_IN_MONTH = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def environment():
    """buchen's unit from the books alone: no BUCHHALTUNG_EINHEIT from outside."""
    return {name: value for name, value in os.environ.items() if name != "BUCHHALTUNG_EINHEIT"}


def random_date(rng):
    month = rng.randint(1, 12)
    return b"2026-%02d-%02d" % (month, rng.randint(1, DAYS_IN_MONTH[month - 1]))


def random_text(rng):
    return [rng.choice(TEXT_WORDS) for _ in range(rng.randint(1, 2))]


def call_options(rng):
    """--datum (mostly) and --beleg (now and then) as a user gives them."""
    options = []
    if rng.random() < 0.8:
        options += [b"--datum", random_date(rng)]
    if rng.random() < 0.4:
        options += [b"--beleg", bytes(rng.choice(BELEG_CHARACTERS) for _ in range(rng.randint(1, 36)))]
    return options


def enter_bookings(rng, buchen, folder, accounts, check):
    """Enters the bookings; gives them as a list of (Nummer, debit index, credit index, cents, reverses)
    with reverses the Nummer of the booking a reversal takes back (None for an ordinary booking)."""
    entered = []
    reversed_already = set()
    for _ in range(rng.randint(100, 300)):
        nummer = len(entered) + 1
        open_ones = [b for b in entered if b[4] is None and b[0] not in reversed_already]
        if open_ones and rng.random() < 0.15:
            target = rng.choice(open_ones)
            debited, credited, cents = target[2], target[1], target[3]
            arguments = [buchen] + call_options(rng) + [b"--storno", b"%d" % target[0]]
            if rng.random() < 0.5:
                arguments += [b"--"] + random_text(rng)
            reversed_already.add(target[0])
            entered.append((nummer, debited, credited, cents, target[0]))
            # The reversal names the accounts by the short names that the journal holds.
            debit, credit = books.short_name(accounts[debited][0]), books.short_name(accounts[credited][0])
        else:
            debited, credited = rng.sample(range(len(accounts)), 2)
            cents = rng.choice([rng.randint(1, 99999), rng.randint(1, 10**9)])
            debit, credit = accounts[debited][0], accounts[credited][0]
            arguments = [buchen] + call_options(rng) + [b"--", debit, credit, b"%d.%02d" % divmod(cents, 100)]
            arguments += random_text(rng)
            entered.append((nummer, debited, credited, cents, None))
        done = subprocess.run(arguments, cwd=folder, capture_output=True, check=False, env=environment())
        told = b"Buchung %d: %s an %s %s %s\r\n" % (nummer, debit, credit, books.amount(cents), UNIT)
        check.equal("buchen %r" % arguments[1:], (done.returncode, done.stdout, done.stderr), (0, told, b""))
        if check.failed:
            break
    return entered


def expected_profit(accounts, entered):
    """The profit line in whole cents: the income and expense accounts' balances (credit minus debit) over
    the bookings that are not reversed, without the reversals."""
    reversed_ones = {b[4] for b in entered if b[4] is not None}
    income = 0
    for nummer, debited, credited, cents, reverses in entered:
        if reverses is not None or nummer in reversed_ones:
            continue
        if books.kind(accounts[debited][1]) == "GuV":
            income -= cents
        if books.kind(accounts[credited][1]) == "GuV":
            income += cents
    return books.profit_line(income, UNIT)


def copy_of(folder, name):
    copy = os.path.join(os.path.dirname(folder), name)
    shutil.copytree(folder, copy)
    return copy


def journal_lines(folder):
    with open(os.path.join(folder, "Journal"), "rb") as file:
        content = file.read()
    return content.split(b"\r\n")  # the last piece is what follows the last line end: nothing


def write_journal(folder, lines):
    with open(os.path.join(folder, "Journal"), "wb") as file:
        file.write(b"\r\n".join(lines))


def findings(pruefen, folder, chart):
    status, _out, err = books.run(pruefen, folder, chart)
    return status, err


def journal_findings_lines(err):
    return [int(number) for number in re.findall(rb"^Journal Zeile (\d+): ", err, re.MULTILINE)]


def changed_byte(rng, pruefen, folder, chart, check):
    lines = journal_lines(folder)
    booking_lines = [i for i in range(1, len(lines) - 1)]
    at = rng.choice(booking_lines)
    line = lines[at]
    # The text is what follows the eleventh blank; each booking here has one.
    text_start = [m.start() for m in re.finditer(rb" ", line)][10] + 1
    position = rng.randrange(text_start, len(line))
    replacement = rng.choice([c for c in b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ" if c != line[position]])
    lines[at] = line[:position] + bytes([replacement]) + line[position + 1:]
    write_journal(folder, lines)
    status, err = findings(pruefen, folder, chart)
    check.equal("a byte of journal line %d changed: pruefen" % (at + 1), (status, err), (1, HASH_FINDING % (at + 1)))


def removed_line(rng, pruefen, folder, chart, check):
    lines = journal_lines(folder)
    at = rng.randrange(1, len(lines) - 2)  # a booking line, not the last one
    del lines[at]
    write_journal(folder, lines)
    status, err = findings(pruefen, folder, chart)
    what = "journal line %d removed: pruefen" % (at + 1)
    check.equal(what + ": exit status", status, 1)
    check.true(what + ": the chain finding at line %d: %r" % (at + 1, err), (HASH_FINDING % (at + 1)) in err)
    check.true(what + ": no finding before line %d: %r" % (at + 1, err),
               all(number >= at + 1 for number in journal_findings_lines(err)))


def added_account_line(rng, pruefen, folder, chart, accounts, entered, check):
    booked = sorted({i for b in entered for i in (b[1], b[2])})
    account = rng.choice(booked)
    name = books.account_file_name(accounts[account][0])
    path = os.path.join(os.fsencode(folder), name)
    with open(path, "rb") as file:
        content = file.read()
    lines = content.split(b"\r\n")
    # konten's four lines, then one entry line a booking: the last entry line is the one before the end.
    lines.insert(len(lines) - 1, lines[-2])
    with open(path, "wb") as file:
        file.write(b"\r\n".join(lines))
    new_line = len(lines) - 1
    status, err = findings(pruefen, folder, chart)
    what = "a line added by hand as line %d of %r: pruefen" % (new_line, name)
    check.equal(what + ": exit status", status, 1)
    named = re.findall(rb"^(\S+) Zeile (\d+): ", err, re.MULTILINE)
    account_lines = [(file_name, int(number)) for file_name, number in named if file_name != b"Journal"]
    check.true(what + ": a finding names the new line: %r" % err, (name, new_line) in account_lines)
    check.true(what + ": no finding names another account line: %r" % err,
               all(found == (name, new_line) for found in account_lines))


def one_iteration(konten, buchen, abschluss, pruefen, rng, work, check):
    folder = os.path.join(work, "books")
    os.mkdir(folder)
    accounts = closing_property.random_accounts(rng)
    chart = b"".join(b"%s %d\r\n" % account for account in accounts)
    status, _out, err = books.run(konten, folder, chart)
    check.equal("konten", (status, err), (0, b""))
    if check.failed:
        return
    entered = enter_bookings(rng, buchen, folder, accounts, check)
    if check.failed:
        return
    check.true("some bookings are reversed", any(b[4] is not None for b in entered) or len(entered) < 20)

    status, out, err = books.run(abschluss, copy_of(folder, "closed"), chart)
    check.equal("abschluss", (status, out, err), (0, expected_profit(accounts, entered), b""))
    status, err = findings(pruefen, folder, chart)
    check.equal("pruefen on the books as entered", (status, err), (0, b""))
    if check.failed:
        return
    changed_byte(rng, pruefen, copy_of(folder, "changed"), chart, check)
    removed_line(rng, pruefen, copy_of(folder, "removed"), chart, check)
    added_account_line(rng, pruefen, copy_of(folder, "added"), chart, accounts, entered, check)


def main():
    parser = argparse.ArgumentParser()
    for program in ("konten", "buchen", "abschluss", "pruefen"):
        parser.add_argument(program)
    parser.add_argument("--seed", type=int, default=20261226)
    parser.add_argument("--iterations", type=int, default=3)
    parser.add_argument("--only", type=int, help="run this one iteration only")
    arguments = parser.parse_args()
    programs = [os.fsencode(os.path.abspath(path)) for path in
                (arguments.konten, arguments.buchen, arguments.abschluss, arguments.pruefen)]
    iterations = [arguments.only] if arguments.only is not None else range(arguments.iterations)
    for i in iterations:
        check = books.Checks("journal property, seed %d, iteration %d" % (arguments.seed, i))
        work = tempfile.mkdtemp(prefix="books-journal-property-")
        one_iteration(*programs, random.Random(arguments.seed * 100003 + i), work, check)
        if check.failed:
            print("the folder of the failed iteration is kept: " + work)
            print("again: journal_property.py KONTEN BUCHEN ABSCHLUSS PRUEFEN --seed %d --only %d" % (arguments.seed, i))
            return check.finish()
        shutil.rmtree(work)
    print("passed: %d iterations of the journal property, seed %d" % (len(iterations), arguments.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
