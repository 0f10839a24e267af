"""Real DjVu documents made with DjVuLibre, and their versions read back with
djvudump, for the drops of the end-to-end tests and the first-run demo."""

import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from djvu_versions import set_version  # noqa: E402  (the tests' one reading of the layout)


def _bilevel_image(path: Path, width=64, height=48):
    row = bytes([0xF0, 0x0F] * (width // 16))
    path.write_bytes(b"P4\n%d %d\n" % (width, height) + row * height)


def _colour_image(path: Path, width=32, height=32):
    pixels = b"".join(bytes([x * 8, y * 8, 128]) for y in range(height) for x in range(width))
    path.write_bytes(b"P6\n%d %d\n255\n" % (width, height) + pixels)


def make_document(path: Path, kind="bilevel", version=26) -> Path:
    """Makes a one-page bilevel (cjb2) or colour (c44) document, or a two-page
    bundled one (djvm) holding both, and gives every page the version."""
    path = Path(path)
    work = path.with_name(path.name + ".parts")
    work.mkdir()
    if kind == "bilevel":
        _bilevel_image(work / "page.pbm")
        subprocess.run(["cjb2", work / "page.pbm", path], check=True)
    elif kind == "colour":
        _colour_image(work / "page.ppm")
        subprocess.run(["c44", work / "page.ppm", path], check=True, stdout=subprocess.DEVNULL)
    elif kind == "bundled":
        pages = [make_document(work / "1.djvu", "bilevel"), make_document(work / "2.djvu", "colour")]
        subprocess.run(["djvm", "-c", path, *pages], check=True)
    else:
        raise ValueError(kind)
    for part in sorted(work.rglob("*"), reverse=True):
        part.rmdir() if part.is_dir() else part.unlink()
    work.rmdir()
    set_version(path, version)
    return path


def page_versions(path: Path) -> list:
    """The version of every page, as djvudump reports them."""
    dump = subprocess.run(["djvudump", path], check=True, capture_output=True, text=True).stdout
    return [int(v) for v in re.findall(r"INFO \[\d+\]\s+DjVu \d+x\d+, v(\d+)", dump)]
