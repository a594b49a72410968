"""Property across both programs: books that konten makes, filled with random double-entry bookings, close
without disagreement, and the profit is the sum of the income accounts' bookings.

    closing_property.py KONTEN ABSCHLUSS [--seed N] [--iterations N] [--only I]

Each iteration makes a chart of 2 to 12 accounts (balance-sheet and income accounts only, numbers at and
near the bounds of their kinds, names of 1 to 15 characters), lets konten make the books, and books 0 to
40 transactions into them: each a debit of an amount with two decimals on one account and a credit of the
same amount on another, as entry lines in many layouts (amount anywhere left of its unit word, tabs, the
unit word glued to the amount, Konto and Nummer fields or not, remarks and blank lines among them, LF or
CR LF). The expected reports are worked out here in whole cents: every account with a balance that is not
zero gets its report line in chart order, and the profit is the sum of the income accounts' balances.
abschluss must give exactly those reports and that profit line, nothing on standard error, exit status 0.
"""

import argparse
import os
import random
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
import books  # noqa: E402

HABEN_COLUMN = 29  # where "Haben" begins in the column head that konten writes
NAME_CHARACTERS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.\xc4\xd6\xdc\xe4\xf6\xfc\xdf"
UNITS = [b"DM", b"DM", b"DM", b"EUR", b"Euro", b"Mark", b"X", b"Stueck"]


def random_accounts(rng):
    accounts = []
    shorts = set()
    while len(accounts) < rng.randint(2, 12):
        name = bytes(rng.choice(NAME_CHARACTERS) for _ in range(rng.randint(1, 15)))
        if books.short_name(name) in shorts:
            continue
        shorts.add(books.short_name(name))
        number = rng.choice([rng.randint(1000, 3999), rng.randint(4000, 7999), rng.randint(9000, 9099),
                             rng.choice([3999, 4000, 7999, 9000, 9099, 0, -1, -2147483648])])
        accounts.append((name, number))
    return accounts


