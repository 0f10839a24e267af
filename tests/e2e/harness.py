"""Runs the Windows programs under Wine on a private virtual display and
drives them as a user does: mouse and keys through xdotool, drops through
our XDND client, the Windows-side window state through a probe."""

import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DIST = ROOT / "dist"
PREFIX = ROOT / "build" / "wine-e2e"
PROBES = Path(os.environ.get("KESRU_PROBES", ROOT / "build" / "win" / "tests" / "e2e"))
HOLD_FILE = PROBES.parent / "support" / "hold_file.exe"
XDND_DROP = os.environ.get("KESRU_XDND_DROP", str(ROOT / "build" / "native" / "tests" / "e2e" / "xdnd-drop"))
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
SCREEN = (1024, 768)
MAIN_TITLE = "Kesru frontend"
# A second press of a button within this time (seconds) and this distance
# (pixels either way) of the first is a double click: Windows' defaults,
# which the tests' Wine prefixes keep (GetDoubleClickTime, SM_CXDOUBLECLK).
DOUBLE_CLICK_TIME = 0.5
DOUBLE_CLICK_DISTANCE = 2


def wait_until(condition, what, timeout=10.0, interval=0.1):
    """Polls condition until it gives a true value, which it returns; fails
    with what after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def windows_path(path: Path) -> str:
    """How Wine's drive Z: names a Linux path."""
    return "Z:" + str(path).replace("/", "\\")


class Session:
    """A virtual display and the tests' own Wine prefix, whose wineserver is
    kept running between program starts; close() ends both."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp"], pass_fds=(write_end,),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        # Wine's debugger stays off, as in tests/support/wine-run: a program
        # that crashes ends at once instead of waiting on a crash dialog.
        self.env = dict(os.environ, DISPLAY=":" + number, WINEPREFIX=str(PREFIX), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="winedbg.exe=d")
        self.env.pop("WAYLAND_DISPLAY", None)
        PREFIX.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run([ROOT / "scripts" / "wine-prefix"], env=self.env, check=True)
        subprocess.run([WINESERVER, "-p"], env=self.env, check=False)
        self._last_press = (None, 0, 0, 0.0)

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, check=False)
        self._xvfb.terminate()
        self._xvfb.wait()

    # --- X side -----------------------------------------------------------

    def xdotool(self, *args) -> str:
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env,
                                capture_output=True, text=True)
        return result.stdout.strip()

    def find_window(self, title, timeout=30.0) -> int:
        """The X window of a visible Windows top-level window with this title."""
        found = wait_until(lambda: self.xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}$"),
                           f"a window titled {title!r}", timeout)
        return int(found.split()[0])

    def window_origin(self, window) -> tuple:
        """Where the window's client area sits on the screen."""
        shell = dict(line.split("=", 1) for line in
                     self.xdotool("getwindowgeometry", "--shell", window).splitlines())
        return int(shell["X"]), int(shell["Y"])

    def move_mouse(self, x, y):
        # xdotool's --sync waits for a pointer motion, which never comes when
        # the pointer is already there; it gives up only after 15 s.
        if self.mouse_position() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        """A press and release of the button at (x, y), made a single press
        even right after another at the same point: the second press of a
        double click reaches a window as a double click, which the program
        does not take for a press (the menu would not open)."""
        self.move_mouse(x, y)
        last_button, last_x, last_y, last_time = self._last_press
        if (button == last_button and abs(x - last_x) <= DOUBLE_CLICK_DISTANCE
                and abs(y - last_y) <= DOUBLE_CLICK_DISTANCE):
            time.sleep(max(0.0, last_time + DOUBLE_CLICK_TIME - time.monotonic()))
        self.xdotool("click", button)
        self._last_press = (button, x, y, time.monotonic())

    def key(self, *keys):
        self.xdotool("key", *keys)

    def mouse_position(self) -> tuple:
        shell = dict(line.split("=", 1) for line in
                     self.xdotool("getmouselocation", "--shell").splitlines())
        return int(shell["X"]), int(shell["Y"])

    def drop(self, window, x, y, *files, timeout=60):
        """Drags files onto the window at (x, y) in its client area and drops
        them; returns once Wine has taken the drop. Wine posts WM_DROPFILES
        and reports the drop finished without waiting for the window to
        handle it (Frontend.handled waits for that)."""
        result = subprocess.run([XDND_DROP, str(window), str(x), str(y), *map(str, files)],
                                env=self.env, capture_output=True, text=True, timeout=timeout)
        if result.returncode != 0:
            raise AssertionError(f"the drop failed: {result.stderr.strip()}")

    # --- Windows side -----------------------------------------------------

    @contextlib.contextmanager
    def holding(self, path):
        """Keeps the file open in another Windows program, as a document
        viewer does (read access, shared with readers only), while the
        with-block runs."""
        holder = subprocess.Popen([WINE, HOLD_FILE, windows_path(path)], env=self.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        try:
            if not holder.stdout.readline().startswith(b"holding"):
                raise AssertionError(f"hold_file did not hold {path}: {holder.stderr.read()!r}")
            yield
        finally:
            holder.stdin.close()
            holder.wait(timeout=30)

    def start(self, exe, *args, cwd=None) -> "App":
        return App(self, exe, args, cwd)

    def window_states(self) -> dict:
        """What the probe reports: for 'main', 'options', 'menu', 'foreground'
        and 'version' (the Options window's version edit), a dict of found,
        visible, enabled, topmost (0 for a window not found), left, top,
        right, bottom and title (for 'version', the text the edit shows)."""
        output = subprocess.run([WINE, PROBES / "window_state.exe"], env=self.env,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=60,
                                check=True).stdout.decode("latin-1")
        states = {}
        for line in output.splitlines():
            role, _, rest = line.partition(": ")
            head, _, title = rest.partition(" title=")
            state = dict.fromkeys(("visible", "enabled", "topmost"), 0)
            state.update((key, int(value)) for key, value in (item.split("=") for item in head.split()))
            state["title"] = title.rstrip("\r")
            states[role] = state
        return states

    def wait_for_state(self, what, check, timeout=10.0) -> dict:
        """Polls the probe until check(states) holds; Wine settles activation
        and stacking changes over a second or two."""
        return wait_until(lambda: (lambda s: s if check(s) else None)(self.window_states()),
                          what, timeout, interval=0.2)


class App:
    """One Windows program started under Wine; its exit code is Wine's."""

    def __init__(self, session, exe, args, cwd):
        self._process = subprocess.Popen([WINE, str(exe), *map(str, args)], env=session.env,
                                         cwd=cwd, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @property
    def pid(self) -> int:
        """The Linux process that runs the program."""
        return self._process.pid

    def running(self) -> bool:
        return self._process.poll() is None

    def exit_code(self, timeout=30.0) -> int:
        return self._process.wait(timeout)

    def stop(self):
        if self.running():
            self._process.kill()
            self._process.wait()


def program_folder(with_tool=True, tool=None, inside=None) -> Path:
    """A fresh folder holding kesru.exe and, unless told otherwise, the real
    kestrune.exe beside it (or another program given as tool); made inside
    the given folder, or among the temporary files."""
    folder = Path(tempfile.mkdtemp(prefix="kesru-e2e-", dir=inside))
    shutil.copy(DIST / "kesru.exe", folder)
    if with_tool:
        shutil.copy(tool or DIST / "kestrune.exe", folder / "kestrune.exe")
    return folder


class SessionTest(unittest.TestCase):
    """Tests that share one session per class."""

    @classmethod
    def setUpClass(cls):
        cls.session = Session()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()
