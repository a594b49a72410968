"""Property of the carry-forward: random books that konten makes and random double-entry bookings fill,
closed by abschluss and carried forward by vortragen into a new folder, close there to a profit of 0.00,
with every balance-sheet account's report line as before, except the profit account's, which holds its
old balance plus the profit and the balances of the private accounts (2100 to 2799), the private
accounts', which are gone, and the carry-forward account's, which stays zero.

    vortragen_property.py KONTEN BUCHEN ABSCHLUSS VORTRAGEN [--pruefen PRUEFEN] [--seed N] [--iterations N]
                          [--only I]

Each iteration makes a chart of balance-sheet and income accounts with one profit account and one
carry-forward account (9000 to 9099) among them, in random places, and books 0 to 40 transactions with
buchen between all of them but the carry-forward account, as the booking property types them. Most books
keep to one unit: EUR, which buchen takes by itself for accounts without entry lines and from their last
entry line after that, or DM given by --einheit; the others hold random units. The profit lines of
abschluss and vortragen must be in the books' unit (the one most entry lines carry), and in books of one
unit every opening entry is in it. vortragen runs with --gewinn (left out at random where the profit is
zero and the chart has no private account) and, at random, --vortrag. It must end with 0 and nothing on
standard error, leave this year's files as they were, make exactly the chart's account files, and end its
standard output with the profit it carried. With --pruefen, pruefen must find nothing in the new books of
one unit either."""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
import booking_property  # noqa: E402
import books  # noqa: E402
import closing_property  # noqa: E402

TARGET = b"neu"


def run(command, folder, stdin):
    done = subprocess.run(command, cwd=folder, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          check=False)
    return done.returncode, done.stdout, done.stderr


def random_chart(rng):
    """Accounts as (name, number); gives them with the index of the profit and the carry-forward account."""
    accounts = []
    shorts = set()

    def new_name():
        while True:
            name = bytes(rng.choice(closing_property.NAME_CHARACTERS) for _ in range(rng.randint(1, 15)))
            if books.short_name(name) not in shorts and not name.startswith(b"-"):
                shorts.add(books.short_name(name))
                return name

    for _ in range(rng.randint(1, 8)):
        accounts.append((new_name(), rng.choice([rng.randint(1000, 3999), 3999, 0, -1])))
    for _ in range(rng.randint(0, 6)):
        accounts.append((new_name(), rng.choice([rng.randint(4000, 7999), 4000, 7999])))
    rng.shuffle(accounts)
    profit = rng.randint(0, len(accounts))
    # The profit account is no private account (2100 to 2799), which vortragen would refuse.
    accounts.insert(profit, (new_name(), rng.choice([rng.randint(2000, 2099), rng.randint(2800, 2999)])))
    carry = rng.randint(0, len(accounts))
    accounts.insert(carry, (new_name(), rng.choice([9000, 9099, rng.randint(9000, 9099)])))
    if carry <= profit:
        profit += 1
    return accounts, profit, carry


def report_lines(report):
    """The report lines of a report file, without its title and column head, by account name."""
    lines = report.split(b"\r\n")[4:-1]
    return {line.split()[-2]: line + b"\r\n" for line in lines}


