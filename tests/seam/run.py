"""Runs the programs of the test build (built on ledger_seam) with a fault plan in LEDGER_SEAM, the syntax of
ledger/system/system_seam.h, and compares every byte they leave through tests/run_case.sh.

  run.py golden PLAN PROGRAM CASE_DIR
      one end-to-end case of tests/cases/, run under one of the named PLANS below; every plan of them must
      leave exactly the bytes the case expects
  run.py table TABLE PROGRAM ROW
      one row of a fault table (tests/seam/<program>.table): the row's golden case run under the row's
      plan, against that case's expected outcome changed as the row says
  run.py trace PROGRAM...
      the normal programs carry no trace of the seam

A fault table has one row a line, its columns separated by '|':
  name | golden case | fault plan | status | standard output | standard error | files
where status, standard output and standard error are '=' for the golden case's own, or the expected value:
the status in decimal, a text with the escapes \\r, \\n, \\t, \\xNN and \\\\ (blanks at either end are
dropped: write \\x20), or @FILE for a file of tests/seam/expected/<program>/. Files lists, separated by
blanks, how the folder after the run differs from the golden case's after/: NAME:N (the golden file's first
N bytes), -NAME (not there; a folder with all it holds), NAME=FILE (the file FILE of tests/seam/expected/<program>/), NAME< (the file
as the golden case's before/ holds it: left as it was before the run). Lines that begin
with '#' are comments. Exit status 0: passed; 1: failed; 77: skipped.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_CASE = os.path.join(HERE, "..", "run_case.sh")
CASES = os.path.join(HERE, "..", "cases")

PLANS = {
    # Every call is interrupted once: each must be retried, or taken as done where it is done (a close).
    "interrupted": "* * * EINTR",
    # Every read and write moves one byte: reads and writes are resumed where they stopped.
    "short": "read * * short=1; write * * short=1",
}


def run_case(program, case_dir, plan):
    environment = dict(os.environ, LEDGER_SEAM=plan)
    return subprocess.run(["bash", RUN_CASE, program, case_dir], env=environment, check=False).returncode


def unescape(text):
    out = bytearray()
    i = 0
    raw = text.encode("latin-1")
    while i < len(raw):
        c = raw[i : i + 1]
        if c != b"\\":
            out += c
            i += 1
            continue
        code = raw[i + 1 : i + 2]
        if code == b"x":
            out.append(int(raw[i + 2 : i + 4], 16))
            i += 4
            continue
        out += {b"r": b"\r", b"n": b"\n", b"t": b"\t", b"\\": b"\\"}[code]
        i += 2
    return bytes(out)


def read_rows(table):
    rows = {}
    with open(table, encoding="latin-1") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            columns = [column.strip() for column in line.rstrip("\n").split("|")]
            if len(columns) != 7:
                sys.exit(f"{table}: a row needs 7 columns: {line.strip()}")
            rows[columns[0]] = columns[1:]
    return rows


def expected_bytes(value, expected_dir):
    if value.startswith("@"):
        with open(os.path.join(expected_dir, value[1:]), "rb") as file:
            return file.read()
    return unescape(value)


def make_case(row, program_name, case_dir):
    """Writes the case that the row describes into case_dir; gives the row's fault plan."""
    golden_name, plan, status, stdout, stderr, files = row
    golden = os.path.join(CASES, program_name, golden_name)
    expected_dir = os.path.join(HERE, "expected", program_name)
    shutil.copytree(golden, case_dir, symlinks=True)
    os.makedirs(os.path.join(case_dir, "after"), exist_ok=True)
    for name, value in (("status", status), ("stdout", stdout), ("stderr", stderr)):
        if value == "=":
            continue
        content = value.encode() + b"\n" if name == "status" else expected_bytes(value, expected_dir)
        with open(os.path.join(case_dir, name), "wb") as file:
            file.write(content)
    for change in files.split():
        if change.endswith("<"):
            name = change[:-1]
            shutil.copyfile(os.path.join(golden, "before", name), os.path.join(case_dir, "after", name))
        elif change.startswith("-"):
            path = os.path.join(case_dir, "after", change[1:])
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            else:
                os.remove(path)
        elif ":" in change:
            name, size = change.rsplit(":", 1)
            path = os.path.join(case_dir, "after", name)
            with open(path, "rb") as file:
                content = file.read()[: int(size)]
            with open(path, "wb") as file:
                file.write(content)
        elif "=" in change:
            name, source = change.split("=", 1)
            shutil.copyfile(os.path.join(expected_dir, source), os.path.join(case_dir, "after", name))
        else:
            sys.exit(f"a change of the files that does not read: {change}")
    return plan


def no_trace(programs):
    """The seam's names, as they would stand in a program that had it linked in."""
    failed = 0
    for program in programs:
        with open(program, "rb") as file:
            content = file.read()
        for mark in (b"LEDGER_SEAM", b"4seam", b"system_seam"):
            if mark in content:
                print(f"FAIL: {program} holds {mark.decode()}")
                failed = 1
    return failed


def main(arguments):
    mode = arguments[0]
    if mode == "golden":
        plan, program, case_dir = arguments[1:]
        return run_case(program, case_dir, PLANS[plan])
    if mode == "table":
        table, program, row_name = arguments[1:]
        program_name = os.path.basename(table).rsplit(".", 1)[0]
        row = read_rows(table)[row_name]
        work = tempfile.mkdtemp()
        try:
            case_dir = os.path.join(work, row_name)
            plan = make_case(row, program_name, case_dir)
            print(f"plan: {plan}")
            return run_case(program, case_dir, plan)
        finally:
            shutil.rmtree(work)
    if mode == "trace":
        return no_trace(arguments[1:])
    sys.exit(f"unknown mode {mode}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
