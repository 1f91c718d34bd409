"""What the launcher's end-to-end tests share: starting the program from a
settings file written by the test, finding the panel and its buttons, the
stored entries, the points of the screen a user clicks, the controls of a
dialog, files, file types and shortcuts of the user's world, and a session
with its own folder of dropped files and recorder helpers.

Layout of the main window (client area inside a one-pixel border): the title
strip and the close button in rows 0 to 9, the screen grid from row 10
(20 pixels a row), the launcher panel below it; button k of the panel at
(0, k * 54) of the panel, 54 high.
"""

import os
import re
import shutil
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rig"))
import rig  # noqa: E402

ROW = 54
PANEL_ID = 51

NOT_EXECUTABLE = " は\n実行可能なファイルではありません."
FILE_NOT_FOUND = "指定されたファイルが見つかりません."
EDIT_CAPTION = "ボタン変更"
ABOUT_CAPTION = "About Zelvanta"

SHOTS = os.path.join(os.environ.get("ZV_BUILD") or os.path.join(rig.TOP, "build"), "shots")


def ini_from_entries(entries, extra=""):
    """The settings file's text with the entries as ICON1, ICON2, ..."""
    lines = ["[Set Icon]"] + ["ICON%d=%s" % (k + 1, e) for k, e in enumerate(entries)]
    return extra + "\n".join(lines) + "\n"


def stored_entries(s):
    """The "Set Icon" values in file order, decoded from Shift-JIS."""
    text = s.ini_text() or ""
    entries, inside = [], False
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("["):
            inside = line[1:-1].strip().lower() == "set icon"
        elif inside and "=" in line:
            key, value = line.split("=", 1)
            entries.append((key.strip(), value))
    return entries


def entry_values(s):
    return [v for _, v in stored_entries(s)]


def panel_of(s, main):
    """The launcher panel of the main window `main`."""
    return [k for k in s.children(main.hwnd) if k.id == PANEL_ID][0]


def buttons_of(s, main):
    """The panel's children, first child first (the row order)."""
    return s.children(panel_of(s, main).hwnd)


class Launcher:
    """The running program seen from outside: its main window, panel and
    buttons, refreshed on demand."""

    def __init__(self, s, rows=1):
        self.s = s
        self.rows = rows
        self.main = s.main_window()

    def refresh(self):
        self.main = self.s.main_window()
        return self.main

    def panel(self):
        return panel_of(self.s, self.main)

    def buttons(self):
        return buttons_of(self.s, self.main)

    def titles(self):
        return [b.text for b in self.buttons()]

    def wait_buttons(self, n, timeout=15):
        return rig.wait_for(lambda: len(self.buttons()) == n and self.buttons(), timeout,
                            what="%d launcher buttons" % n)

    def panel_origin(self):
        """Screen point of the panel's client (0, 0)."""
        m = self.main
        return m.left + 1, m.top + 1 + 10 + 20 * self.rows

    def in_button(self, row, x=10, y=10):
        """Screen point (x, y) inside the button in `row`."""
        px, py = self.panel_origin()
        return px + x, py + row * ROW + y

    def icon(self, image, row):
        """The 32 x 32 pixels of the icon of the button in `row` (drawn at
        (4, 4) of the button) in a screenshot, row by row."""
        x0, y0 = self.in_button(row, 4, 4)
        return [image.pixel(x0 + x, y0 + y) for y in range(32) for x in range(32)]


def start_with(s, entries, args="", rows=1):
    """Writes the entries, starts the program, waits for its buttons."""
    s.write_ini(ini_from_entries(entries))
    proc = s.start(args)
    lau = Launcher(s, rows)
    if entries:
        lau.wait_buttons(len(entries))
    return proc, lau


def save_shot(s, name, crop=None):
    """Keeps a screenshot (PNG, of crop = (left, top, right, bottom)) as
    $ZV_BUILD/shots/NAME for a look afterwards.  It is taken in the session's
    folder and moved into place whole, so two runs never mix their files."""
    import shutil
    os.makedirs(SHOTS, exist_ok=True)
    tmp = os.path.join(s.work, "shot-" + name)
    s.screenshot(tmp, crop=crop)
    final = os.path.join(SHOTS, name)
    part = "%s.%d.part" % (final, os.getpid())
    shutil.copyfile(tmp, part)
    os.replace(part, final)
    return final


def safe_name(text):
    return re.sub(r"[^A-Za-z0-9_.-]+", "_", text)


DOUBLE_CLICK_TIME = 0.5
_last_double_click = [0.0]


