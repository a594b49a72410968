"""Property of pruefen: balanced books give exit 0, no finding and the trial balance of the bookings to the
cent; one fault planted in them is reported at its file and line.

    pruefen_property.py KONTEN BUCHEN PRUEFEN [--seed N] [--iterations N] [--only I]

Each iteration makes a chart of 2 to 12 accounts (as the closing property does), lets konten make the books
and buchen make 1 to 30 bookings in them, each a debit on one account and a credit on another, of random
amounts typed in their forms, one unit word throughout the books (EUR by buchen's default, or 1 to 15
characters given by --einheit), texts of a few words and Nummern given or left to buchen. The expected
list is worked out here in whole cents. Then one fault is planted by editing a line buchen wrote: the line
removed from its file, its amount changed by a cent, a comma for its decimal point, a tab for the blank
before its unit word, another unit word; pruefen must end with 1 and name the file and line of the fault
(for a removed line: its partner, left without one).
"""

import argparse
import os
import random
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
import books  # noqa: E402
import booking_property  # noqa: E402
import closing_property  # noqa: E402

LIST_HEAD = b"Summen- und Saldenliste\r\n\r\nKonto     Nummer          Soll         Haben         Saldo\r\n\r\n"
HEAD_LINES = 4  # the lines that konten writes; buchen adds each entry line behind the last


def list_line(name, number, debit, credit, unit):
    balance = credit - debit
    mark = b"S" if balance < 0 else b"H" if balance > 0 else b" "
    return b"%-8s  %6d  %12s  %12s  %12s %s %s\r\n" % (name, number, books.amount(debit), books.amount(credit),
                                                      books.amount(abs(balance)), mark, unit)


def books_unit(rng):
    """The unit of the books: None for buchen's EUR, or a word buchen takes; not one that begins with a
    comma, which pruefen rightly reads as the decimals of a comma amount."""
    if rng.random() < 0.3:
        return None
    unit = booking_property.unit_word(rng)
    while unit.startswith(b","):
        unit = booking_property.unit_word(rng)
    return unit


def make_books(rng, konten, buchen, folder, check):
    """Gives the accounts, the chart, the unit word, and per account its entry lines in file order as
    (side, cents, other account, Nummer)."""
    accounts = closing_property.random_accounts(rng)
    chart = b"".join(b"%s %d\r\n" % account for account in accounts)
    status, _out, err = books.run(konten, folder, chart)
    check.equal("konten: exit status and standard error", (status, err), (0, b""))
    unit = books_unit(rng)
    lines = {i: [] for i in range(len(accounts))}
    last_units = [None] * len(accounts)
    highest = 0
    for _ in range(rng.randint(1, 30)):
        if check.failed:
            break
        debited, credited = rng.sample(range(len(accounts)), 2)
        cents = rng.choice([rng.randint(1, 99999), rng.randint(1, 10**9), rng.randint(1, 10**11)])
        nummer, _unit = booking_property.book(rng, buchen, folder, check, accounts, debited, credited, cents, unit,
                                              highest, last_units)
        highest = nummer  # the journal's last Nummer: the next one follows it
        lines[debited].append((-1, cents, credited, nummer))
        lines[credited].append((+1, cents, debited, nummer))
    return accounts, chart, unit or b"EUR", lines


def expected_list(accounts, unit, lines):
    out = LIST_HEAD
    total_debit = total_credit = 0
    for i, (name, number) in enumerate(accounts):
        debit = sum(cents for side, cents, _other, _nummer in lines[i] if side < 0)
        credit = sum(cents for side, cents, _other, _nummer in lines[i] if side > 0)
        total_debit += debit
        total_credit += credit
        out += list_line(books.short_name(name), number, debit, credit, unit if lines[i] else b"")
    return out + b"\r\nSumme             %12s  %12s\r\n" % (books.amount(total_debit), books.amount(total_credit))


