"""konten killed at random: no account file is ever empty or half written, and what a killed run leaves
(its temporary file) the next run removes.

    konten_kills.py KONTEN [--runs N] [--seed S]

Each run starts konten on a chart of 60 accounts in a fresh folder and kills it (SIGKILL) after a random
pause of up to 15 ms; every account file then in the folder must be exactly what konten writes for its
account, and no other file but konten's temporary files may be there. A second konten on the same chart
then makes the rest: afterwards every account file is whole and no temporary file is left. The test tells
how many runs were killed while they worked and how many temporary files they left.
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

import books

ACCOUNTS = [(b"Konto%03d" % i, 1000 + i) for i in range(60)]
CHART = b"".join(b"%s %d\n" % account for account in ACCOUNTS)
EXPECTED = {books.account_file_name(name): books.account_file(name, number) for name, number in ACCOUNTS}


def is_temporary(name):
    return name.startswith(b".") and name.endswith(b".konten")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("konten")
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=25)
    args = parser.parse_args()
    konten = os.path.abspath(args.konten)
    rng = random.Random(args.seed)
    check = books.Checks("konten killed at random")
    killed = left = 0
    with tempfile.TemporaryDirectory(prefix="books-konten-kills-") as top:
        for run in range(args.runs):
            folder = os.path.join(top, "run%d" % run)
            os.mkdir(folder)
            process = subprocess.Popen([konten], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            process.stdin.write(CHART)
            process.stdin.close()
            time.sleep(rng.uniform(0, 0.015))
            process.send_signal(signal.SIGKILL)
            if process.wait() == -signal.SIGKILL:
                killed += 1
            for name, content in books.folder_files(folder).items():
                if is_temporary(name):
                    left += 1
                    continue
                check.equal("run %d: %s" % (run, name.decode()), content, EXPECTED.get(name, "no such file"))
            status, _, _ = books.run(konten, folder, CHART)
            check.equal("run %d: the next konten's exit status" % run, status, 0)
            check.equal("run %d: after the next konten" % run, books.folder_files(folder), EXPECTED)
    print("%d runs, %d killed while they worked, %d temporary files left by them and removed by the next run"
          % (args.runs, killed, left))
    check.true("some runs were killed while they worked", killed > 0)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
