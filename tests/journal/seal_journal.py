#!/usr/bin/env python3
"""Writes the chain hashes into hand-written journal files, with Python's hashlib, never with the kit's own
code: the hashes of the test fixtures come from a second, independent implementation of SHA-256.

    seal_journal.py FILE...

Each FILE is a journal as the kit writes it (CR LF line ends): the head "Journal 1 ANKER", then booking
lines of eleven fields and the text, where the eleventh field (the hash) may hold anything without a
blank, such as HASH. Every booking line's hash is worked out from the hash before it (the head's anchor
for the first) and every character of the line except the hash field itself, and written in place.
"""
import hashlib
import sys


def seal(path):
    with open(path, 'rb') as f:
        data = f.read()
    lines = data.split(b'\r\n')
    trailing = lines[-1] == b''
    if trailing:
        lines = lines[:-1]
    head = lines[0].split(b' ')
    assert head[0] == b'Journal' and head[1] == b'1' and len(head[2]) == 64, path
    previous = head[2]
    out = [lines[0]]
    for line in lines[1:]:
        parts = line.split(b' ', 11)
        before = b' '.join(parts[:10]) + b' '
        after = b' ' + parts[11] if len(parts) > 11 else b''
        digest = hashlib.sha256(previous + before + after).hexdigest().encode()
        out.append(before + digest + after)
        previous = digest
    with open(path, 'wb') as f:
        f.write(b'\r\n'.join(out) + (b'\r\n' if trailing else b''))


if __name__ == '__main__':
    for name in sys.argv[1:]:
        seal(name)
