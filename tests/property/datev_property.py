"""Property of datev: the Buchungsstapel of a random year, read back with Python's csv module in cp1252,
holds one row per booking of the period (a VAT pair as one gross row), amounts as 1234,56, S or H, a TTMM
that is a real day inside the header's period, a Belegfeld 1 of at most 36 allowed characters, and for every
account the signed sum of its rows (gross rows split back by their key, reversed rows by the Generalumkehr)
equals the balance that pruefen lists for it. Besides: a period of more than 99,999 rows is refused.

    datev_property.py DATEV PRUEFEN [--seed N] [--iterations N]

The journal is written here, each hash by hashlib, with account files to match (one entry line per side).
"""

import argparse
import csv
import datetime
import hashlib
import io
import os
import random
import re
import subprocess
import sys
import tempfile

PLAIN = {"Kasse": 1600, "Bank": 1800, "Buero": 6815, "Miete": 6310, "Privat": 2180}
REVENUE = {19: ("Erl19", 4400), 7: ("Erl7", 4300)}
EXPENSE = {19: ("WarEin19", 5400), 7: ("WarEin7", 5300)}
OUTPUT_TAX = {19: ("USt19", 3806), 7: ("USt7", 3801)}
INPUT_TAX = {19: ("VSt19", 1406), 7: ("VSt7", 1401)}
KEYS = {("USt", 19): 3, ("USt", 7): 2, ("VSt", 19): 9, ("VSt", 7): 8}
ALLOWED = re.compile(r"^[A-Z0-9$&%*+\-/]{0,36}$")
WORDS = ["Auftrag", "Müller", "Büro", "Miete", "Zahlung", "„Angebot“", "Waren", "Größe", "Rechnung", '"Zitat"']


