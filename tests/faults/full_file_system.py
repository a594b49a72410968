"""A file system that is full, for real: a tmpfs of a few pages mounted for the test (as root; skipped where
mounting is not allowed).

    full_file_system.py CASE KONTEN ABSCHLUSS

Cases:
  konten-no-space     room for four account files: the fifth and sixth are reported ("Kann Datei %s nicht
                      anlegen"), their partly written files removed, exit 2; a later bad chart line still
                      ends the run with 1; with room again, a second run makes exactly the missing ones
  konten-no-inodes    room for two new names only: the create itself fails for the others, exit 2
  abschluss-no-space  no room for the reports: "Fehler beim Schreiben von Bilanz" and "... GuV", exit 2,
                      the profit line still on standard output, the account files untouched, the old
                      reports left as they were and no temporary report left behind
  abschluss-guv-no-space
                      room for "Bilanz" but not for "GuV": only GuV is reported, neither report replaced
  abschluss-no-inodes no name left for "Bilanz", then none for "GuV": "Kann Datei %s nicht anlegen", exit 2,
                      no report made
"""

import contextlib
import os
import subprocess
import sys
import tempfile

import books

PAGE = os.sysconf("SC_PAGE_SIZE")  # a tmpfs counts its room in pages: every non-empty file takes at least one


@contextlib.contextmanager
def tmpfs(pages, inodes=None):
    """A fresh tmpfs of that many pages (and names: the root folder takes one), mounted on a temporary
    folder; unmounted and removed afterwards."""
    if os.geteuid() != 0:
        books.skip("mounting a small file system needs root")
    mount_point = tempfile.mkdtemp(prefix="books-full-")
    options = "size=%d,mode=0755" % (pages * PAGE)
    if inodes is not None:
        options += ",nr_inodes=%d" % inodes
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", mount_point],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    if mounted.returncode != 0:
        os.rmdir(mount_point)
        books.skip("mounting a tmpfs is not allowed here: " + mounted.stdout.decode(errors="replace").strip())
    try:
        yield mount_point
    finally:
        subprocess.run(["umount", mount_point], check=False)
        os.rmdir(mount_point)


def remount(mount_point, pages):
    subprocess.run(["mount", "-o", "remount,size=%d" % (pages * PAGE), mount_point], check=True)


def write(folder, name, content):
    with open(os.path.join(os.fsencode(folder), name), "wb") as file:
        file.write(content)


def konten_no_space(konten, _abschluss, check):
    chart = b"A1 1\nA2 2\nA3 3\nA4 4\nA5 5\nA6 6\nAbc\nA7 7\n"
    with tmpfs(pages=4) as folder:
        status, out, err = books.run(konten, folder, chart)
        check.equal("exit status", status, 1)
        check.equal("standard output", out, b"")
        check.equal("standard error", err, b"Kann Datei A5.hb nicht anlegen\r\nKann Datei A6.hb nicht anlegen\r\n"
                                           b"Fehler im Kontenrahmen: Abc")
        expected = {b"A%d.hb" % i: books.account_file(b"A%d" % i, i) for i in range(1, 5)}
        check.equal("files after the first run", books.folder_files(folder), expected)

        status, out, err = books.run(konten, folder, b"A1 1\nA2 2\nA5 5\nA6 6\n")
        check.equal("exit status of a run with the same room", status, 2)
        check.equal("files after it", books.folder_files(folder), expected)

        remount(folder, pages=8)
        status, out, err = books.run(konten, folder, chart)
        check.equal("exit status with room again", status, 1)
        check.equal("standard error with room again",
                    err, b"".join(b"Datei A%d.hb existiert. Ich lege keine neue an\r\n" % i for i in range(1, 5)) +
                    b"Fehler im Kontenrahmen: Abc")
        expected.update({b"A5.hb": books.account_file(b"A5", 5), b"A6.hb": books.account_file(b"A6", 6)})
        check.equal("files with room again", books.folder_files(folder), expected)


def konten_no_inodes(konten, _abschluss, check):
    with tmpfs(pages=16, inodes=3) as folder:
        status, out, err = books.run(konten, folder, b"Kasse 1000\nBank 1200\nPost 1300\nErloese 4000\n")
        check.equal("exit status", status, 2)
        check.equal("standard error", err,
                    b"Kann Datei Post.hb nicht anlegen\r\nKann Datei Erloese.hb nicht anlegen\r\n")
        check.equal("files", books.folder_files(folder),
                    {b"Kasse.hb": books.account_file(b"Kasse", 1000), b"Bank.hb": books.account_file(b"Bank", 1200)})


