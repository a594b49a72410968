"""Property of pruefen: balanced books give exit 0, no finding and the trial balance of the bookings to the
cent; one fault planted in them is reported at its file and line.

    pruefen_property.py KONTEN PRUEFEN [--seed N] [--iterations N] [--only I]

Each iteration makes a chart of 2 to 10 accounts (names of 1 to 15 characters, their short names distinct),
lets konten make the books, and appends 1 to 30 bookings to them, each a debit on one account and a credit
on another, the two lines laid out as the example books lay them: amount and unit word right-aligned so the
unit word ends under "Soll" or "Haben", the other account's short name under "Konto", the booking's number
(the same in both lines) under "Nummer"; blank lines among them, LF or CR LF. The expected list is worked
out here in whole cents. Then one fault is planted in a copy of the books: a line removed from one side, an
amount changed by a cent, a comma for the decimal point, a tab for a blank, another unit word; pruefen must
end with 1 and name the file and line of the fault (for a removed line: the line left without partner).
"""

import argparse
import os
import random
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
import books  # noqa: E402

NAME_CHARACTERS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"
UNITS = [b"DM", b"DM", b"EUR", b"Euro", b"Mark", b"X"]  # at most 5 characters: a credit still begins at 29
LIST_HEAD = b"Summen- und Saldenliste\r\n\r\nKonto     Nummer          Soll         Haben         Saldo\r\n\r\n"


def random_accounts(rng):
    accounts = []
    shorts = set()
    count = rng.randint(2, 10)
    while len(accounts) < count:
        name = bytes(rng.choice(NAME_CHARACTERS) for _ in range(rng.randint(1, 15)))
        if books.short_name(name) in shorts:
            continue
        shorts.add(books.short_name(name))
        number = rng.choice([rng.randint(1000, 3999), rng.randint(4000, 7999), rng.randint(9000, 9099), 0, 3999, 4000])
        accounts.append((name, number))
    return accounts


