"""buchen stopped on its way: killed at each write and sync of a booking (by the seam of the test build, and
once by a real SIGKILL from outside), killed at random a thousand times, interrupted while it books, with
standard output a closed pipe, and run in two folders at once that share account files by links while
readers read. After the next buchen every booking stands in both files or in neither.

    booking_kills.py CASE BUCHEN BUCHEN_SEAM PRUEFEN ABSCHLUSS KONTEN VORTRAGEN

Cases:
  seam-kills         a table of kill points (the fault plan's KILL), in books without the record's file
                     and in books that have it (all Ctrl-Z, as every booking leaves it): the killed run
                     leaves what it leaves; the next buchen (a call that books nothing: an unknown account)
                     takes the booking back with "Buchung 1 war nicht zu Ende geschrieben und ist
                     zurueckgenommen", or finds it whole where the record was removed already; the files
                     are byte for byte as before (or as booked), and no record is left
  outside-kill       the run stops itself (STOP) between its two writes and is killed there from outside
  random-kills       at least 1,000 runs killed at random moments, each next run taking back what the one
                     before left: at the end no booking stands on one side only, no line is torn, and every
                     run that ended with exit status 0 stands in both files (prints the figures)
  stop-signals       SIGINT, SIGTERM and SIGHUP sent between the two writes wait until the booking is done
                     and told; then they end the run as they would have
  closed-pipe        standard output a pipe nobody reads: buchen takes the booking back and ends with exit
                     status 2; no program of the kit dies of SIGPIPE
  linked-folders     200 runs at once in two folders that share two account files (a symbolic link and a
                     hard link): no line is lost, none is torn
  readers            pruefen and abschluss run again and again while bookings go on: never a finding, never
                     a torn report
  reader-waits       pruefen waits while the folder is locked for a booking, and says so once after a second
  vat-kills          a VAT booking (the golden case buchen/ust-sale: two bookings, three account files, one
                     of them taking two lines, in one record) killed at each of its writes and syncs: the
                     next buchen takes back both bookings together, or finds both whole
"""

import fcntl
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

import books

# The expected lines of these tests are those of DM books: every buchen run takes its unit from here.
os.environ["BUCHHALTUNG_EINHEIT"] = "DM"

RECORD = b"Buchung.offen"
CLEARED = books.CLEARED_RECORD  # the record's file with no record: all Ctrl-Z
TAKEN_BACK = b"Buchung %d war nicht zu Ende geschrieben und ist zurueckgenommen\r\n"
UNKNOWN = b"Konto Nirgends unbekannt: keine Kontendatei Nirgends.hb\r\n"
TEXT = b"Auftrag Schmidt"


def shared_folder(on_disk=False):
    """A folder for many quick runs: in memory where there is /dev/shm, so that no test waits for a disk;
    on_disk: on the disk of the temporary folders, where each sync takes its time, so that a kill at a
    random moment falls into a booking's writes more often."""
    in_memory = not on_disk and os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK)
    return tempfile.TemporaryDirectory(prefix="books-kills-", dir="/dev/shm" if in_memory else None)


def write_files(folder, files):
    for name, content in files.items():
        with open(os.path.join(os.fsencode(folder), name), "wb") as file:
            file.write(content)


def fresh_books(mark_at_end=False):
    kasse = books.account_file(b"Kasse", 1000) + (b"\x1a" if mark_at_end else b"")
    return {b"Kasse.hb": kasse, b"Erloese.hb": books.account_file(b"Erloese", 4400)}


def entry_with_text(line, text):
    return line[:-2] + b"  " + text + b"\r\n"


def booked(files, nummer, cents, text=TEXT):
    """The books after "buchen Kasse Erloese" of cents with that Nummer and text (worked out by hand from the
    entry line's layout: the line goes in front of a final Ctrl-Z)."""
    after = dict(files)
    lines = {b"Kasse.hb": books.debit_entry(cents, konto=b"Erloese", nummer=nummer),
             b"Erloese.hb": books.credit_entry(cents, konto=b"Kasse", nummer=nummer)}
    for name, line in lines.items():
        content = after[name]
        line = entry_with_text(line, books.dated(text))
        after[name] = content[:-1] + line + b"\x1a" if content.endswith(b"\x1a") else content + line
    after[b"Journal"] = books.journal([(nummer, b"Kasse", b"Erloese", cents, b"DM", text)])
    after[RECORD] = CLEARED
    return after


def record_text(files):
    """The text of the booking record's file (in front of its first Ctrl-Z); empty where there is none."""
    return files.get(RECORD, b"").split(b"\x1a")[0]


