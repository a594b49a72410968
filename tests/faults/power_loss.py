"""A power cut in the middle of a program's writes: a small ext4 file system on a loop file, the program
stopped (by the seam's STOP) right before one of its writes or syncs, the file system shut down there
without flushing its log (xfs_io -x -c shutdown), as a power cut leaves a disk, then mounted again. What
the program had handed to the disk with a sync must be there; nothing else may be half there. Needs root
and loop devices (skipped elsewhere).

    power_loss.py SCENARIO BUCHEN BUCHEN_SEAM KONTEN KONTEN_SEAM

Scenarios (each a function below; a new one takes the programs and a Checks, and uses cut_power_while):
  buchen   at each write and sync of a booking, and once after the run has ended, in books without the
           booking record's file (the booking makes it) and in books that have it (all Ctrl-Z, the record
           written over it): after the remount and the next buchen, the booking stands in both account
           files or in neither (after a run that ended with exit status 0: in both), and no booking record
           is left (the record's file absent, empty or all Ctrl-Z; after a run that ended: all Ctrl-Z)
  konten   at the writes, syncs and renames of a set-up, and once after the run has ended: after the
           remount every account file is whole or not there (after a run that ended with exit status 0:
           every one whole), never empty or cut short, and the next konten makes the missing ones
"""

import contextlib
import os
import signal
import subprocess
import sys
import tempfile

import books

# The expected lines of these tests are those of DM books: every buchen run takes its unit from here.
os.environ["BUCHHALTUNG_EINHEIT"] = "DM"

IMAGE_SIZE = 16 * 1024 * 1024


def run_quietly(command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)


@contextlib.contextmanager
def loop_file_system():
    """A fresh ext4 file system on a loop file, mounted on a temporary folder; gives (image, mount point)."""
    if os.geteuid() != 0:
        books.skip("a loop file system needs root")
    for tool in ("mkfs.ext4", "xfs_io", "mount", "umount"):
        if run_quietly(["sh", "-c", "command -v " + tool]).returncode != 0:
            books.skip("%s is not installed (xfs_io: package xfsprogs)" % tool)
    work = tempfile.mkdtemp(prefix="books-power-")
    image, mount_point = os.path.join(work, "disk.img"), os.path.join(work, "mnt")
    os.mkdir(mount_point)
    try:
        with open(image, "wb") as file:
            file.truncate(IMAGE_SIZE)
        made = run_quietly(["mkfs.ext4", "-q", "-F", image])
        if made.returncode != 0:
            books.skip("mkfs.ext4 failed: " + made.stdout.decode(errors="replace").strip())
        mount(image, mount_point)
        yield image, mount_point
    finally:
        run_quietly(["umount", mount_point])
        os.remove(image) if os.path.exists(image) else None
        os.rmdir(mount_point)
        os.rmdir(work)


def mount(image, mount_point):
    mounted = run_quietly(["mount", "-o", "loop", image, mount_point])
    if mounted.returncode != 0:
        books.skip("mounting a loop file is not allowed here: " + mounted.stdout.decode(errors="replace").strip())


def write_synced(folder, files):
    for name, content in files.items():
        with open(os.path.join(os.fsencode(folder), name), "wb") as file:
            file.write(content)
            file.flush()
            os.fsync(file.fileno())
    descriptor = os.open(folder, os.O_RDONLY)
    os.fsync(descriptor)
    os.close(descriptor)


def cut_power_while(image, mount_point, command, plan, stdin=b""):
    """Runs command in the mounted folder under the seam's plan; where the plan stops it, the power is cut
    there (the file system shut down without flushing its log, the program killed); where it ends first,
    the power is cut right after. The file system is mounted again. Gives the exit status of the run (None
    when it was stopped)."""
    environment = dict(os.environ, LEDGER_SEAM=plan) if plan else dict(os.environ)
    process = subprocess.Popen(command, cwd=mount_point, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=environment)
    process.stdin.write(stdin)
    process.stdin.close()
    _pid, status = os.waitpid(process.pid, os.WUNTRACED)
    stopped = os.WIFSTOPPED(status)
    shut = run_quietly(["xfs_io", "-x", "-c", "shutdown", mount_point])
    if stopped:
        os.kill(process.pid, signal.SIGKILL)
        os.waitpid(process.pid, 0)
    process.returncode = 0 if stopped else os.waitstatus_to_exitcode(status)
    process.stdout.close()
    process.stderr.close()
    if shut.returncode != 0:
        books.skip("xfs_io cannot shut this file system down: " + shut.stdout.decode(errors="replace").strip())
    run_quietly(["umount", mount_point])
    mount(image, mount_point)
    return None if stopped else process.returncode


def booked(files, cents):
    """The books after the booking of cents from Erloese to Kasse with Nummer 1 (entry layout by hand)."""
    after = dict(files)
    date = b"  " + books.dated(b"") + b"\r\n"
    after[b"Kasse.hb"] += books.debit_entry(cents, konto=b"Erloese", nummer=1)[:-2] + date
    after[b"Erloese.hb"] += books.credit_entry(cents, konto=b"Kasse", nummer=1)[:-2] + date
    after[b"Journal"] = books.journal([(1, b"Kasse", b"Erloese", cents, b"DM", b"")])
    return after


