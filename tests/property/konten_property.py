"""Property of konten: whatever the chart and whatever already stands in the folder, konten changes no file
that exists, makes every new account file with exactly its four lines, and makes nothing outside the folder.

    konten_property.py KONTEN [--seed N] [--iterations N] [--only I]

Each iteration makes a random chart (good lines of many shapes, now and then a bad one) and a folder of
random existing files, empty files, folders, symbolic links (dangling, into the folder, out of it) and
unreadable files, some of them under the names the chart will ask for, beside a folder "outside" that
links point into. Afterwards every file, link and folder that existed is unchanged, the new files are
exactly those of the chart's first lines of each name, standard error holds exactly the messages of the
chart's lines up to the first bad one, and the exit status is 1 after a bad line and 0 otherwise. Where two
lines up to the first bad one name one file with different numbers, no file is made at all: standard error
holds one line per clash and the closing line, exit 1. Most charts keep one number per file, so that the
making of files is tried as often as the refusal; the chart reaches konten through a pipe.
"""

import argparse
import os
import random
import shutil
import stat
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
import books  # noqa: E402

WHITE = b" \t\n\v\f\r"
NO_FILE_MADE = b"Keine Datei angelegt: jedes Konto braucht einen Namen, der sich in den ersten 8 Zeichen unterscheidet\r\n"
BASE_NAMES = [b"Kasse", b"Bank", b"Forderungen", b"Forderun", b"Verbindlichk", b"Erloese", b"Miete", b"K\xe4sse",
              b"\xc3\x9cbertrag", b"Post", b".", b"..", b"a-b", b"Fu\xdfball", b"X" * 15, b"Y" * 16, b"%s%d"]


def random_name(rng):
    name = rng.choice(BASE_NAMES)
    roll = rng.random()
    if roll < 0.15:
        name += rng.choice([b"1", b"2", b"_neu", b"konto"])
    elif roll < 0.2:
        cut = rng.randrange(1, 9)
        name = name[:cut] + rng.choice([b"/", b"\\"]) + name[cut:]  # names no file: a bad chart line
    elif roll < 0.25:
        name = name + b"/" + rng.choice(BASE_NAMES)  # a '/' behind the first 8 characters may be cut off
    return name


def random_chart_line(rng, numbers):
    """A chart line; where numbers is a dict, the lines of one account file take the number of the file's
    first line, so that the chart has no clash."""
    roll = rng.random()
    if roll < 0.03:
        return rng.choice([b"", b"   ", b"\t", b"Nur", b"Name -", b"Name +x", b"Name\v"])
    separator = rng.choice([b" ", b"\t", b"  ", b" \t", b"\v", b"\f"])
    number = rng.choice([rng.randint(-9999, 99999), rng.randint(-2**31, 2**31 - 1), rng.randint(0, 10**12)])
    number_text = (b"+" if rng.random() < 0.1 and number >= 0 else b"") + b"%d" % number
    if rng.random() < 0.1:
        number_text = b"00" + number_text.lstrip(b"+")
    name = random_name(rng)
    if numbers is not None:
        number_text = numbers.setdefault(books.short_name(name), number_text)
    line = rng.choice([b"", b" ", b"\t"]) + name + separator + number_text
    if rng.random() < 0.2:
        line += rng.choice([b" Text dahinter", b"abc", b"\t1 2 3", b"\r"])
    return line


def chart_lines(chart):
    """The chart's lines as a whole-line read gives them: a CR directly before a LF is dropped, the LF
    removed, a last line without LF kept (these charts have no Ctrl-Z and no line beyond 255 characters)."""
    lines = chart.replace(b"\r\n", b"\n").split(b"\n")
    return lines[:-1] if lines[-1] == b"" else lines


def model_fields(line):
    """"%s %ld" over a chart line: (name, number), or None when the line does not give both."""
    at = 0
    while at < len(line) and line[at] in WHITE:
        at += 1
    start = at
    while at < len(line) and line[at] not in WHITE:
        at += 1
    if at == start:
        return None
    name = line[start:at][:15]
    while at < len(line) and line[at] in WHITE:
        at += 1
    sign = 1
    if at < len(line) and line[at] in b"+-":
        sign = -1 if line[at] == ord("-") else 1
        at += 1
    digits_start = at
    while at < len(line) and line[at] in b"0123456789":
        at += 1
    if at == digits_start:
        return None
    value = (sign * int(line[digits_start:at])) % 2**32
    return name, value - 2**32 if value >= 2**31 else value


def make_existing(rng, folder, outside, names):
    """Puts random things under some of the names (and others), gives nothing: the folder is listed after."""
    for name in names:
        if rng.random() < 0.45:
            continue
        path = os.path.join(os.fsencode(folder), name)
        if os.path.lexists(path):
            continue
        kind = rng.choice(["file", "file", "empty", "folder", "dangling", "link-out", "link-in", "unreadable"])
        if kind in ("file", "unreadable"):
            with open(path, "wb") as file:
                file.write(bytes(rng.randrange(256) for _ in range(rng.randrange(1, 200))))
            if kind == "unreadable":
                os.chmod(path, 0)
        elif kind == "empty":
            open(path, "wb").close()
        elif kind == "folder":
            os.mkdir(path)
        elif kind == "dangling":
            os.symlink(b"nirgends/da", path)
        elif kind == "link-out":
            os.symlink(os.path.join(b"..", os.path.basename(os.fsencode(outside)), b"Ziel.hb"), path)
        else:
            os.symlink(b"Innen.txt", path)