def double_click(s, x, y):
    """Two clicks within the double-click time (500 ms) at one point.

    Paced: a double-click comes at least the double-click time after the one
    before.  Under Wine a double-click on another button sent at once after
    one that started a program (the program's thread still in WinExec) was
    seen to be lost now and then; a user never clicks that fast."""
    wait = _last_double_click[0] + DOUBLE_CLICK_TIME + 0.1 - time.monotonic()
    if wait > 0:
        time.sleep(wait)
    s.xdotool("mousemove", x, y, "sleep", rig.MOVE_PACE, "click", "--repeat", 2, "--delay", 100, 1)
    _last_double_click[0] = time.monotonic()


def put_file(folder, name, content=b""):
    """Writes a file (its folders made) under folder; returns its path."""
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)
    return path


def wine_reg(s, *args):
    """Runs Wine's reg.exe in the session's prefix (e.g. to register a file
    type under HKEY_CLASSES_ROOT)."""
    import subprocess
    r = subprocess.run(["wine", "reg"] + list(args), env=s.env, cwd=s.dir, timeout=60,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError("reg %s: %s" % (list(args), r.stderr.decode(errors="replace")))


def register_type(s, ext, file_type, open_command=None):
    """HKCR\\<ext> names file_type; with open_command, file_type's
    shell\\open\\command gets it as its default value."""
    wine_reg(s, "add", "HKCR\\" + ext, "/ve", "/d", file_type, "/f")
    if open_command is not None:
        wine_reg(s, "add", "HKCR\\%s\\shell\\open\\command" % file_type, "/ve", "/d",
                 open_command, "/f")


def controls(s, hwnd):
    """The controls of a dialog as the user sees them, by id: dicts with
    "class", "text" (the edit fields' contents too) and "check" (a button's
    check state, -1 for other controls), as the window lister reads them."""
    import json
    out = s.run_wine("winlist", ["children", str(hwnd)], timeout=30).stdout
    return {d["id"]: d for d in (json.loads(line) for line in out.splitlines() if line.strip())}


def centre(win):
    """The screen point in the middle of a window or control."""
    return (win.left + win.right) // 2, (win.top + win.bottom) // 2


def control_rects(s, hwnd):
    """The controls of a dialog by id, as winlist sees them (screen rects)."""
    return {k.id: k for k in s.children(hwnd)}


def glyph_cells(image, rect, n, dark=96):
    """A rough test that a line of n characters of text is drawn with real
    glyphs, not boxes or question marks: the dark pixels of rect (left, top,
    right, bottom) are cut into n cells of equal width across their extent,
    and the cells' patterns are returned (as frozensets of points, from the
    cell's leftmost dark column and the text's top row).  Missing glyphs
    show n equal cells; real ones mostly differ."""
    l, t, r, b = rect
    pts = [(x, y) for y in range(t, b) for x in range(l, r)
           if max(image.pixel(x, y)) < dark]
    if not pts:
        return []
    x0 = min(p[0] for p in pts)
    x1 = max(p[0] for p in pts) + 1
    y0 = min(p[1] for p in pts)
    width = (x1 - x0) / n
    cells = [[] for _ in range(n)]
    for x, y in pts:
        cells[min(int((x - x0) / width), n - 1)].append((x, y - y0))
    # Each cell's points from its own leftmost dark column, so that equal
    # glyphs give equal patterns wherever the cut fell.
    out = []
    for c in cells:
        left = min((x for x, _ in c), default=0)
        out.append(frozenset((x - left, y) for x, y in c))
    return out


def _reg_string(text):
    """A value as a REGEDIT4 file writes it: quoted, backslashes and marks
    escaped."""
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def _reg_expand(text):
    """A REG_EXPAND_SZ value in a REGEDIT4 file: its ANSI bytes and a NUL."""
    return "hex(2):" + ",".join("%02x" % b for b in text.encode("cp932") + b"\0")


# What every Windows since NT 4 registers for its own programs (the open
# commands of .exe, .com, .bat, .cmd, and Notepad's for .txt as an
# expandable string), as pairs of (key, value) under HKEY_CLASSES_ROOT.
REAL_CLASSES = [
    (".exe", _reg_string("exefile")),
    ("exefile\\shell\\open\\command", _reg_string('"%1" %*')),
    (".com", _reg_string("comfile")),
    ("comfile\\shell\\open\\command", _reg_string('"%1" %*')),
    (".bat", _reg_string("batfile")),
    ("batfile\\shell\\open\\command", _reg_string('"%1" %*')),
    (".cmd", _reg_string("cmdfile")),
    ("cmdfile\\shell\\open\\command", _reg_string('"%1" %*')),
    (".txt", _reg_string("txtfile")),
    ("txtfile\\shell\\open\\command", _reg_expand("%SystemRoot%\\system32\\NOTEPAD.EXE %1")),
    (".lnk", _reg_string("lnkfile")),  # Wine's own lnkfile: IsShortcut, no open command
]
REAL_NOTEPAD = "C:\\windows\\system32\\NOTEPAD.EXE"
STOCK_NOTEPAD = '"C:\\windows\\system32\\notepad.exe"'


def register_real_profile(s, interpreter):
    """Registers in the session's prefix what a real Windows has beside
    Wine's stock registry: REAL_CLASSES, an interpreter's documents (.zvp,
    '"<interpreter>" "%1" %*', as installers register them) and a type of
    the user's own under HKEY_CURRENT_USER\\Software\\Classes (.zvu,
    '"<interpreter>" "%1"').  One regedit run."""
    lines = ["REGEDIT4", ""]

    def key(root, name, value):
        lines.extend(["[%s\\%s]" % (root, name), "@=" + value, ""])

    for name, value in REAL_CLASSES:
        key("HKEY_CLASSES_ROOT", name, value)
    key("HKEY_CLASSES_ROOT", ".zvp", _reg_string("zvpfile"))
    key("HKEY_CLASSES_ROOT", "zvpfile\\shell\\open\\command",
        _reg_string('"%s" "%%1" %%*' % interpreter))
    user = "HKEY_CURRENT_USER\\Software\\Classes"
    key(user, ".zvu", _reg_string("zvufile"))
    key(user, "zvufile\\shell\\open\\command", _reg_string('"%s" "%%1"' % interpreter))
    path = os.path.join(s.work, "real-profile.reg")
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("cp932"))
    import subprocess
    subprocess.run(["wine", "regedit", "/S", rig.winpath(path)], env=s.env, cwd=s.dir,
                   timeout=60, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)