def amount_text(rng, cents):
    text = b"%d.%02d" % (cents // 100, cents % 100)
    return rng.choice([text, text, b"0" + text, b"+" + text])


def entry_line(rng, amount, side, unit, other):
    """An entry line of that side (-1 debit, +1 credit): the unit word begins left of the Haben column
    for a debit and at or right of it for a credit."""
    glued = unit[0:1] not in (b"E", b"e") and rng.random() < 0.2  # an E behind the digits starts an exponent
    gap = b"" if glued else rng.choice([b" ", b"  ", b"\t"])
    if side < 0:
        # The unit word from position 0 + len(amount) + len(gap) up to at most 28.
        room = HABEN_COLUMN - 1 - len(amount) - len(gap)
        lead = rng.choice([b" " * rng.randint(0, max(0, room)), b"\t" * rng.randint(0, min(3, max(0, room)))])
    else:
        width = rng.randint(HABEN_COLUMN - len(amount) - len(gap), HABEN_COLUMN + 8 - len(amount) - len(gap))
        tabs = rng.randint(0, 3) if rng.random() < 0.3 else 0  # a tab counts as one position, as a blank
        lead = b"\t" * tabs + b" " * (width - tabs)
    line = lead + amount + gap + unit
    position = len(lead) + len(amount) + len(gap)
    assert (position < HABEN_COLUMN) == (side < 0), (line, side)
    if rng.random() < 0.6:
        line += rng.choice([b"  ", b"\t", b" "]) + books.short_name(other[0])
        if rng.random() < 0.7:
            line += rng.choice([b"  ", b" "]) + b"%d" % other[1]
    return line


def remark(rng):
    return rng.choice([b"", b"   ", b"\t", b"Summe 12.50 DM", b"Uebertrag", b"-- Seite 2 --", b".", b"12.50",
                       b"\xdcbertrag 3 DM"])


def expected_closing(accounts, balances, in_doubles, units, entry_units):
    """The reports and the profit line that abschluss must give for accounts with these balances in cents
    (and in doubles, summed as the closing sums them), the unit words of their last entry lines and those
    of all their entry lines (the profit is in the books' unit)."""
    unit = books.books_unit(u for i in range(len(accounts)) for u in entry_units[i])
    reports = {"Bilanz": books.BALANCE_SHEET_HEAD, "GuV": books.INCOME_STATEMENT_HEAD}
    income = 0
    income_in_doubles = 0.0
    for i, (name, number) in enumerate(accounts):
        if books.kind(number) == "GuV" and abs(in_doubles[i]) >= 0.005:
            income_in_doubles += in_doubles[i]
        if balances[i] == 0:
            continue
        reports[books.kind(number)] += books.report_line(balances[i], units[i], books.short_name(name), number)
        if books.kind(number) == "GuV":
            income += balances[i]
    expected_profit = books.profit_line(income, unit)
    if income == 0 and income_in_doubles < 0:
        # Bookings that cancel in cents may leave a total a little below zero in doubles; a negative amount
        # keeps its sign when it rounds to zero.
        expected_profit = b"Gewinn      -0.00 " + unit + b"\r\n"
    return reports, expected_profit


def one_iteration(konten, abschluss, rng, folder, check):
    accounts = random_accounts(rng)
    chart = b"".join(b"%s %d\n" % account for account in accounts)
    status, out, err = books.run(konten, folder, chart)
    check.equal("konten: exit status", status, 0)
    check.equal("konten: standard error", err, b"")
    if check.failed:
        return

    lines = {i: [] for i in range(len(accounts))}
    balances = [0] * len(accounts)
    units = [None] * len(accounts)
    entry_units = [[] for _ in accounts]
    in_doubles = [0.0] * len(accounts)  # the same sums as the closing makes them, for the sign of a zero profit
    for _ in range(rng.randint(0, 40)):
        debited, credited = rng.sample(range(len(accounts)), 2)
        cents = rng.choice([rng.randint(1, 99999), rng.randint(1, 10**9), rng.randint(1, 10**11)])
        for i, side, other in ((debited, -1, credited), (credited, +1, debited)):
            unit = rng.choice(UNITS)
            if rng.random() < 0.2:
                lines[i].append(remark(rng))
            amount = amount_text(rng, cents)
            lines[i].append(entry_line(rng, amount, side, unit, accounts[other]))
            balances[i] += side * cents
            in_doubles[i] += side * float(amount)
            units[i] = unit
            entry_units[i].append(unit)
    for i, (name, _number) in enumerate(accounts):
        end = rng.choice([b"\n", b"\r\n"])
        path = os.path.join(os.fsencode(folder), books.account_file_name(name))
        with open(path, "ab") as file:
            file.write(b"".join(line + end for line in lines[i]))

    reports, expected_profit = expected_closing(accounts, balances, in_doubles, units, entry_units)

    before = books.folder_files(folder)
    status, out, err = books.run(abschluss, folder, chart)
    check.equal("abschluss: exit status", status, 0)
    check.equal("abschluss: standard output (the profit)", out, expected_profit)
    check.equal("abschluss: standard error", err, b"")
    after = books.folder_files(folder)
    check.equal("Bilanz", after.pop(b"Bilanz", None), reports["Bilanz"])
    check.equal("GuV", after.pop(b"GuV", None), reports["GuV"])
    check.equal("account files", after, before)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("konten")
    parser.add_argument("abschluss")
    parser.add_argument("--seed", type=int, default=20240602)
    parser.add_argument("--iterations", type=int, default=300)
    parser.add_argument("--only", type=int, help="run this one iteration only")
    arguments = parser.parse_args()
    konten, abschluss = os.path.abspath(arguments.konten), os.path.abspath(arguments.abschluss)
    iterations = [arguments.only] if arguments.only is not None else range(arguments.iterations)
    for i in iterations:
        check = books.Checks("closing property, seed %d, iteration %d" % (arguments.seed, i))
        folder = tempfile.mkdtemp(prefix="books-closing-property-")
        one_iteration(konten, abschluss, random.Random(arguments.seed * 100003 + i), folder, check)
        if check.failed:
            print("the folder of the failed iteration is kept: " + folder)
            print("again: closing_property.py KONTEN ABSCHLUSS --seed %d --only %d" % (arguments.seed, i))
            return check.finish()
        shutil.rmtree(folder)
    print("passed: %d iterations of the closing property, seed %d" % (len(iterations), arguments.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
