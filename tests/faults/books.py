"""What the fault and property tests share: running a program of the books in a folder, and the texts the
books write, worked out here from their literal formats (not from the programs' output).

Every text the programs write ends its lines with CR LF; the helpers give bytes in that form.
"""

import os
import subprocess
import sys
import tempfile

SKIP = 77  # the exit status by which a test tells ctest that it was skipped

# The clock of every booking these tests make: 2026-03-14T09:05:00Z, so that the date in front of the
# account lines' text and the journal's time of entry are known.
os.environ["SOURCE_DATE_EPOCH"] = "1773479100"
BOOKING_DATE = b"14.03.2026"
# The booking record's file as every booking leaves it behind: one block of Ctrl-Z, no booking open.
CLEARED_RECORD = b"\x1a" * 4096
ENTERED = b"2026-03-14 2026-03-14T09:05:00Z"  # the journal's Belegdatum and time of entry of that day


def journal(bookings, anchor=b"0" * 64, day=b"2026-03-14"):
    """The file Journal of bookings (nummer, debit, credit, cents, unit, text; optional reverses), each of
    that day (the Belegdatum; entered at ENTERED's time) without Beleg, chained by Python's hashlib from
    anchor."""
    import hashlib
    lines = [b"Journal 1 " + anchor]
    previous = anchor
    for booking in bookings:
        nummer, debit, credit, cents, unit, text = booking[:6]
        reverses = b"%d" % booking[6] if len(booking) > 6 else b"-"
        front = b"%d %s %s - %s %s %s %s - %s " % (nummer, day, ENTERED.split()[1], short_name(debit), short_name(credit),
                                               amount(cents), unit, reverses)
        behind = b" " + text if text else b""
        previous = hashlib.sha256(previous + front + behind).hexdigest().encode()
        lines.append(front + previous + behind)
    return b"\r\n".join(lines) + b"\r\n"


def dated(text):
    """The text of an account line that buchen writes: the date of the booking in front."""
    return BOOKING_DATE + (b" " + text if text else b"")


def skip(reason):
    """Ends a test that this machine lacks something for (root, a mount, a terminal) as skipped, with its
    reason; where BOOKS_STRICT_SKIPS is 1 (set by .ci/run, whose machine has all of it) as failed instead,
    so that a green run means it ran. The shell scripts do the same through tests/skip.sh."""
    if os.environ.get("BOOKS_STRICT_SKIPS", "0") == "1":
        print("FAIL: this test would be skipped, but BOOKS_STRICT_SKIPS=1 asks for it to run: " + reason)
        sys.exit(1)
    print("skipped: " + reason)
    sys.exit(SKIP)


def run(program, folder, stdin=b"", stdout=subprocess.PIPE, stderr=subprocess.PIPE, prefix=(), **options):
    """Runs program in folder with stdin (bytes, or a file or descriptor); gives (status, stdout, stderr).
    Further options go to subprocess.run (such as preexec_fn)."""
    options["input" if isinstance(stdin, bytes) else "stdin"] = stdin
    done = subprocess.run([*prefix, program], cwd=folder, stdout=stdout, stderr=stderr, check=False, **options)
    return done.returncode, done.stdout or b"", done.stderr or b""


def crlf(text):
    return text.replace(b"\n", b"\r\n")


def short_name(name):
    return name[:8]


def account_file_name(name):
    return short_name(name) + b".hb"


def account_file(name, number):
    """The four lines that konten writes for an account: "      %-19s  %6ld\\n\\n" and the column head."""
    head = b"      %-19s  %6d\n\n" % (short_name(name), number)
    return crlf(head + b"      _________Soll  ________Haben  Konto___  Nummer\n\n")


