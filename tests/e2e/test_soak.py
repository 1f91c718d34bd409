"""A week of use in minutes: the real program under Wine switching screens
ZV_SOAK_SWITCHES times (2,000 here; `make soak` runs 100,000), by the screen
buttons' messages and by its hot keys, while another program opens, minimises
and closes windows every few milliseconds and now and then stops answering
for a moment, the screen buttons' tooltips come up under the pointer, and the
program is killed and started again ZV_SOAK_KILLS times (1 here; 3 in
`make soak`).

After a warm-up the program's memory stays flat: its resident size (read
from outside, /proc/PID/status, as Wine's GetGuiResources and
GetProcessHandleCount give 0) grows by less than 1 MB over the rest of the
run; its lists of moves on their way (windows waiting for an answer, areas
waiting to be painted, windows being put back) never hold more entries than
there are windows; and after the exit every window stands on the display,
those of a program that was never churned exactly where they stood before
the first switch. The figures are printed.

Run: python3 tests/e2e/test_soak.py   (ZV_EXE, ZV_HELPERS as for ctest)
"""

import os
import random
import sys
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rig"))
import rig  # noqa: E402
from screens_kit import W, H, grid_point  # noqa: E402
from test_no_window_lost import close_point  # noqa: E402

SWITCHES = int(os.environ.get("ZV_SOAK_SWITCHES", "2000"))
KILLS = int(os.environ.get("ZV_SOAK_KILLS", "1"))
SEED = int(os.environ.get("ZV_SOAK_SEED", "18"))
COLS, ROWS = 3, 2
KEY_EVERY = 20          # every 20th switch by a hot key
CHURN_MS, CHURN_MAX = 4, 40
GROWTH_LIMIT_KB = 1024


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS for %d" % pid)


