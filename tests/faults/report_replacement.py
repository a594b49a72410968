"""abschluss replaces Bilanz and GuV whole: runs that are interrupted, killed or met by another run.

    report_replacement.py CASE KONTEN ABSCHLUSS

Cases:
  interrupted-at-prompt  abschluss waits for the chart on a terminal (a pseudo-terminal whose controlling
                         process it is); Ctrl-C there ends it by SIGINT, the old reports stay as they were
                         and no temporary report is left
  interrupted            SIGINT, SIGTERM and SIGHUP while the chart is being read from a pipe: the same
  killed                 a run killed (SIGKILL) while it reads the chart leaves its temporary reports, the
                         old reports stay; the next run removes them and replaces the reports
  running-run-holds      while one run reads its chart, a second is refused ("Kann Datei Bilanz nicht
                         anlegen", exit 2) and touches nothing; the first one then replaces the reports
"""

import fcntl
import os
import pty
import select
import signal
import subprocess
import sys
import termios
import time

import books

CHART = b"Kasse 1000\nErloese 4000\n"
OLD_BILANZ = b"alte Bilanz\r\n"
OLD_GUV = b"alte GuV\r\n"
TEMPORARY = (b".Bilanz.abschluss", b".GuV.abschluss")
NEW_BILANZ = books.BALANCE_SHEET_HEAD + books.report_line(-12550, b"DM", b"Kasse", 1000)
NEW_GUV = books.INCOME_STATEMENT_HEAD + books.report_line(12550, b"DM", b"Erloese", 4000)


def make_books(folder):
    accounts = {
        b"Kasse.hb": books.account_file(b"Kasse", 1000) + books.debit_entry(12550),
        b"Erloese.hb": books.account_file(b"Erloese", 4000) + books.credit_entry(12550),
        b"Bilanz": OLD_BILANZ,
        b"GuV": OLD_GUV,
    }
    for name, content in accounts.items():
        with open(os.path.join(folder, os.fsdecode(name)), "wb") as file:
            file.write(content)
    return accounts


def wait_for_temporary_reports(folder, process):
    """Waits until the run has made both temporary reports (it then reads its chart)."""
    for _ in range(2000):
        if all(os.path.exists(os.path.join(folder, os.fsdecode(name))) for name in TEMPORARY):
            return True
        if process.poll() is not None:
            return False
        time.sleep(0.005)
    return False


def start_waiting(abschluss, folder):
    """abschluss with its chart a pipe that stays open: it waits for the chart."""
    return subprocess.Popen([abschluss], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)


def interrupted_at_prompt(_konten, abschluss, folder, check):
    where = folder("prompt")
    before = make_books(where)
    try:
        typist, terminal = pty.openpty()
    except OSError as error:
        books.skip("no pseudo-terminal here: %s" % error)

    def own_terminal():
        os.setsid()
        fcntl.ioctl(terminal, termios.TIOCSCTTY, 0)

    process = subprocess.Popen([abschluss], cwd=where, stdin=terminal, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, preexec_fn=own_terminal)
    os.close(terminal)
    # The hint on standard error comes once the run has made its temporary reports and waits for the chart.
    hint = b"Strg+D\r\n"
    said = b""
    deadline = time.monotonic() + 30
    while not said.endswith(hint) and time.monotonic() < deadline:
        ready, _, _ = select.select([process.stderr], [], [], 0.1)
        if ready:
            said += os.read(process.stderr.fileno(), 4096)
    check.true("abschluss asks for the chart on the terminal", said.endswith(hint))
    # It has made its temporary reports before it reads the first chart line.
    check.true("the temporary reports are made", wait_for_temporary_reports(where, process))
    os.write(typist, b"\x03")  # Ctrl-C, as a user types it
    try:
        status = process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        status = process.wait()
    os.close(typist)
    check.equal("Ctrl-C at the prompt: end", status, -signal.SIGINT)
    check.equal("Ctrl-C at the prompt: files", books.folder_files(where), before)


def interrupted(_konten, abschluss, folder, check):
    for interruption in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        what = signal.Signals(interruption).name
        where = folder(what)
        before = make_books(where)
        process = start_waiting(abschluss, where)
        check.true(what + ": the temporary reports are made", wait_for_temporary_reports(where, process))
        process.send_signal(interruption)
        process.communicate(timeout=30)
        check.equal(what + ": end", process.returncode, -interruption)
        check.equal(what + ": files", books.folder_files(where), before)


def killed(_konten, abschluss, folder, check):
    where = folder("killed")
    before = make_books(where)
    process = start_waiting(abschluss, where)
    check.true("the temporary reports are made", wait_for_temporary_reports(where, process))
    process.kill()
    process.communicate(timeout=30)
    left = books.folder_files(where)
    for name in TEMPORARY:
        check.equal("the killed run left " + name.decode(), left.get(name), b"")
    for name in (b"Bilanz", b"GuV"):
        check.equal("the killed run left the old " + name.decode(), left.get(name), before[name])
    status, out, err = books.run(abschluss, where, CHART)
    check.equal("the next run: exit status", status, 0)
    check.equal("the next run: standard output", out, books.profit_line(12550))
    check.equal("the next run: standard error", err, b"")
    after = {**before, b"Bilanz": NEW_BILANZ, b"GuV": NEW_GUV}
    check.equal("the next run: files", books.folder_files(where), after)


def running_run_holds(_konten, abschluss, folder, check):
    where = folder("held")
    before = make_books(where)
    first = start_waiting(abschluss, where)
    check.true("the first run makes its temporary reports", wait_for_temporary_reports(where, first))
    status, out, err = books.run(abschluss, where, CHART)
    check.equal("the second run: exit status", status, 2)
    check.equal("the second run: standard output", out, b"")
    check.equal("the second run: standard error", err, b"Kann Datei Bilanz nicht anlegen\r\n")
    held = books.folder_files(where)
    for name in (b"Bilanz", b"GuV"):
        check.equal("while the first run reads: " + name.decode(), held.get(name), before[name])
    out, err = first.communicate(CHART, timeout=30)
    check.equal("the first run: exit status", first.returncode, 0)
    check.equal("the first run: standard output", out, books.profit_line(12550))
    check.equal("the first run: standard error", err, b"")
    after = {**before, b"Bilanz": NEW_BILANZ, b"GuV": NEW_GUV}
    check.equal("after the first run: files", books.folder_files(where), after)


CASES = {
    "interrupted-at-prompt": interrupted_at_prompt,
    "interrupted": interrupted,
    "killed": killed,
    "running-run-holds": running_run_holds,
}


def main():
    return books.run_cases("report replacement", "books-reports-", CASES)


if __name__ == "__main__":
    sys.exit(main())