def amount(cents, width=0):
    """An amount of whole cents as "%.2f" (width 0) or "%10.2f" (width 10) writes it."""
    sign = b"-" if cents < 0 else b""
    text = sign + b"%d.%02d" % (abs(cents) // 100, abs(cents) % 100)
    return text.rjust(width)


def debit_entry(cents, unit=b"DM", konto=b"", nummer=None):
    """An entry line in the Soll field: amount at positions 6 to 15, the unit word from 17."""
    line = b"      " + amount(cents, 10) + b" " + unit
    return _entry_tail(line, konto, nummer)


def credit_entry(cents, unit=b"DM", konto=b"", nummer=None):
    """An entry line in the Haben field: amount at positions 21 to 30, the unit word from 32."""
    line = b" " * 21 + amount(cents, 10) + b" " + unit
    return _entry_tail(line, konto, nummer)


def _entry_tail(line, konto, nummer):
    if konto:
        line = line.ljust(36) + konto
        if nummer is not None:
            line = line.ljust(46) + b"%6d" % nummer
    return line + b"\r\n"


BALANCE_SHEET_HEAD = crlf(b"        Bilanz\n\n        _______Aktiva  ______Passiva  Konto___  Nummer\n\n")
INCOME_STATEMENT_HEAD = crlf(b"        GuV\n\n        _________Soll  ________Haben  Konto___  Nummer\n\n")


def report_line(balance_cents, unit, name, number):
    """A report line of a balance that is not zero: 15 blanks in front of a credit, behind a debit."""
    middle = b"        " + amount(abs(balance_cents), 10) + b" " + unit
    tail = b"  %-8s  %6d\r\n" % (name, number)
    if balance_cents > 0:
        return b" " * 15 + middle + tail
    return middle + b" " * 15 + tail


def books_unit(units):
    """The unit of the books from the unit words of the entry lines read, in chart and line order: the one
    that most lines carry, of equally many the one met first, DM where there is none."""
    counts = {}
    for unit in units:
        counts[unit] = counts.get(unit, 0) + 1
    best = None
    for unit in counts:  # in the order first met
        if best is None or counts[unit] > counts[best]:
            best = unit
    return b"DM" if best is None else best


def profit_line(cents, unit=b"DM"):
    return b"Gewinn " + amount(cents, 10) + b" " + unit + b"\r\n"


def disagreement(balance_sheet_profit_cents, income_cents, unit=b"DM"):
    return (b"Fehler in Bilanz oder GuV:\r\nBilanzgewinn " + amount(balance_sheet_profit_cents, 10) +
            b" " + unit + b"  GuVGewinn " + amount(income_cents, 10) + b" " + unit + b"\r\n")


def kind(number):
    """The report an account number chooses: "Bilanz", "GuV", or None for a misplaced account."""
    if number < 4000 or 9000 <= number < 9100:
        return "Bilanz"
    if number < 8000:
        return "GuV"
    return None


def folder_files(folder):
    """Every file and link below folder, by its path relative to it: bytes of a file, ("link", target) of a
    link, ("folder",) of a folder."""
    found = {}
    folder = os.fsencode(folder)
    for root, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(root, name)
            key = os.path.relpath(path, folder)
            if os.path.islink(path):
                found[key] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                found[key] = ("folder",)
            else:
                try:
                    with open(path, "rb") as file:
                        found[key] = file.read()
                except PermissionError:
                    found[key] = ("unreadable",)
    return found


def run_cases(title, prefix, cases):
    """The main of a fault script: sys.argv holds CASE and the programs; runs cases[CASE](programs...,
    folder, check), where folder(name) makes a folder of that name in a temporary folder."""
    case, programs = sys.argv[1], [os.path.abspath(path) for path in sys.argv[2:]]
    check = Checks(title + ": " + case)
    with tempfile.TemporaryDirectory(prefix=prefix) as top:
        def folder(name):
            path = os.path.join(top, name)
            os.makedirs(path, exist_ok=True)
            return path
        cases[case](*programs, folder, check)
    return check.finish()


class Checks:
    """Collects failed checks, so that one run tells everything that differs."""

    def __init__(self, name):
        self.name = name
        self.failed = []

    def equal(self, what, actual, expected):
        if isinstance(actual, dict) and isinstance(expected, dict):
            for key in sorted(set(actual) | set(expected)):
                if key not in actual:
                    self.failed.append("%s: %s is missing" % (what, _shown(key)))
                elif key not in expected:
                    self.failed.append("%s: %s should not be there" % (what, _shown(key)))
                else:
                    self.equal("%s: %s" % (what, _shown(key)), actual[key], expected[key])
            return
        if actual != expected:
            self.failed.append("%s: expected %s, got %s" % (what, _shown(expected), _shown(actual)))

    def true(self, what, condition):
        if not condition:
            self.failed.append(what)

    def finish(self):
        for failure in self.failed:
            print("FAIL (%s): %s" % (self.name, failure))
        if not self.failed:
            print("passed: " + self.name)
        return 1 if self.failed else 0


def _shown(value, limit=400):
    text = repr(value)
    return text if len(text) <= limit else text[:limit] + "... (%d characters)" % len(text)
