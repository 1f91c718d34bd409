"""A week of use in minutes: the real program under Wine switching screens
ZV_SOAK_SWITCHES times (2,000 here; `make soak` runs 100,000), by the screen
buttons' messages and by its hot keys, while another program opens, minimises
and closes windows every few milliseconds and now and then stops answering
for a moment, the screen buttons' tooltips come up under the pointer, and the
program is killed and started again ZV_SOAK_KILLS times per session (1 here;
3 in `make soak`, which shares the switches among ZV_SOAK_WORKERS sessions side
by side, each its own display and prefix).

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
from screens_kit import W, H, exit_by_close, grid_point  # noqa: E402

SWITCHES = int(os.environ.get("ZV_SOAK_SWITCHES", "2000"))
KILLS = int(os.environ.get("ZV_SOAK_KILLS", "1"))
WORKERS = max(1, int(os.environ.get("ZV_SOAK_WORKERS", "1")))  # sessions side by side
SEED = int(os.environ.get("ZV_SOAK_SEED", "18"))
COLS, ROWS = 3, 2
KEY_EVERY = 20          # every 20th switch by a hot key
CHURN_MS, CHURN_MAX = 4, 24   # a window opened, minimised or closed every 4 ms; 24 at most
STILL = 6               # windows of a program that is never churned
GROWTH_LIMIT_KB = 1024


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS for %d" % pid)


def soak_session(index, switches, kills, seed):
    """One session's share of the soak; returns its figures."""
    rnd = random.Random(seed)
    with rig.Session(screen="%dx%dx24" % (W, H)) as s:
        still = ["normal:%d,%d,%d,%d" % (30 + 95 * i, 40 + 60 * i, 180, 120) for i in range(STILL)]
        _, rows = s.place(still, noactivate=True)
        fixed = [h for h, _, _ in rows]
        fixed_start = s.rects_of(fixed)
        busy = os.path.join(s.work, "busy")
        s.place(["normal:600,500,200,150"], noactivate=True,
                extra=["--busy", rig.winpath(busy), "--churn", "%d,100000000,%d,%d" % (CHURN_MS, seed, CHURN_MAX)])
        grid = "/h%d /v%d" % (COLS, ROWS)
        proc = s.start(grid)
        main = s.main_window()
        got = {"max": [0, 0, 0], "over": 0, "keys": [0, 0], "samples": 0, "windows": [10 ** 9, 0],
               "moments": 0, "tips": 0}
        stop = threading.Event()

        def busy_moments():
            # The churning program stops answering for 50..300 ms, every 0.3..1.5 s.
            while not stop.wait(rnd.uniform(0.3, 1.5)):
                open(busy, "w").close()
                stop.wait(rnd.uniform(0.05, 0.3))
                os.unlink(busy)
                got["moments"] += 1

        def tooltips():
            # The pointer rests on a screen button: its tooltip comes up.
            while not stop.wait(0.7):
                x, y = grid_point(main, COLS, rnd.randint(1, COLS * ROWS))
                try:
                    s.moves([(x - 3, y - 3), (x, y)])
                    got["tips"] += 1
                except Exception:
                    pass

        def run_switcher(n, run_seed):
            out = s.run_wine("switcher", [str(n), str(COLS), str(ROWS), str(run_seed), str(KEY_EVERY)],
                             timeout=max(300, n * 0.2)).stdout
            for line in out.splitlines():
                f = line.split()
                if f[0] == "SAMPLES":
                    got["samples"] += int(f[1])
                elif f[0] == "LISTS":
                    windows = int(f[5])
                    got["windows"] = [min(got["windows"][0], windows), max(got["windows"][1], windows)]
                elif f[0] == "MAX":
                    got["max"] = [max(a, int(b)) for a, b in zip(got["max"], f[1:4])]
                elif f[0] == "OVER":
                    got["over"] += int(f[1])
                elif f[0] == "KEYS":
                    got["keys"] = [a + int(b) for a, b in zip(got["keys"], f[1:3])]

        threads = [threading.Thread(target=busy_moments), threading.Thread(target=tooltips)]
        for t in threads:
            t.start()
        try:
            # A share of the switches before each kill, the rest after the last start.
            share = switches // (kills + 2)
            for k in range(kills):
                run_switcher(share, seed + k)
                s.kill9(proc)
                proc = s.start(grid)
                main = s.main_window()
            left = switches - share * kills
            warm = max(250, left // 10)
            run_switcher(warm, seed + 100)
            got["after_warm"] = resident_kb(proc.pid)
            peak = [got["after_warm"]]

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
            run_switcher(left - warm, seed + 101)
            got["took"], got["measured"] = time.monotonic() - started, left - warm
            got["at_end"] = resident_kb(proc.pid)
            got["peak"] = peak[0]
        finally:
            stop.set()
            for t in threads:
                t.join()
            if os.path.exists(busy):
                os.unlink(busy)

        if exit_by_close(s, main, proc, 30) != 0:
            raise AssertionError("session %d: the program ended with an error" % index)
        churner_pid = next(w.pid for w in s.windows() if w.cls == "ZvProbe" and w.hwnd not in fixed)

        def off_display():
            return [w for w in s.windows() if w.pid == churner_pid and w.visible and not w.iconic
                    and not (0 <= w.left and 0 <= w.top and w.right <= W and w.bottom <= H)]
        try:
            rig.wait_for(lambda: not off_display() and s.rects_of(fixed) == fixed_start, 30,
                         interval=0.5, what="every window on the display after the exit")
        except rig.Timeout:
            raise AssertionError("session %d: off the display: %s; still windows at %s, expected %s"
                                 % (index, off_display()[:5], s.rects_of(fixed), fixed_start))
        got["churned"] = len([w for w in s.windows() if w.pid == churner_pid and w.cls == "ZvProbe"])
    return got


class Soak(unittest.TestCase):

    def test_a_week_of_switching_on_a_busy_desktop(self):
        results, errors = [None] * WORKERS, []

        def work(i):
            try:
                results[i] = soak_session(i, SWITCHES // WORKERS, KILLS, SEED + 1000 * i)
            except BaseException as e:  # reported below, with the other sessions' figures
                errors.append("session %d: %r" % (i, e))
        workers = [threading.Thread(target=work, args=(i,)) for i in range(WORKERS)]
        for t in workers:
            t.start()
        for t in workers:
            t.join()
        self.assertEqual(errors, [])
        print("\n  soak: %d switches in %d sessions side by side, each with %d kills and starts" %
              (SWITCHES, WORKERS, KILLS), file=sys.stderr)
        for i, g in enumerate(results):
            print("  session %d: %d by hot keys (%d seen), %d busy moments, %d tooltips; "
                  "%d switches after the warm-up in %.1f s (%.1f ms each)"
                  % (i, g["keys"][0], g["keys"][1], g["moments"], g["tips"], g["measured"], g["took"],
                     1000.0 * g["took"] / max(1, g["measured"])), file=sys.stderr)
            print("    memory: %d kB after the warm-up, %d kB at the end (%+d kB), peak %d kB"
                  % (g["after_warm"], g["at_end"], g["at_end"] - g["after_warm"], g["peak"]), file=sys.stderr)
            print("    lists at most: %d waiting for an answer, %d areas to paint, %d being put back; "
                  "%d to %d windows on the desktop; %d of %d lists read over"
                  % (g["max"][0], g["max"][1], g["max"][2], g["windows"][0], g["windows"][1], g["over"],
                     g["samples"] * 3), file=sys.stderr)
            print("    after the exit: every window on the display (%d of the churning program)" % g["churned"],
                  file=sys.stderr)
        for i, g in enumerate(results):
            self.assertLess(g["at_end"] - g["after_warm"], GROWTH_LIMIT_KB, "session %d: memory grew" % i)
            self.assertEqual(g["over"], 0, "session %d: a list held more entries than there were windows" % i)
            self.assertGreater(g["keys"][1], 0, "session %d: no hot key switched" % i)


if __name__ == "__main__":
    unittest.main(verbosity=2)
