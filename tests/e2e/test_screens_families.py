"""Every window stays with its screen and its owner: the real program under
Wine with windows of another program (the placer) and Wine's own Notepad and
Task Manager. A maximised window's normal place goes with it (read back from
outside after its program restores it), also through the exit and a kill; a
window hidden while another screen is in view comes back on its own screen,
one hidden from the start never moves; a box a program opens while its window
stands on another screen is with its owner when that screen comes into view;
an owned overlapped palette is carried and pinned with its owner; Notepad's
Find dialog and its "save changes?" box go with Notepad; Task Manager, whose
main window is a dialog, moves and shows in the tooltip of its screen.

Run: python3 tests/e2e/test_screens_families.py   (ZV_EXE, ZV_HELPERS as for ctest)
"""

import json
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rig"))
import rig  # noqa: E402
from boxes_kit import DIALOG_CLASS  # noqa: E402
from screens_kit import ScreensCase, exit_by_close, grid_point, in_layouts, shifted, wait_tip  # noqa: E402

SW_HIDE, SW_MAXIMIZE, SW_SHOWNA, SW_RESTORE = 0, 3, 8, 9
WM_CLOSE = 0x10
WM_OPEN_BOX = 0x8002  # the placer's probe opens a box it owns (WM_APP + 2)


@in_layouts("left", "three", only=("test_a_maximised_windows_normal_place_goes_with_it",
                                   "test_a_box_opened_from_another_screen_is_with_its_owner",
                                   "test_notepads_find_dialog_and_its_question_go_with_it"))