CHART = b"Kasse 1000\nErloese 4000\n"


def booked_accounts(folder):
    accounts = {
        b"Kasse.hb": books.account_file(b"Kasse", 1000) + books.debit_entry(12550),
        b"Erloese.hb": books.account_file(b"Erloese", 4000) + books.credit_entry(12550),
    }
    for name, content in accounts.items():
        write(folder, name, content)
    return accounts




OLD_BILANZ = b"alte Bilanz\r\n"
OLD_GUV = b"alte GuV\r\n"


def old_reports(folder):
    write(folder, b"Bilanz", OLD_BILANZ)
    write(folder, b"GuV", OLD_GUV)
    return {b"Bilanz": OLD_BILANZ, b"GuV": OLD_GUV}


def abschluss_no_space(_konten, abschluss, check):
    with tmpfs(pages=6) as folder:  # two pages for the account files, two for the old reports
        accounts = booked_accounts(folder)
        reports = old_reports(folder)
        write(folder, b"Fuellung", b"x" * 2 * PAGE)  # the two pages that the files before it left
        filler = books.folder_files(folder)[b"Fuellung"]
        status, out, err = books.run(abschluss, folder, CHART)
        check.equal("exit status", status, 2)
        check.equal("standard output", out, books.profit_line(12550))
        check.equal("standard error", err, b"Fehler beim Schreiben von Bilanz\r\nFehler beim Schreiben von GuV\r\n")
        files = books.folder_files(folder)
        for name, content in accounts.items():
            check.equal(name.decode(), files.get(name), content)
        check.equal("Fuellung", files.get(b"Fuellung"), filler)
        for name, content in reports.items():
            check.equal(name.decode() + " as it was", files.get(name), content)
        check.equal("names in the folder", sorted(files), sorted([*accounts, b"Fuellung", b"Bilanz", b"GuV"]))


def abschluss_guv_no_space(_konten, abschluss, check):
    with tmpfs(pages=6) as folder:  # two pages for the account files, two for the old reports
        accounts = booked_accounts(folder)
        reports = old_reports(folder)
        write(folder, b"Fuellung", b"x" * PAGE)  # one page is left, for the report written first
        status, out, err = books.run(abschluss, folder, CHART)
        check.equal("exit status", status, 2)
        check.equal("standard output", out, books.profit_line(12550))
        check.equal("standard error", err, b"Fehler beim Schreiben von GuV\r\n")
        files = books.folder_files(folder)
        for name, content in accounts.items():
            check.equal(name.decode(), files.get(name), content)
        for name, content in reports.items():
            check.equal(name.decode() + " as it was", files.get(name), content)
        check.equal("names in the folder", sorted(files), sorted([*accounts, b"Fuellung", b"Bilanz", b"GuV"]))


def abschluss_no_inodes(_konten, abschluss, check):
    # The root folder and the two account files take three names.
    with tmpfs(pages=16, inodes=3) as folder:
        accounts = booked_accounts(folder)
        status, out, err = books.run(abschluss, folder, CHART)
        check.equal("no name for Bilanz: exit status", status, 2)
        check.equal("no name for Bilanz: standard output", out, b"")
        check.equal("no name for Bilanz: standard error", err, b"Kann Datei Bilanz nicht anlegen\r\n")
        check.equal("no name for Bilanz: files", books.folder_files(folder), accounts)
    with tmpfs(pages=16, inodes=4) as folder:
        accounts = booked_accounts(folder)
        status, out, err = books.run(abschluss, folder, CHART)
        check.equal("no name for GuV: exit status", status, 2)
        check.equal("no name for GuV: standard output", out, b"")
        check.equal("no name for GuV: standard error", err, b"Kann Datei GuV nicht anlegen\r\n")
        check.equal("no name for GuV: files", books.folder_files(folder), accounts)


CASES = {
    "konten-no-space": konten_no_space,
    "konten-no-inodes": konten_no_inodes,
    "abschluss-no-space": abschluss_no_space,
    "abschluss-guv-no-space": abschluss_guv_no_space,
    "abschluss-no-inodes": abschluss_no_inodes,
}


def main():
    case, konten, abschluss = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    check = books.Checks("full file system: " + case)
    CASES[case](konten, abschluss, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
