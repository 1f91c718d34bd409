"""The launcher in a user's world, end to end: batch files and documents in
folders whose names hold the command prompt's special characters, Wine's
own Internet shortcut association, an open command too long for a button,
an edited command's icon, 20 and 40 buttons on a 1024 x 768 display,
settings files in UTF-16 and UTF-8, entries added by hand or held by
another program, the dialogs in the C locale and the folder a started
program runs in.  Everything is done with the real mouse and keyboard
(xdotool), real drops (xdnd_drop) and read back from the window list, the
programs' own logs and the settings file (also through the system's own
profile functions, the profread helper).

Run: python3 tests/e2e/test_launcher_paths.py   (ZV_EXE, ZV_HELPERS,
ZV_NATIVE, ZV_BUILD as for ctest)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from boxes_kit import DIALOG_CLASS, box_message, close_box, dialogs, wait_box  # noqa: E402
from launcher_kit import (ABOUT_CAPTION, EDIT_CAPTION, ROW, DropCase, Launcher, controls,  # noqa: E402
                          double_click, entry_values, make_link, register_type, rig,
                          start_with)
from screens_kit import exit_by_close, title_point  # noqa: E402

winpath = rig.winpath

WHEEL_UP, WHEEL_DOWN = 4, 5  # X buttons of the mouse wheel
TOO_LONG = " は\nコマンドラインが長すぎます."
# Edit dialog ids
TITLE, COMMAND, TITLE_LABEL, COMMAND_LABEL, DELETE = 102, 104, 101, 103, 109
# About dialog ids
TOPMOST_BOX = 104


class WorldCase(DropCase):
    files_prefix = "zvworld_"
    recorder_name = "rec\\recorder.exe"

    def recorded_args(self, n):
        """The arguments of the first n recorder starts (after the program)."""
        out = []
        for line in self.logged(n):
            rest = line.split(".exe", 1)[1]
            out.append(rest.lstrip('"').strip())
        return out

    def close_program(self, lau, proc):
        exit_by_close(self.s, lau.refresh(), proc, 20)

    def drag_row(self, lau, row, to_row):
        """Drags the button in `row` so that its top edge ends in `to_row`."""
        x, y = lau.in_button(row, 20, 10)
        self.s.drag(x, y, 0, (to_row - row) * ROW + 5, moves=12)


# ---- paths the command prompt splits ---------------------------------------

SPECIAL = ["&", ",", ";", "=", "^", "(", ")", "%", "!"]


class PathsThePromptSplits(WorldCase):

    def batch(self, folder, tag):
        """A batch file in folder that logs its tag and its first argument."""
        return self.file(os.path.join(folder, "build.bat"),
                         ('@echo %s "%%~1">>"%s"\r\n' % (tag, winpath(self.batlog))).encode("cp932"))

    def setUp(self):
        super().setUp()
        self.batlog = os.path.join(self.files, "bat.log")

    def test_batch_files_in_special_folders_run_by_double_click_and_drop(self):
        s = self.s
        bats = [self.batch("R%sD" % c, "t%d" % k) for k, c in enumerate(SPECIAL)]
        link = make_link(s, os.path.join(self.files, "links", "build.lnk"), bats[0])
        doc = self.file(os.path.join("files", "Q&A", "notes.txt"), b"x")
        s.start()
        lau = Launcher(s)
        s.drop(*self.free_point(lau), bats + [link])
        lau.wait_buttons(len(bats) + 1)
        self.assertEqual(dialogs(s), [])
        # Each path quoted (the one with a comma stored with its title).
        self.assertEqual(entry_values(s), ['"%s"' % winpath(bat) + (",build" if c == "," else "")
                                           for bat, c in zip(bats, SPECIAL)] + ['"%s"' % winpath(bats[0])])

        # Each one runs; the window has scrolled to show the last ones.
        for k in range(len(bats) + 1):
            btn = self.visible_button(lau, k)
            double_click(s, (btn.left + btn.right) // 2, btn.top + 20)
            self.lines(self.batlog, k + 1)
        got = self.lines(self.batlog, len(bats) + 1)
        self.assertEqual(got, ['t%d ""' % k for k in range(len(bats))] + ['t0 ""'])

        # A document under Q&A dropped on the first batch file's button
        # reaches it whole.
        btn = self.visible_button(lau, 0)
        s.drop((btn.left + btn.right) // 2, btn.top + 20, [doc])
        self.assertEqual(self.lines(self.batlog, len(bats) + 2)[-1], 't0 "%s"' % winpath(doc))
        self.assertEqual(len(lau.buttons()), len(bats) + 1, "a drop on a button adds none")

    def visible_button(self, lau, k):
        """Button k, the panel scrolled with the wheel until it is in view."""
        s = self.s
        panel = lau.panel()
        for _ in range(60):
            btn = lau.buttons()[k]
            if btn.top < panel.top:
                step = WHEEL_UP
            elif btn.bottom > panel.bottom:
                step = WHEEL_DOWN
            else:
                return btn
            s.xdotool("mousemove", panel.left + 20, panel.top + 20, "sleep", rig.MOVE_PACE, "click", step)
        self.fail("button %d never came into view" % k)


# ---- placeholders and long commands ------------------------------------------

class Associations(WorldCase):

    def test_internet_shortcut_with_wines_association(self):
        s = self.s
        url = self.file("web\\site.url".replace("\\", os.sep),
                        b"[InternetShortcut]\r\nURL=http://127.0.0.1:9/\r\n")
        s.start()
        lau = Launcher(s)
        s.drop(*self.free_point(lau), [url])
        lau.wait_buttons(1)
        self.assertEqual(entry_values(s), ["rundll32.exe ieframe.dll,OpenURL " + winpath(url) + ",site"])

    def test_placeholders_followed_by_a_blank(self):
        s = self.s
        register_type(s, ".zvb", "zvbfile", '"%1" %* ')
        rec = self.recorder()
        prog = self.file("p\\go.zvb".replace("\\", os.sep))
        register_type(s, ".zvq", "zvqfile", '"%s" %%l ' % winpath(rec))
        doc = self.file("d\\doc.zvq".replace("\\", os.sep))
        s.start()
        lau = Launcher(s)
        s.drop(*self.free_point(lau), [prog, doc])
        lau.wait_buttons(2)
        self.assertEqual(entry_values(s), [winpath(prog), '"%s" %s' % (winpath(rec), winpath(doc))])
        double_click(s, *lau.in_button(1))
        self.assertEqual(self.recorded_args(1), [winpath(doc)])

    def test_an_open_command_of_200_bytes_is_too_long(self):
        s = self.s
        command = "C:\\" + "x" * (200 - len("C:\\.exe %1")) + ".exe %1"
        self.assertEqual(len(command), 200)
        register_type(s, ".zvt", "zvtfile", command)
        doc = self.file("long.zvt")
        s.start()
        lau = Launcher(s)
        s.drop(*self.free_point(lau), [doc])
        box, _ = wait_box(s)
        self.assertEqual(box_message(s, box), winpath(doc) + TOO_LONG)
        close_box(s, box)
        self.assertEqual(lau.buttons(), [])
        self.assertEqual(entry_values(s), [])


# ---- the edit dialog's command and the icon ------------------------------------

class IconFollowsTheCommand(WorldCase):

    def test_notepad_edited_to_a_batch_file_takes_the_batch_files_icon(self):
        s = self.s
        bat = self.file("b\\run.bat".replace("\\", os.sep), b"@echo off\r\n")
        _, lau = start_with(s, ["C:\\windows\\system32\\notepad.exe,Pad", winpath(bat) + ",Bat"])

        def icon(row):
            return lau.icon(s.grab(), row)
        # The icons are taken after the window is up.
        rig.wait_for(lambda: icon(0) != icon(1), 10, what="notepad's icon drawn")
        batch_icon = icon(1)

        s.click(*lau.in_button(0, 20, 20), button=3)
        dlg = s.wait_window(DIALOG_CLASS, EDIT_CAPTION)
        s.key("Tab", title=dlg.text)
        s.xdotool("windowfocus", "--sync", s.xwindow(dlg.text))
        s.xdotool("type", "--delay", 30, winpath(bat))
        rig.wait_for(lambda: controls(s, dlg.hwnd)[COMMAND]["text"] == winpath(bat), 10,
                     what="the typed command")
        s.key("Return", title=dlg.text)
        rig.wait_for(lambda: entry_values(s)[0] == winpath(bat) + ",Pad", 10, what="the stored command")
        rig.wait_for(lambda: icon(0) == batch_icon, 10,
                     what="the batch file's icon on the edited button")


# ---- a panel that stays on the display ------------------------------------------

class ManyButtons(WorldCase):

    def start_many(self, n):
        rec = self.recorder()
        entries = ["%s %d,B%d" % (winpath(rec), k, k) for k in range(n)]
        proc, lau = start_with(self.s, entries)
        return proc, lau

    def visible(self, lau):
        """The buttons with their rows, and the panel: (row, Win) of those
        wholly in view."""
        panel = lau.panel()
        return panel, [(k, b) for k, b in enumerate(lau.buttons())
                       if b.top >= panel.top and b.bottom <= panel.bottom]

    def wheel(self, panel, step, notches):
        if notches:
            self.s.xdotool("mousemove", panel.left + 20, panel.top + 20, "sleep", rig.MOVE_PACE,
                           "click", "--repeat", notches, "--delay", 40, step)

    def run_every_button(self, n):
        s = self.s
        _, lau = self.start_many(n)
        main = lau.refresh()
        # 1,166 pixels for 20 buttons would pass the display's bottom: the
        # window stops at 768 with whole rows (13 of them).
        self.assertEqual((main.top, main.height), (0, 734))
        panel = lau.panel()
        self.assertEqual(panel.bottom, main.bottom - 1)
        run = []
        for _ in range(n):
            panel, shown = self.visible(lau)
            todo = [(k, b) for k, b in shown if k not in run]
            if not todo:
                self.wheel(panel, WHEEL_DOWN, 5)
                continue
            for k, b in todo:
                double_click(s, b.left + 30, b.top + 20)
                run.append(k)
            self.recorded_args(len(run))
            if len(run) == n:
                break
        # Clicks in one view start their programs together, which write the
        # log in whichever order they get there.
        self.assertEqual(sorted(self.recorded_args(n), key=int), [str(k) for k in range(n)])

        # At the bottom the free row is in view: a drop there adds a button.
        self.wheel(panel, WHEEL_DOWN, n)
        rig.wait_for(lambda: lau.buttons()[-1].bottom + ROW == lau.panel().bottom, 10,
                     what="the free row at the panel's bottom")
        last = lau.buttons()[-1]
        new = self.file("new.exe")
        s.drop(panel.left + 30, last.bottom + 25, [new])
        lau.wait_buttons(n + 1)
        self.assertEqual(entry_values(s)[-1], winpath(new))
        self.assertEqual(lau.refresh().height, 734)
        rig.wait_for(lambda: lau.buttons()[-1].bottom + ROW == lau.panel().bottom, 10,
                     what="the new button shown with the free row")
        # And the wheel takes the panel back to the first row.
        self.wheel(lau.panel(), WHEEL_UP, n + 1)
        rig.wait_for(lambda: lau.buttons()[0].top == lau.panel().top, 10, what="the first row on top")
        return lau

    def test_20_buttons_each_run_after_scrolling(self):
        self.run_every_button(20)

    def test_40_buttons_each_run_after_scrolling(self):
        self.run_every_button(40)

    def test_a_button_held_at_the_bottom_edge_scrolls_the_panel(self):
        s = self.s
        _, lau = self.start_many(20)
        panel = lau.panel()
        x, y = lau.in_button(0, 20, 10)
        # Pressed on the first button, moved down to the bottom edge and held.
        s.xdotool("mousemove", x, y, "sleep", rig.MOVE_PACE, "mousedown", 1, "sleep", rig.MOVE_PACE)
        s.moves([(x, y + k * 60) for k in range(1, 12)] + [(x, panel.bottom - 3)])
        rig.wait_for(lambda: lau.buttons()[-1].bottom + ROW == lau.panel().bottom, 10,
                     what="the panel scrolled to its end while the button is held")
        # Up out of the edge to the last button's row, and released there.
        last = lau.buttons()[-1]
        s.moves([(x, last.top + 12), (x, last.top + 15)])
        s.release()
        want = ["B%d" % k for k in range(1, 20)] + ["B0"]
        rig.wait_for(lambda: [v.rsplit(",", 1)[1] for v in entry_values(s)] == want, 10,
                     what="the first button stored last")


# ---- the settings file's encoding -------------------------------------------------

class Encodings(WorldCase):

    def profile(self, section, key=None):
        args = [winpath(self.s.ini), section] + ([key] if key else [])
        return self.s.run_wine("profread", args).stdout.splitlines()

    def round_trip(self, encode, mark):
        s = self.s
        rec = self.recorder()
        text = ("[Set Icon]\r\nICON1=%s 1,メモ\r\nICON2=%s 2,ﾃｽﾄ\r\n[Set Pos]\r\nPOS=200,100\r\n"
                % (winpath(rec), winpath(rec)))
        s.write_ini(mark + encode(text))
        self.assertEqual(self.profile("Set Icon"), ["ICON1", "ICON2"])
        proc = s.start()
        lau = Launcher(s)
        lau.wait_buttons(2)
        self.assertEqual(lau.titles(), ["メモ", "ﾃｽﾄ"])
        main = lau.refresh()
        self.assertEqual((main.left, main.top), (200, 100))

        new = self.file("新規.exe")
        s.drop(*self.free_point(lau), [new])
        lau.wait_buttons(3)
        self.drag_row(lau, 0, 1)
        rig.wait_for(lambda: lau.titles() == ["ﾃｽﾄ", "メモ", "新規"], 10, what="the reorder")
        self.close_program(lau, proc)

        raw = s.read_ini()
        self.assertTrue(raw.startswith(mark), raw[:8])
        text = raw[len(mark):].decode("utf-16-le" if mark == b"\xff\xfe" else "utf-8")
        self.assertNotIn("??", text)
        self.assertNotIn("\ufffd", text)
        want = ["%s 2,ﾃｽﾄ" % winpath(rec), "%s 1,メモ" % winpath(rec), winpath(new) + ",新規"]
        self.assertEqual(self.profile("Set Icon"), ["ICON1", "ICON2", "ICON3"])
        self.assertEqual([self.profile("Set Icon", "ICON%d" % k)[0] for k in (1, 2, 3)], want)
        self.assertEqual(self.profile("Set Pos", "POS"), ["200,100"])
        # Read again by the program, the same buttons.
        proc = s.start()
        lau = Launcher(s)
        lau.wait_buttons(3)
        self.assertEqual(lau.titles(), ["ﾃｽﾄ", "メモ", "新規"])

    def test_utf16_file_read_and_written_back_in_utf16(self):
        self.round_trip(lambda t: t.encode("utf-16-le"), b"\xff\xfe")

    def test_utf8_file_with_its_mark_read_and_written_back_in_utf8(self):
        self.round_trip(lambda t: t.encode("utf-8"), b"\xef\xbb\xbf")


# ---- nothing stored is lost -----------------------------------------------------

class NothingLost(WorldCase):

    def test_an_entry_added_by_hand_during_a_run_survives_a_reorder(self):
        s = self.s
        _, lau = start_with(s, ["C:\\x\\a.exe,A", "C:\\x\\b.exe,B"])
        with open(s.ini, "ab") as f:
            f.write(b"ICON3=C:\\x\\hand.exe,Hand\r\n")
        self.drag_row(lau, 0, 1)
        rig.wait_for(lambda: entry_values(s)[:2] == ["C:\\x\\b.exe,B", "C:\\x\\a.exe,A"], 10,
                     what="the reorder stored")
        self.assertEqual(entry_values(s), ["C:\\x\\b.exe,B", "C:\\x\\a.exe,A", "C:\\x\\hand.exe,Hand"])

    def test_a_file_held_at_the_start_loses_nothing(self):
        s = self.s
        old = ["C:\\x\\old%d.exe,Old%d" % (k, k) for k in range(3)]
        s.write_ini("[Set Pos]\nPOS=0,0\n[Set Icon]\n" + "".join(
            "ICON%d=%s\n" % (k + 1, v) for k, v in enumerate(old)))
        release = os.path.join(self.files, "release")
        holder = s.spawn_wine("holdfile", [winpath(s.ini), winpath(release)])
        rig.wait_for(lambda: os.path.exists(release + ".held"), 20, what="the file held")
        s.start()
        lau = Launcher(s)
        self.assertTrue(rig.holds_for(lambda: lau.buttons() == [], 1.0), "no buttons while held")
        open(release, "w").close()
        holder.wait(timeout=20)

        one, two = self.file("one.exe"), self.file("two.exe")
        s.drop(*self.free_point(lau), [one, two])
        lau.wait_buttons(2)
        self.drag_row(lau, 0, 1)
        want = [winpath(two) + ",two", winpath(one) + ",one"] + old
        rig.wait_for(lambda: entry_values(s) == want, 10, what="every entry kept")
        self.assertEqual(dialogs(s), [])


# ---- the dialogs in another locale ------------------------------------------------

class DialogsInTheCLocale(WorldCase):
    locale = "C.UTF-8"

    def test_about_and_edit_dialogs_read_right(self):
        s = self.s
        _, lau = start_with(s, ["C:\\x\\a.exe one,Alpha"])
        s.click(*title_point(lau.main), button=3)
        about = s.wait_window(DIALOG_CLASS, ABOUT_CAPTION)
        self.assertEqual(controls(s, about.hwnd)[TOPMOST_BOX]["text"], "常に最前面にする")
        s.key("Return", title=about.text)
        rig.wait_for(lambda: dialogs(s) == [], 10, what="the About dialog closed")

        s.click(*lau.in_button(0, 20, 20), button=3)
        dlg = s.wait_window(DIALOG_CLASS, EDIT_CAPTION)
        ctl = controls(s, dlg.hwnd)
        self.assertEqual([ctl[i]["text"] for i in (TITLE_LABEL, COMMAND_LABEL, DELETE)],
                         ["タイトル", "ｺﾏﾝﾄﾞﾗｲﾝ", "ボタン削除"])
        self.assertEqual((ctl[TITLE]["text"], ctl[COMMAND]["text"]), ("Alpha", "C:\\x\\a.exe one"))
        s.key("End BackSpace BackSpace BackSpace BackSpace BackSpace", title=dlg.text)
        s.xdotool("windowfocus", "--sync", s.xwindow(dlg.text))
        s.xdotool("type", "--delay", 30, "Omega")
        rig.wait_for(lambda: controls(s, dlg.hwnd)[TITLE]["text"] == "Omega", 10, what="typed title")
        s.key("Return", title=dlg.text)
        rig.wait_for(lambda: entry_values(s) == ["C:\\x\\a.exe one,Omega"], 10, what="stored title")


# ---- where a started program runs -------------------------------------------------

class WorkingFolder(WorldCase):

    def test_a_program_runs_in_its_own_folder(self):
        s = self.s
        rec = self.recorder("tools\\wd\\recorder.exe")
        dirlog = os.path.join(self.files, "dir.log")
        s.env["ZV_RECORD_DIR"] = winpath(dirlog)
        _, lau = start_with(s, [winpath(rec) + " x,Rec"])
        double_click(s, *lau.in_button(0))
        got = self.lines(dirlog, 1)[0]
        self.assertEqual(got.rstrip("\\").lower(), winpath(os.path.dirname(rec)).lower())
        self.assertNotEqual(got.lower(), winpath(s.dir).lower())


if __name__ == "__main__":
    unittest.main()
