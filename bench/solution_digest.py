#!/usr/bin/env python3
"""Prints the SHA-256 of a solution file (.R##) or of its free-text companion
(.T##) as a build of any age would have written it: a solution of the current
form keeps the week it was made for in bytes 68 and 69 of each session record,
which builds before that wrote as zeros, so they are hashed as zeros. Other
files are hashed as they are.

    solution_digest.py FILE...    (a line for each file)
"""
import hashlib
import re
import sys

RECORD = 78
WEEK = (68, 69)


def digest(data: bytes) -> str:
    header = re.match(rb"\s*(QUIMAR-VG\.00E)\s+(-?\d+)\s", data)
    if header:
        count = int(header.group(2)) + 1
        start = header.end()
        if count > 0 and len(data) >= start + count * RECORD:
            data = bytearray(data)
            for i in range(count):
                for b in WEEK:
                    data[start + i * RECORD + b] = 0
            data = bytes(data)
    return hashlib.sha256(data).hexdigest()


if __name__ == "__main__":
    for path in sys.argv[1:]:
        with open(path, "rb") as f:
            print(digest(f.read()))
