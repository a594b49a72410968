"""Read errors in pruefen: standard input and an account file that give a read error.

    pruefen_faults.py CASE KONTEN PRUEFEN

Cases:
  standard-input-folder   a read error on standard input: the chart read so far is checked, the message
                          comes last, exit 2
  account-file-read-error an account file whose first read fails (a link to /proc/self/mem, which gives
                          EIO at its start): the message at its place, the other files are checked, exit 2
"""

import os
import sys
import tempfile

import books

LIST_HEAD = b"Summen- und Saldenliste\r\n\r\nKonto     Nummer          Soll         Haben         Saldo\r\n\r\n"


def standard_input_folder(folder, pruefen, check):
    descriptor = os.open(folder, os.O_RDONLY)
    try:
        status, out, err = books.run(pruefen, folder, descriptor)
    finally:
        os.close(descriptor)
    check.equal("exit status", status, 2)
    check.equal("standard output", out, LIST_HEAD + b"\r\nSumme                     0.00          0.00\r\n")
    check.equal("standard error", err, b"Standardeingabe: Lesefehler, der Rest des Kontenrahmens ist nicht gelesen\r\n")


def account_file_read_error(folder, pruefen, check):
    if not os.path.exists("/proc/self/mem"):
        books.skip("no /proc/self/mem here")
    with open(os.path.join(folder, "Erloese.hb"), "wb") as file:
        file.write(books.account_file(b"Erloese", 4000))
    os.symlink("/proc/self/mem", os.path.join(folder, "Kasse.hb"))
    status, out, err = books.run(pruefen, folder, b"Kasse 1000\nErloese 4000\n")
    check.equal("exit status", status, 2)
    check.equal("standard output", out, LIST_HEAD + b"Erloese     4000          0.00          0.00          0.00   \r\n"
                b"\r\nSumme                     0.00          0.00\r\n")
    check.equal("standard error", err, b"Kasse.hb: Lesefehler: der Rest der Datei ist nicht geprueft\r\n")


CASES = {"standard-input-folder": standard_input_folder, "account-file-read-error": account_file_read_error}


def main():
    case, _konten, pruefen = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    check = books.Checks("pruefen faults: " + case)
    with tempfile.TemporaryDirectory(prefix="books-pruefen-fault-") as folder:
        CASES[case](folder, pruefen, check)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
