"""The drag client itself, against a bare Wine window: names arrive as
WM_DROPFILES with Windows paths, whatever characters they hold."""

import tempfile
import unittest
from pathlib import Path

import harness

REQUIRES = [harness.PROBES / "drop_probe.exe", harness.XDND_DROP]


class XdndClient(harness.SessionTest):
    def test_files_arrive_as_windows_paths_in_order(self):
        folder = Path(tempfile.mkdtemp(prefix="kesru-xdnd-"))
        names = ["plain.djvu", "with space.djvu", "Ωмега 文件%41.djvu"]
        files = [folder / name for name in names]
        for file in files:
            file.write_bytes(b"x")
        probe = self.session.start(harness.PROBES / "drop_probe.exe")
        try:
            window = self.session.find_window("drop probe")
            self.session.drop(window, 20, 20, *files)
            expected = "|".join(harness.windows_path(file) for file in files)
            harness.wait_until(lambda: self.session.xdotool("getwindowname", window) == expected,
                               "the probe to show the dropped names")
        finally:
            probe.stop()


if __name__ == "__main__":
    unittest.main()
