"""Property: the exact sum of the books equals math.fsum, bit for bit, on random lists of doubles.

    exact_sum_property.py PROBE [--seed N] [--lists N]

The lists mix what books hold (amounts in cents, up to 10^12, of both signs, often cancelling) with what
they should not hold but may (tiny and huge magnitudes, subnormals, sums that end on a tie). Terms whose
sum would overflow are left out: fsum refuses those.
"""

import argparse
import math
import random
import struct
import subprocess
import sys


def bits(x):
    return "%016x" % struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(text):
    return struct.unpack("<d", struct.pack("<Q", int(text, 16)))[0]


def random_term(rng):
    kind = rng.randrange(8)
    if kind < 3:
        return rng.choice([-1, 1]) * rng.randint(0, 10 ** rng.randint(1, 14)) / 100
    if kind == 3:
        return rng.choice([-1, 1]) * float(rng.randint(1, 10 ** 12))
    if kind == 4:
        return math.ldexp(rng.uniform(-1, 1), rng.randint(-1074, 1000))
    if kind == 5:
        return math.ldexp(rng.uniform(-1, 1), rng.randint(-80, 60))
    if kind == 6:
        return math.ldexp(1.0, rng.randint(-1074, -1000)) * rng.choice([-1, 1])
    return rng.choice([0.0, -0.0, 0.01, -0.01, 0.1, 1e-17, 2.0 ** -53, 2.0 ** 50, 2.0 ** 49 + 0.5])


def random_list(rng):
    terms = [random_term(rng) for _ in range(rng.randint(0, 60))]
    if terms and rng.random() < 0.3:
        terms += [-t for t in rng.sample(terms, rng.randint(1, len(terms)))]
        rng.shuffle(terms)
    if rng.random() < 0.2:
        terms = [rng.choice([0.01, 12345.67, 0.1])] * rng.randint(1000, 20000) + terms
    return terms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=25)
    parser.add_argument("--lists", type=int, default=3000)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    lists = []
    while len(lists) < args.lists:
        terms = random_list(rng)
        try:
            math.fsum(terms)
        except OverflowError:
            continue
        lists.append(terms)
    given = "".join(" ".join(bits(t) for t in terms) + "\n" for terms in lists)
    result = subprocess.run([args.probe], input=given.encode(), capture_output=True, timeout=300, check=True)
    sums = result.stdout.decode().split()
    if len(sums) != len(lists):
        print("the probe gave %d sums for %d lists" % (len(sums), len(lists)))
        return 1
    wrong = 0
    for i, (terms, text) in enumerate(zip(lists, sums)):
        want = math.fsum(terms)
        got = from_bits(text)
        # fsum gives +0.0 where terms cancel; the sign of a zero is no part of the books' sums.
        if got != want or (got == 0.0) != (want == 0.0):
            wrong += 1
            if wrong <= 5:
                print("list %d (%d terms): exact sum %r, math.fsum %r" % (i, len(terms), got, want))
                print("  terms: %s" % " ".join(repr(t) for t in terms[:20]))
    print("%d lists, %d sums differ from math.fsum" % (len(lists), wrong))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
