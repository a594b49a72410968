"""vortragen leaves no building folder behind: not when it is interrupted, nor, once the next run has been
there, when it was killed.

    vortragen_interrupted.py CASE KONTEN VORTRAGEN

Cases:
  interrupted  SIGINT, SIGTERM and SIGHUP while the new books are built: the run ends by that signal, the
               building folder .vortragen-XXXXXX is gone and ZIEL is not made; the old books stay
  killed       a run killed (SIGKILL) while it builds leaves its building folder; the next run, which
               makes its books beside it, removes it
Books of 4,000 empty accounts and a carry-forward account make the building take long enough to be met;
a run that was done before the signal came is tried again (up to 20 times).
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

import books

# Many accounts, so that the new books take a while to build; none of them a private account (2100 to
# 2799), which would need --gewinn.
ACCOUNTS = [(b"K%07d" % i, 1000 + i if 1000 + i < 2100 else 1700 + i) for i in range(4000)] + [(b"Vortrag", 9000)]
CHART = b"".join(b"%s %d\n" % account for account in ACCOUNTS)


def make_books(konten, folder):
    os.makedirs(folder)
    status, _, _ = books.run(konten, folder, CHART)
    if status != 0:
        raise SystemExit("konten could not make the books")
    return books.folder_files(folder)


def building_folders(parent):
    return sorted(name for name in os.listdir(parent) if name.startswith(".vortragen-"))


def signal_while_building(vortragen, parent, books_folder, target, signal_number):
    """Starts vortragen and sends the signal once its building folder is there. Gives the exit status, or
    None where the run was done before the folder was seen."""
    process = subprocess.Popen([vortragen, target], cwd=books_folder, stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    process.stdin.write(CHART)
    process.stdin.close()
    while process.poll() is None:
        if building_folders(parent):
            process.send_signal(signal_number)
            return process.wait(timeout=60)
        time.sleep(0.0005)
    return None


def interrupted(konten, vortragen, top, check):
    books_folder = os.path.join(top, "alt")
    before = make_books(konten, books_folder)
    for signal_number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        what = signal.Signals(signal_number).name
        status = None
        for attempt in range(20):
            target = os.path.join(top, "neu-%s-%d" % (what, attempt))
            status = signal_while_building(vortragen, top, books_folder, target, signal_number)
            if status is not None:
                break
            subprocess.run(["rm", "-rf", target], check=True)
        check.true(what + ": met a run while it built", status is not None)
        if status is None:
            continue
        check.equal(what + ": end", status, -signal_number)
        check.equal(what + ": building folders left", building_folders(top), [])
        check.true(what + ": ZIEL not made", not os.path.exists(target))
    check.equal("the old books", books.folder_files(books_folder), before)


def killed(konten, vortragen, top, check):
    books_folder = os.path.join(top, "alt")
    before = make_books(konten, books_folder)
    status = None
    for attempt in range(20):
        target = os.path.join(top, "neu-%d" % attempt)
        status = signal_while_building(vortragen, top, books_folder, target, signal.SIGKILL)
        if status is not None:
            break
        subprocess.run(["rm", "-rf", target], check=True)
    check.true("met a run while it built", status is not None)
    left = building_folders(top)
    check.equal("the killed run left its building folder", len(left), 1)
    done = subprocess.run([vortragen, os.path.join(top, "neu")], cwd=books_folder, input=CHART,
                          capture_output=True, check=False)
    check.equal("the next run: exit status", done.returncode, 0)
    check.equal("the next run: building folders left", building_folders(top), [])
    check.true("the next run made its books", os.path.isdir(os.path.join(top, "neu")))
    check.equal("the old books", books.folder_files(books_folder), before)


CASES = {"interrupted": interrupted, "killed": killed}


def main():
    case, konten, vortragen = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    check = books.Checks("vortragen interrupted: " + case)
    with tempfile.TemporaryDirectory(prefix="books-vortragen-") as top:
        CASES[case](konten, vortragen, top, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
