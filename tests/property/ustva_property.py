"""Property of ustva: over a year of random VAT bookings, the four quarters' Kz 83 add up to the year's, and
the year's Kz 83 equals the balance of the tax accounts (output tax credit less debit, less input tax debit
less credit), to the cent; the year's Kz 81 and 86 are the whole euros of the net amounts at 19 and 7 %.

    ustva_property.py USTVA [--seed N] [--iterations N] [--buchen BUCHEN --pruefen PRUEFEN]

Each iteration writes books of their own in a temporary folder: the tax account files (their head lines
only, which is all ustva reads of them) under random short names, and a journal of 1 to 60 VAT bookings
(the net line and the tax line, the split worked out here with fractions, half up) and a few bookings of
tax by hand, dated at random over 2026, chained with hashlib.

With --buchen the bookings are made by buchen instead, on account files with SKR04 numbers: gross amounts
booked with --ust (sales from Kasse to Erloese, purchases from Aufwand to Bank), some tax booked by hand,
and Stornos of VAT bookings, named by either of their lines, that reverse both; the expected figures are
still worked out here from the gross amounts. pruefen then finds nothing in the books.
"""

import argparse
import hashlib
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

ZERO = "0" * 64
OUTPUT = {19: 3806, 7: 3801, 16: 3805, 5: 3803}
INPUT = {19: 1406, 7: 1401, 16: 1405, 5: 1403}


def split(gross, rate):
    net = Fraction(gross * 100, 100 + rate)
    whole = int(net)
    if net - whole >= Fraction(1, 2):
        whole += 1
    return whole, gross - whole


def amount(cents):
    return "%d.%02d" % divmod(cents, 100)


def head_line(name, number):
    head = "      " + name
    return (head + " " * (29 - len(head)) + str(number) + "\r\n\r\n").encode()


def short_name(rng, taken):
    while True:
        name = rng.choice(["USt", "VSt", "St", "Kto"]) + str(rng.randrange(1, 99999))
        name = name[:8]
        if name not in taken:
            taken.add(name)
            return name


def random_books(rng, folder):
    taken = {"Kasse", "Bank", "Erloese", "Aufwand"}
    names = {}
    for kind, table in (("out", OUTPUT), ("in", INPUT)):
        for rate, number in table.items():
            names[(kind, rate)] = short_name(rng, taken)
            with open(os.path.join(folder, names[(kind, rate)] + ".hb"), "wb") as f:
                f.write(head_line(names[(kind, rate)], number))
    rows = []
    for _ in range(rng.randint(1, 60)):
        rate = rng.choice([19, 7, 19, 7, 16, 5])
        gross = rng.choice([rng.randint(2, 300), rng.randint(2, 10**7), rng.randint(2, 10**11)])
        net, tax = split(gross, rate)
        if tax == 0:
            continue
        day = "2026-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28))
        if rng.random() < 0.5:
            key = "USt%d" % rate
            rows.append((day, "Kasse", "Erloese", net, key))
            rows.append((day, "Kasse", names[("out", rate)], tax, "%s:%s" % (key, amount(net))))
        else:
            key = "VSt%d" % rate
            rows.append((day, "Aufwand", "Bank", net, key))
            rows.append((day, names[("in", rate)], "Bank", tax, "%s:%s" % (key, amount(net))))
    for _ in range(rng.randint(0, 4)):
        day = "2026-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28))
        account = names[(rng.choice(["out", "in"]), rng.choice([19, 7]))]
        debit, credit = (account, "Bank") if rng.random() < 0.5 else ("Bank", account)
        rows.append((day, debit, credit, rng.randint(1, 10**6), "-"))
    lines = ["Journal 1 " + ZERO]
    previous = ZERO
    for number, (day, debit, credit, cents, field) in enumerate(rows, 1):
        front = "%d %s %sT12:00:00Z - %s %s %s EUR %s - " % (number, day, day, debit, credit, amount(cents), field)
        digest = hashlib.sha256((previous + front + " Buchung").encode()).hexdigest()
        lines.append(front + digest + " Buchung")
        previous = digest
    with open(os.path.join(folder, "Journal"), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode())
    return names, rows


COLUMN_HEAD = b"      _________Soll  ________Haben  Konto___  Nummer\r\n\r\n"


