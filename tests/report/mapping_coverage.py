#!/usr/bin/env python3
"""The shipped table of SKR04 numbers to report items covers every account of the real SKR04 chart
exactly once, and bericht finds an item for every one of its accounts: run on books that konten makes from
the chart with a name of its own for each account (K0001, ...), so that no two accounts share a file.
    mapping_coverage.py KONTEN BERICHT CHART TABLE
The table's ranges are read here on their own (its lines "konten VON BIS SEITE:GLIEDERUNG"), so that a
range that two lines give, or a number that none gives, is named with its line."""

import os
import subprocess
import sys
import tempfile


def ranges_of(table):
    ranges = []
    with open(table, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            parts = line.split()
            if parts and parts[0] == "konten":
                ranges.append((int(parts[1], 10), int(parts[2], 10), number))
    return ranges


def chart_numbers(chart):
    with open(chart, "rb") as lines:
        return [line.split()[1].decode() for line in lines if line.split()]


def main():
    konten, bericht, chart, table = sys.argv[1:5]
    ranges = ranges_of(table)
    problems = []
    for text in chart_numbers(chart):
        holding = [line for low, high, line in ranges if low <= int(text, 10) <= high]
        if len(holding) != 1:
            problems.append("%s: %s" % (text, "no range" if not holding else "lines %s" % holding))
    own_names = b"".join(b"K%s %s %s\n" % (line.split()[1], line.split()[1], line.split()[0])
                         for line in open(chart, "rb") if line.split())
    with tempfile.TemporaryDirectory() as books:
        subprocess.run([konten], cwd=books, input=own_names, capture_output=True, check=True)
        done = subprocess.run([bericht, "--zuordnung", os.path.abspath(table)], cwd=books, input=own_names,
                              capture_output=True, check=False)
        if done.returncode != 0 or done.stderr:
            problems.append("bericht ended with %d: %s" % (done.returncode, done.stderr.decode(errors="replace")))
    for problem in problems:
        print("FAIL: " + problem)
    if problems:
        return 1
    print("passed: %d accounts, each in one range of %d" % (len(chart_numbers(chart)), len(ranges)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
