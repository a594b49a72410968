"""Big inputs, with their expected outcome worked out here in whole cents (not by running the programs):

    big_inputs.py CASE KONTEN ABSCHLUSS

Cases:
  chart-of-100000-lines   a chart of 100,000 lines over 1,000 accounts: konten makes each account file once and
                          reports every later line of the same account; after 3,000 double-entry bookings
                          abschluss balances each account at its first line and reports every later one
  account-of-1000000-lines
                          an account file of 1,000,000 entry lines (and remarks among them): its balance to the cent
  line-of-1-mib           lines of 1 MiB: a chart line keeps its first 255 characters and drops the rest, also
                          as the last line without line end; an account file line without line end comes in
                          pieces of 254 characters, each an entry line of its own
"""

import os
import random
import sys
import tempfile

import books

MIB = 1 << 20


def write(folder, name, content):
    with open(os.path.join(os.fsencode(folder), name), "wb") as file:
        file.write(content)


def check_closing(check, abschluss, folder, chart, expected_reports, profit_cents, expected_err=b""):
    before = books.folder_files(folder)
    status, out, err = books.run(abschluss, folder, chart)
    check.equal("abschluss: exit status", status, 0)
    check.equal("abschluss: standard output", out, books.profit_line(profit_cents))
    check.equal("abschluss: standard error", err, expected_err)
    expected = dict(before)
    expected.update(expected_reports)
    check.equal("abschluss: files", books.folder_files(folder), expected)


def chart_of_100000_lines(konten, abschluss, folder, check):
    rng = random.Random(100000)
    accounts = [(b"K%03d" % i, 1000 + i if i < 600 else 4000 + i) for i in range(1000)]
    order = [i for i in range(len(accounts)) for _ in range(100)]
    rng.shuffle(order)
    lines = []
    for i in order:
        name, number = accounts[i]
        line = name + rng.choice([b" ", b"\t", b"   "]) + b"%d" % number + rng.choice([b"", b" Text"])
        lines.append(line + rng.choice([b"\n", b"\r\n"]))
    chart = b"".join(lines)

    status, out, err = books.run(konten, folder, chart)
    seen = set()
    expected_err = []
    for i in order:
        if i in seen:
            expected_err.append(b"Datei %s.hb existiert. Ich lege keine neue an\r\n" % accounts[i][0])
        seen.add(i)
    check.equal("konten: exit status", status, 0)
    check.equal("konten: standard output", out, b"")
    check.equal("konten: standard error", err, b"".join(expected_err))
    files = {name + b".hb": books.account_file(name, number) for name, number in accounts}
    check.equal("konten: files", books.folder_files(folder), files)

    # Double-entry bookings: a debit on one account and the same credit on another.
    balances = [0] * len(accounts)
    for _ in range(3000):
        debited, credited = rng.sample(range(len(accounts)), 2)
        cents = rng.randint(1, 9999999)
        files[accounts[debited][0] + b".hb"] += books.debit_entry(cents, konto=accounts[credited][0],
                                                                  nummer=accounts[credited][1])
        files[accounts[credited][0] + b".hb"] += books.credit_entry(cents, konto=accounts[debited][0],
                                                                    nummer=accounts[debited][1])
        balances[debited] -= cents
        balances[credited] += cents
    for name, content in files.items():
        write(folder, name, content)

    # Each account file is balanced at its first chart line; every later line of it is reported.
    reports = {"Bilanz": [books.BALANCE_SHEET_HEAD], "GuV": [books.INCOME_STATEMENT_HEAD]}
    income = 0
    closed = set()
    expected_err = []
    for i in order:
        name, number = accounts[i]
        if i in closed:
            expected_err.append(b"Konto %s: Datei %s.hb ist schon abgeschlossen\r\n" % (name, name))
            continue
        closed.add(i)
        if balances[i] != 0:
            reports[books.kind(number)].append(books.report_line(balances[i], b"DM", name, number))
            if books.kind(number) == "GuV":
                income += balances[i]
    check_closing(check, abschluss, folder, chart,
                  {b"Bilanz": b"".join(reports["Bilanz"]), b"GuV": b"".join(reports["GuV"])}, income,
                  b"".join(expected_err))


