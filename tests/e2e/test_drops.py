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
            harness.PROBES / "window_state.exe", harness.PROBES / "report_tool.exe",
            harness.HOLD_FILE]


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

    def tool_report(self, files, version=21) -> tuple:
        """What the real tool prints for these files, from copies of them, and
        its exit status."""
        copies = Path(tempfile.mkdtemp(prefix="kesru-copies-"))
        self.addCleanup(shutil.rmtree, copies, ignore_errors=True)
        for file in files:
            shutil.copy(file, copies)
        arguments = [harness.windows_path(copies / file.name) for file in files]
        run = subprocess.run([harness.WINE, harness.DIST / "kestrune.exe", f"--version={version}",
                              *arguments], env=self.session.env, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=60)
        return run.stdout, run.returncode

    def shown_for(self, report: bytes, status=0) -> frozenset:
        """The strip's text after a run whose tool printed report and ended
        with status: a render by the program itself, with a stand-in tool
        that does so."""
        folder = harness.program_folder(tool=harness.PROBES / "report_tool.exe")
        (folder / "report.txt").write_bytes(report)
        (folder / "status.txt").write_text(str(status))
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
        expected = self.shown_for(*self.tool_report(files))

        kesru = self.start(harness.program_folder())
        waiting = kesru.strip_text()
        self.drop(kesru, 20, 30, *files)
        for file in files:
            self.assertTrue(all(v == 21 for v in documents.page_versions(file)), file.name)
        self.assertNotEqual(expected, waiting)
        harness.wait_until(lambda: kesru.strip_text() == expected, "the strip to show the result line")

    def link_drive(self, letter, folder):
        """Makes folder the drive with this letter in the prefix (until the
        test ends), so that a drop of the folder is a drop of a drive root."""
        link = harness.PREFIX / "dosdevices" / letter
        if link.is_symlink():
            link.unlink()
        link.symlink_to(folder)
        self.addCleanup(link.unlink)

    def test_a_session_of_drops_reads_right_on_the_strip_and_on_disk(self):
        """One program, drop after drop, with the real tool: the strip speaks
        for the latest drop alone, whatever becomes of the earlier names that
        are handed to the tool again, and a failed run reads as one."""
        first, second, refused = self.make(("first.djvu", "bilevel"), ("second.djvu", "colour"),
                                           ("refused.djvu", "bilevel"))
        held, = self.make(("held.djvu", "bilevel"), version=21)
        notes = self.documents / "notes.txt"
        notes.write_bytes(b"no document\r\n")
        drive = self.documents / "drive"
        drive.mkdir()
        on_drive = documents.make_document(drive / "on drive.djvu", "colour")
        self.link_drive("y:", drive)

        # The strip's texts, rendered by the program from the real tool's reports.
        lowered = self.shown_for(*self.tool_report([first]))
        failed = self.shown_for(*self.tool_report([notes]))
        refused_run = self.tool_report([refused], version=5)
        self.assertEqual(refused_run, (b"", 2))
        nothing_said = self.shown_for(*refused_run)
        at_target = self.shown_for(*self.tool_report([held]))
        self.assertEqual(len({lowered, failed, nothing_said, at_target}), 4)

        kesru = self.start(harness.program_folder())

        def drop(file, shape, what):
            self.drop(kesru, *frontend.PICTURE_POINT, file)
            harness.wait_until(lambda: kesru.strip_text() == shape, f"the strip to show {what}")

        drop(first, lowered, "the document lowered")
        self.assertEqual(documents.page_versions(first), [21])

        untouched = notes.read_bytes()
        drop(notes, failed, "the text file failed")
        self.assertEqual(notes.read_bytes(), untouched)

        # The text file is handed to the tool again, in a run of its own.
        drop(second, lowered, "the next document lowered")
        self.assertEqual(documents.page_versions(second), [21])

        # Dropped as Y:\, searched like any folder; later drops still work.
        drop(drive, lowered, "the document on the drive lowered")
        self.assertEqual(documents.page_versions(on_drive), [21])

        # The tool refuses the target and says nothing on standard output.
        kesru.set_version("5")
        untouched = refused.read_bytes()
        drop(refused, nothing_said, "the run failed")
        self.assertEqual(refused.read_bytes(), untouched)

        # A book already at the target, open in a viewer: nothing to write.
        kesru.set_version("21")
        untouched = held.read_bytes()
        with self.session.holding(held):
            drop(held, at_target, "the book at the target done")
        self.assertEqual(held.read_bytes(), untouched)

    def test_a_program_folder_long_in_bytes_is_read_whole(self):
        """A folder whose path takes more than 512 bytes in UTF-8, though it
        is well within MAX_PATH characters, still holds the tool."""
        top = Path(tempfile.mkdtemp(prefix="kesru-long-"))
        self.addCleanup(shutil.rmtree, top, ignore_errors=True)
        inside = top / ("\u6587" * 80) / ("\u66f8" * 80)
        inside.mkdir(parents=True)
        folder = harness.program_folder(inside=inside)
        self.assertGreater(len(harness.windows_path(folder).encode()), 512)
        self.assertLess(len(harness.windows_path(folder / "kestrune.exe")), 260)
        document, = self.make(("document.djvu", "bilevel"))
        kesru = self.start(folder)
        self.drop(kesru, *frontend.PICTURE_POINT, document)
        self.assertEqual(documents.page_versions(document), [21])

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
        kesru.wait_for_version("25")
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