def book(buchen, folder, *arguments, environment=None, stdout=subprocess.PIPE):
    return subprocess.run([buchen, *arguments], cwd=folder, stdout=stdout, stderr=subprocess.PIPE, check=False,
                          env=dict(os.environ, **(environment or {})))


def follow_up(buchen, folder):
    """The next run: one that books nothing (an unknown account), after it has taken back what it finds."""
    return book(buchen, folder, "Kasse", "Nirgends", "1.00")


# Where the seam kills the run, whether the booking stands afterwards (the record was removed) or is taken
# back, whether the next run says so (the record was whole when the run died), and the record's file after
# the next run (None: not there). In books without the file, the first record makes it (its first write and
# sync, then the folder's names); in books that have it, the record is written over it in place. Either
# way the removal is the file's second write and sync (Ctrl-Z over the record).
KILL_POINTS = [
    # plan                          stands  told   record file
    ("open Buchung.offen 2 KILL",   False, False, None),
    ("write Buchung.offen 1 KILL",  False, False, b""),
    ("sync Buchung.offen 1 KILL",   False, True,  CLEARED),
    ("sync . 1 KILL",               False, True,  CLEARED),
    ("write Kasse.hb 1 KILL",       False, True,  CLEARED),
    ("sync Kasse.hb 1 KILL",        False, True,  CLEARED),
    ("write Erloese.hb 1 KILL",     False, True,  CLEARED),
    ("sync Erloese.hb 1 KILL",      False, True,  CLEARED),
    ("write Journal 1 KILL",        False, True,  CLEARED),
    ("sync Journal 1 KILL",         False, True,  CLEARED),
    ("write stdout 1 KILL",         False, True,  CLEARED),
    ("write Buchung.offen 2 KILL",  False, True,  CLEARED),
    ("sync Buchung.offen 2 KILL",   True,  False, CLEARED),
]
# The same in books whose record file is there: no create, no sync of the folder.
KILL_POINTS_IN_PLACE = [
    ("write Buchung.offen 1 KILL",  False, False, CLEARED),
    ("sync Buchung.offen 1 KILL",   False, True,  CLEARED),
    ("write Kasse.hb 1 KILL",       False, True,  CLEARED),
    ("sync Erloese.hb 1 KILL",      False, True,  CLEARED),
    ("sync Journal 1 KILL",         False, True,  CLEARED),
    ("write stdout 1 KILL",         False, True,  CLEARED),
    ("write Buchung.offen 2 KILL",  False, True,  CLEARED),
    ("sync Buchung.offen 2 KILL",   True,  False, CLEARED),
]


def with_record(files, record):
    """The files with the record's file as given (None: without it)."""
    files = {name: content for name, content in files.items() if name != RECORD}
    if record is not None:
        files[RECORD] = record
    return files


def seam_kills(programs, check):
    runs = [(mark_at_end, False, point) for mark_at_end in (False, True) for point in KILL_POINTS]
    runs += [(False, True, point) for point in KILL_POINTS_IN_PLACE]
    for mark_at_end, record_there, (plan, stands, told, record) in runs:
        what = "%s%s%s" % (plan, " (Ctrl-Z at the end)" if mark_at_end else "",
                           " (record file there)" if record_there else "")
        with shared_folder() as folder:
            before = with_record(fresh_books(mark_at_end), CLEARED if record_there else None)
            write_files(folder, before)
            killed = book(programs["buchen_seam"], folder, "Kasse", "Erloese", "480.00", "Auftrag", "Schmidt",
                          environment={"LEDGER_SEAM": plan})
            check.equal(what + ": killed", killed.returncode, -signal.SIGKILL)
            after = follow_up(programs["buchen"], folder)
            check.equal(what + ": next run's status", after.returncode, 1)
            check.equal(what + ": next run's standard error", after.stderr,
                        (TAKEN_BACK % 1 if told else b"") + UNKNOWN)
            expected = booked(before, 1, 48000) if stands else with_record(before, record)
            check.equal(what + ": files", books.folder_files(folder), expected)


def stopped_between_writes(programs, folder):
    """A run of the seam's buchen that stops itself right before its write of the credit file; gives the
    process and whether it stopped."""
    run = subprocess.Popen([programs["buchen_seam"], "Kasse", "Erloese", "480.00", "Auftrag", "Schmidt"],
                           cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           env=dict(os.environ, LEDGER_SEAM="write Erloese.hb 1 STOP"))
    _pid, status = os.waitpid(run.pid, os.WUNTRACED)
    return run, os.WIFSTOPPED(status)