def cents_text(cents):
    return b"%d.%02d" % (cents // 100, cents % 100)


def entry_line(cents, unit, side, konto, nummer):
    """As in the example books: "Soll" ends at position 18, "Haben" at 33, "Konto" begins at 36, "Nummer"
    ends at 51."""
    amount = cents_text(cents) + b" " + unit
    line = amount.rjust(19) if side < 0 else amount.rjust(34)
    return line.ljust(36) + konto.ljust(8) + b"  " + (b"%d" % nummer).rjust(6)


def list_line(name, number, debit, credit, unit):
    balance = credit - debit
    mark = b"S" if balance < 0 else b"H" if balance > 0 else b" "
    return b"%-8s  %6d  %12s  %12s  %12s %s %s\r\n" % (name, number, cents_text(debit), cents_text(credit),
                                                      cents_text(abs(balance)), mark, unit)


def make_books(rng, konten, folder, check):
    accounts = random_accounts(rng)
    chart = b"".join(b"%s %d\r\n" % account for account in accounts)
    status, _out, err = books.run(konten, folder, chart)
    check.equal("konten: exit status", status, 0)
    check.equal("konten: standard error", err, b"")
    unit = rng.choice(UNITS)
    lines = {i: [] for i in range(len(accounts))}  # per account: its lines behind the head, None for a blank line
    for nummer in range(1, rng.randint(1, 30) + 1):
        debited, credited = rng.sample(range(len(accounts)), 2)
        cents = rng.choice([rng.randint(1, 99999), rng.randint(1, 10**9), rng.randint(1, 10**11)])
        for i, side, other in ((debited, -1, credited), (credited, +1, debited)):
            if rng.random() < 0.1:
                lines[i].append(None)
            lines[i].append((side, cents, other, nummer))
    return accounts, chart, unit, lines


def write_books(folder, accounts, unit, lines, ends):
    for i, (name, number) in enumerate(accounts):
        text = books.account_file(name, number)
        for entry in lines[i]:
            if entry is None:
                text += ends[i]
                continue
            side, cents, other, nummer = entry
            text += entry_line(cents, unit, side, books.short_name(accounts[other][0]), nummer) + ends[i]
        with open(os.path.join(os.fsencode(folder), books.account_file_name(name)), "wb") as file:
            file.write(text)


def expected_list(accounts, unit, lines):
    out = LIST_HEAD
    total_debit = total_credit = 0
    for i, (name, number) in enumerate(accounts):
        entries = [entry for entry in lines[i] if entry is not None]
        debit = sum(cents for side, cents, _other, _nummer in entries if side < 0)
        credit = sum(cents for side, cents, _other, _nummer in entries if side > 0)
        total_debit += debit
        total_credit += credit
        out += list_line(books.short_name(name), number, debit, credit, unit if entries else b"")
    return out + b"\r\nSumme             %12s  %12s\r\n" % (cents_text(total_debit), cents_text(total_credit))


def plant_fault(rng, accounts, unit, lines):
    """Changes one entry line; gives (fault, account index, line number of the finding, text it holds)."""
    bookings = sum(1 for i in lines for entry in lines[i] if entry is not None) // 2
    faults = ["removed", "cent", "comma", "tab", "unit"] if bookings >= 2 else ["removed", "cent", "comma", "tab"]
    fault = rng.choice(faults)
    candidates = [(i, k) for i in lines for k, entry in enumerate(lines[i]) if entry is not None]
    i, k = rng.choice(candidates)
    side, cents, other, nummer = lines[i][k]
    line_number = 5 + k  # behind the four lines that konten writes
    name = books.short_name(accounts[other][0])
    if fault == "removed":
        del lines[i][k]
        # The partner: the line of the same booking in the other file.
        partner = next(n for n, entry in enumerate(lines[other]) if entry is not None and entry[3] == nummer)
        return fault, other, 5 + partner, b"Gegenbuchung fehlt"
    if fault == "cent":
        lines[i][k] = (side, cents + rng.choice([-1, 1]) if cents > 1 else cents + 1, other, nummer)
        return fault, i, line_number, b"Gegenbuchung fehlt"
    text = entry_line(cents, unit, side, name, nummer)
    if fault == "comma":
        text = text.replace(b".", b",", 1)
        finding = b"Komma im Betrag"
    elif fault == "tab":
        text = b"\t" + text[1:]  # the first of the blanks before the amount: the positions stay
        finding = b"Tabulator vor der Einheit"
    else:
        other_unit = b"Zloty" if unit != b"Zloty" else b"Rubel"
        at = text.index(b" " + unit + b" ") + 1
        text = text[:at] + other_unit + text[at + len(unit):]
        finding = b"Einheit " + other_unit
    lines[i][k] = ("text", text)
    return fault, i, line_number, finding


def write_faulty_books(folder, accounts, unit, lines, ends):
    for i, (name, number) in enumerate(accounts):
        text = books.account_file(name, number)
        for entry in lines[i]:
            if entry is None:
                text += ends[i]
            elif entry[0] == "text":
                text += entry[1] + ends[i]
            else:
                side, cents, other, nummer = entry
                text += entry_line(cents, unit, side, books.short_name(accounts[other][0]), nummer) + ends[i]
        with open(os.path.join(os.fsencode(folder), books.account_file_name(name)), "wb") as file:
            file.write(text)


def one_iteration(konten, pruefen, rng, folder, check):
    accounts, chart, unit, lines = make_books(rng, konten, folder, check)
    if check.failed:
        return
    ends = [rng.choice([b"\n", b"\r\n"]) for _ in accounts]
    write_books(folder, accounts, unit, lines, ends)
    before = books.folder_files(folder)
    status, out, err = books.run(pruefen, folder, chart)
    check.equal("balanced books: exit status", status, 0)
    check.equal("balanced books: the list", out, expected_list(accounts, unit, lines))
    check.equal("balanced books: standard error", err, b"")
    check.equal("account files", books.folder_files(folder), before)

    fault, account, line_number, finding = plant_fault(rng, accounts, unit, lines)
    write_faulty_books(folder, accounts, unit, lines, ends)
    status, out, err = books.run(pruefen, folder, chart)
    check.equal("%s: exit status" % fault, status, 1)
    prefix = books.account_file_name(accounts[account][0]) + b" Zeile %d: " % line_number
    told = [line for line in err.split(b"\r\n") if line.startswith(prefix) and finding in line]
    check.true("%s: a finding \"%s...%s\" in %r" % (fault, prefix.decode(errors="replace"), finding.decode(), err), told)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("konten")
    parser.add_argument("pruefen")
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--iterations", type=int, default=300)
    parser.add_argument("--only", type=int, help="run this one iteration only")
    arguments = parser.parse_args()
    konten, pruefen = os.path.abspath(arguments.konten), os.path.abspath(arguments.pruefen)
    iterations = [arguments.only] if arguments.only is not None else range(arguments.iterations)
    for i in iterations:
        check = books.Checks("pruefen property, seed %d, iteration %d" % (arguments.seed, i))
        folder = tempfile.mkdtemp(prefix="books-pruefen-property-")
        one_iteration(konten, pruefen, random.Random(arguments.seed * 100003 + i), folder, check)
        if check.failed:
            print("the folder of the failed iteration is kept: " + folder)
            print("again: pruefen_property.py KONTEN PRUEFEN --seed %d --only %d" % (arguments.seed, i))
            return check.finish()
        shutil.rmtree(folder)
    print("passed: %d iterations of the pruefen property, seed %d" % (len(iterations), arguments.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
