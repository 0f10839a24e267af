"""The picture's mouse buttons, the context menu, Exit and Alt+F4, and the
window drag, on the real program."""

import unittest

import frontend
import harness

REQUIRES = [harness.DIST / "kesru.exe", harness.PROBES / "window_state.exe"]


class Commands(frontend.FrontendTest):
    def assert_untouched(self, origin):
        """Running, on top, enabled, where it was, and no Options window."""
        states = self.session.wait_for_state(
            "the menu to close", lambda s: not s["menu"]["visible"])
        self.assertTrue(self.kesru.app.running())
        self.assertEqual((states["main"]["topmost"], states["main"]["enabled"]), (1, 1))
        self.assertFalse(states["options"]["visible"])
        self.assertEqual(self.session.window_origin(self.kesru.window), origin)

    def test_right_press_on_the_picture_opens_the_menu_at_the_mouse(self):
        for point in [frontend.PICTURE_POINT, (1, 1), (150, 150)]:
            with self.subTest(point=point):
                menu = self.kesru.open_menu(*point)
                self.assertEqual((menu["left"], menu["top"]), self.kesru.on_screen(*point))
                self.kesru.close_menu()

    def test_other_presses_open_nothing(self):
        # Right on the strip and on the band above it, middle on the picture.
        # Had one opened a menu, the right press on the picture that follows
        # would only close it, and no menu would open at its point.
        for x, y, button in [(70, 165, 3), (70, 154, 3), (70, 153, 3), (*frontend.PICTURE_POINT, 2)]:
            with self.subTest(x=x, y=y, button=button):
                self.kesru.press(x, y, button)
                menu = self.kesru.open_menu(30, 40)
                self.assertEqual((menu["left"], menu["top"]), self.kesru.on_screen(30, 40))
                self.kesru.close_menu()

    def test_escape_or_a_click_elsewhere_closes_the_menu_and_changes_nothing(self):
        origin = self.session.window_origin(self.kesru.window)
        self.kesru.open_menu()
        self.kesru.close_menu()  # with Escape
        self.assert_untouched(origin)
        self.kesru.open_menu()
        self.session.click(5, 5)  # the empty screen
        self.assert_untouched(origin)

    def test_exit_ends_the_program_with_code_0(self):
        self.kesru.choose("Exit")
        self.assertEqual(self.kesru.app.exit_code(), 0)

    def test_alt_f4_ends_the_program_with_code_0(self):
        self.kesru.press(70, 165)  # the strip: activates the window, does nothing else
        self.kesru.focus()
        self.session.key("alt+F4")
        self.assertEqual(self.kesru.app.exit_code(), 0)

    def test_a_left_drag_on_the_picture_moves_the_window(self):
        left, top = self.session.window_origin(self.kesru.window)
        x, y = self.kesru.on_screen(*frontend.PICTURE_POINT)
        self.session.move_mouse(x, y)
        self.session.xdotool("mousedown", 1)
        for step in range(1, 11):
            self.session.move_mouse(x + 4 * step, y + 3 * step)
        self.session.xdotool("mouseup", 1)
        harness.wait_until(lambda: self.session.window_origin(self.kesru.window) == (left + 40, top + 30),
                           "the window to follow the mouse by (40, 30)")
        # Released: the window stays put when the mouse moves on (the menu
        # opening shows the drag's loop is over).
        self.session.move_mouse(x + 100, y + 100)
        self.kesru.open_menu()
        self.assertEqual(self.session.window_origin(self.kesru.window), (left + 40, top + 30))


if __name__ == "__main__":
    unittest.main()
