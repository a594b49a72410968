"""vortragen on a file system that fills up while the new books are being built (a tmpfs of a few pages,
mounted as root; skipped where mounting is not allowed). Whatever fails, this year's books stay as they
were, and neither ZIEL nor the temporary folder beside it is left behind.

    new_books_full.py CASE KONTEN ABSCHLUSS VORTRAGEN

Cases:
  no-space      room for two of the five new account files: the third cannot be written out, exit 2
  no-inodes     names for the temporary folder and one new account file: the second cannot be created, exit 2
  no-folder     no name left for the temporary folder itself, exit 2
"""

import os
import subprocess
import sys

import books
import full_file_system

PAGE = full_file_system.PAGE
CHART = b"Kasse 1000\nBank 1200\nKapital 2000\nErloese 4000\nVortrag 9000\n"
NOT_MADE = b"Ich lege neu nicht an\r\n"


def old_books(folder):
    """Five account files of this year, one page each on a tmpfs: a profit of 125.50 in Kasse and Bank."""
    accounts = {
        b"Kasse.hb": books.account_file(b"Kasse", 1000) + books.debit_entry(10050, konto=b"Erloese", nummer=1),
        b"Bank.hb": books.account_file(b"Bank", 1200) + books.debit_entry(2500, konto=b"Erloese", nummer=2),
        b"Kapital.hb": books.account_file(b"Kapital", 2000),
        b"Erloese.hb": books.account_file(b"Erloese", 4000) + books.credit_entry(10050, konto=b"Kasse", nummer=1) +
        books.credit_entry(2500, konto=b"Bank", nummer=2),
        b"Vortrag.hb": books.account_file(b"Vortrag", 9000),
    }
    for name, content in accounts.items():
        full_file_system.write(folder, name, content)
    return books.folder_files(folder)


def carry_forward(vortragen, folder):
    done = subprocess.run([vortragen, "--gewinn", "Kapital", "neu"], cwd=folder, input=CHART,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    return done.returncode, done.stdout, done.stderr


def check_nothing_made(check, folder, before, status, out, err, expected_err):
    check.equal("exit status", status, 2)
    check.equal("standard output", out, b"")
    check.equal("standard error", err, expected_err + NOT_MADE)
    # folder_files lists folders too: no ZIEL and no temporary folder beside it.
    check.equal("files and folders", books.folder_files(folder), before)


def no_space(vortragen, check):
    with full_file_system.tmpfs(pages=7) as folder:
        before = old_books(folder)
        status, out, err = carry_forward(vortragen, folder)
        check_nothing_made(check, folder, before, status, out, err, b"Fehler beim Schreiben von Kapital.hb\r\n")


def no_inodes(vortragen, check):
    # The root folder, five account files, the temporary folder and one new account file.
    with full_file_system.tmpfs(pages=32, inodes=8) as folder:
        before = old_books(folder)
        status, out, err = carry_forward(vortragen, folder)
        check_nothing_made(check, folder, before, status, out, err, b"Kann Datei Bank.hb nicht anlegen\r\n")


def no_folder(vortragen, check):
    with full_file_system.tmpfs(pages=32, inodes=6) as folder:
        before = old_books(folder)
        status, out, err = carry_forward(vortragen, folder)
        check_nothing_made(check, folder, before, status, out, err, b"Kann kein Verzeichnis neben neu anlegen\r\n")


CASES = {"no-space": no_space, "no-inodes": no_inodes, "no-folder": no_folder}


def main():
    case, vortragen = sys.argv[1], os.path.abspath(sys.argv[4])
    check = books.Checks("new books on a full file system: " + case)
    CASES[case](vortragen, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
