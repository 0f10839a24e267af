#!/usr/bin/env python3
"""Where a DjVu file keeps its page versions, found by walking its IFF chunks:
the one reading of the layout that the tests and their scripts share (a
plain search for "INFO" could also hit the same bytes inside compressed
image data).

    djvu_versions.py offsets FILE            the offsets of the version bytes,
                                             one a line, in file order
    djvu_versions.py set VERSION FILE...     writes VERSION into every page, as
                                             a newer encoder would have

A file may start with the "AT&T" magic; chunks (a four-letter id, a
big-endian 32-bit size, the data) start at even offsets; a FORM's data is
its four-letter type followed by chunks; an INFO chunk's data holds the
page's width and height (two bytes each), then the version's low byte at
data offset 4 and its high byte at 5. A file that is no IFF file, or a
chunk that claims more than its parent holds, ends the walk there."""

import sys
from pathlib import Path

MAGIC = b"AT&T"


def _walk(data: bytes, start: int, end: int):
    """The offsets of the version bytes in the chunks between start and end."""
    while start + 8 <= end:
        kind = data[start:start + 4]
        size = int.from_bytes(data[start + 4:start + 8], "big")
        body = start + 8
        if body + size > end:
            return
        if kind == b"FORM" and size >= 4:
            yield from _walk(data, body + 4, body + size)
        elif kind == b"INFO" and size >= 6:
            yield body + 4
            yield body + 5
        start = body + size + (body + size) % 2


def version_offsets(data: bytes) -> list:
    """The offsets of every page's two version bytes, low byte first."""
    return list(_walk(data, len(MAGIC) if data.startswith(MAGIC) else 0, len(data)))


def set_version(path, version: int):
    data = bytearray(Path(path).read_bytes())
    offsets = version_offsets(bytes(data))
    for low, high in zip(offsets[::2], offsets[1::2]):
        data[low], data[high] = version & 0xFF, version >> 8
    Path(path).write_bytes(bytes(data))


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "offsets":
        for offset in version_offsets(Path(arguments[1]).read_bytes()):
            print(offset)
        return 0
    if len(arguments) >= 2 and arguments[0] == "set" and arguments[1].isdigit():
        for path in arguments[2:]:
            set_version(path, int(arguments[1]))
        return 0
    print(__doc__.split("\n\n")[1], file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