class Soak(unittest.TestCase):

    def test_a_week_of_switching_on_a_busy_desktop(self):
        rnd = random.Random(SEED)
        with rig.Session(screen="%dx%dx24" % (W, H)) as s:
            still = ["normal:%d,%d,%d,%d" % (30 + 95 * i, 40 + 60 * i, 180, 120) for i in range(8)]
            _, rows = s.place(still, noactivate=True)
            fixed = [h for h, _, _ in rows]
            fixed_start = s.rects_of(fixed)
            busy = os.path.join(s.work, "busy")
            churner, _ = s.place(["normal:600,500,200,150"], noactivate=True,
                                 extra=["--busy", rig.winpath(busy),
                                        "--churn", "%d,100000000,%d,%d" % (CHURN_MS, SEED, CHURN_MAX)])
            proc = s.start("/h%d /v%d" % (COLS, ROWS))
            main = s.main_window()

            stop = threading.Event()
            moments = [0]

            def busy_moments():
                # The churning program stops answering for 50..300 ms, every 0.3..1.5 s.
                while not stop.wait(rnd.uniform(0.3, 1.5)):
                    open(busy, "w").close()
                    stop.wait(rnd.uniform(0.05, 0.3))
                    os.unlink(busy)
                    moments[0] += 1

            tips = [0]

            def tooltips():
                # The pointer rests on a screen button: its tooltip comes up.
                while not stop.wait(0.7):
                    x, y = grid_point(main, COLS, rnd.randint(1, COLS * ROWS))
                    try:
                        s.moves([(x - 3, y - 3), (x, y)])
                        tips[0] += 1
                    except Exception:
                        pass
            threads = [threading.Thread(target=busy_moments), threading.Thread(target=tooltips)]
            for t in threads:
                t.start()

            figures = {"max": [0, 0, 0], "over": 0, "keys": [0, 0], "samples": 0, "windows": [10 ** 9, 0]}

            def run_switcher(n, seed):
                out = s.run_wine("switcher", [str(n), str(COLS), str(ROWS), str(seed), str(KEY_EVERY)],
                                 timeout=max(120, n * 0.05)).stdout
                for line in out.splitlines():
                    f = line.split()
                    if f[0] == "LISTS":
                        figures["samples"] += 1
                        windows = int(f[5])
                        figures["windows"] = [min(figures["windows"][0], windows),
                                              max(figures["windows"][1], windows)]
                    elif f[0] == "MAX":
                        figures["max"] = [max(a, int(b)) for a, b in zip(figures["max"], f[1:4])]
                    elif f[0] == "OVER":
                        figures["over"] += int(f[1])
                    elif f[0] == "KEYS":
                        figures["keys"] = [a + int(b) for a, b in zip(figures["keys"], f[1:3])]

            try:
                # A share of the switches before each kill, the rest after the last start.
                share = SWITCHES // (KILLS + 2)
                for k in range(KILLS):
                    run_switcher(share, SEED + k)
                    s.kill9(proc)
                    proc = s.start("/h%d /v%d" % (COLS, ROWS))
                    main = s.main_window()
                left = SWITCHES - share * KILLS
                warm = max(250, left // 10)
                run_switcher(warm, SEED + 100)
                after_warm = resident_kb(proc.pid)
                peak = [after_warm]

                def sample():
                    while not stop.wait(1.0):
                        try:
                            peak[0] = max(peak[0], resident_kb(proc.pid))
                        except (OSError, AssertionError):
                            return
                sampler = threading.Thread(target=sample)
                sampler.start()
                threads.append(sampler)
                started = time.monotonic()
                run_switcher(left - warm, SEED + 101)
                took = time.monotonic() - started
                at_end = resident_kb(proc.pid)
            finally:
                stop.set()
                for t in threads:
                    t.join()
                if os.path.exists(busy):
                    os.unlink(busy)

            s.click(*close_point(main))
            self.assertEqual(s.wait_exit(proc, 30), 0)

            def off_display():
                return [w for w in s.windows() if w.pid == churner_pid and w.visible and not w.iconic
                        and not (0 <= w.left and 0 <= w.top and w.right <= W and w.bottom <= H)]
            churner_pid = next(w.pid for w in s.windows() if w.cls == "ZvProbe" and w.hwnd not in fixed)
            try:
                rig.wait_for(lambda: not off_display() and s.rects_of(fixed) == fixed_start, 30,
                             interval=0.5, what="every window on the display after the exit")
            except rig.Timeout:
                raise AssertionError("off the display: %s; still windows at %s, expected %s"
                                     % (off_display()[:5], s.rects_of(fixed), fixed_start))
            churned = len([w for w in s.windows() if w.pid == churner_pid and w.cls == "ZvProbe"])

        growth = at_end - after_warm
        print("\n  soak: %d switches (%d by hot keys, %d of them seen), %d kills and starts, "
              "%d busy moments, %d tooltips; %d switches after the warm-up in %.1f s"
              % (SWITCHES, figures["keys"][0], figures["keys"][1], KILLS, moments[0], tips[0],
                 left - warm, took), file=sys.stderr)
        print("  memory: %d kB after the warm-up, %d kB at the end (%+d kB), peak %d kB"
              % (after_warm, at_end, growth, peak[0]), file=sys.stderr)
        print("  lists at most: %d waiting for an answer, %d areas to paint, %d being put back; "
              "%d to %d windows on the desktop; %d of %d samples over" % (
                  figures["max"][0], figures["max"][1], figures["max"][2], figures["windows"][0],
                  figures["windows"][1], figures["over"], figures["samples"] * 3), file=sys.stderr)
        print("  after the exit: every window on the display (%d of the churning program)" % churned,
              file=sys.stderr)
        self.assertLess(growth, GROWTH_LIMIT_KB, "the resident size grew by %d kB" % growth)
        self.assertEqual(figures["over"], 0, "a list held more entries than there were windows")
        self.assertGreater(figures["keys"][1], 0, "no hot key switched")


if __name__ == "__main__":
    unittest.main(verbosity=2)
