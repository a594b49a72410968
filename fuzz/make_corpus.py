#!/usr/bin/env python3
"""Makes seeds for every fuzz target, FOLDER/<target>/, from the end-to-end cases in tests/cases/, the
example books in examples/, and a few seeds by hand. The files are named by the SHA-1 of their bytes.

    python3 fuzz/make_corpus.py FOLDER

fuzz/run.sh merge runs it and keeps in fuzz/corpus/ only the seeds that reach code the corpus did not reach.
"""

import hashlib
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LARGEST = 64 * 1024  # larger inputs slow the fuzzer down; the end-to-end cases cover them


def read(path):
    with open(path, "rb") as file:
        return file.read()


def add(target, data, added):
    if len(data) > LARGEST:
        return
    folder = os.path.join(sys.argv[1], target)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, hashlib.sha1(data).hexdigest())
    if not os.path.exists(path):
        with open(path, "wb") as file:
            file.write(data)
    added[target] = added.get(target, 0) + 1


def case_books():
    """(chart, {name: content or None for a folder}) of every case folder, and of the example books."""
    cases_root = os.path.join(ROOT, "tests", "cases")
    for program in sorted(os.listdir(cases_root)):
        program_folder = os.path.join(cases_root, program)
        if not os.path.isdir(program_folder):
            continue
        for case in sorted(os.listdir(program_folder)):
            case_folder = os.path.join(program_folder, case)
            stdin = os.path.join(case_folder, "stdin")
            if not os.path.isfile(stdin):
                continue
            files = {}
            before = os.path.join(case_folder, "before")
            if os.path.isdir(before):
                for name in sorted(os.listdir(before)):
                    path = os.path.join(before, name)
                    if os.path.islink(path):
                        continue
                    files[os.fsencode(name)] = None if os.path.isdir(path) else read(path)
            yield program, read(stdin), files
    examples = os.path.join(ROOT, "examples")
    chart = read(os.path.join(examples, "kontenrahmen"))
    files = {}
    for line in chart.splitlines():
        fields = line.split()
        if len(fields) < 2:
            continue
        name, number = fields[0], int(fields[1])
        head = (b"      %-19s  %6d\n\n      _________Soll  ________Haben  Konto___  Nummer\n\n" % (name[:8], number))
        bookings = os.path.join(examples, "buchungen", (name[:8] + b".hb").decode())
        files[name[:8] + b".hb"] = head.replace(b"\n", b"\r\n") + (read(bookings) if os.path.exists(bookings) else b"")
    yield "abschluss", chart, files


def haben_column(content):
    """The Haben column of an account file: where "Haben" begins in the first line with "Soll" and "Haben"."""
    for line in content.split(b"\n")[1:]:
        if b"Soll" in line and b"Haben" in line:
            return min(line.find(b"Haben"), 255)
    return 0


def closing_input(chart, files):
    """The closing target's input: the chart, then a section "--- NAME" for each file ("NAME/": a folder)."""
    data = chart
    for name, content in files.items():
        if content is None:
            data += b"\n--- " + name + b"/"
        else:
            data += b"\n--- " + name + b"\n" + content
    return data


# Hand seeds of the field syntax and the rounding rule.
FIELD_LINES = [
    b"Kasse 1000", b"Forderungen 1400", b"0042", b"+7", b"12abc", b"-", b"12.50 DM", b".5 DM", b"5. DM",
    b"-3.25 DM", b"1e3 DM", b"1.234,50 DM", b". DM", b"12.50DM", b"12.50EUR", b"12,50 DM", b"2. Quartal",
    b"31.12.1990 Inventur", b"100 0 Kasse 1", b"12.5E+X", b"1e-400 DM", b"1e400 DM", b"-0 DM",
    b"2147483648", b"4294967297", b"-2147483649 x", b"Kasse\t\v\f1000", b"\xe4\xf6\xfc 12", b"X" * 40 + b" 5",
    b"   ", b"", b"\r\n", b"12.50 DM Bank 1200\n", b"0x1p3 DM", b"inf DM", b"nan DM", b"1.5e+ DM",
    b"99999999999999999999.99 DM", b"0.1000000000000000055511151231257827 DM",
]
# Hand seeds of the common entry line, read fast, and lines just beside it, read by the general scanners.
ENTRY_LINES = [
    b"      65114.63 DM                    An000251         258\r\n",
    b"                         5362.90 DM  Ko000464         5464\r\n",
    b"    -12.5 EUR x 1", b"+.5 DM Kasse 1", b"1234567.1234567 DM ", b"12345678 DM ", b"1.12345678 DM ",
    b"12.50DM Bank 1200 ", b"12.50eur x 1 ", b"12.50 eur x 1 ", b"12.50 .DM x 1 ", b"12.50 DM\x01x 1 ",
    b"12.50 \xe4\xf6 x 1 ", b"12 DMDMDMDM x 1", b"7 D\tx", b"7 D", b"1.2.3 DM   ", b"00000000000000012 DM    ",
    # The Konto word and Nummer behind the unit word, read fast, and beside them.
    b"           72.26 DM                 Be000033    1702\r\n", b"1 DM Kasse 17", b"1 DM Kasse 1234567\r\n",
    b"1 DM Kasse 12345678\r\n", b"1 DM Kasse -5\r\n", b"1 DM Kasse\t17\r\n", b"1 DM Kas\x01se 5\r\n",
    b"1 DM ABCDEFGHIJKLMNO 5\r\n", b"1 DM ABCDEFGHIJKLMNOP 5\r\n", b"1 DM Kasse 17abc\r\n", b"1 DM Kasse\r\n",
    b"1 DM" + b" " * 33 + b"Kasse 5\r\n", b"1 DM  ABCDEFGHIJKLMNO" + b" " * 27 + b"123456 Miete\r\n",
]
# Hand seeds of the common entry line read whole at once: its window of 64 bytes ending on each field,
# and the white space and words beside the blanks it takes.
WHOLE_LINES = [
    b"            4.86 DM                 Ab000084      71\n", b"   4.86 DM Ab000084 71",
    b"   4.86 DM  Ab000084  7123456789\n", b"   4.86 DM  Ab000084\t71\n", b"   4.86\tDM  Ab000084  71\n",
    b"   4.86 DM  Ab\x01084  71\n", b"   4.86 DM\x01 Ab000084  71\n", b"   4.86 DM  ABCDEFGHIJKLMNOP 71\n",
    b" " * 40 + b"4.86 DM  Ab000084  71\n", b" " * 50 + b"4.86 DM  Ab000084  71\n",
    b"1234567.1234567 DMDMDMDMDMDMDMD  K  12345678\n", b"-.5 ,50  Kasse  1\n", b"+5. DM  Kasse  -1\n",
]
AMOUNT_TEXTS = [
    b"2.675", b"1.005", b"0.125", b"0.015", b"-0.005", b"9.995", b"0.995", b"-0.001", b"-0", b"0.004", b"0.005",
    b"12345678901234567", b"99999999999999999", b"1e308", b"-1.7976931348623157e308", b"4.9e-324", b"inf", b"-inf",
    b"nan", b"2251799813685248.5", b"0.045", b"1234567.895", b"-12.5", b"100", b"1e15", b"1e16", b"1e22",
]