def plant_fault(rng, folder, accounts, unit, lines, check):
    """Changes one entry line in its file; gives (fault, account index, line number of the finding, text
    the finding holds), or None where the line is not the one buchen should have written."""
    bookings = sum(len(entries) for entries in lines.values()) // 2
    faults = ["removed", "cent", "comma", "tab", "unit"] if bookings >= 2 else ["removed", "cent", "comma", "tab"]
    fault = rng.choice(faults)
    i, k = rng.choice([(i, k) for i in lines for k in range(len(lines[i]))])
    side, cents, other, nummer = lines[i][k]
    path = os.path.join(os.fsencode(folder), books.account_file_name(accounts[i][0]))
    with open(path, "rb") as file:
        text = file.read().split(b"\r\n")
    line = text[HEAD_LINES + k]
    written = books.amount(cents)
    check.equal("the line buchen wrote", line.split()[:4],
                [written, unit, books.short_name(accounts[other][0]), b"%d" % nummer])
    if check.failed:
        return None
    amount_at = line.index(written)
    unit_at = line.index(unit, amount_at + len(written))
    finding = b"Gegenbuchung fehlt"
    if fault == "removed":
        del text[HEAD_LINES + k]
        partner = lines[other].index((-side, cents, i, nummer))
        i, k = other, partner
    elif fault == "cent":
        changed = books.amount(cents - 1 if cents % 100 == 99 else cents + 1)  # as many characters
        text[HEAD_LINES + k] = line[:amount_at] + changed + line[amount_at + len(written):]
    elif fault == "comma":
        text[HEAD_LINES + k] = line.replace(b".", b",", 1)
        finding = b"Komma im Betrag"
    elif fault == "tab":
        text[HEAD_LINES + k] = line[:unit_at - 1] + b"\t" + line[unit_at:]  # the positions stay
        finding = b"Tabulator vor der Einheit"
    else:
        other_unit = b"Zloty" if unit != b"Zloty" else b"Rubel"
        text[HEAD_LINES + k] = line[:unit_at] + other_unit + line[unit_at + len(unit):]
        finding = b"Einheit " + other_unit
    with open(path, "wb") as file:
        file.write(b"\r\n".join(text))
    return fault, i, HEAD_LINES + k + 1, finding


def one_iteration(konten, buchen, pruefen, rng, folder, check):
    accounts, chart, unit, lines = make_books(rng, konten, buchen, folder, check)
    if check.failed:
        return
    before = books.folder_files(folder)
    status, out, err = books.run(pruefen, folder, chart)
    check.equal("balanced books: exit status", status, 0)
    check.equal("balanced books: the list", out, expected_list(accounts, unit, lines))
    check.equal("balanced books: standard error", err, b"")
    check.equal("account files", books.folder_files(folder), before)

    planted = plant_fault(rng, folder, accounts, unit, lines, check)
    if planted is None:
        return
    fault, account, line_number, finding = planted
    status, out, err = books.run(pruefen, folder, chart)
    check.equal("%s: exit status" % fault, status, 1)
    prefix = books.account_file_name(accounts[account][0]) + b" Zeile %d: " % line_number
    told = [line for line in err.split(b"\r\n") if line.startswith(prefix) and finding in line]
    check.true("%s: a finding \"%s...%s\" in %r" % (fault, prefix.decode(errors="replace"), finding.decode(), err), told)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("konten")
    parser.add_argument("buchen")
    parser.add_argument("pruefen")
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--iterations", type=int, default=300)
    parser.add_argument("--only", type=int, help="run this one iteration only")
    arguments = parser.parse_args()
    konten, buchen, pruefen = (os.fsencode(os.path.abspath(path))
                               for path in (arguments.konten, arguments.buchen, arguments.pruefen))
    iterations = [arguments.only] if arguments.only is not None else range(arguments.iterations)
    for i in iterations:
        check = books.Checks("pruefen property, seed %d, iteration %d" % (arguments.seed, i))
        folder = tempfile.mkdtemp(prefix="books-pruefen-property-")
        one_iteration(konten, buchen, pruefen, random.Random(arguments.seed * 100003 + i), folder, check)
        if check.failed:
            print("the folder of the failed iteration is kept: " + folder)
            print("again: pruefen_property.py KONTEN BUCHEN PRUEFEN --seed %d --only %d" % (arguments.seed, i))
            return check.finish()
        shutil.rmtree(folder)
    print("passed: %d iterations of the pruefen property, seed %d" % (len(iterations), arguments.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
