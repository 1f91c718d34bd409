"""Drops and launching end to end: files dropped on the launcher with a real
X11 drag-and-drop (the xdnd_drop helper, as a Linux file manager drops
them), buttons double-clicked with the real mouse, and the programs they
start: Wine's notepad through Wine's own txtfile association, and the
recorder helper, which appends the command line it received to a log.

The dropped files live in a folder of their own whose path has no dot
(under the system's temporary folder), since a file name without a dot
would otherwise take the dot of a folder name as its extension.  Wine hands
them over as Z:\\... paths.

Run: python3 tests/e2e/test_launcher_drops.py   (ZV_EXE, ZV_HELPERS, ZV_NATIVE,
ZV_BUILD as for ctest)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from boxes_kit import box_message, close_box, dialogs, wait_box  # noqa: E402
from launcher_kit import (FILE_NOT_FOUND, NOT_EXECUTABLE, REAL_NOTEPAD, STOCK_NOTEPAD,  # noqa: E402
                          DropCase, Launcher, double_click, entry_values, register_type, rig, start_with)

winpath = rig.winpath


class DropsOnThePanel(DropCase):

    def test_three_files_second_without_a_dot(self):
        s = self.s
        paths = [self.file("one.exe"), self.file("noext"), self.file("three.bat")]
        s.start()
        lau = Launcher(s)
        s.drop(*self.free_point(lau), paths)

        # The box for the second file comes after the first button is made
        # and stored, and before the third.
        box, _ = wait_box(s)
        self.assertEqual(box_message(s, box), winpath(paths[1]) + NOT_EXECUTABLE)
        self.assertEqual(box.owner, lau.main.hwnd)
        self.assertEqual(lau.titles(), ["one"])
        self.assertEqual(entry_values(s), [winpath(paths[0])])
        close_box(s, box)

        lau.wait_buttons(2)
        self.assertEqual(lau.titles(), ["one", "three"])
        self.assertEqual(entry_values(s), [winpath(paths[0]), winpath(paths[2])])
        self.assertEqual(lau.refresh().height, 194)
        self.assertEqual(dialogs(s), [], "one box only")

    def test_text_file_opens_in_notepad(self):
        s = self.s
        # Wine's registry has txtfile ("C:\windows\system32\notepad.exe" "%1")
        # but no .txt key; a real Windows has both, its command an expandable
        # %SystemRoot%\system32\NOTEPAD.EXE %1.
        if not self.real_profile:
            register_type(s, ".txt", "txtfile")
        memo = self.file("memo.txt", b"hello\r\n")
        s.start()
        lau = Launcher(s)
        s.drop(*self.free_point(lau), [memo])
        lau.wait_buttons(1)
        self.assertEqual(lau.titles(), ["memo"])
        notepad = REAL_NOTEPAD if self.real_profile else STOCK_NOTEPAD
        self.assertEqual(entry_values(s), [notepad + " " + winpath(memo)])

        double_click(s, *lau.in_button(0))
        pad = rig.wait_for(lambda: [w for w in s.windows()
                                    if w.visible and w.text.startswith("memo.txt")], 30,
                           what="notepad with memo.txt")
        self.assertNotEqual(pad[0].pid, lau.main.pid)
        self.assertEqual(dialogs(s), [])
        # Notepad ends with the session's wineserver.

    def test_document_and_program_under_a_folder_with_a_blank(self):
        s = self.s
        rec = self.recorder()
        register_type(s, ".zvr", "zvrfile", winpath(rec) + ' "%1"')
        doc = self.file("dir with blank/doc.zvr")
        prog = self.recorder("dir with blank/prog.exe")
        s.start()
        lau = Launcher(s)
        s.drop(*self.free_point(lau), [doc, prog])
        lau.wait_buttons(2)
        self.assertEqual(lau.titles(), ["doc", "prog"])
        # Quoted where a path holds a blank; the association's "%1" dropped.
        self.assertEqual(entry_values(s), ['%s "%s"' % (winpath(rec), winpath(doc)),
                                           '"%s"' % winpath(prog)])

        double_click(s, *lau.in_button(0))
        self.assertEqual(self.logged(1), ['%s "%s"' % (winpath(rec), winpath(doc))])
        double_click(s, *lau.in_button(1))
        self.assertEqual(self.logged(2)[1], '"%s"' % winpath(prog))
        self.assertEqual(dialogs(s), [])


    def test_with_switch_d_a_drop_on_a_button_adds(self):
        s = self.s
        rec = self.recorder()
        a, b = self.file("a.exe"), self.file("b.bat")
        _, lau = start_with(s, [winpath(rec) + ",Rec"], "/d")
        s.drop(*lau.in_button(0, 30, 25), [a, b])
        lau.wait_buttons(3)
        self.assertEqual(lau.titles(), ["Rec", "a", "b"])
        self.assertEqual(entry_values(s), [winpath(rec) + ",Rec", winpath(a), winpath(b)])
        self.assertFalse(os.path.exists(self.log), "a program ran")


class DropsOnThePanelRealProfile(DropsOnThePanel):
    """The same drops against the associations of a real Windows."""
    real_profile = True


class DropsOnAButton(DropCase):

    def test_two_files_run_with_the_button_program(self):
        s = self.s
        rec = self.recorder()
        a, b = self.file("a.exe"), self.file("b.txt")
        _, lau = start_with(s, [winpath(rec) + " --ignored,Rec"])
        before = s.read_ini()
        s.drop(*lau.in_button(0, 30, 25), [a, b])
        # Each file is its own process: the two recorders write the log in
        # whichever order they get there.
        self.assertEqual(sorted(self.logged(2)), ["%s %s" % (winpath(rec), winpath(a)),
                                                  "%s %s" % (winpath(rec), winpath(b))])
        self.assertEqual(lau.titles(), ["Rec"])
        self.assertEqual(s.read_ini(), before)
        self.assertEqual(dialogs(s), [])

class DoubleClick(DropCase):

    def test_missing_program_is_named_in_a_box(self):
        s = self.s
        _, lau = start_with(s, [winpath(os.path.join(self.files, "gone.exe")) + " x,Gone"])
        double_click(s, *lau.in_button(0))
        box, _ = wait_box(s)
        self.assertEqual(box_message(s, box), FILE_NOT_FOUND)
        close_box(s, box)
        self.assertEqual(dialogs(s), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