def one_iteration(programs, rng, folder, check):
    konten, buchen, abschluss, vortragen, pruefen = programs
    accounts, profit, carry = random_chart(rng)
    chart = b"".join(b"%s %d\n" % account for account in accounts)
    old = os.path.join(os.fsencode(folder), b"alt")
    os.mkdir(old)
    status, _, err = run([konten], old, chart)
    check.equal("konten: exit status and standard error", (status, err), (0, b""))

    balances = [0] * len(accounts)
    units = [None] * len(accounts)  # the unit of each account's last entry line
    entry_units = [[] for _ in accounts]  # the units of each account's entry lines, in line order
    booked = [i for i in range(len(accounts)) if i != carry]
    # Books kept in one unit (EUR, mostly by buchen's own choice, or DM given by --einheit) give pruefen
    # nothing to find in either year; other books hold mixed units, which it reports, rightly.
    one_unit = rng.choice([b"EUR", b"EUR", b"DM"]) if rng.random() < 0.6 else None
    highest = 0
    for _ in range(rng.randint(0, 40) if len(booked) > 1 else 0):
        if check.failed:
            return
        debited, credited = rng.sample(booked, 2)
        cents = rng.choice([rng.randint(1, 99999), rng.randint(1, 10**9), rng.randint(1, 10**11)])
        if one_unit == b"EUR":
            unit = rng.choice([None, b"EUR"])
        else:
            unit = one_unit or booking_property.unit_word(rng)
        nummer, taken = booking_property.book(rng, buchen, old, check, accounts, debited, credited, cents, unit,
                                              highest, units)
        highest = nummer  # the journal's last Nummer: the next one follows it
        for i, side in ((debited, -1), (credited, +1)):
            balances[i] += side * cents
            entry_units[i].append(taken)

    status, out, err = run([abschluss], old, chart)
    check.equal("abschluss of this year: exit status and standard error", (status, err), (0, b""))
    with open(os.path.join(old, b"Bilanz"), "rb") as file:
        old_lines = report_lines(file.read())
    profit_cents = sum(balances[i] for i, (_, number) in enumerate(accounts) if books.kind(number) == "GuV")
    books_unit = books.books_unit(u for i in range(len(accounts)) for u in entry_units[i])
    check.true("abschluss of this year: the profit line", out == books.profit_line(profit_cents, books_unit))
    if check.failed:
        return

    private = [i for i, (_, number) in enumerate(accounts) if 2100 <= number <= 2799]
    arguments = [TARGET]
    if profit_cents != 0 or private or rng.random() < 0.7:
        arguments = [b"--gewinn", accounts[profit][0]] + arguments
    if rng.random() < 0.5:
        arguments = [b"--vortrag", accounts[carry][0]] + arguments
    before = books.folder_files(old)
    status, out, err = run([vortragen] + arguments, old, chart)
    check.equal("vortragen: exit status and standard error", (status, err), (0, b""))
    if b"--gewinn" in arguments:
        ending = (b"Gewinn " + books.amount(profit_cents, 10) + b" " + books_unit + b" auf " + accounts[profit][0] +
                  b"\r\n")
    else:
        ending = books.profit_line(profit_cents, books_unit)
    check.true("vortragen: standard output ends with %r" % ending, out.endswith(ending))
    if one_unit:
        for line in out.split(b"\r\n")[:-2]:
            check.true("vortragen: opening entry %r in %r" % (line, one_unit), line.endswith(b" " + one_unit))
    after = books.folder_files(old)
    new_files = {key[len(TARGET) + 1:]: value for key, value in after.items() if key.startswith(TARGET + b"/")}
    after = {key: value for key, value in after.items() if key != TARGET and not key.startswith(TARGET + b"/")}
    check.equal("this year's files", after, before)
    # Old books with a journal (buchen wrote it) give new books with one, chained to the old one's last hash.
    new_journal = new_files.pop(b"Journal", b"")
    if b"Journal" in before:
        old_last = before[b"Journal"].split(b"\r\n")[-2].split(b" ")[10]
        check.equal("the new journal's head", new_journal.split(b"\r\n")[0], b"Journal 1 " + old_last)
    check.equal("the new books' files", sorted(new_files),
                sorted(books.account_file_name(name) for name, _ in accounts))
    if check.failed:
        return

    # The new books' entry lines, by account in chart order: the carry-forward account holds the other
    # side of every opening entry; a private account's balance goes to the profit account ("Privat"); the
    # profit comes last, in the books' unit.
    carried = [i for i in range(len(accounts)) if balances[i] != 0 and books.kind(accounts[i][1]) == "Bilanz"]
    new_units = [[] for _ in accounts]
    for i in carried:
        new_units[carry].append(units[i])
        new_units[profit if i in private else i].append(units[i])
    if profit_cents != 0:
        new_units[carry].append(books_unit)
        new_units[profit].append(books_unit)
    new_books_unit = books.books_unit(u for i in range(len(accounts)) for u in new_units[i])

    new = os.path.join(old, TARGET)
    status, out, err = run([abschluss], new, chart)
    check.equal("abschluss of the new year", (status, out, err), (0, books.profit_line(0, new_books_unit), b""))
    with open(os.path.join(new, b"GuV"), "rb") as file:
        check.equal("the new GuV", file.read(), books.INCOME_STATEMENT_HEAD)
    with open(os.path.join(new, b"Bilanz"), "rb") as file:
        new_lines = report_lines(file.read())
    profit_name, profit_number = books.short_name(accounts[profit][0]), accounts[profit][1]
    carry_name = books.short_name(accounts[carry][0])
    check.true("the carry-forward account has no report line", carry_name not in new_lines)
    profit_new = balances[profit] + profit_cents + sum(balances[i] for i in private)
    private_names = [books.short_name(accounts[i][0]) for i in private]
    expected = {name: line for name, line in old_lines.items() if name != profit_name and name not in private_names}
    if profit_new != 0:
        expected[profit_name] = books.report_line(profit_new, new_units[profit][-1], profit_name, profit_number)
    check.equal("the new Bilanz", new_lines, expected)

    if pruefen and one_unit:
        status, out, err = run([pruefen], new, chart)
        check.equal("pruefen in the new books", (status, err), (0, b""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("konten")
    parser.add_argument("buchen")
    parser.add_argument("abschluss")
    parser.add_argument("vortragen")
    parser.add_argument("--pruefen", help="pruefen, run in the new books as well")
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--iterations", type=int, default=200)
    parser.add_argument("--only", type=int, help="run this one iteration only")
    arguments = parser.parse_args()
    programs = [os.fsencode(os.path.abspath(program))
                for program in (arguments.konten, arguments.buchen, arguments.abschluss, arguments.vortragen)]
    programs.append(os.fsencode(os.path.abspath(arguments.pruefen)) if arguments.pruefen else None)
    iterations = [arguments.only] if arguments.only is not None else range(arguments.iterations)
    for i in iterations:
        check = books.Checks("carry-forward property, seed %d, iteration %d" % (arguments.seed, i))
        folder = tempfile.mkdtemp(prefix="books-vortragen-property-")
        one_iteration(programs, random.Random(arguments.seed * 100003 + i), folder, check)
        if check.failed:
            print("the folder of the failed iteration is kept: " + folder)
            print("again: vortragen_property.py KONTEN BUCHEN ABSCHLUSS VORTRAGEN --seed %d --only %d"
                  % (arguments.seed, i))
            return check.finish()
        shutil.rmtree(folder)
    print("passed: %d iterations of the carry-forward property, seed %d" % (len(iterations), arguments.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
