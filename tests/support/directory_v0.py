#!/usr/bin/env python3
"""Rewrites the directory (DIRM) of multi-page DjVu documents, bundled or
indirect, from version 1 into the older version 0 that early encoders
wrote, in place, so that the tests meet documents as readers still find
them.

    directory_v0.py FILE...

Version 1: the version byte (0x80 when bundled), the number of files (two
bytes), a four-byte offset per file when bundled, then one BZZ stream of
three-byte sizes, one flag byte per file (kind in the low six bits, 0x80 a
name, 0x40 a title) and the NUL-ended ids, names and titles.
Version 0: the version byte, the number of files, then, when bundled, a
four-byte offset and a three-byte size per file uncompressed, then one BZZ
stream of the flag bytes (0x01 a page, 0x02 a name, 0x04 a title) and the
same strings. The directory's new length moves every part, so the offsets,
the directory's size and the document's form length are written anew.
DjVuLibre's bzz command packs and unpacks the streams."""

import subprocess
import sys
import tempfile
from pathlib import Path

MAGIC = b"AT&T"
PAGE_KIND = 1


def _bzz(mode: str, data: bytes) -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        source, target = Path(folder, "in"), Path(folder, "out")
        source.write_bytes(data)
        subprocess.run(["bzz", mode, str(source), str(target)], check=True)
        return target.read_bytes()


def _number(value: int, size: int) -> bytes:
    return value.to_bytes(size, "big")


def _numbers(data: bytes, size: int, count: int) -> list:
    return [int.from_bytes(data[size * i:size * (i + 1)], "big") for i in range(count)]


def _older_flags(flags: int) -> int:
    page = 0x01 if (flags & 0x3F) == PAGE_KIND else 0
    return page | (0x02 if flags & 0x80 else 0) | (0x04 if flags & 0x40 else 0)


def older_document(data: bytes) -> bytes:
    """The document with its version-1 directory rewritten as version 0."""
    form = 4 if data.startswith(MAGIC) else 0
    if data[form:form + 4] != b"FORM" or data[form + 8:form + 12] != b"DJVM" \
            or data[form + 12:form + 16] != b"DIRM":
        raise ValueError("not a multi-page document that starts with its directory")
    form_end = form + 8 + int.from_bytes(data[form + 4:form + 8], "big")
    dirm = form + 12
    size = int.from_bytes(data[dirm + 4:dirm + 8], "big")
    old = data[dirm + 8:dirm + 8 + size]
    rest = data[dirm + 8 + size + size % 2:form_end]
    if (old[0] & 0x7F) != 1:
        raise ValueError("the directory is not of version 1")
    bundled = bool(old[0] & 0x80)
    count = int.from_bytes(old[1:3], "big")
    offsets = _numbers(old[3:], 4, count if bundled else 0)
    packed = _bzz("-d", old[3 + 4 * len(offsets):])
    sizes = _numbers(packed, 3, count)
    flags = packed[3 * count:4 * count]
    strings = packed[4 * count:]

    tail = _bzz("-e", bytes(_older_flags(f) for f in flags) + strings)
    new_size = 3 + 7 * len(offsets) + len(tail)
    shift = (new_size + new_size % 2) - (size + size % 2)
    directory = bytes([0x80 if bundled else 0]) + _number(count, 2)
    for offset, part_size in zip(offsets, sizes):
        directory += _number(offset + shift, 4) + _number(part_size, 3)
    directory += tail
    body = b"DJVM" + b"DIRM" + _number(len(directory), 4) + directory
    body += b"\0" * (len(directory) % 2) + rest
    return data[:form] + b"FORM" + _number(len(body), 4) + body + data[form_end:]


def main(arguments):
    if not arguments:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    for path in arguments:
        Path(path).write_bytes(older_document(Path(path).read_bytes()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
