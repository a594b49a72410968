"""Standard streams that fail: standard error on a device that takes no bytes, standard input that gives
a read error, and standard streams that are closed when the program starts.

    standard_streams.py CASE KONTEN ABSCHLUSS

Cases:
  standard-error-full     failed writes to standard error are not reported and change nothing else
  standard-input-folder   a read error on standard input ends the chart like its end
  closed-standard-input   a closed standard input is an empty chart
  closed-standard-output  the profit line cannot be written: "Fehler beim Schreiben von Standardausgabe",
                          exit 2, and the reports hold only their own lines
  closed-standard-error   the messages are lost, and no report or account file receives them
  standard-input-terminal the chart typed on a terminal: one line on standard error says where the chart
                          comes from and how to end it, then the run is as usual; from a pipe no such line
  few-descriptors         abschluss may hold only a dozen files open at once: the account files that it
                          opens ahead in batches must not take the room the reports and the file at its
                          turn need; the closing is the usual one, with its missing file and its repeat
"""

import os
import pty
import resource
import subprocess
import sys

import books

CHART = b"Kasse 1000\nFehlt 1200\nErloese 4000\n"


def booked_books(folder):
    accounts = {
        b"Kasse.hb": books.account_file(b"Kasse", 1000) + books.debit_entry(500),
        b"Erloese.hb": books.account_file(b"Erloese", 4000) + books.credit_entry(500),
    }
    for name, content in accounts.items():
        with open(os.path.join(os.fsencode(folder), name), "wb") as file:
            file.write(content)
    return accounts


EXPECTED_REPORTS = {
    b"Bilanz": books.BALANCE_SHEET_HEAD + books.report_line(-500, b"DM", b"Kasse", 1000),
    b"GuV": books.INCOME_STATEMENT_HEAD + books.report_line(500, b"DM", b"Erloese", 4000),
}
MISSING = b"Konto Fehlt.hb fehlt. Kann keinen Saldo bilden\r\n"  # an account without bookings: totals agree
EMPTY_REPORTS = {b"Bilanz": books.BALANCE_SHEET_HEAD, b"GuV": books.INCOME_STATEMENT_HEAD}


def closing(the_folder, program, check, what, stdin=CHART, expected_status=0, expected_out=books.profit_line(500),
            expected_err=None, expected_reports=None, **run_options):
    accounts = booked_books(the_folder)
    status, out, err = books.run(program, the_folder, stdin, **run_options)
    check.equal(what + ": exit status", status, expected_status)
    if expected_out is not None:
        check.equal(what + ": standard output", out, expected_out)
    if expected_err is not None:
        check.equal(what + ": standard error", err, expected_err)
    files = dict(accounts)
    files.update(EXPECTED_REPORTS if expected_reports is None else expected_reports)
    check.equal(what + ": files", books.folder_files(the_folder), files)


def setup(the_folder, program, check, what, stdin=b"Kasse 1000\nBank 1200\n", expected_status=0,
          expected_err=None, **run_options):
    with open(os.path.join(the_folder, "Bank.hb"), "wb") as file:
        file.write(b"gebucht\r\n")
    status, out, err = books.run(program, the_folder, stdin, **run_options)
    check.equal(what + ": exit status", status, expected_status)
    check.equal(what + ": standard output", out, b"")
    if expected_err is not None:
        check.equal(what + ": standard error", err, expected_err)
    expected = {b"Bank.hb": b"gebucht\r\n"}
    if stdin:
        expected[b"Kasse.hb"] = books.account_file(b"Kasse", 1000)
    check.equal(what + ": files", books.folder_files(the_folder), expected)


def closed(descriptor):
    return lambda: os.close(descriptor)


def standard_error_full(konten, abschluss, folder, check):
    with open("/dev/full", "wb") as full:
        closing(folder("abschluss"), abschluss, check, "abschluss", stderr=full)
        setup(folder("konten"), konten, check, "konten", stderr=full)
        setup(folder("konten-bad-line"), konten, check, "konten with a bad line", stdin=b"Kasse 1000\nBank 1200\n\n",
              expected_status=1, stderr=full)


def standard_input_folder(konten, abschluss, folder, check):
    for program, run_check in ((abschluss, closing), (konten, setup)):
        the_folder = folder(os.path.basename(program))
        os.mkdir(os.path.join(the_folder, "Ordner"))
        stdin = os.open(os.path.join(the_folder, "Ordner"), os.O_RDONLY)  # reading it gives an error
        try:
            if program == abschluss:
                expected = dict(EMPTY_REPORTS)
                expected[b"Ordner"] = ("folder",)
                run_check(the_folder, program, check, "abschluss", stdin=stdin, expected_out=books.profit_line(0),
                          expected_err=b"", expected_reports=expected)
            else:
                status, out, err = books.run(program, the_folder, stdin)
                check.equal("konten: exit status", status, 0)
                check.equal("konten: standard error", err, b"")
                check.equal("konten: files", books.folder_files(the_folder), {b"Ordner": ("folder",)})
        finally:
            os.close(stdin)


