#!/usr/bin/env python3
"""The example year's HTML report printed by a real browser: headless Chromium prints it to PDF, and
pdftotext reads the PDF back. Every item, account and figure of the hand-written golden report is in it,
the Bilanz, the GuV and the appendix each begin a page of their own, and there are as many pages as the
print style asks for (one for each part: the example year fits a page each).
    print_test.py BERICHT CASE_DIR
CASE_DIR is the golden case of the example year (its before/, args, env and after/). Without
chromium or pdftotext the test is skipped (failed under BOOKS_STRICT_SKIPS=1)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
import books  # noqa: E402  (the shared skip helper)


def words(text):
    return " ".join(text.split())


def main():
    bericht, case = sys.argv[1:3]
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if browser is None:
        books.skip("chromium is not installed (Debian package chromium)")
    for tool in ("pdftotext", "pdfinfo"):
        if shutil.which(tool) is None:
            books.skip("%s is not installed (Debian package poppler-utils)" % tool)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "buecher")
        shutil.copytree(os.path.join(case, "before"), folder)
        with open(os.path.join(case, "args"), encoding="utf-8") as lines:
            arguments = [line.rstrip("\n") for line in lines]
        environment = dict(os.environ)
        with open(os.path.join(case, "env"), encoding="utf-8") as lines:
            environment.update(line.rstrip("\n").split("=", 1) for line in lines if "=" in line)
        with open(os.path.join(case, "stdin"), "rb") as chart:
            subprocess.run([bericht, *arguments], cwd=folder, stdin=chart, env=environment, check=True)
        page = os.path.join(folder, "bericht.html")
        pdf = os.path.join(work, "bericht.pdf")
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile"),
                 "--no-pdf-header-footer", "--print-to-pdf-no-header", "--print-to-pdf=" + pdf]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox does not run as root
        subprocess.run([browser, *flags, "file://" + page], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=False)
        if not os.path.exists(pdf):
            print("FAIL: chromium printed no PDF")
            return 1
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        texts = [subprocess.run(["pdftotext", "-f", str(n), "-l", str(n), "-enc", "UTF-8", pdf, "-"],
                                capture_output=True, text=True, check=True).stdout for n in range(1, pages + 1)]
        if pages != 3:
            failures.append("%d pages, the print style asks for 3 (Bilanz, GuV, appendix)" % pages)
        starts = ["Tischlerei Holz", "Gewinn- und Verlustrechnung 2026", "Summen- und Saldenliste"]
        for number, (text, start) in enumerate(zip(texts, starts), 1):
            first = next((line.strip() for line in text.splitlines() if line.strip()), "")
            if first != start:
                failures.append("page %d begins with %r, not %r" % (number, first, start))
        if texts and "Bilanz zum 31.12.2026" not in texts[0]:
            failures.append("the Bilanz is not on page 1")
        whole = words(" ".join(texts))
        golden = open(os.path.join(case, "after", "bericht.txt"), encoding="utf-8").read()
        # Every figure of the golden text, as often as it stands there.
        for amount in sorted(set(re.findall(r"-?\d{1,3}(?:\.\d{3})*,\d\d", golden))):
            want = len(re.findall(r"(?<![\d.,-])" + re.escape(amount) + r"(?![\d,])", golden))
            have = len(re.findall(r"(?<![\d.,-])" + re.escape(amount) + r"(?![\d,])", whole))
            if have < want:
                failures.append("%s stands %d times in the golden text, %d times in the PDF" % (amount, want, have))
        # Every item and account title, as the golden CSV names them.
        titles = set()
        with open(os.path.join(case, "after", "bericht.csv"), encoding="utf-8") as lines:
            for line in list(lines)[1:]:
                fields = line.rstrip("\r\n").split(";")
                titles.update(field for field in (fields[2], fields[4]) if field)
        for title in sorted(titles):
            if words(title) not in whole:
                failures.append("%r is not in the PDF" % title)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("passed: %d pages, every item and figure of the golden report" % pages)
    return 0


if __name__ == "__main__":
    sys.exit(main())