def account_of_1000000_lines(_konten, abschluss, folder, check):
    rng = random.Random(1000000)
    lines = [books.account_file(b"Kasse", 1000)]
    balance = 0
    for i in range(1000000):
        cents = rng.randint(1, 99999)
        if rng.random() < 0.5:
            balance -= cents
            lines.append(books.debit_entry(cents, konto=b"Bank", nummer=1200))
        else:
            balance += cents
            lines.append(books.credit_entry(cents))
        if i % 1000 == 0:
            lines.append(b"Zwischensumme 12.50 DM\r\n")  # no entry line: it does not begin with an amount
    if balance == 0:
        lines.append(books.credit_entry(1))
        balance = 1
    write(folder, b"Kasse.hb", b"".join(lines))
    # The counter-account takes the opposite balance, so that the two profits agree.
    if balance > 0:
        write(folder, b"Erloese.hb", books.account_file(b"Erloese", 4000) + books.debit_entry(balance))
    else:
        write(folder, b"Erloese.hb", books.account_file(b"Erloese", 4000) + books.credit_entry(-balance))
    check_closing(check, abschluss, folder, b"Kasse 1000\nErloese 4000\n",
                  {b"Bilanz": books.BALANCE_SHEET_HEAD + books.report_line(balance, b"DM", b"Kasse", 1000),
                   b"GuV": books.INCOME_STATEMENT_HEAD + books.report_line(-balance, b"DM", b"Erloese", 4000)},
                  -balance)


def line_of_1_mib(konten, abschluss, folder, check):
    setup_folder = os.path.join(folder, "konten")
    os.mkdir(setup_folder)
    chart = b"Bank 1200 " + b"x" * MIB + b"\n" + b"Kasse 1000\n" + b"Y" * MIB
    status, out, err = books.run(konten, setup_folder, chart)
    check.equal("konten: exit status", status, 1)
    check.equal("konten: standard error", err, b"Fehler im Kontenrahmen: " + b"Y" * 255)
    check.equal("konten: files", books.folder_files(setup_folder),
                {b"Bank.hb": books.account_file(b"Bank", 1200), b"Kasse.hb": books.account_file(b"Kasse", 1000)})

    closing_folder = os.path.join(folder, "abschluss")
    os.mkdir(closing_folder)
    # The last line of Kasse.hb: 1 MiB without line feed, made of pieces of 254 characters that are by turns
    # a debit of 5.00 (unit word at position 23) and a credit of 7.25 (unit word at 37); the last 64
    # characters are the start of a debit piece. Pieces of any other length would read other amounts.
    debit_piece = (b" " * 18 + b"5.00 DM").ljust(254)
    credit_piece = (b" " * 32 + b"7.25 DM  Bank  1200").ljust(254)
    pieces = MIB // 254
    long_line = (debit_piece + credit_piece) * (pieces // 2) + debit_piece[:MIB - pieces * 254]
    assert len(long_line) == MIB and pieces % 2 == 0
    balance = (pieces // 2) * 725 - (pieces // 2 + 1) * 500
    write(closing_folder, b"Kasse.hb", books.account_file(b"Kasse", 1000) + long_line)
    write(closing_folder, b"Erloese.hb", books.account_file(b"Erloese", 4000) + books.debit_entry(balance))
    check_closing(check, abschluss, closing_folder, b"Kasse " + b"x" * MIB + b"\nErloese",
                  {b"Bilanz": books.BALANCE_SHEET_HEAD + books.report_line(balance, b"DM", b"Kasse", 1000),
                   b"GuV": books.INCOME_STATEMENT_HEAD + books.report_line(-balance, b"DM", b"Erloese", 4000)},
                  -balance)


CASES = {
    "chart-of-100000-lines": chart_of_100000_lines,
    "account-of-1000000-lines": account_of_1000000_lines,
    "line-of-1-mib": line_of_1_mib,
}


def main():
    case, konten, abschluss = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    check = books.Checks("big inputs: " + case)
    with tempfile.TemporaryDirectory(prefix="books-big-") as folder:
        CASES[case](konten, abschluss, folder, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
