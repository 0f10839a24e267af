"""The Options command on the real program: the main window leaves the top
and is disabled while the Options window is open, and goes back on top
whenever the Options window loses activation."""

import unittest

import frontend
import harness

REQUIRES = [harness.DIST / "kesru.exe", harness.PROBES / "window_state.exe",
            harness.PROBES / "drop_probe.exe"]


class OptionsCommand(frontend.FrontendTest):
    def test_options_takes_the_window_off_the_top_until_the_options_window_closes(self):
        self.kesru.choose("Options")
        states = self.session.wait_for_state(
            "the Options window to open with the main window below it and disabled",
            lambda s: s["options"]["visible"] and not s["main"]["topmost"] and not s["main"]["enabled"])
        self.assertEqual(states["foreground"]["title"], "Options")

        # The disabled main window ignores the picture's buttons.
        self.kesru.press(*frontend.PICTURE_POINT, 3)
        self.kesru.press(*frontend.PICTURE_POINT, 1)
        self.kesru.focus("Options")
        self.session.key("alt+F4")
        states = self.session.wait_for_state(
            "the Options window to close and the main window to be on top and enabled again",
            lambda s: not s["options"]["visible"] and s["main"]["topmost"] and s["main"]["enabled"])
        self.assertFalse(states["menu"]["visible"])
        # And the menu works again.
        self.kesru.open_menu()

    def test_switching_away_from_options_puts_the_window_back_on_top_at_once(self):
        self.kesru.choose("Options")
        self.session.wait_for_state("the Options window to open with the main window below",
                                    lambda s: s["options"]["visible"] and not s["main"]["topmost"])
        other = self.session.start(harness.PROBES / "drop_probe.exe")
        self.addCleanup(other.stop)
        probe = self.session.find_window("drop probe")
        left, top = self.session.window_origin(probe)
        self.session.click(left + 10, top + 10)
        self.session.wait_for_state(
            "the main window back on top, still disabled, with the Options window open",
            lambda s: s["main"]["topmost"] and not s["main"]["enabled"] and s["options"]["visible"])


if __name__ == "__main__":
    unittest.main()
