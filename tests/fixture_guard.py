"""The fixture guard: the case folders still hold the bytes they were written with, so that a checkout
that converts line ends (or an editor that drops a Ctrl-Z) fails here, loudly, instead of making the cases
test something else.

    fixture_guard.py CASES_DIR

Each file of a case is held to the line ends of its kind:
  stdout, stderr, before/**, after/**   what the programs write and read as books: CR LF
  stdin                                 a chart as typed: LF
  args, environment, status, setup, user, stdout_to, posix_only, windows_only
                                        the harness's own text: LF
and holds no Ctrl-Z. A file made otherwise on purpose is listed in CASES_DIR/line_ends, one line each:
its counts of CR LF pairs, lone LF, lone CR and Ctrl-Z bytes and its path below CASES_DIR; those counts
must then be exact. A file without any line end fits every kind. Symbolic links are not read.
"""

import os
import sys

HARNESS = {"args", "environment", "status", "setup", "user", "stdout_to", "posix_only", "windows_only"}


def counts(data):
    pairs = data.count(b"\r\n")
    return pairs, data.count(b"\n") - pairs, data.count(b"\r") - pairs, data.count(b"\x1a")


def expected_line_end(relative):
    """b"\\r\\n" or b"\\n" by the file's place in its case folder, or None for a file no case holds."""
    parts = relative.split(b"/")
    if len(parts) < 3:
        return None
    place = parts[2].decode("ascii", "replace")
    if place in ("stdout", "stderr") and len(parts) == 3 or place in ("before", "after") and len(parts) > 3:
        return b"\r\n"
    if place == "stdin" or place in HARNESS and len(parts) == 3:
        return b"\n"
    return None


def fits(line_end, found):
    pairs, lone_lf, lone_cr, ctrl_z = found
    if ctrl_z or lone_cr:
        return False
    return lone_lf == 0 if line_end == b"\r\n" else pairs == 0


def read_listed(path):
    listed = {}
    with open(path, "rb") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip(b"\n")
            if not line or line.startswith(b"#"):
                continue
            fields = line.split(None, 4)
            if len(fields) != 5 or not all(field.isdigit() for field in fields[:4]):
                raise ValueError("%s, line %d: not four counts and a path: %r" % (path, number, line))
            listed[fields[4]] = tuple(int(field) for field in fields[:4])
    return listed


def main():
    cases = os.fsencode(sys.argv[1])
    listed = read_listed(os.path.join(cases, b"line_ends"))
    problems = []
    seen = set()
    for root, folders, files in os.walk(cases):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            relative = os.path.relpath(path, cases)
            if os.path.islink(path) or name == b"README.md" or relative == b"line_ends":
                continue
            with open(path, "rb") as file:
                found = counts(file.read())
            shown = relative.decode("utf-8", "backslashreplace")
            line_end = expected_line_end(relative)
            if relative in listed:
                seen.add(relative)
                if found != listed[relative]:
                    problems.append("%s: %d CR LF, %d LF, %d CR, %d Ctrl-Z; line_ends lists %d, %d, %d, %d"
                                    % ((shown,) + found + listed[relative]))
            elif line_end is None:
                problems.append("%s: no case file of this name (see ../cases/README.md)" % shown)
            elif not fits(line_end, found):
                problems.append("%s: %d CR LF, %d LF, %d CR, %d Ctrl-Z, where %s and no Ctrl-Z belong; a file "
                                "made so on purpose goes into line_ends as \"%d %d %d %d %s\""
                                % ((shown,) + found + ("CR LF" if line_end == b"\r\n" else "LF",) + found +
                                   (shown,)))
    for relative in sorted(set(listed) - seen):
        problems.append("line_ends lists %s, which is not there" % relative.decode("utf-8", "backslashreplace"))
    for problem in problems:
        print("FAIL: " + problem)
    if problems:
        print("the case files do not hold the bytes they were written with: a checkout that converts line "
              "ends? (.gitattributes marks them -text)")
        return 1
    print("passed: every case file holds its line ends and Ctrl-Z bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