def outside_kill(programs, check):
    with shared_folder() as folder:
        before = fresh_books()
        write_files(folder, before)
        run, stopped = stopped_between_writes(programs, folder)
        check.true("the run stops between its writes", stopped)
        left = books.folder_files(folder)
        check.equal("the debit line is written", left[b"Kasse.hb"], booked(before, 1, 48000)[b"Kasse.hb"])
        check.true("the record is there", record_text(left).startswith(b"Buchung 1 3\r\n"))
        run.kill()
        run.communicate()
        check.equal("killed", run.returncode, -signal.SIGKILL)
        after = follow_up(programs["buchen"], folder)
        check.equal("next run", (after.returncode, after.stderr), (1, TAKEN_BACK % 1 + UNKNOWN))
        check.equal("files", books.folder_files(folder), with_record(before, CLEARED))


def stop_signals(programs, check):
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        with shared_folder() as folder:
            before = fresh_books()
            write_files(folder, before)
            run, stopped = stopped_between_writes(programs, folder)
            check.true("%s: stopped" % number.name, stopped)
            run.send_signal(number)
            run.send_signal(signal.SIGCONT)
            out, err = run.communicate()
            check.equal("%s: the signal ends the run after the booking" % number.name, run.returncode, -number)
            check.equal("%s: standard output" % number.name, out, b"Buchung 1: Kasse an Erloese 480.00 DM\r\n")
            check.equal("%s: standard error" % number.name, err, b"")
            check.equal("%s: files" % number.name, books.folder_files(folder), booked(before, 1, 48000))


def torn_or_half(files, runs):
    """The bookings that stand on one side only, and the lines that belong to no run."""
    found = {}
    stray = []
    for name in (b"Kasse.hb", b"Erloese.hb"):
        lines = files[name].split(b"\r\n")[4:]
        for line in lines:
            if not line:
                continue
            words = line.split()
            if (len(words) == 7 and words[4] == books.BOOKING_DATE and words[5] == b"Lauf" and words[6].isdigit()
                    and int(words[6]) < runs):
                found.setdefault(int(words[6]), []).append(name)
            else:
                stray.append(line)
    half = [run for run, names in found.items() if len(names) != 2]
    return found, half, stray


