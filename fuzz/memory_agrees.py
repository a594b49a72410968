"""The in-memory folder of the whole-closing fuzz target closes the books as a real folder does: for every
input of the corpus, closing_in_memory closes them in memory and writes the folder before and after, then
abschluss closes the same books in a real folder, and the folders after, the standard streams and the exit
status must be the same, byte for byte.

  memory_agrees.py CLOSING_IN_MEMORY ABSCHLUSS CORPUS_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile


def snapshot(folder):
    listing = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        listing[name] = None if os.path.isdir(path) else open(path, "rb").read()
    return listing


def agrees(closing_in_memory, abschluss, input_path, work):
    memory = os.path.join(work, "memory")
    subprocess.run([closing_in_memory, input_path, memory], check=True)
    real = os.path.join(work, "real")
    shutil.copytree(os.path.join(memory, "before"), real)
    with open(os.path.join(memory, "chart"), "rb") as chart:
        done = subprocess.run([abschluss], cwd=real, stdin=chart, capture_output=True, check=False)
    with open(os.path.join(memory, "status")) as status:
        expected = (int(status.read()), open(os.path.join(memory, "stdout"), "rb").read(),
                    open(os.path.join(memory, "stderr"), "rb").read(), snapshot(os.path.join(memory, "after")))
    return (done.returncode, done.stdout, done.stderr, snapshot(real)) == expected


def main(closing_in_memory, abschluss, corpus):
    inputs = sorted(os.listdir(corpus))
    differ = []
    for name in inputs:
        work = tempfile.mkdtemp()
        try:
            if not agrees(closing_in_memory, abschluss, os.path.join(corpus, name), work):
                differ.append(name)
        finally:
            shutil.rmtree(work)
    for name in differ:
        print(f"FAIL: {name}: the closing in memory differs from the closing in a real folder")
    print(f"{len(inputs)} inputs, {len(differ)} differ")
    return 1 if differ or not inputs else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
