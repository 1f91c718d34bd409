"""Bad input end to end: the real program under Wine with settings files of
junk, of 5 MB, of 1,000 entries and of 10,000-byte entries, an argument text
of 32,000 bytes, a drop of 500 files and file names in Shift-JIS.  For each:
the program starts within a bound and shows what it can, and the next save
(a drag of the first button, a drop) keeps every line it did not show and
stores every entry it showed.

Run: python3 tests/e2e/test_bad_input.py   (ZV_EXE, ZV_HELPERS, ZV_NATIVE as for ctest)
"""

import os
import random
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rig"))
sys.path.insert(0, HERE)
import rig  # noqa: E402
from boxes_kit import DIALOG_CLASS  # noqa: E402
from launcher_kit import EDIT_CAPTION, ROW, buttons_of, panel_of  # noqa: E402
from screens_kit import exit_by_close  # noqa: E402
from settings_kit import section_keys, split_lines  # noqa: E402

START_BOUND = 30.0   # seconds from the start to the main window, whatever the file


def junk(seed, size):
    """Seeded binary junk: every byte value, NULs and lone CRs included."""
    return random.Random(seed).randbytes(size)


def lines_outside(raw, name):
    """The file's lines that are not part of a section called `name`."""
    out, inside = [], False
    for line in split_lines(raw):
        t = line.strip(b" \t\r\n\v\f\x1a")
        if t.startswith(b"[") and b"]" in t[1:]:
            inside = t[1:t.rindex(b"]")].strip().lower() == name.lower()
        if not inside:
            out.append(line)
    return out