def closed_standard_input(konten, abschluss, folder, check):
    closing(folder("abschluss"), abschluss, check, "abschluss", stdin=subprocess.DEVNULL, preexec_fn=closed(0),
            expected_out=books.profit_line(0), expected_err=b"", expected_reports=EMPTY_REPORTS)
    status, out, err = books.run(konten, folder("konten"), subprocess.DEVNULL, preexec_fn=closed(0))
    check.equal("konten: exit status", status, 0)
    check.equal("konten: standard error", err, b"")
    check.equal("konten: files", books.folder_files(folder("konten")), {})


def closed_standard_output(_konten, abschluss, folder, check):
    # A run whose writes fail leaves the old reports (here: none).
    closing(folder("abschluss"), abschluss, check, "abschluss", preexec_fn=closed(1), expected_status=2,
            expected_out=None, expected_err=MISSING + b"Fehler beim Schreiben von Standardausgabe\r\n",
            expected_reports={})


def closed_standard_error(konten, abschluss, folder, check):
    closing(folder("abschluss"), abschluss, check, "abschluss", preexec_fn=closed(2), expected_err=None)
    closing(folder("abschluss-no-output"), abschluss, check, "abschluss with standard output closed too",
            preexec_fn=lambda: (os.close(1), os.close(2)), expected_status=2, expected_out=None, expected_err=None,
            expected_reports={})
    setup(folder("konten"), konten, check, "konten", preexec_fn=closed(2))


def typed(chart):
    """A terminal whose input already holds chart and then the end of input (Ctrl-D at a line start):
    gives its two ends, the program's side (a descriptor to pass as standard input) first."""
    try:
        typist, terminal = pty.openpty()
    except OSError as error:
        books.skip("no pseudo-terminal here: %s" % error)
    os.write(typist, chart + b"\x04")
    return terminal, typist


def hint(name):
    return (b"%s: liest den Kontenrahmen von der Standardeingabe (%s < kontenrahmen); Ende der Eingabe mit Strg+D"
            b"\r\n" % (name, name))


def standard_input_terminal(konten, abschluss, folder, check):
    for program, run_check, chart, messages in (
            (abschluss, closing, CHART, MISSING),
            (konten, setup, b"Kasse 1000\nBank 1200\n", b"Datei Bank.hb existiert. Ich lege keine neue an\r\n")):
        name = os.path.basename(program).encode()
        terminal, typist = typed(chart)
        try:
            run_check(folder(name.decode() + "-terminal"), program, check, name.decode() + " on a terminal",
                      stdin=terminal, expected_err=hint(name) + messages)
        finally:
            os.close(terminal)
            os.close(typist)
        run_check(folder(name.decode() + "-pipe"), program, check, name.decode() + " from a pipe", stdin=chart,
                  expected_err=messages)


def few_descriptors(_konten, abschluss, folder, check):
    where = folder("abschluss")
    accounts = {}
    chart = b""
    bilanz = books.BALANCE_SHEET_HEAD
    # Forty cash accounts of 1 to 40 DM each, booked against one revenue account, and a missing one between.
    for i in range(1, 41):
        name = b"Kasse%02d" % i
        accounts[name + b".hb"] = books.account_file(name, 1000 + i) + books.debit_entry(100 * i)
        chart += name + b" %d\n" % (1000 + i)
        bilanz += books.report_line(-100 * i, b"DM", name, 1000 + i)
        if i == 20:
            chart += b"Fehlt 1200\nKasse07 1007\n"
    total = 100 * sum(range(1, 41))
    accounts[b"Erloese.hb"] = books.account_file(b"Erloese", 4000) + books.credit_entry(total)
    chart += b"Erloese 4000\n"
    for name, content in accounts.items():
        with open(os.path.join(os.fsencode(where), name), "wb") as file:
            file.write(content)

    def few_files():
        resource.setrlimit(resource.RLIMIT_NOFILE, (12, 12))

    for plain in ("0", "1"):
        what = "abschluss with 12 descriptors" + (", plain calls" if plain == "1" else "")
        status, out, err = books.run(abschluss, where, chart, preexec_fn=few_files,
                                     env=dict(os.environ, LEDGER_PLAIN_CALLS=plain))
        check.equal(what + ": exit status", status, 0)
        check.equal(what + ": standard output", out, books.profit_line(total))
        check.equal(what + ": standard error", err, b"Konto Fehlt.hb fehlt. Kann keinen Saldo bilden\r\n"
                    b"Konto Kasse07: Datei Kasse07.hb ist schon abgeschlossen\r\n")
        files = dict(accounts)
        files[b"Bilanz"] = bilanz
        files[b"GuV"] = books.INCOME_STATEMENT_HEAD + books.report_line(total, b"DM", b"Erloese", 4000)
        check.equal(what + ": files", books.folder_files(where), files)


CASES = {
    "few-descriptors": few_descriptors,
    "standard-error-full": standard_error_full,
    "standard-input-folder": standard_input_folder,
    "closed-standard-input": closed_standard_input,
    "closed-standard-output": closed_standard_output,
    "closed-standard-error": closed_standard_error,
    "standard-input-terminal": standard_input_terminal,
}


def main():
    return books.run_cases("standard streams", "books-streams-", CASES)


if __name__ == "__main__":
    sys.exit(main())
