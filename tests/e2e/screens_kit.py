"""What the screen tests share: the display size, where a screen button is,
and which picture it shows in a screenshot."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rig"))
import rig  # noqa: E402

RES = os.path.normpath(os.path.join(HERE, "..", "..", "res"))
W, H = 1024, 768


def load_bmp(path):
    """A 24-bit uncompressed BMP as rows of (r, g, b), top row first."""
    with open(path, "rb") as f:
        raw = f.read()
    assert raw[:2] == b"BM"
    offset = int.from_bytes(raw[10:14], "little")
    width = int.from_bytes(raw[18:22], "little", signed=True)
    height = int.from_bytes(raw[22:26], "little", signed=True)
    bits = int.from_bytes(raw[28:30], "little")
    assert bits == 24 and int.from_bytes(raw[30:34], "little") == 0, path
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        rows.append([tuple(raw[start + 3 * x:start + 3 * x + 3][::-1]) for x in range(width)])
    if height > 0:
        rows.reverse()  # bottom row first in the file
    return rows


DAY = load_bmp(os.path.join(RES, "btn1.bmp"))
NIGHT = load_bmp(os.path.join(RES, "btn2.bmp"))


def grid_point(main, cols, screen):
    """Screen coordinates of the middle of a screen button: the client area
    starts inside the one-pixel border, the grid 10 pixels down."""
    col, row = (screen - 1) % cols, (screen - 1) // cols
    return main.left + 1 + col * 20 + 10, main.top + 1 + 10 + row * 20 + 10


def face_of(image, main, cols, screen):
    """Which picture a screen button shows in a screenshot: 'BTN1', 'BTN2' or
    None when its pixels match neither."""
    col, row = (screen - 1) % cols, (screen - 1) // cols
    x0, y0 = main.left + 1 + col * 20, main.top + 11 + row * 20
    shown = [[image.pixel(x0 + x, y0 + y) for x in range(20)] for y in range(20)]
    if shown == DAY:
        return "BTN1"
    if shown == NIGHT:
        return "BTN2"
    return None


def wait_day_face(session, main, cols, screens, in_view, what, timeout=10):
    """Waits until the button of `in_view` alone shows the day picture."""
    seen = []

    def shown():
        image = session.grab()
        seen[:] = [face_of(image, main, cols, k) for k in range(1, screens + 1)]
        return seen == ["BTN1" if k == in_view else "BTN2" for k in range(1, screens + 1)]
    try:
        rig.wait_for(shown, timeout, interval=0.2, what=what)
    except rig.Timeout:
        raise AssertionError("%s: faces %s" % (what, seen))


def wait_rects(session, hwnds, want, what, timeout=15):
    """Waits until the windows stand at the rectangles of `want` (None for a
    window that is gone); on a time-out tells which ones did not."""
    try:
        rig.wait_for(lambda: session.rects_of(hwnds) == want, timeout, interval=0.2, what=what)
    except rig.Timeout:
        got = session.rects_of(hwnds)
        bad = [(h, g, e) for h, g, e in zip(hwnds, got, want) if g != e]
        raise AssertionError("%s: %d of %d windows misplaced, e.g. %s" % (what, len(bad), len(hwnds), bad[:3]))
