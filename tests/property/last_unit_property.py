"""Property of buchen without a unit of its own: it books in the unit of the debit account's last entry line,
however far that line stands from the file's end and whatever stands behind it.

    last_unit_property.py BUCHEN [--seed N] [--iterations N]

Each iteration writes a debit account file of a few hundred bytes to a few hundred kilobytes: entry lines
of random units, remarks, blank lines, lines longer than the 254 characters a read takes (whose second
piece is sometimes an entry line of its own, as every reader of the books reads it), at the end sometimes
many kilobytes without an entry line, a remark with "Haben" in it, one line of thousands of characters, or
a final Ctrl-Z; the file's last 4096 bytes begin at every place of a long line's start. The unit expected
is worked out here from those lines: the unit word of the last piece of at most 254 characters (its line
feed counted) that begins with an amount and a word (the remarks' words are letters, or digits with a
point, so that this is the rule of "%lf %s" for them). buchen must book
"Gross an Klein 1.00" in that unit, exit status 0, nothing on standard error.
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
import books  # noqa: E402

# Words of the remarks; where a piece of 254 characters begins with the amount among them, or with its
# last digits, that piece is an entry line.
REMARK_WORDS = [b"Vermerk", b"Uebertrag", b"Korrektur", b"Kasse", b"Beleg", b"folgt", b"12.50 EUR"]
UNIT_LETTERS = b"ABCDEFGHJKLMOPQRSTUVWXYZ"


def unit_word(rng):
    return bytes(rng.choice(UNIT_LETTERS) for _ in range(rng.randint(1, 6)))


def entry(rng, unit):
    cents = rng.randint(1, 10**9)
    make = books.debit_entry if rng.random() < 0.5 else books.credit_entry
    return make(cents, unit=unit, konto=b"Klein", nummer=rng.randint(1, 999))[:-2]


def remark(rng, length=None):
    words = []
    while length is None and len(words) < rng.randint(1, 8) or length is not None and len(b" ".join(words)) < length:
        words.append(rng.choice(REMARK_WORDS))
    text = b" ".join(words)
    return text[:length] if length is not None else text


def body_line(rng):
    """One line of the file's body, without its line end."""
    kind = rng.random()
    if kind < 0.55:
        return entry(rng, unit_word(rng))
    if kind < 0.75:
        return remark(rng)
    if kind < 0.85:
        return b""
    if kind < 0.93:
        return remark(rng, rng.randint(255, 900))
    # A line whose second piece of 254 characters is an entry line: the line end is counted in a piece, so
    # that 253 characters and the entry's CR LF stand apart from the first piece.
    return b"x" * 254 + entry(rng, unit_word(rng))


def last_unit(body):
    """The unit word of the body's last piece that is an entry line (amount, unit), or None."""
    found = None
    for line in body.split(b"\n"):
        line += b"\n"
        for start in range(0, len(line), 254):
            fields = line[start:start + 254].split()
            if len(fields) >= 2 and re.fullmatch(rb"\d+\.?\d*|\.\d+", fields[0]):
                found = fields[1]
    return found


def make_file(rng):
    lines = [body_line(rng) for _ in range(rng.choice([rng.randint(0, 20), rng.randint(20, 400), 3000]))]
    mark = b"\x1a" if rng.random() < 0.2 else b""
    ending = rng.random()
    if ending < 0.15:
        lines += [remark(rng) for _ in range(rng.randint(60, 400))]  # kilobytes without an entry line
    elif ending < 0.25:
        lines.append(b"Vermerk Haben " + remark(rng))
    elif ending < 0.32:
        lines.append(remark(rng, rng.randint(4000, 9000)))
    elif ending < 0.5:
        # The last entry line is the second piece of a long line, and the file's last 4096 bytes begin a
        # few bytes in front of that line, at its start, or inside it: behind it one long remark.
        lines.append(b"x" * 254 + entry(rng, unit_word(rng)))
        into = rng.choice([-2, -1, 0, 1, rng.randint(2, 300)])
        rest = 4096 - (len(lines[-1]) + 2) + into - len(mark)
        lines.append(remark(rng, rest - 2))
    elif ending < 0.6:
        # The last 4096 bytes begin inside a remark, at an amount and a word: read from there, that would
        # be an entry line, which the remark as a whole is not.
        lines.append(entry(rng, unit_word(rng)))
        lines.append(b"Vermerk " * rng.randint(1, 10) + b"5.00 MUT " + b"Vermerk " * rng.randint(0, 10))
        behind = len(lines[-1]) - lines[-1].index(b"5.00 MUT") + 2
        lines.append((b"Vermerk " * 600)[:4096 - behind - len(mark) - 2])
    body = b"".join(line + b"\n" for line in lines)
    if last_unit(body) is None:
        body += entry(rng, unit_word(rng)) + b"\n"
    content = books.account_file(b"Gross", 1000) + body.replace(b"\n", b"\r\n") + mark
    return content, last_unit(body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("buchen")
    parser.add_argument("--seed", type=int, default=20261226)
    parser.add_argument("--iterations", type=int, default=150)
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    check = books.Checks("last unit property")
    environment = {name: value for name, value in os.environ.items() if name != "BUCHHALTUNG_EINHEIT"}
    for i in range(arguments.iterations):
        content, unit = make_file(rng)
        with tempfile.TemporaryDirectory(prefix="books-last-unit-") as folder:
            with open(os.path.join(folder, "Gross.hb"), "wb") as file:
                file.write(content)
            with open(os.path.join(folder, "Klein.hb"), "wb") as file:
                file.write(books.account_file(b"Klein", 4400))
            done = subprocess.run([arguments.buchen, "--nummer", "9999", "Gross", "Klein", "1.00"], cwd=folder,
                                  capture_output=True, env=environment, check=False)
            what = "iteration %d (%d bytes)" % (i, len(content))
            check.equal(what, (done.returncode, done.stdout, done.stderr),
                        (0, b"Buchung 9999: Gross an Klein 1.00 " + unit + b"\r\n", b""))
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
