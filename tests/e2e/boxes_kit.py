"""The program's message boxes and dialogs seen from outside, through the
winlist helper: waiting for a box, reading its message, closing it with the
keyboard as a user does, and seeing that none comes."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rig"))
import rig  # noqa: E402

DIALOG_CLASS = "#32770"


def statics(s, hwnd):
    """The texts of the static controls of a dialog or message box."""
    return [k.text for k in s.children(hwnd) if k.cls.lower() == "static"]


def wait_box(s, caption="Error", timeout=15):
    """The box with this caption once it shows, and its static texts."""
    box = s.wait_window(DIALOG_CLASS, caption, timeout=timeout)
    return box, statics(s, box.hwnd)


def box_message(s, box):
    """The message of a message box: its static text that is not empty (the
    icon is a static without text)."""
    texts = [t for t in statics(s, box.hwnd) if t]
    return texts[0] if texts else None


def wait_closed(s, box):
    """Waits until a box or dialog has gone."""
    rig.wait_for(lambda: box.hwnd not in [w.hwnd for w in s.windows()], 15,
                 what="%r closed" % box.text)


def close_box(s, box):
    """Closes a message box with Enter, given the X focus first."""
    s.xdotool("windowfocus", "--sync", s.xwindow(box.text))
    s.xdotool("key", "Return")
    wait_closed(s, box)


def dialogs(s):
    """The boxes and dialogs that show, of any program."""
    return s.find_windows(cls=DIALOG_CLASS)


def no_box_for(s, duration):
    """True when no box or dialog shows during the whole duration."""
    return rig.holds_for(lambda: not dialogs(s), duration)