def snapshot(folder):
    """Every entry below folder with its kind, content, link target and mode."""
    found = {}
    folder = os.fsencode(folder)
    for root, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            entry = (stat.S_IFMT(info.st_mode), stat.S_IMODE(info.st_mode))
            if stat.S_ISLNK(info.st_mode):
                entry += (os.readlink(path),)
            elif stat.S_ISREG(info.st_mode):
                with open(path, "rb") as file:  # root reads also what its mode forbids
                    entry += (file.read(),)
            found[os.path.relpath(path, folder)] = entry
    return found


def clashes(chart):
    """The messages of the lines, up to the first bad one, whose file a line of another number named first."""
    first = {}
    found = b""
    for number_of_line, line in enumerate(chart_lines(chart), 1):
        fields = model_fields(line)
        short = books.short_name(fields[0]) if fields else b""
        if fields is None or b"/" in short or b"\\" in short:
            break
        name = books.account_file_name(fields[0])
        if name not in first:
            first[name] = (number_of_line, fields[0], fields[1])
        elif first[name][2] != fields[1]:
            earlier = first[name]
            found += b"Zeile %d: Konto %s (%d) ergibt dieselbe Datei %s wie Zeile %d: Konto %s (%d)\r\n" % (
                number_of_line, fields[0], fields[1], name, earlier[0], earlier[1], earlier[2])
    return found


def expected_outcome(chart, before):
    """Standard error, exit status and the new files that konten is to give: no file at all where lines
    clash, else one for each file's first line up to the first bad line."""
    refused = clashes(chart)
    if refused:
        return refused + NO_FILE_MADE, 1, {}
    expected_err = b""
    expected_status = 0
    taken = {name for name in before if name.startswith(b"books/")}
    made = {}
    for line in chart_lines(chart):
        fields = model_fields(line)
        short = books.short_name(fields[0]) if fields else b""
        if fields is None or b"/" in short or b"\\" in short:
            expected_err += b"Fehler im Kontenrahmen: " + line
            expected_status = 1
            break
        name = books.account_file_name(fields[0])
        if b"books/" + name in taken:
            expected_err += b"Datei %s existiert. Ich lege keine neue an\r\n" % name
        else:
            taken.add(b"books/" + name)
            made[b"books/" + name] = books.account_file(fields[0], fields[1])
    return expected_err, expected_status, made


def one_iteration(konten, rng, top, check):
    folder = os.path.join(top, "books")
    outside = os.path.join(top, "outside")
    os.mkdir(folder)
    os.mkdir(outside)
    with open(os.path.join(outside, "Ziel.hb"), "wb") as file:
        file.write(b"ausserhalb\r\n")
    with open(os.path.join(folder, "Innen.txt"), "wb") as file:
        file.write(b"innen\r\n")

    numbers = {} if rng.random() < 0.6 else None
    lines = [random_chart_line(rng, numbers) for _ in range(rng.randint(0, 14))]
    candidate_names = set()
    for line in lines:
        fields = model_fields(line)
        if fields:
            candidate_names.add(books.account_file_name(fields[0]))
    candidate_names.update(books.account_file_name(random_name(rng)) for _ in range(4))
    make_existing(rng, folder, outside, sorted(n for n in candidate_names if b"/" not in n and b"\\" not in n))

    ends = [rng.choice([b"\n", b"\r\n"]) for _ in lines]
    chart = b"".join(line + end for line, end in zip(lines, ends))
    if lines and rng.random() < 0.2:
        chart = chart[:-len(ends[-1])]  # a last line without line end

    before = snapshot(top)
    status, out, err = books.run(konten, folder, chart)

    expected_err, expected_status, made = expected_outcome(chart, before)

    after = snapshot(top)
    check.equal("exit status", status, expected_status)
    check.equal("standard output", out, b"")
    check.equal("standard error", err, expected_err)
    for name, entry in before.items():
        check.equal("what existed: " + repr(name), after.get(name), entry)
    new = {name: entry[2] for name, entry in after.items() if name not in before}
    check.equal("new files", new, made)
    for name in made:
        if name in after:
            check.true("%r is a plain file" % name, stat.S_ISREG(after[name][0]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("konten")
    parser.add_argument("--seed", type=int, default=20240601)
    parser.add_argument("--iterations", type=int, default=300)
    parser.add_argument("--only", type=int, help="run this one iteration only")
    arguments = parser.parse_args()
    konten = os.path.abspath(arguments.konten)
    iterations = [arguments.only] if arguments.only is not None else range(arguments.iterations)
    for i in iterations:
        check = books.Checks("konten property, seed %d, iteration %d" % (arguments.seed, i))
        top = tempfile.mkdtemp(prefix="books-konten-property-")
        one_iteration(konten, random.Random(arguments.seed * 100003 + i), top, check)
        if check.failed:
            print("the folder of the failed iteration is kept: " + top)
            print("again: konten_property.py KONTEN --seed %d --only %d" % (arguments.seed, i))
            return check.finish()
        shutil.rmtree(top)
    print("passed: %d iterations of the konten property, seed %d" % (len(iterations), arguments.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