RECORD = b"Buchung.offen"

# buchen's writes and syncs in their order: the record (in books without its file: the file made, written,
# synced, then the folder's names), the debit file, the credit file, the journal, the confirmation, the
# record's removal (Ctrl-Z written over it) and its sync; None: the run ends first.
BUCHEN_POINTS = [
    "open Buchung.offen 2 STOP",
    "write Buchung.offen 1 STOP",
    "sync Buchung.offen 1 STOP",
    "sync . 1 STOP",
    "write Kasse.hb 1 STOP",
    "sync Kasse.hb 1 STOP",
    "write Erloese.hb 1 STOP",
    "sync Erloese.hb 1 STOP",
    "write Journal 1 STOP",
    "sync Journal 1 STOP",
    "write stdout 1 STOP",
    "write Buchung.offen 2 STOP",
    "sync Buchung.offen 2 STOP",
    None,
]
# In books whose record file is there, all Ctrl-Z: the record is written over it and synced by its data.
BUCHEN_POINTS_IN_PLACE = [
    "write Buchung.offen 1 STOP",
    "sync Buchung.offen 1 STOP",
    "write Kasse.hb 1 STOP",
    "sync Erloese.hb 1 STOP",
    "sync Journal 1 STOP",
    "write Buchung.offen 2 STOP",
    "sync Buchung.offen 2 STOP",
    None,
]


def buchen(programs, check):
    accounts = {b"Kasse.hb": books.account_file(b"Kasse", 1000), b"Erloese.hb": books.account_file(b"Erloese", 4400)}
    runs = [(plan, None) for plan in BUCHEN_POINTS] + [(plan, books.CLEARED_RECORD) for plan in BUCHEN_POINTS_IN_PLACE]
    for plan, record in runs:
        what = (plan or "after the run") + (" (record file there)" if record is not None else "")
        before = dict(accounts)
        if record is not None:
            before[RECORD] = record
        with loop_file_system() as (image, mount_point):
            write_synced(mount_point, before)
            status = cut_power_while(image, mount_point, [programs["buchen_seam"], "Kasse", "Erloese", "480.00"], plan)
            follow = subprocess.run([programs["buchen"], "Kasse", "Nirgends", "1.00"], cwd=mount_point,
                                    capture_output=True, check=False)
            check.equal(what + ": next run's status", follow.returncode, 1)
            files = {name: content for name, content in books.folder_files(mount_point).items()
                     if not name.startswith(b"lost+found")}
            left = files.pop(RECORD, None)
            check.true(what + ": no booking record is left: %r" % left, left is None or left.split(b"\x1a")[0] == b"")
            print("%-48s the booking %s" % (what, "stands" if files == booked(accounts, 48000) else
                                                 "is absent" if files == accounts else "is torn"))
            if status is not None:
                check.equal(what + ": the run", status, 0)
                check.equal(what + ": files", files, booked(accounts, 48000))
                check.equal(what + ": the record's file", left, books.CLEARED_RECORD)
            else:
                check.true(what + ": the booking stands in both files or in neither: %r" % files,
                           files in (accounts, booked(accounts, 48000)))


# konten's steps for its first file: written under its temporary name, synced, put in place, the folder's
# names synced at the end; None: the run ends first.
KONTEN_POINTS = [
    "write .Kasse.hb.konten 1 STOP",
    "sync * 1 STOP",
    "rename Kasse.hb 1 STOP",
    "rename Erloese.hb 1 STOP",
    "sync . 1 STOP",
    None,
]


def konten(programs, check):
    chart = b"Kasse 1000\nBank 1800\nErloese 4400\n"
    whole = {b"Kasse.hb": books.account_file(b"Kasse", 1000), b"Bank.hb": books.account_file(b"Bank", 1800),
             b"Erloese.hb": books.account_file(b"Erloese", 4400)}
    for plan in KONTEN_POINTS:
        what = plan or "after the run"
        with loop_file_system() as (image, mount_point):
            status = cut_power_while(image, mount_point, [programs["konten_seam"]], plan, stdin=chart)
            files = {name: content for name, content in books.folder_files(mount_point).items()
                     if name.endswith(b".hb")}
            print("%-32s %d of 3 account files whole" % (what, sum(files.get(n) == c for n, c in whole.items())))
            for name, content in files.items():
                check.equal(what + ": %r is whole" % name, content, whole.get(name))
            if status is not None:
                check.equal(what + ": the run", status, 0)
                check.equal(what + ": every file reported", sorted(files), sorted(whole))
            again = subprocess.run([programs["konten"]], cwd=mount_point, input=chart, capture_output=True,
                                   check=False)
            check.equal(what + ": the next konten", again.returncode, 0)
            check.equal(what + ": the books after the next konten",
                        {name: content for name, content in books.folder_files(mount_point).items()
                         if not name.startswith(b"lost+found")}, whole)


SCENARIOS = {"buchen": buchen, "konten": konten}


def main():
    scenario = sys.argv[1]
    programs = dict(zip(["buchen", "buchen_seam", "konten", "konten_seam"],
                        (os.path.abspath(path) for path in sys.argv[2:6])))
    check = books.Checks("power loss: " + scenario)
    SCENARIOS[scenario](programs, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
