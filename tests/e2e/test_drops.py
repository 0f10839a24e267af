"""Drops onto the real program, made the way a file manager makes them: the
real tool lowers the documents on disk and the strip shows its result line."""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import documents
import frontend
import harness

REQUIRES = [harness.DIST / "kesru.exe", harness.DIST / "kestrune.exe",
            harness.PROBES / "window_state.exe", harness.PROBES / "report_tool.exe"]


class Drops(harness.SessionTest):
    def setUp(self):
        self.documents = Path(tempfile.mkdtemp(prefix="kesru-docs "))
        self.addCleanup(shutil.rmtree, self.documents, ignore_errors=True)

    def start(self, folder) -> frontend.Frontend:
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        kesru = frontend.Frontend(self.session, folder)
        self.addCleanup(kesru.stop)
        return kesru

    def drop(self, kesru, x, y, *files):
        """Drops and waits until the window has handled the drop."""
        self.session.drop(kesru.window, x, y, *files)
        kesru.handled()

    def make(self, *names_and_kinds, version=26):
        return [documents.make_document(self.documents / name, kind, version)
                for name, kind in names_and_kinds]

    def tool_report(self, files, version=21) -> bytes:
        """What the real tool prints for these files, from copies of them."""
        copies = Path(tempfile.mkdtemp(prefix="kesru-copies-"))
        self.addCleanup(shutil.rmtree, copies, ignore_errors=True)
        for file in files:
            shutil.copy(file, copies)
        arguments = [harness.windows_path(copies / file.name) for file in files]
        return subprocess.run([harness.WINE, harness.DIST / "kestrune.exe", f"--version={version}",
                               *arguments], env=self.session.env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60).stdout

    def shown_for(self, report: bytes) -> frozenset:
        """The strip's text after a run whose tool printed report: a render
        by the program itself, with a stand-in tool that prints it."""
        folder = harness.program_folder(tool=harness.PROBES / "report_tool.exe")
        (folder / "report.txt").write_bytes(report)
        kesru = self.start(folder)
        anything = self.documents / "anything"
        anything.write_bytes(b"")
        self.drop(kesru, *frontend.PICTURE_POINT, anything)
        shape = kesru.strip_text()
        kesru.stop()
        return shape

    def test_dropped_documents_are_lowered_and_the_strip_shows_the_result(self):
        files = self.make(("bilevel.djvu", "bilevel"), ("colour.djvu", "colour"),
                          ("bundled book.djvu", "bundled"))
        expected = self.shown_for(self.tool_report(files))

        kesru = self.start(harness.program_folder())
        waiting = kesru.strip_text()
        self.drop(kesru, 20, 30, *files)
        for file in files:
            self.assertTrue(all(v == 21 for v in documents.page_versions(file)), file.name)
        self.assertNotEqual(expected, waiting)
        harness.wait_until(lambda: kesru.strip_text() == expected, "the strip to show the result line")

    def test_a_drop_on_the_strip_counts_too_and_later_drops_add_to_earlier_ones(self):
        first, second = self.make(("first.djvu", "bilevel"), ("second.djvu", "colour"))
        kesru = self.start(harness.program_folder())
        self.drop(kesru, 70, 165, first)
        self.assertEqual(documents.page_versions(first), [21])
        self.drop(kesru, 70, 165, second)
        self.assertEqual(documents.page_versions(second), [21])

    def test_the_version_set_in_options_is_the_target(self):
        document, = self.make(("document.djvu", "bilevel"))
        kesru = self.start(harness.program_folder())
        kesru.choose("Options")
        options = self.session.find_window("Options")
        # Four clicks on the spinner's up arrow: 21 becomes 25.
        left, top = self.session.window_origin(options)
        for _ in range(4):
            self.session.click(left + 160, top + 19)
        kesru.focus("Options")
        self.session.key("alt+F4")
        self.session.wait_for_state("the Options window to close",
                                    lambda s: not s["options"]["visible"] and s["main"]["enabled"])
        self.drop(kesru, *frontend.PICTURE_POINT, document)
        self.assertEqual(documents.page_versions(document), [25])

    def test_without_the_tool_a_drop_changes_nothing(self):
        document, = self.make(("document.djvu", "bilevel"))
        before = document.read_bytes()
        kesru = self.start(harness.program_folder(with_tool=False))
        waiting = kesru.strip_text()
        self.drop(kesru, *frontend.PICTURE_POINT, document)
        self.assertEqual(document.read_bytes(), before)
        self.assertTrue(kesru.app.running())
        # Retried: a capture can catch the strip in the middle of a frame.
        harness.wait_until(lambda: kesru.strip_text() == waiting, "the strip to show what it showed before")

    def test_a_document_with_a_non_latin_name_is_lowered(self):
        folder = self.documents / "Папка 文書"
        folder.mkdir()
        document = documents.make_document(folder / "Документ ü ß 日本.djvu", "bilevel")
        kesru = self.start(harness.program_folder())
        self.drop(kesru, *frontend.PICTURE_POINT, document)
        self.assertEqual(documents.page_versions(document), [21])


if __name__ == "__main__":
    unittest.main()