class Families(ScreensCase):

    def show(self, hwnd, cmd):
        """ShowWindow(hwnd, cmd) from outside, as the window's own program
        does it (its thread carries it out)."""
        self.s.run_wine("winlist", ["show", str(hwnd), str(cmd)])

    def placement(self, hwnd):
        """GetWindowPlacement of the window, read from outside its program:
        (show state, normal place)."""
        d = json.loads(self.s.run_wine("winlist", ["placement", str(hwnd)]).stdout)
        return d["show"], tuple(d["normal"])

    def switch(self, main, cols, k):
        self.s.click(*grid_point(main, cols, k))

    def start_program(self, args="/h3"):
        proc = self.s.start(args)
        return proc, self.s.main_window()

    def start_wine_program(self, name, cls):
        """One of Wine's own programs, and its main window once it shows."""
        p = subprocess.Popen(["wine", name], env=self.s.env, cwd=self.s.dir, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.s.procs.append(p)
        return self.s.wait_window(cls, None, timeout=60)

    def restored_at(self, hwnd, want, what):
        """Waits until the window, restored, stands at `want`, and checks that
        its normal place, read from outside, is that place too."""
        self.wait_rects([hwnd], [want], what)
        self.assertEqual(self.placement(hwnd), (1, want), what + ": its placement")

    # ----- a maximised window ---------------------------------------------

    def test_a_maximised_windows_normal_place_goes_with_it(self):
        """Maximised on screen 1, restored by its program with screen 3 in
        view, then with screen 2: it comes up at its normal place on screen
        1, off the display, and on the display with screen 1; maximised
        again, its normal place comes back with it at the exit and after a
        kill. A maximised window covers the strip's grid: the switches go by
        the keys while one shows."""
        s = self.s
        _, rows = s.place(["maximized:100,100,300,200:max", "normal:500,300,200,150:other"], noactivate=True)
        big, other = [h for h, _, _ in rows]
        normal = (100, 100, 400, 300)
        start = s.rects_of([big, other])
        proc, main = self.start_program()
        s.key("ctrl+alt+Right")
        self.wait_rects([big, other], [shifted(r, -self.W, 0) for r in start], "maximised, on screen 1 from 2")
        self.switch(main, 3, 3)
        self.wait_rects([big, other], [shifted(r, -2 * self.W, 0) for r in start], "and from 3")
        self.show(big, SW_RESTORE)
        self.restored_at(big, shifted(normal, -2 * self.W, 0), "restored with screen 3 in view")
        self.switch(main, 3, 1)
        self.wait_rects([big, other], [normal, start[1]], "on the display with screen 1")

        self.show(big, SW_MAXIMIZE)
        self.wait_rects([big], [start[0]], "maximised again")
        s.key("ctrl+alt+Right")
        self.wait_rects([big, other], [shifted(r, -self.W, 0) for r in start], "maximised, away on 2")
        self.show(big, SW_RESTORE)
        self.restored_at(big, shifted(normal, -self.W, 0), "restored with screen 2 in view")
        s.key("ctrl+alt+Left")
        self.wait_rects([big, other], [normal, start[1]], "on the display with screen 1 again")

        # The exit with screen 2 in view: maximised on the display, its
        # normal place where it was.
        self.show(big, SW_MAXIMIZE)
        self.wait_rects([big], [start[0]], "maximised for the exit")
        s.key("ctrl+alt+Right")
        self.wait_rects([big], [shifted(start[0], -self.W, 0)], "maximised, away")
        self.assertEqual(exit_by_close(s, main, proc), 0)
        self.wait_rects([big, other], start, "back after the exit")
        self.show(big, SW_RESTORE)
        self.restored_at(big, normal, "restored after the exit")

        # Killed with screen 2 in view, then started again.
        self.show(big, SW_MAXIMIZE)
        self.wait_rects([big], [start[0]], "maximised for the kill")
        proc, main = self.start_program()
        s.key("ctrl+alt+Right")
        self.wait_rects([big], [shifted(start[0], -self.W, 0)], "maximised, away again")
        s.kill9(proc)
        proc, main = self.start_program()
        self.wait_rects([big, other], start, "back after a kill")
        self.show(big, SW_RESTORE)
        self.restored_at(big, normal, "restored after the kill")
        self.assertEqual(exit_by_close(s, main, proc), 0)

    # ----- hidden windows -------------------------------------------------

    def test_a_hidden_window_comes_back_on_its_own_screen(self):
        """Hidden by its program while another screen is in view, a window of
        screen 1 shows on screen 1 again: after one switch, and after several;
        shown while another screen is in view it stays off the display. A
        window hidden from the start never moves."""
        s = self.s
        _, rows = s.place(["normal:100,100,300,200:tray", "hidden:400,300,200,150:never",
                           "normal:600,450,200,150:other"], noactivate=True)
        tray, never, other = hwnds = [h for h, _, _ in rows]
        start = s.rects_of(hwnds)
        proc, main = self.start_program()
        away = [shifted(start[0], -self.W, 0), start[1], shifted(start[2], -self.W, 0)]

        self.switch(main, 3, 2)
        self.wait_rects(hwnds, away, "screen 2")
        self.show(tray, SW_HIDE)
        self.switch(main, 3, 1)
        self.wait_rects(hwnds, start, "one switch back to 1, one window hidden")
        self.show(tray, SW_SHOWNA)
        self.wait_rects(hwnds, start, "shown on screen 1")

        self.switch(main, 3, 2)
        self.wait_rects(hwnds, away, "screen 2 again")
        self.show(tray, SW_HIDE)
        for k in (3, 2, 3):
            self.switch(main, 3, k)
            dx, dy = self.offset(k, 3)
            self.wait_rects(hwnds, [shifted(start[0], dx, dy), start[1], shifted(start[2], dx, dy)],
                            "screen %d, one window hidden" % k)
        self.show(tray, SW_SHOWNA)
        self.assertTrue(rig.holds_for(lambda: s.rects_of([tray]) == [shifted(start[0], -2 * self.W, 0)], 1.0),
                        "shown with screen 3 in view, it stays on screen 1")
        self.switch(main, 3, 1)
        self.wait_rects(hwnds, start, "shown on screen 1 after several switches")
        self.assertTrue([w.visible for w in s.windows() if w.hwnd == tray] == [True])
        self.assertEqual(exit_by_close(s, main, proc), 0)
        self.wait_rects(hwnds, start, "after the exit")

    # ----- a box of a program of another screen ---------------------------

    def test_a_box_opened_from_another_screen_is_with_its_owner(self):
        """With screen 2 in view, a program of screen 1 opens a box it owns
        (WS_POPUP), which shows on the display, where the system puts a box
        whose owner is on no monitor: with screen 1 in view it is still
        there, with its owner, and goes on moving with it."""
        s = self.s
        _, rows = s.place(["normal:100,100,300,200:owner", "normal:600,450,200,150:other"], noactivate=True)
        owner, other = [h for h, _, _ in rows]
        start = s.rects_of([owner, other])
        proc, main = self.start_program()
        self.switch(main, 3, 2)
        self.wait_rects([owner, other], [shifted(r, -self.W, 0) for r in start], "screen 2")
        s.run_wine("winlist", ["post", str(owner), str(WM_OPEN_BOX), "0", str((300 << 16) | 250)])
        box = s.wait_window(None, "box").hwnd
        at = (250, 300, 450, 400)
        self.wait_rects([box], [at], "the box on the display")
        # Its tooltip names it with its owner's screen.
        tip_text = wait_tip(s, main, 3, 1)[1]
        self.assertIn("box", tip_text)
        self.switch(main, 3, 1)
        self.wait_rects([owner, box, other], start[:1] + [at] + start[1:], "the owner comes to its box")
        self.switch(main, 3, 3)
        self.wait_rects([owner, box, other], [shifted(r, -2 * self.W, 0) for r in start[:1] + [at] + start[1:]],
                        "box and owner go together")
        self.switch(main, 3, 1)
        self.wait_rects([owner, box, other], start[:1] + [at] + start[1:], "and come back together")
        self.assertEqual(exit_by_close(s, main, proc), 0)

    # ----- an owned overlapped palette -----------------------------------

    def test_an_owned_overlapped_palette_is_carried_and_pinned_with_its_owner(self):
        """A palette created as an owned overlapped window (GetParent does not
        name its owner) is of its owner's family: carried and pinned with it."""
        s = self.s
        _, rows = s.place(["normal:100,100,300,200:owner", "ownedwindow:450,120,150,200:palette",
                           "normal:600,450,200,150:other"], noactivate=True)
        hwnds = [h for h, _, _ in rows]
        owner = hwnds[0]
        start = s.rects_of(hwnds)
        proc, main = self.start_program()
        # (what the user does, where the family then stands, where the other
        # window stands, in screens from screen 1's place): carried along to
        # 2, then back to 1, then to 2 with them; pinned, then on to 3.
        steps = [(["front", "ctrl+alt+shift+Right"], 0, -1), (["ctrl+alt+Left"], 1, 0),
                 (["ctrl+alt+Right"], 0, -1), (["front", "ctrl+alt+p", "ctrl+alt+Right"], 0, -2)]
        for keys, family, others in steps:
            for key in keys:
                if key == "front":
                    s.click((start[0][0] + start[0][2]) // 2, (start[0][1] + start[0][3]) // 2)
                    rig.wait_for(lambda: s.foreground() == owner, 10, what="the owner in front")
                else:
                    s.key(key)
            self.wait_rects(hwnds, [shifted(r, family * self.W, 0) for r in start[:2]] +
                            [shifted(start[2], others * self.W, 0)], "after %s" % " ".join(keys))
        self.assertEqual(exit_by_close(s, main, proc), 0)
        self.wait_rects(hwnds, start, "after the exit")

    # ----- Wine's own programs --------------------------------------------

    def test_notepads_find_dialog_and_its_question_go_with_it(self):
        """Notepad's Find dialog goes with Notepad; maximised, its normal
        place goes with it; asked to close with unsaved text while another
        screen is in view, its "save changes?" box shows on the display,
        comes to the front, and the view follows it to Notepad's screen."""
        s = self.s
        pad = self.start_wine_program("notepad", "Notepad")
        s.key("x y z", title=pad.text)
        s.key("ctrl+f", title=pad.text)
        find = rig.wait_for(lambda: [w for w in s.find_windows(cls=DIALOG_CLASS) if w.owner == pad.hwnd], 20,
                            what="the Find dialog")[0].hwnd
        start = s.rects_of([pad.hwnd, find])
        proc, main = self.start_program()
        self.switch(main, 3, 2)
        self.wait_rects([pad.hwnd, find], [shifted(r, -self.W, 0) for r in start], "Notepad and Find on 2")
        self.switch(main, 3, 1)
        self.wait_rects([pad.hwnd, find], start, "Notepad and Find back")
        s.run_wine("winlist", ["post", str(find), str(WM_CLOSE), "0", "0"])
        rig.wait_for(lambda: s.rects_of([find]) == [None], 15, what="Find closed")

        # Maximised, restored while screen 2 is in view.
        self.show(pad.hwnd, SW_MAXIMIZE)
        big = rig.wait_for(lambda: s.rects_of([pad.hwnd])[0] != start[0] and s.rects_of([pad.hwnd])[0], 15,
                           what="Notepad maximised")
        s.key("ctrl+alt+Right")
        self.wait_rects([pad.hwnd], [shifted(big, -self.W, 0)], "maximised Notepad away")
        self.show(pad.hwnd, SW_RESTORE)
        self.restored_at(pad.hwnd, shifted(start[0], -self.W, 0), "Notepad restored with screen 2 in view")
        self.switch(main, 3, 1)
        self.wait_rects([pad.hwnd], [start[0]], "Notepad back on the display")
        self.switch(main, 3, 2)
        self.wait_rects([pad.hwnd], [shifted(start[0], -self.W, 0)], "Notepad away again")

        # The question, asked while screen 2 is in view: the box shows on
        # the display and comes to the front, and the view follows it to
        # Notepad's screen, where it stays; then it goes with Notepad.
        s.run_wine("winlist", ["post", str(pad.hwnd), str(WM_CLOSE), "0", "0"])
        box = rig.wait_for(lambda: [w for w in s.find_windows(cls=DIALOG_CLASS) if w.owner == pad.hwnd], 20,
                           what='the "save changes?" box')[0]
        virtual = s.layout.virtual
        self.assertTrue(virtual[0] <= box.left and box.right <= virtual[2], "the box shows on the display")
        self.wait_rects([pad.hwnd, box.hwnd], [start[0], box.rect], "the view follows the question to Notepad")
        self.assertTrue(rig.holds_for(lambda: s.rects_of([pad.hwnd, box.hwnd]) == [start[0], box.rect], 1.0),
                        "and they stay")
        self.switch(main, 3, 2)
        self.wait_rects([pad.hwnd, box.hwnd], [shifted(start[0], -self.W, 0), shifted(box.rect, -self.W, 0)],
                        "Notepad and its question on screen 1, away")
        self.switch(main, 3, 1)
        self.wait_rects([pad.hwnd, box.hwnd], [start[0], box.rect], "and back together")
        self.assertEqual(exit_by_close(s, main, proc), 0)

    def test_task_manager_moves_as_any_window(self):
        """Task Manager's main window is a dialog box with a minimise box and
        no owner: it goes with its screen, shows in its screen's tooltip and
        comes back at the exit."""
        s = self.s
        tm = self.start_wine_program("taskmgr", DIALOG_CLASS)
        self.assertEqual(tm.owner, 0)
        self.assertTrue(tm.style & 0x20000, "a minimise box")
        proc, main = self.start_program()
        self.switch(main, 3, 2)
        self.wait_rects([tm.hwnd], [shifted(tm.rect, -self.W, 0)], "Task Manager on screen 1, away")
        self.assertIn(tm.text, wait_tip(s, main, 3, 1)[1])
        self.switch(main, 3, 1)
        self.wait_rects([tm.hwnd], [tm.rect], "Task Manager back")
        self.switch(main, 3, 3)
        self.wait_rects([tm.hwnd], [shifted(tm.rect, -2 * self.W, 0)], "away again")
        self.assertEqual(exit_by_close(s, main, proc), 0)
        self.wait_rects([tm.hwnd], [tm.rect], "back after the exit")


if __name__ == "__main__":
    unittest.main(verbosity=2)