def booked_books(rng, folder, buchen):
    """Books made by buchen: gives the names of the tax accounts, the rows as random_books gives them (with
    each Storno's rows, their amounts negative) and the chart for pruefen."""
    taken = {"Kasse", "Bank", "Erloese", "Aufwand"}
    accounts = {"Kasse": 1600, "Bank": 1800, "Erloese": 4400, "Aufwand": 6300}
    names = {}
    for kind, table in (("out", OUTPUT), ("in", INPUT)):
        for rate, number in table.items():
            names[(kind, rate)] = short_name(rng, taken)
            accounts[names[(kind, rate)]] = number
    for name, number in accounts.items():
        with open(os.path.join(folder, name + ".hb"), "wb") as f:
            f.write(head_line(name, number) + COLUMN_HEAD)
    environment = dict(os.environ, SOURCE_DATE_EPOCH="1767268800", BUCHHALTUNG_EINHEIT="EUR")

    def book(*arguments):
        done = subprocess.run([buchen, *arguments], cwd=folder, capture_output=True, timeout=60, env=environment)
        if done.returncode != 0 or done.stderr:
            raise AssertionError("buchen %s: exit %d, %r" % (arguments, done.returncode, done.stderr))
        return [int(line.split(b":")[0].split()[1]) for line in done.stdout.splitlines()]

    rows = []
    vat_bookings = []  # (net line's Nummer, its rows), not reversed yet
    for _ in range(rng.randint(1, 30)):
        day = "2026-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28))
        choice = rng.random()
        if choice < 0.1 and vat_bookings:
            nummer, booked_rows = vat_bookings.pop(rng.randrange(len(vat_bookings)))
            book("--storno", str(nummer + rng.randrange(2)), "--datum", day)
            # The reversal as the rows reversed, counted with the opposite sign.
            rows.extend((day, debit, credit, -cents, field) for _d, debit, credit, cents, field in booked_rows)
        elif choice < 0.2:
            account = names[(rng.choice(["out", "in"]), rng.choice([19, 7]))]
            debit, credit = (account, "Bank") if rng.random() < 0.5 else ("Bank", account)
            cents = rng.randint(1, 10**6)
            book("--datum", day, debit, credit, amount(cents))
            rows.append((day, debit, credit, cents, "-"))
        else:
            rate = rng.choice([19, 7, 19, 7, 16, 5])
            gross = rng.choice([rng.randint(2, 300), rng.randint(2, 10**7), rng.randint(2, 10**11)])
            net, tax = split(gross, rate)
            if tax == 0:
                continue
            if rng.random() < 0.5:
                key = "USt%d" % rate
                pair = [(day, "Kasse", "Erloese", net, key),
                        (day, "Kasse", names[("out", rate)], tax, "%s:%s" % (key, amount(net)))]
            else:
                key = "VSt%d" % rate
                pair = [(day, "Aufwand", "Bank", net, key),
                        (day, names[("in", rate)], "Bank", tax, "%s:%s" % (key, amount(net)))]
            nummern = book("--ust", str(rate), "--datum", day, pair[0][1], pair[0][2], amount(gross))
            assert nummern == [nummern[0], nummern[0] + 1], nummern
            rows.extend(pair)
            vat_bookings.append((nummern[0], pair))
    chart = "".join("%s %d\n" % (name, number) for name, number in accounts.items()).encode()
    return names, rows, chart


def expected_year(names, rows):
    output_accounts = {names[("out", rate)] for rate in OUTPUT}
    input_accounts = {names[("in", rate)] for rate in INPUT}
    balance = 0
    base = {19: 0, 7: 0}
    for _day, debit, credit, cents, field in rows:
        balance += cents * ((credit in output_accounts) - (debit in output_accounts))
        balance -= cents * ((debit in input_accounts) - (credit in input_accounts))
        for rate in base:
            if field == "USt%d" % rate:
                base[rate] += cents
    return balance, base[19] // 100, base[7] // 100


def run_return(ustva, folder, args):
    done = subprocess.run([ustva, "--csv"] + args, cwd=folder, capture_output=True, timeout=60)
    if done.returncode != 0 or done.stderr:
        raise AssertionError("ustva %s: exit %d, %r" % (args, done.returncode, done.stderr))
    fields = {}
    for line in done.stdout.split(b"\r\n")[1:]:
        if line:
            kz, _label, base, tax = line.decode().split(";")
            if kz:
                fields[kz] = (base, round(Fraction(tax.replace(",", ".")) * 100))
    return fields


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("ustva")
    parser.add_argument("--seed", type=int, default=19)
    parser.add_argument("--iterations", type=int, default=40)
    parser.add_argument("--buchen")
    parser.add_argument("--pruefen")
    options = parser.parse_args()
    rng = random.Random(options.seed)
    for iteration in range(options.iterations):
        with tempfile.TemporaryDirectory() as folder:
            try:
                if options.buchen:
                    names, rows, chart = booked_books(rng, folder, options.buchen)
                    checked = subprocess.run([options.pruefen], cwd=folder, input=chart, capture_output=True, timeout=60)
                    assert (checked.returncode, checked.stderr) == (0, b""), (checked.returncode, checked.stderr)
                else:
                    names, rows = random_books(rng, folder)
                quarters = [run_return(options.ustva, folder, ["--quartal", "2026-%d" % q])["83"][1] for q in range(1, 5)]
                year = run_return(options.ustva, folder, ["--von", "2026-01-01", "--bis", "2026-12-31"])
                balance, euros_19, euros_7 = expected_year(names, rows)
                assert sum(quarters) == year["83"][1], (quarters, year["83"])
                assert year["83"][1] == balance, (year["83"], balance)
                assert year["81"][0] == str(euros_19), (year["81"], euros_19)
                assert year["86"][0] == str(euros_7), (year["86"], euros_7)
            except AssertionError as problem:
                print("FAIL: iteration %d (seed %d): %s" % (iteration, options.seed, problem))
                return 1
    print("passed: %d years of random VAT bookings%s" % (options.iterations, " booked by buchen" if options.buchen else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