def amount_text(cents):
    return "%d.%02d" % (cents // 100, cents % 100)


def tax_of(net, rate):
    return (net * rate * 2 + 100) // 200  # half up, in cents


class Year:
    def __init__(self, rng, start):
        self.rng, self.start, self.bookings = rng, start, []
        self.reversed = set()  # the Nummern reversed already: a booking is reversed once at most

    def date(self):
        return self.start + datetime.timedelta(days=self.rng.randrange(365))

    def add(self, date, beleg, debit, credit, cents, tax="-", reverses="-", text=""):
        self.bookings.append([len(self.bookings) + 1, date, beleg, debit, credit, cents, tax, reverses, text])

    def text(self):
        return " ".join(self.rng.choice(WORDS) for _ in range(self.rng.randrange(0, 4)))

    def beleg(self):
        if self.rng.random() < 0.3:
            return "-"
        return self.rng.choice(["re", "ER", "kb", "B"]) + "-" + str(self.rng.randrange(1, 999))

    def random_booking(self):
        rng = self.rng
        kind = rng.random()
        date, beleg, text, cents = self.date(), self.beleg(), self.text(), rng.randrange(1, 10**7)
        if kind < 0.25 or not self.bookings:
            debit, credit = rng.sample(sorted(PLAIN), 2)
            self.add(date, beleg, debit, credit, cents, text=text)
        elif kind < 0.65:
            rate = rng.choice([19, 7])
            sale = rng.random() < 0.5
            money = rng.choice(["Kasse", "Bank"])
            key = ("USt" if sale else "VSt") + str(rate)
            tax = tax_of(cents, rate)
            if sale:
                self.add(date, beleg, money, REVENUE[rate][0], cents, key, text=text)
                self.add(date, beleg, money, OUTPUT_TAX[rate][0], tax, "%s:%s" % (key, amount_text(cents)), text=text)
            else:
                self.add(date, beleg, EXPENSE[rate][0], money, cents, key, text=text)
                self.add(date, beleg, INPUT_TAX[rate][0], money, tax, "%s:%s" % (key, amount_text(cents)), text=text)
        elif kind < 0.75:
            # Tax booked by hand on a tax account: a row of its own.
            self.add(date, beleg, INPUT_TAX[19][0], "Bank", cents % 100000 + 1, text=text)
        else:
            # A Storno of an earlier booking or VAT pair, its sides swapped.
            target = rng.choice(self.bookings)
            if target[6] != "-" and ":" in target[6]:
                target = self.bookings[target[0] - 2]
            if target[7] != "-" or target[0] in self.reversed:
                return
            pair = [target] + ([self.bookings[target[0]]] if target[6] != "-" else [])
            for part in pair:
                self.reversed.add(part[0])
                self.add(max(part[1], date), "-", part[4], part[3], part[5], part[6], str(part[0]), "Storno")


def write_books(folder, year):
    prev = "0" * 64
    lines = ["Journal 1 " + prev]
    entries = {}
    for number, date, beleg, debit, credit, cents, tax, reverses, text in year.bookings:
        amount = amount_text(cents)
        front = "%d %s %sT08:00:00Z %s %s %s %s EUR %s %s " % (number, date.isoformat(), date.isoformat(), beleg,
                                                              debit, credit, amount, tax, reverses)
        back = " " + text if text else ""
        digest = hashlib.sha256((prev + front + back).encode()).hexdigest()
        lines.append(front + digest + back)
        prev = digest
        tail = "  " + text if text else ""
        entries.setdefault(debit, []).append("%19s%15s  %-8s  %6d%s" % (amount + " EUR", "", credit, number, tail))
        entries.setdefault(credit, []).append("%34s  %-8s  %6d%s" % (amount + " EUR", debit, number, tail))
    with open(os.path.join(folder, "Journal"), "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode())
    chart = []
    for name, number in all_accounts().items():
        head = "      %-19s  %6d\n\n      _________Soll  ________Haben  Konto___  Nummer\n\n" % (name, number)
        body = "".join(line + "\n" for line in entries.get(name, []))
        with open(os.path.join(folder, name + ".hb"), "wb") as out:
            out.write((head + body).replace("\n", "\r\n").encode())
        chart.append("%-8s %d  Konto %s\n" % (name, number, name))
    return "".join(chart)


def all_accounts():
    accounts = dict(PLAIN)
    for table in (REVENUE, EXPENSE, OUTPUT_TAX, INPUT_TAX):
        accounts.update(dict(table.values()))
    return accounts


def pruefen_balances(pruefen, folder, chart):
    done = subprocess.run([pruefen], cwd=folder, input=chart.encode(), capture_output=True, timeout=60)
    assert done.returncode == 0, done.stderr
    balances = {}
    for line in done.stdout.decode().split("\r\n"):
        found = re.match(r"^\S+\s+(\d+)\s+\S+\s+\S+\s+(\d+)\.(\d\d) ([SH ])", line)
        if found:
            cents = int(found.group(2)) * 100 + int(found.group(3))
            balances[int(found.group(1))] = cents if found.group(4) == "S" else -cents
    return balances


def run_datev(datev, folder, arguments):
    env = dict(os.environ, SOURCE_DATE_EPOCH="1800005400")
    return subprocess.run([datev] + arguments, cwd=folder, capture_output=True, timeout=120, env=env)


def parse(output):
    assert b"\r\n" in output and b"\n" not in output.replace(b"\r\n", b""), "lines end in CR LF"
    rows = list(csv.reader(io.StringIO(output.decode("cp1252"), newline=""), delimiter=";"))
    return rows[0], rows[1], rows[2:]


def day_of(ttmm, start):
    day, month = int(ttmm[:2]), int(ttmm[2:])
    year = start.year if (month, day) >= (start.month, start.day) else start.year + 1
    return datetime.date(year, month, day)  # raises for a day that is none


def check_rows(header, rows, start, length):
    assert len(header) == 31 and header[:5] == ["EXTF", "700", "21", "Buchungsstapel", "13"], header
    period_from = datetime.datetime.strptime(header[14], "%Y%m%d").date()
    period_to = datetime.datetime.strptime(header[15], "%Y%m%d").date()
    assert header[12] == start.strftime("%Y%m%d") and header[13] == str(length)
    effect = {}
    for row in rows:
        umsatz, side, konto, gegen, key, ttmm, beleg = row[0], row[1], row[6], row[7], row[8], row[9], row[10]
        assert re.match(r"^[0-9]+,[0-9]{2}$", umsatz), row
        assert side in ("S", "H"), row
        assert len(konto) == length and len(gegen) == length, row
        assert period_from <= day_of(ttmm, start) <= period_to, row
        assert ALLOWED.match(beleg), row
        assert len(row[13]) <= 60, row
        gross = int(umsatz.replace(",", ""))
        sign = 1 if side == "S" else -1
        if key.startswith("2") and len(key) == 2:
            sign, key = -sign, key[1:].lstrip("0")
        debit, credit = int(konto), int(gegen)
        parts = [(debit, gross), (credit, -gross)]
        if key:
            kind, rate = {3: ("USt", 19), 2: ("USt", 7), 9: ("VSt", 19), 8: ("VSt", 7)}[int(key)]
            net = (gross * 100 * 2 + (100 + rate)) // ((100 + rate) * 2)
            tax = gross - net
            if kind == "USt":  # the revenue account takes the net, the output-tax account the tax
                parts = [(debit, gross), (credit, -net), (OUTPUT_TAX[rate][1], -tax)]
            else:
                parts = [(debit, net), (INPUT_TAX[rate][1], tax), (credit, -gross)]
        for account, cents in parts:
            effect[account] = effect.get(account, 0) + sign * cents
    return effect


def one_year(rng, datev, pruefen, iteration):
    start = datetime.date(2026, rng.choice([1, 4, 7, 10]), 1)
    year = Year(rng, start)
    for _ in range(rng.randrange(1, 60)):
        year.random_booking()
    length = rng.randrange(4, 9)
    base = ["--berater", "1001", "--mandant", "7", "--wj-beginn", start.isoformat(), "--sachkontenlaenge", str(length)]
    with tempfile.TemporaryDirectory() as folder:
        chart = write_books(folder, year)
        done = run_datev(datev, folder, base)
        assert done.returncode == 0 and done.stderr == b"", (iteration, done.stderr)
        header, _, rows = parse(done.stdout)
        pairs = sum(1 for b in year.bookings if ":" in b[6])
        assert len(rows) == len(year.bookings) - pairs, (iteration, len(rows))
        effect = check_rows(header, rows, start, length)
        balances = pruefen_balances(pruefen, folder, chart)
        for number, balance in balances.items():
            assert effect.get(number, 0) == balance, (iteration, number, effect.get(number, 0), balance)
        # A shorter period: the rows of the bookings (net lines and plain ones) dated inside it.
        first, last = sorted([start + datetime.timedelta(days=rng.randrange(365)) for _ in range(2)])
        done = run_datev(datev, folder, base + ["--von", first.isoformat(), "--bis", last.isoformat()])
        assert done.returncode == 0, done.stderr
        header, _, rows = parse(done.stdout)
        expected = sum(1 for b in year.bookings if ":" not in b[6] and first <= b[1] <= last)
        assert len(rows) == expected, (iteration, len(rows), expected)
        check_rows(header, rows, start, length)


def too_many_rows(datev):
    year = Year(random.Random(1), datetime.date(2026, 1, 1))
    for _ in range(100000):
        year.add(datetime.date(2026, 5, 1), "-", "Kasse", "Bank", 100)
    with tempfile.TemporaryDirectory() as folder:
        write_books(folder, year)
        done = run_datev(datev, folder, ["--berater", "1001", "--mandant", "1"])
        assert done.returncode == 1 and done.stdout == b"", done.returncode
        assert done.stderr == (b"100000 Buchungen im Zeitraum, hoechstens 99999 je Stapel: kuerzere Zeitraeume mit "
                               b"--von und --bis ausgeben\r\n"), done.stderr
        done = run_datev(datev, folder, ["--berater", "1001", "--mandant", "1", "--bis", "2026-04-30"])
        assert done.returncode == 0 and len(parse(done.stdout)[2]) == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("datev")
    parser.add_argument("pruefen")
    parser.add_argument("--seed", type=int, default=20)
    parser.add_argument("--iterations", type=int, default=40)
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    for iteration in range(arguments.iterations):
        one_year(rng, arguments.datev, arguments.pruefen, iteration)
    too_many_rows(arguments.datev)
    print("passed: %d random years, and the limit of rows" % arguments.iterations)


if __name__ == "__main__":
    sys.exit(main())