def main():
    added = {}
    lines = set(FIELD_LINES)
    for program, chart, files in case_books():
        streams = [chart] + [content for content in files.values() if content is not None]
        for stream in streams:
            for mode in (0, 1, 7, 200):  # a file; packets of 1 and 7 bytes; packets of random sizes
                if mode == 0 or len(stream) <= 4096:
                    add("line_reader", bytes([mode]) + stream, added)
            for line in stream.split(b"\n"):
                if len(line) <= 300:
                    lines.add(line)
                    lines.add(line + b"\n")
        if program == "abschluss":
            add("closing", closing_input(chart, files), added)
            for content in files.values():
                if content is not None:
                    add("entry_line", bytes([haben_column(content)]) + content, added)
    for line in sorted(lines):
        add("field_scan", line, added)
    add("entry_line", bytes([21]) + b"\r\n".join(FIELD_LINES + ENTRY_LINES), added)
    for line in ENTRY_LINES:
        add("entry_line", bytes([21]) + line, added)
    for line in ENTRY_LINES + WHOLE_LINES:
        add("whole_entry_line", bytes([21]) + line, added)
    add("whole_entry_line", bytes([21]) + b"\r\n".join(WHOLE_LINES), added)
    for text in AMOUNT_TEXTS:
        add("amount_text", bytes([2, 10]) + text, added)
        value = float(text)
        add("amount_text", bytes([0, 0]) + struct.pack("<d", value), added)
    for integer, power in ((2675, 3), (1005, 3), (9995, 3), (-5, 3), (-1, 3), (995, 3), (125, 3), (10**17 + 5, 0),
                           (-(2**53) - 1, 2), (1, 23)):
        add("amount_text", bytes([1, 12]) + struct.pack("<q", integer) + bytes([power]), added)
    for seed in exact_sum_seeds():
        add("exact_sum", seed, added)
    for target, count in sorted(added.items()):
        print("%s: %d seeds" % (target, count))


def exact_sum_seeds():
    """Steps of fuzz/exact_sum_fuzz.cpp: the drift cases, the integer driven to its limit, overflows, terms
    that are not finite, every binade, cancelling terms and a clear among them."""
    def raw(x):
        return bytes([0]) + struct.pack("<d", x)

    def cents(count, power=0):
        return bytes([1 + 8 * power]) + struct.pack("<i", count)

    def again(count):
        return bytes([3]) + struct.pack("<H", count)

    def edge(choice):
        return bytes([4, choice])

    look = bytes([5])
    yield raw(1e8) + cents(1) + again(65535) * 15 + look + cents(-1) + again(1000)
    yield cents(1234567) + again(65535) * 3 + look + raw(1e12) + cents(1) + again(50000)
    yield edge(12) + again(65535) * 4 + look + edge(18) + look + cents(1) + again(3000) + edge(17) + again(40) + look
    yield edge(9) + edge(9) + look + edge(10) + cents(1) + look + edge(10) + edge(5) + edge(6) + look
    yield cents(1) + edge(0) + cents(1250) + edge(2) + look + edge(1) + edge(3) + edge(4) + look
    yield b"".join(bytes([2]) + struct.pack("<iH", -(3 << 28) if e % 2 else 1 << 30, e) for e in range(0, 2100, 7))
    yield (raw(1e15) + raw(-1e15 + 0.01)) * 300 + look + edge(13) + edge(14) + edge(15) + edge(16) + edge(7)
    yield cents(99, 3) + again(700) + bytes([6]) + cents(1) + edge(14) + look


if __name__ == "__main__":
    main()
