"""Drops of documents whose names plain Windows paths cannot reach: a last
part named like a device ("con.djvu" opens the console), a folder whose name
ends in a dot (Windows strips it). Libraries copied from Linux, macOS or
archives hold such names; the real tool must lower them all."""

import shutil
import tempfile
import unittest
from pathlib import Path

import documents
import frontend
import harness

REQUIRES = [harness.DIST / "kesru.exe", harness.DIST / "kestrune.exe",
            harness.PROBES / "window_state.exe"]


class AwkwardNames(harness.SessionTest):
    def setUp(self):
        self.library = Path(tempfile.mkdtemp(prefix="kesru-names-"))
        self.addCleanup(shutil.rmtree, self.library, ignore_errors=True)
        folder = harness.program_folder()
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.kesru = frontend.Frontend(self.session, folder)
        self.addCleanup(self.kesru.stop)

    def make(self, *names_and_kinds) -> list:
        made = []
        for name, kind in names_and_kinds:
            (self.library / name).parent.mkdir(parents=True, exist_ok=True)
            made.append(documents.make_document(self.library / name, kind))
        return made

    def drop_and_expect_lowered(self, dropped, files):
        self.session.drop(self.kesru.window, *frontend.PICTURE_POINT, *dropped)
        self.kesru.handled()
        harness.wait_until(lambda: all(set(documents.page_versions(f)) == {21} for f in files),
                           "every document lowered to 21")

    def test_documents_named_like_devices_are_lowered(self):
        files = self.make(("con.djvu", "bilevel"), ("nul.djvu", "colour"), ("com1.djvu", "bilevel"),
                          ("aux/aux.djvu", "colour"), ("lpt1/lpt1.djvu", "bundled"))
        self.drop_and_expect_lowered(files, files)

    def test_documents_in_folders_ending_in_a_dot_are_lowered(self):
        # Dropped through the folder that holds them: Wine's drag bridge
        # strips trailing dots from the names it hands the window (Windows
        # hands them over as they are), so here the tool must find them.
        files = self.make(("Vol. 2./book.djvu", "bundled"), ("Vol. 2./Part 1./con.djvu", "bilevel"),
                          ("Vol. 3 /aux.djvu", "colour"))
        self.drop_and_expect_lowered([self.library], files)

if __name__ == "__main__":
    unittest.main()
