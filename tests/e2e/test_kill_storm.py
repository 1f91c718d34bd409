"""Kill storm: the real program switching screens in rapid bursts with ten
windows of another program and thirty stored buttons, killed with SIGKILL at
a random moment of a burst, or while it puts windows back at start, and
started again, over and over.  After every start every window stands where it
stood before the first switch, and the settings file is byte for byte what it
was.

ZV_KILLS kills in all (50 here; `make stress` runs 1,000), shared among
ZV_STORM_WORKERS sessions side by side (2; each its own display and prefix);
ZV_STORM_SEED picks the moments.

Run: python3 tests/e2e/test_kill_storm.py   (ZV_EXE, ZV_HELPERS as for ctest)
"""

import os
import random
import subprocess
import sys
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rig"))
import rig  # noqa: E402
from screens_kit import exit_by_close, grid_point  # noqa: E402

W, H = 1024, 768
KILLS = int(os.environ.get("ZV_KILLS", "50"))
WORKERS = max(1, int(os.environ.get("ZV_STORM_WORKERS", "2")))
SEED = int(os.environ.get("ZV_STORM_SEED", "12"))

ENTRIES = "".join("ICON%d=C:\\apps\\tool%02d.exe,T%02d\r\n" % (k, k, k) for k in range(1, 31))
SETTINGS = ("[Set Pos]\r\nPOS=0,0\r\n[Set Icon]\r\n" + ENTRIES).encode("cp932")
PROBES = ["normal:%d,%d,%d,%d" % (30 + 95 * i, 40 + 60 * i, 180 + 10 * i, 120) for i in range(10)]


class Worker:
    """One session's share of the storm."""

    def __init__(self, number, kills):
        self.number = number
        self.kills = kills
        self.rng = random.Random(SEED * 100 + number)
        self.faults = []       # what went wrong, as text
        self.starts = 0        # starts whose windows were checked
        self.in_recovery = 0   # kills that fell into the start-up recovery
        self.clicks = 0

    def run(self):
        try:
            with rig.Session(screen="%dx%dx24" % (W, H)) as s:
                self.storm(s)
        except Exception as e:  # reported with the worker's number
            self.faults.append("worker %d stopped: %r" % (self.number, e))

    def check_start(self, s, hwnds, home, proc):
        """The windows are back and the file is as it was."""
        self.starts += 1
        try:
            rig.wait_for(lambda: s.rects_of(hwnds) == home, 15, interval=0.1)
        except rig.Timeout:
            wrong = sum(1 for g, e in zip(s.rects_of(hwnds), home) if g != e)
            self.faults.append("start %d: %d of %d windows not back" % (self.starts, wrong, len(hwnds)))
            return False
        if s.read_ini() != SETTINGS:
            self.faults.append("start %d: the settings file changed" % self.starts)
            return False
        return True

    def storm(self, s):
        s.write_ini(SETTINGS)
        _, rows = s.place(PROBES, noactivate=True)
        hwnds = [h for h, _, _ in rows]
        home = s.rects_of(hwnds)
        for k in range(self.kills):
            proc = s.start("/h3 /v2")
            if k % 5 == 4:
                # Killed while the start may still be putting windows back.
                time.sleep(self.rng.uniform(0.0, 0.6))
                s.kill9(proc)
                self.in_recovery += 1
                continue
            main = s.main_window()
            if not self.check_start(s, hwnds, home, proc):
                return
            chain = []
            for _ in range(15):
                chain += ["mousemove"] + list(grid_point(main, 3, self.rng.randint(1, 6)))
                chain += ["click", 1, "sleep", "%.3f" % self.rng.uniform(0.010, 0.040)]
            self.clicks += 15
            driver = subprocess.Popen(["xdotool"] + [str(a) for a in chain], env=s.env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(self.rng.uniform(0.0, 0.3))  # picks the kill's moment; waits for nothing
            s.kill9(proc)
            if driver.poll() is None:
                driver.kill()
            driver.wait()
            s.release()
            s.wait_no_window("Zelvantane", timeout=10)
        # The last start ends cleanly: everything in place, the file as it was.
        proc = s.start("/h3 /v2")
        main = s.main_window()
        if self.check_start(s, hwnds, home, proc):
            if exit_by_close(s, main, proc) != 0:
                self.faults.append("the last run did not end cleanly")
            elif s.rects_of(hwnds) != home or s.read_ini() != SETTINGS:
                self.faults.append("the last run's exit moved windows or changed the file")


class KillStorm(unittest.TestCase):

    def test_kills_at_random_moments_lose_no_window_and_no_entry(self):
        shares = [KILLS // WORKERS + (1 if i < KILLS % WORKERS else 0) for i in range(WORKERS)]
        workers = [Worker(i, n) for i, n in enumerate(shares) if n > 0]
        threads = [threading.Thread(target=w.run) for w in workers]
        t0 = time.monotonic()
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        faults = [f for w in workers for f in w.faults]
        print("\n  %d kills (%d during the start-up recovery), %d screen clicks, %d starts "
              "checked, %d faults, %.0f s"
              % (KILLS, sum(w.in_recovery for w in workers), sum(w.clicks for w in workers),
                 sum(w.starts for w in workers), len(faults), time.monotonic() - t0),
              file=sys.stderr)
        self.assertEqual(faults, [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