def make_link(s, lnk, target, args="", workdir=""):
    """A shortcut file made with the system's shell link object (the mklink
    helper): lnk and target are Linux paths, args the shortcut's arguments."""
    os.makedirs(os.path.dirname(lnk), exist_ok=True)
    s.run_wine("mklink", [rig.winpath(lnk), rig.winpath(target), args]
               + ([rig.winpath(workdir)] if workdir else []))
    return lnk


class DropCase(unittest.TestCase):
    """A session whose dropped files live in a folder of their own (a path
    without a dot), with recorder helpers that log the command lines they
    get."""
    locale = "ja_JP.UTF-8"
    real_profile = False  # True: the associations of a real Windows registered
    files_prefix = "zvdrop_"
    recorder_name = "recorder.exe"

    def setUp(self):
        self.s = rig.session_for(self, locale=self.locale)
        self.files = tempfile.mkdtemp(prefix=self.files_prefix)
        self.addCleanup(shutil.rmtree, self.files, True)
        self.assertNotIn(".", self.files, "the folder of the dropped files needs a path without a dot")
        # Every recorder started in this session writes to one log.
        self.log = os.path.join(self.files, "recorder.log")
        self.s.env["ZV_RECORD"] = rig.winpath(self.log)
        if self.real_profile:
            self.interpreter = self.recorder("interp.exe")
            register_real_profile(self.s, rig.winpath(self.interpreter))

    def file(self, name, content=b""):
        return put_file(self.files, name, content)

    def recorder(self, name=None):
        """A copy of the recorder helper under the files' folder (name's
        folders split at / or \\), made once."""
        path = os.path.join(self.files, *(name or self.recorder_name).split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if not os.path.exists(path):
            shutil.copy2(self.s.helper("recorder"), path)
        return path

    def lines(self, path, n, timeout=15):
        """The first n lines of a log file, once it has n."""
        def get():
            try:
                with open(path, "rb") as f:
                    got = f.read().decode("cp932", "replace").splitlines()
            except FileNotFoundError:
                return None
            return got if len(got) >= n else None
        return rig.wait_for(get, timeout, what="%d lines in %s" % (n, os.path.basename(path)))

    def logged(self, n, timeout=15):
        """The first n lines of the recorders' log, once there are n."""
        return self.lines(self.log, n, timeout)

    def free_point(self, lau):
        """A screen point on the panel below its last button."""
        n = len(lau.buttons())
        return lau.in_button(n, 30, 25)