class BadInputTest(unittest.TestCase):

    def setUp(self):
        self.s = rig.session_for(self)

    # ----- helpers ------------------------------------------------------

    def start(self, args=""):
        proc = self.s.start(args)
        main = self.s.main_window(timeout=START_BOUND)
        return proc, main

    def drag_first_down(self, main):
        """Drags the first button one row down: INI_SAVEALL with the first
        two entries changed places (one entry: the same order).  A panel
        scrolled to its last rows is first turned back to its top with the
        wheel."""
        panel = panel_of(self.s, main)
        if buttons_of(self.s, main)[0].top < panel.top:
            self.s.xdotool("mousemove", panel.left + 20, panel.top + 20, "sleep", rig.MOVE_PACE,
                           "click", "--repeat", len(buttons_of(self.s, main)), "--delay", 20, 4)
            rig.wait_for(lambda: buttons_of(self.s, main)[0].top == panel.top, 60, what="the first row in view")
        first = buttons_of(self.s, main)[0]
        self.s.drag(first.left + 30, first.top + 20, 0, ROW + 6, moves=10)

    def icons(self):
        return section_keys(self.s.read_ini() or b"", b"Set Icon", strict=False) or []

    def close(self, proc, main):
        self.assertEqual(exit_by_close(self.s, main, proc, 30), 0)

    # ----- settings files -------------------------------------------------

    def test_binary_junk(self):
        s = self.s
        # Pure junk: nothing to show; a drop stores its entry and keeps every
        # line of the junk.
        before = junk(9, 64 * 1024)
        s.write_ini(before)
        proc, main = self.start()
        self.assertEqual(buttons_of(self.s, main), [])
        tool = os.path.join(s.work, "tool.exe")
        open(tool, "wb").close()
        p = panel_of(self.s, main)
        s.drop(p.left + 30, p.top + 20, [tool])
        rig.wait_for(lambda: len(self.icons()) == 1, 10, what="the dropped entry stored")
        after = s.read_ini()
        self.assertEqual(split_lines(after)[:-2], split_lines(before))
        self.assertEqual(split_lines(after)[-2:],
                         [b"[Set Icon]", b"ICON1=" + rig.winpath(tool).encode()])
        self.close(proc, main)

        # Junk around a section of entries whose values hold any byte but
        # line ends and NUL: three buttons, and a drag stores the three.
        values = [b"C:\\a.exe,\x83\x81\x83\x82\xff\x01", b"\x80\x7f\x1b\xfe,\xe0\x40title",
                  b"C:\\c.exe"]
        section = b"[Set Icon]\r\n" + b"".join(b"ICON%d=%s\r\n" % (k + 1, v)
                                               for k, v in enumerate(values))
        before = junk(10, 32 * 1024) + b"\r\n" + section + b"[After]\r\n" + junk(11, 32 * 1024)
        s.write_ini(before)
        proc, main = self.start()
        self.assertEqual(len(buttons_of(self.s, main)), 3)
        self.drag_first_down(main)
        rig.wait_for(lambda: [v for _, v in self.icons()][:2] == [values[1], values[0]], 10,
                     what="the drag's save")
        after = s.read_ini()
        self.assertEqual([v for _, v in self.icons()], [values[1], values[0], values[2] + b",c"])
        self.assertEqual(lines_outside(after, b"Set Icon"), lines_outside(before, b"Set Icon"))
        self.assertIsNone(proc.poll())

    def test_section_written_twice(self):
        s = self.s
        # A hand-edited file with "Set Icon" twice: every entry is a button;
        # deleting the button of the second copy removes that entry, not the
        # first copy's entry whose command line begins with the same text.
        s.write_ini(b"[Set Icon]\r\nICON1=C:\\z.exe /big,Big\r\n[Other]\r\nx=1\r\n"
                    b"[set icon]\r\nICON2=C:\\z.exe,Z\r\nICON3=C:\\y.exe,Y\r\n")
        proc, main = self.start()
        shown = buttons_of(self.s, main)
        self.assertEqual([b.text for b in shown], ["Big", "Z", "Y"])
        s.click(shown[1].left + 30, shown[1].top + 20, button=3)
        dlg = s.wait_window(DIALOG_CLASS, EDIT_CAPTION)
        delete = [c for c in s.children(dlg.hwnd) if c.id == 109][0]
        s.click((delete.left + delete.right) // 2, (delete.top + delete.bottom) // 2)
        s.wait_no_window(DIALOG_CLASS, EDIT_CAPTION)
        self.assertEqual([b.text for b in buttons_of(self.s, main)], ["Big", "Y"])
        self.assertEqual(s.read_ini(), b"[Set Icon]\r\nICON1=C:\\z.exe /big,Big\r\n[Other]\r\nx=1\r\n"
                                       b"[set icon]\r\nICON3=C:\\y.exe,Y\r\n")
        self.close(proc, main)

        # The next save writes the section once, with both entries.
        proc, main = self.start()
        self.assertEqual([b.text for b in buttons_of(self.s, main)], ["Big", "Y"])
        self.drag_first_down(main)
        rig.wait_for(lambda: self.icons() == [(b"ICON1", b"C:\\y.exe,Y"),
                                              (b"ICON2", b"C:\\z.exe /big,Big")], 10,
                     what="the drag's save")
        self.assertEqual(s.read_ini().lower().count(b"[set icon]"), 1)
        self.assertEqual(section_keys(s.read_ini(), b"Other"), [(b"x", b"1")])

    def test_file_of_5_mb(self):
        s = self.s
        entries = [b"C:\\tools\\t%d.exe,T%d" % (k, k) for k in range(1, 6)]
        big = (b"[Set Pos]\r\nPOS=0,0\r\n[Big]\r\nLINE=" + b"L" * (1 << 20) + b"\r\n"
               + b"".join(b"k%06d=%s\r\n" % (k, b"v" * 40) for k in range(80000)))
        before = big + b"[Set Icon]\r\n" + b"".join(b"ICON%d=%s\r\n" % (k + 1, e)
                                                     for k, e in enumerate(entries))
        self.assertGreater(len(before), 5 * 1000 * 1000)
        s.write_ini(before)
        proc, main = self.start()
        self.assertEqual([b.text for b in buttons_of(self.s, main)], ["T%d" % k for k in range(1, 6)])
        self.drag_first_down(main)
        swapped = [entries[1], entries[0]] + entries[2:]
        rig.wait_for(lambda: [v for _, v in self.icons()] == swapped, 20, what="the drag's save")
        self.assertTrue(s.read_ini().startswith(big), "the other sections changed")
        self.close(proc, main)
        self.assertEqual(s.read_ini(), big + b"[Set Icon]\r\n" + b"".join(
            b"ICON%d=%s\r\n" % (k + 1, e) for k, e in enumerate(swapped)))

    def test_thousand_entries(self):
        s = self.s
        entries = [b"C:\\apps\\prog%04d.exe,P%04d" % (k, k) for k in range(1, 1001)]
        s.write_ini(b"[Set Icon]\r\n" + b"".join(b"ICON%d=%s\r\n" % (k + 1, e)
                                                 for k, e in enumerate(entries)))
        proc, main = self.start()
        shown = buttons_of(self.s, main)
        self.assertEqual([b.text for b in shown], ["P%04d" % k for k in range(1, 1001)])
        self.assertEqual(shown[-1].crect[1], 999 * ROW, "the last button in row 999")
        self.drag_first_down(main)
        swapped = [entries[1], entries[0]] + entries[2:]
        rig.wait_for(lambda: [v for _, v in self.icons()] == swapped, 20, what="the drag's save")
        self.assertEqual([k for k, _ in self.icons()],
                         [b"ICON%d" % k for k in range(1, 1001)])
        self.assertIsNone(proc.poll())

    def test_entries_of_10000_bytes(self):
        s = self.s
        # Two long entries around a short one; one long title, one long path.
        values = [b"C:\\a.exe," + b"T" * 10000,
                  b"C:\\ok.exe /x,Fine",
                  b"C:\\" + b"d" * 10000 + b"\\tool.exe,Tool"]
        s.write_ini(b"[Set Icon]\r\n" + b"".join(b"ICON%d=%s\r\n" % (k + 1, v)
                                                 for k, v in enumerate(values)))
        proc, main = self.start()
        shown = [b.text for b in buttons_of(self.s, main)]
        # Each entry is read cut to 199 bytes; the button keeps at most 151
        # bytes of command line and 103 of title.
        self.assertEqual(shown, ["T" * 103, "Fine", "d" * 103])
        self.drag_first_down(main)
        rig.wait_for(lambda: len(self.icons()) == 3 and self.icons()[0][1] == values[1], 20,
                     what="the drag's save")
        stored = [v for _, v in self.icons()]
        # All three stay, each as its button holds it: the command line it
        # runs and as much of the title as fits in 199 bytes.
        self.assertEqual(stored, [values[1],
                                  b"C:\\a.exe," + b"T" * 103,
                                  b"C:\\" + b"d" * 148 + b"," + b"d" * 47])
        for v in stored:
            self.assertLessEqual(len(v), 199)
        self.assertIsNone(proc.poll())

    # ----- argument text, drops, names ----------------------------------------

    def test_argument_text_of_32000_bytes(self):
        s = self.s
        words = ["/h4"] + ["filler%05d" % k for k in range(2600)]
        words += ["x" * (32000 - len(" ".join(words)) - len(" /v2 /c2") - 1), "/v2", "/c2"]
        self.assertEqual(len(" ".join(words)), 32000)
        proc = s.start(words)
        main = s.main_window(timeout=START_BOUND)
        # /h4: 82 wide; /v2: two grid rows; /c2: at the right edge.
        self.assertEqual(main.rect, (1024 - 82, 0, 1024, 2 * 20 + 120))
        self.assertIsNone(proc.poll())

    def test_drop_of_500_files_and_shift_jis_names(self):
        s = self.s
        proc, main = self.start()
        # A Shift-JIS name in a folder whose name ends in the byte 0x5C
        # (表 is 0x95 0x5C), which a byte scan might take for a backslash.
        folder = os.path.join(s.work, "表")
        os.makedirs(folder)
        memo = os.path.join(folder, "メモ.exe")
        open(memo, "wb").close()
        memo_win = rig.winpath(memo).encode("cp932")
        self.assertIn(b"\x95\x5c\\\x83\x81\x83\x82.exe", memo_win)
        p = panel_of(self.s, main)
        s.drop(p.left + 30, p.top + 20, [memo])
        rig.wait_for(lambda: self.icons() == [(b"ICON1", memo_win)], 10, what="the Shift-JIS entry")
        self.assertEqual([b.text for b in buttons_of(self.s, main)], ["メモ"])

        many = os.path.join(s.work, "many")
        os.makedirs(many)
        files = []
        for k in range(500):
            files.append(os.path.join(many, "tool%03d.exe" % k))
            open(files[-1], "wb").close()
        s.drop(p.left + 30, p.top + ROW + 20, files)   # the free row below the button
        want = [memo_win] + [rig.winpath(f).encode() for f in files]
        rig.wait_for(lambda: [v for _, v in self.icons()] == want, 60, what="500 entries stored")
        self.assertEqual(len(buttons_of(self.s, main)), 501)
        self.assertIsNone(proc.poll())

        # A save writes the title the button shows, as Shift-JIS bytes.
        self.drag_first_down(main)
        titled = [w + b"," + os.path.basename(f)[:-4].encode() for w, f in zip(want[1:], files)]
        moved = [titled[0], want[0] + b",\x83\x81\x83\x82"] + titled[1:]
        rig.wait_for(lambda: [v for _, v in self.icons()] == moved, 20, what="the drag's save")
        self.close(proc, main)

        proc, main = self.start()
        self.assertEqual([b.text for b in buttons_of(self.s, main)][:2], ["tool000", "メモ"])
        self.close(proc, main)


if __name__ == "__main__":
    unittest.main(verbosity=2)
