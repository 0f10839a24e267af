"""kesru.exe as a user meets it: started from a folder of its own, its
window found on the screen, its picture pressed, its menu used, its status
strip read."""

from pathlib import Path

import harness
import screen

PICTURE_POINT = (60, 70)  # a point well inside the 153 x 153 picture
STRIP = (0, 155, 153, 20)  # left, top, width, height of the status strip
VERSION_EDIT = (135, 25)  # a point inside the Options window's version edit
WHITE = (255, 255, 255)


class Frontend:
    def __init__(self, session: harness.Session, folder: Path):
        self.session = session
        self.folder = folder
        self.app = session.start(folder / "kesru.exe", cwd=folder)
        self.window = session.find_window(harness.MAIN_TITLE)

    def stop(self):
        self.app.stop()

    def on_screen(self, x, y) -> tuple:
        """A point of the client area in screen coordinates."""
        left, top = self.session.window_origin(self.window)
        return left + x, top + y

    def press(self, x, y, button=1):
        self.session.click(*self.on_screen(x, y), button)

    def focus(self, title=harness.MAIN_TITLE):
        """Gives the keyboard to the window with this title, as a window
        manager would on a click, and waits until Wine has made it the
        foreground window, so that keys pressed next reach it."""
        window = self.session.find_window(title)
        self.session.xdotool("windowfocus", "--sync", window)
        self.session.wait_for_state(f"{title!r} in the foreground",
                                    lambda s: s["foreground"]["title"] == title)

    # --- the menu ---------------------------------------------------------

    def menu(self) -> dict:
        """The pop-up menu as the probe sees it (found=0 when it never was)."""
        return self.session.window_states()["menu"]

    def open_menu(self, x=PICTURE_POINT[0], y=PICTURE_POINT[1]) -> dict:
        """Right-presses the picture and waits for the menu; returns its state."""
        self.press(x, y, 3)
        return self.session.wait_for_state("the context menu to open",
                                           lambda s: s["menu"]["visible"])["menu"]

    def close_menu(self):
        self.session.key("Escape")
        self.session.wait_for_state("the menu to close", lambda s: not s["menu"]["visible"])

    def handled(self):
        """Returns once the window has handled what was posted to it before,
        a drop among them: a window takes a mouse press only after its posted
        messages, so once the menu that a right press opens is up, they are
        done. The menu is closed again."""
        self.open_menu()
        self.close_menu()

    def choose(self, entry):
        """Opens the menu and left-clicks its first ("Options") or last
        ("Exit") entry, well inside the entry whatever the menu font."""
        menu = self.open_menu()
        x = (menu["left"] + menu["right"]) // 2
        y = menu["top"] + 8 if entry == "Options" else menu["bottom"] - 8
        self.session.click(x, y)

    def set_version(self, text):
        """Types text as the version in the Options window and closes it."""
        self.choose("Options")
        self.focus("Options")
        options = self.session.find_window("Options")
        left, top = self.session.window_origin(options)
        self.session.click(left + VERSION_EDIT[0], top + VERSION_EDIT[1])
        self.session.key("End", *["BackSpace"] * 4)
        if text:
            self.session.xdotool("type", text)
        self.wait_for_version(text)
        self.session.key("alt+F4")
        self.session.wait_for_state("the Options window to close",
                                    lambda s: not s["options"]["visible"] and s["main"]["enabled"])

    def wait_for_version(self, text):
        """Waits until the Options window's version edit shows text: keys and
        clicks reach it some time after xdotool has sent them."""
        self.session.wait_for_state(f"the version edit to show {text!r}",
                                    lambda s: s["version"]["title"] == text)

    # --- the status strip -------------------------------------------------

    def strip_image(self) -> screen.Image:
        return screen.screenshot(self.session.env, self.window).crop(*STRIP)

    def strip_text(self, timeout=15.0) -> frozenset:
        """The shape of the text the strip scrolls, taken from the first frame
        that shows all of it; the marquee moves the text, not its shape."""
        return harness.wait_until(lambda: text_shape(self.strip_image()),
                                  "a frame showing the whole status text", timeout, interval=0.03)


class FrontendTest(harness.SessionTest):
    """Each test starts the front end afresh, alone in a folder of its own."""

    def setUp(self):
        self.kesru = Frontend(self.session, harness.program_folder(with_tool=False))
        self.addCleanup(self.kesru.stop)


def text_shape(strip: screen.Image, margin=12):
    """The strip's text pixels, moved to start at x = 0, when all of them are
    at least margin pixels inside the strip; else None. The margin is wider
    than the gap a space leaves between two words, so a text of which a word
    has scrolled out is not taken for a whole one."""
    ink = strip.points(lambda pixel: pixel != WHITE)
    if not ink:
        return None
    left, right = min(x for x, _ in ink), max(x for x, _ in ink)
    if left < margin or right > strip.width - 1 - margin:
        return None
    return frozenset((x - left, y) for x, y in ink)