def random_kills(programs, check):
    wanted_kills = 1000
    rng = random.Random(20261225)
    with shared_folder(on_disk=True) as folder:
        write_files(folder, fresh_books())
        # How long a run takes here, so that the kills fall all over it.
        started = time.monotonic()
        for i in range(20):
            book(programs["buchen"], folder, "--nummer", "1", "Kasse", "Erloese", "1.00", "Probe")
        duration = (time.monotonic() - started) / 20
        write_files(folder, fresh_books())
        kills = finished = taken_back = 0
        standing = set()
        run = 0
        while kills < wanted_kills and run < 20 * wanted_kills:
            process = subprocess.Popen([programs["buchen"], "Kasse", "Erloese", "1.00", "Lauf", str(run)],
                                       cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            # Half of the kills anywhere in the run, half in its second half, where the booking is written.
            time.sleep(rng.uniform(0, 1.3 * duration) if run % 2 == 0 else rng.uniform(0.5 * duration, 1.1 * duration))
            process.send_signal(signal.SIGKILL)
            _out, err = process.communicate()
            if process.returncode == -signal.SIGKILL:
                kills += 1
            elif process.returncode == 0:
                finished += 1
                standing.add(run)
            if b"zurueckgenommen" in err:
                taken_back += 1
            run += 1
        last = follow_up(programs["buchen"], folder)
        if b"zurueckgenommen" in last.stderr:
            taken_back += 1
        check.equal("last run's status", last.returncode, 1)
        files = books.folder_files(folder)
        found, half, stray = torn_or_half(files, run)
        lost = sorted(standing - set(found))
        print("runs %d, kills %d, finished %d, taken back %d, half bookings left %d, torn lines %d, lines lost %d"
              % (run, kills, finished, taken_back, len(half), len(stray), 2 * len(lost)))
        check.true("at least %d kills (got %d)" % (wanted_kills, kills), kills >= wanted_kills)
        check.equal("half bookings", half, [])
        check.equal("lines of no run", stray, [])
        check.equal("bookings told and lost", lost, [])
        check.equal("no record left", record_text(files), b"")


def closed_pipe(programs, check):
    with shared_folder() as folder:
        before = fresh_books()
        write_files(folder, before)
        reading, writing = os.pipe()
        os.close(reading)
        done = book(programs["buchen"], folder, "Kasse", "Erloese", "480.00", stdout=writing)
        check.equal("buchen: status", done.returncode, 2)
        check.equal("buchen: standard error", done.stderr, b"Fehler beim Schreiben von Standardausgabe; nichts gebucht\r\n")
        check.equal("buchen: files", books.folder_files(folder), with_record(before, CLEARED))
        # Every program's help, and the readers' lists: a failed write of standard output, exit status 2.
        chart = b"Kasse 1000\nErloese 4400\n"
        runs = [(name, ["--help"], 2) for name in ("konten", "buchen", "pruefen", "abschluss", "vortragen")]
        for name, arguments, status in runs + [("pruefen", [], 2), ("abschluss", [], 2)]:
            done = subprocess.run([programs[name], *arguments], cwd=folder, input=chart, stdout=writing,
                                  stderr=subprocess.PIPE, check=False)
            check.equal("%s %s: status" % (name, " ".join(arguments)), done.returncode, status)
        os.close(writing)


def linked_folders(programs, check):
    rng = random.Random(20261226)
    with shared_folder() as base:
        one, other = os.path.join(base, "eins"), os.path.join(base, "zwei")
        os.mkdir(one)
        os.mkdir(other)
        names = {b"Kasse": 1000, b"Bank": 1200, b"Erloese": 4400, b"Miete": 6310}
        write_files(one, {books.account_file_name(n): books.account_file(n, k) for n, k in names.items()
                          if n != b"Miete"})
        write_files(other, {b"Miete.hb": books.account_file(b"Miete", 6310)})
        os.symlink("../eins/Kasse.hb", os.path.join(other, "Kasse.hb"))
        os.link(os.path.join(one, "Bank.hb"), os.path.join(other, "Bank.hb"))
        runs = []
        for i in range(200):
            folder, accounts = (one, [b"Kasse", b"Bank", b"Erloese"]) if i % 2 == 0 else \
                               (other, [b"Kasse", b"Bank", b"Miete"])
            debit, credit = rng.sample(accounts, 2)
            runs.append((folder, debit, credit))
        started = [subprocess.Popen([programs["buchen"], debit, credit, "1.00", "Lauf", str(i)], cwd=folder,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                   for i, (folder, debit, credit) in enumerate(runs)]
        for i, process in enumerate(started):
            _out, err = process.communicate()
            check.equal("run %d" % i, (process.returncode, err), (0, b""))
        lines = {}
        for folder, own in ((one, [b"Kasse", b"Bank", b"Erloese"]), (other, [b"Miete"])):
            for name in own:
                with open(os.path.join(os.fsencode(folder), name + b".hb"), "rb") as file:
                    for line in file.read().split(b"\r\n")[4:]:
                        if line:
                            words = line.split()
                            lines.setdefault(name, []).append(int(words[-1]) if words[-2:-1] == [b"Lauf"] else line)
        lost = 0
        for i, (_folder, debit, credit) in enumerate(runs):
            for name in (debit, credit):
                if lines.get(name, []).count(i) != 1:
                    lost += 1
        torn = [line for found in lines.values() for line in found if not isinstance(line, int)]
        print("runs %d, lines expected %d, lines lost %d, torn lines %d" % (len(runs), 2 * len(runs), lost, len(torn)))
        check.equal("lines lost", lost, 0)
        check.equal("torn lines", torn, [])


def readers(programs, check):
    chart = b"Kasse 1000\nErloese 4400\n"
    bookings_per_writer, writers, reads = 60, 3, 60
    with shared_folder() as folder:
        write_files(folder, fresh_books())
        problems = []

        def write_bookings(number):
            for i in range(bookings_per_writer):
                done = book(programs["buchen"], folder, "Kasse", "Erloese", "1.00", "Lauf", "%d-%d" % (number, i))
                if done.returncode != 0:
                    problems.append("buchen: %d %r" % (done.returncode, done.stderr))

        waiting = b"Warte auf das Ende einer laufenden Buchung\r\n"

        def check_books():
            for _ in range(reads):
                done = subprocess.run([programs["pruefen"]], cwd=folder, input=chart, capture_output=True, check=False)
                if done.returncode != 0 or done.stderr not in (b"", waiting):
                    problems.append("pruefen: %d %r" % (done.returncode, done.stderr))

        def close_books():
            for _ in range(reads):
                done = subprocess.run([programs["abschluss"]], cwd=folder, input=chart, capture_output=True,
                                      check=False)
                with open(os.path.join(folder, "Bilanz"), "rb") as report:
                    balance_sheet = report.read()
                profit = done.stdout[len(b"Gewinn "):].split()[0] if done.stdout.startswith(b"Gewinn ") else b"?"
                cents = int(profit.replace(b".", b"")) if profit.replace(b".", b"").isdigit() else -1
                expected = books.BALANCE_SHEET_HEAD
                if cents != 0:
                    expected += books.report_line(-cents, b"DM", b"Kasse", 1000)
                if done.returncode != 0 or done.stderr not in (b"", waiting) or not balance_sheet.startswith(expected):
                    problems.append("abschluss: %d %r %r %r" % (done.returncode, done.stdout, done.stderr,
                                                                balance_sheet))

        threads = [threading.Thread(target=write_bookings, args=(n,)) for n in range(writers)]
        threads += [threading.Thread(target=check_books), threading.Thread(target=close_books)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        check.equal("problems", problems[:5], [])


def reader_waits(programs, check):
    """A reader that finds the folder locked by a booking waits for it, and says so once after a second."""
    chart = b"Kasse 1000\nErloese 4400\n"
    with shared_folder() as folder:
        write_files(folder, fresh_books())
        unlocked = subprocess.run([programs["pruefen"]], cwd=folder, input=chart, capture_output=True, check=False)
        booking = os.open(folder, os.O_RDONLY)
        fcntl.flock(booking, fcntl.LOCK_EX)  # as buchen holds it
        reader = subprocess.Popen([programs["pruefen"]], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        reader.stdin.write(chart)
        reader.stdin.close()
        time.sleep(2.5)
        check.equal("the reader waits", reader.poll(), None)
        os.close(booking)
        out, err = reader.stdout.read(), reader.stderr.read()
        reader.wait()
        check.equal("status", reader.returncode, unlocked.returncode)
        check.equal("standard output", out, unlocked.stdout)
        check.equal("standard error", err, b"Warte auf das Ende einer laufenden Buchung\r\n" + unlocked.stderr)


# Where the seam kills a VAT booking, whether it stands afterwards, and whether the next run says it took it
# back.
VAT_KILL_POINTS = [
    ("write Buchung.offen 1 KILL",  False, False, b""),
    ("sync Buchung.offen 1 KILL",   False, True,  CLEARED),
    ("write Kasse.hb 1 KILL",       False, True,  CLEARED),
    ("sync Kasse.hb 1 KILL",        False, True,  CLEARED),
    ("write Erl19.hb 1 KILL",       False, True,  CLEARED),
    ("write USt19.hb 1 KILL",       False, True,  CLEARED),
    ("sync USt19.hb 1 KILL",        False, True,  CLEARED),
    ("write Journal 1 KILL",        False, True,  CLEARED),
    ("sync Journal 1 KILL",         False, True,  CLEARED),
    ("write stdout 1 KILL",         False, True,  CLEARED),
    ("write Buchung.offen 2 KILL",  False, True,  CLEARED),
    ("sync Buchung.offen 2 KILL",   True,  False, CLEARED),
]


def golden_folder(name, part):
    """The files of a golden case's before/ or after/ folder of tests/cases/buchen/."""
    return books.folder_files(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases", "buchen",
                                           name, part))


def vat_kills(programs, check):
    case = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases", "buchen", "ust-sale")
    with open(os.path.join(case, "args")) as file:
        arguments = file.read().splitlines()
    before, after = golden_folder("ust-sale", "before"), golden_folder("ust-sale", "after")
    clock = {"SOURCE_DATE_EPOCH": "1773479100"}
    for plan, stands, told, record in VAT_KILL_POINTS:
        with shared_folder() as folder:
            write_files(folder, before)
            killed = book(programs["buchen_seam"], folder, *arguments,
                          environment=dict(clock, LEDGER_SEAM=plan, BUCHHALTUNG_EINHEIT="EUR"))
            check.equal(plan + ": killed", killed.returncode, -signal.SIGKILL)
            next_run = follow_up(programs["buchen"], folder)
            check.equal(plan + ": next run", (next_run.returncode, next_run.stderr),
                        (1, (TAKEN_BACK % 1 if told else b"") + UNKNOWN))
            check.equal(plan + ": files", books.folder_files(folder), after if stands else with_record(before, record))


CASES = {
    "vat-kills": vat_kills,
    "reader-waits": reader_waits,
    "seam-kills": seam_kills,
    "outside-kill": outside_kill,
    "random-kills": random_kills,
    "stop-signals": stop_signals,
    "closed-pipe": closed_pipe,
    "linked-folders": linked_folders,
    "readers": readers,
}


def main():
    case = sys.argv[1]
    names = ["buchen", "buchen_seam", "pruefen", "abschluss", "konten", "vortragen"]
    programs = dict(zip(names, (os.path.abspath(path) for path in sys.argv[2:8])))
    check = books.Checks("booking kills: " + case)
    CASES[case](programs, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
