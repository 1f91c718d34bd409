"""The release zip: two clean builds of the same sources, from two copies of
the tree in folders of different names, give the same bytes; the zip holds
the user's five files and nothing else; the guide is Shift-JIS with CR LF
and names every switch and key of the README; the program's version
resource shows the version of the zip's name.

Also the guide check itself, on small texts, so that a guide that leaves a
switch out or holds a character Shift-JIS lacks does stop the release.

Run: python3 tests/check_release.py   (the mingw-w64 toolchain installed)
"""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(TOP, "tools"))
import release  # noqa: E402

JOBS = "4"
EPOCH = 1766236800  # 2025-12-20 13:20:00 UTC, even seconds: a zip stores those


def tree_files():
    """The tree's files as git sees them: tracked, and new ones not ignored."""
    out = subprocess.run(["git", "-C", TOP, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         check=True, stdout=subprocess.PIPE).stdout
    return [f for f in out.decode().split("\0") if f and os.path.isfile(os.path.join(TOP, f))]


def copy_tree(dest):
    for f in tree_files():
        os.makedirs(os.path.dirname(os.path.join(dest, f)), exist_ok=True)
        shutil.copy2(os.path.join(TOP, f), os.path.join(dest, f))


def build_release(work, name):
    """Copies the tree into work/name, runs its release and returns the
    zip's path and the built program's path."""
    src = os.path.join(work, name)
    copy_tree(src)
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCH))
    build, out = os.path.join(work, name + "-build"), os.path.join(work, name + "-out")
    r = subprocess.run([sys.executable, os.path.join(src, "tools", "release.py"), "--build", build,
                        "--out", out, "--jobs", JOBS], env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise AssertionError("release in %s failed:\n%s" % (name, r.stderr))
    return r.stdout.strip(), os.path.join(build, "bin", "zelvanta.exe")


def version_resource(exe):
    """The version resource of a program as windres writes it back out."""
    return subprocess.run(["i686-w64-mingw32-windres", "-i", exe, "-O", "rc"], check=True,
                          stdout=subprocess.PIPE, text=True).stdout.split("VERSIONINFO", 1)[1]


def rc_string(resource, name):
    """A VALUE of the resource, decoded (windres writes L"\\x4eee..." for
    text outside ASCII)."""
    m = re.search(r'VALUE "%s", L?"((?:[^"\\]|\\.)*)"' % name, resource)
    if not m:
        return None
    return re.sub(r"\\x([0-9a-fA-F]{4})", lambda h: chr(int(h.group(1), 16)), m.group(1))


class TwoCleanBuilds(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="zvrelease-")
        # Two folders whose names differ in length too, so that no path of
        # the build can hide in the bytes.
        cls.zip_a, cls.exe_a = build_release(cls.work, "a")
        cls.zip_b, cls.exe_b = build_release(cls.work, "second copy")
        with zipfile.ZipFile(cls.zip_a) as z:
            cls.members = {i.filename: z.read(i) for i in z.infolist()}
            cls.infos = z.infolist()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def test_same_bytes(self):
        self.assertEqual(os.path.basename(self.zip_a), os.path.basename(self.zip_b))
        self.assertEqual(self.read(self.exe_a), self.read(self.exe_b), "the programs differ")
        self.assertEqual(self.read(self.zip_a), self.read(self.zip_b), "the zips differ")
        self.assertEqual(self.members["zelvanta.exe"], self.read(self.exe_a))

    def test_listing(self):
        names = [i.filename for i in self.infos]
        self.assertEqual(names, ["zelvanta.exe", "guide-ja.txt", "README.txt", "LICENSE.txt", "SHA256SUMS.txt"])
        for info in self.infos:
            self.assertEqual(info.date_time, (2025, 12, 20, 13, 20, 0), info.filename)
            self.assertTrue(info.filename.isascii())

    def test_sums(self):
        lines = self.members["SHA256SUMS.txt"].decode("ascii").split("\r\n")
        self.assertEqual(lines[-1], "")
        sums = dict(reversed(line.split(" *", 1)) for line in lines[:-1])
        self.assertEqual(sorted(sums), sorted(n for n in self.members if n != "SHA256SUMS.txt"))
        for name, digest in sums.items():
            self.assertEqual(hashlib.sha256(self.members[name]).hexdigest(), digest, name)
        with open(self.zip_a + ".sha256") as f:
            digest, name = f.read().split()
        self.assertEqual((digest, name), (hashlib.sha256(self.read(self.zip_a)).hexdigest(),
                                          "*" + os.path.basename(self.zip_a)))

    def test_guide_is_shift_jis_with_crlf_and_names_the_readmes_keys(self):
        raw = self.members["guide-ja.txt"]
        text = raw.decode("shift_jis")  # strict: raises on a byte Shift-JIS lacks
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""), "a line without CR")
        self.assertNotIn(b"\r", raw.replace(b"\r\n", b""), "a CR without LF")
        with open(os.path.join(TOP, "docs", "guide-ja.txt"), encoding="utf-8") as f:
            self.assertEqual(raw.decode("cp932"), release.crlf(f.read()))
        with open(os.path.join(TOP, "README.md"), encoding="utf-8") as f:
            names = release.readme_names(f.read())
        self.assertIn("/d", names)
        self.assertIn("Ctrl+Alt+P", names)
        self.assertIn("MODIFIERS", names)
        for name in names:
            self.assertIn(name, text)

    def test_readme_and_license_are_text_for_notepad(self):
        for name in ("README.txt", "LICENSE.txt"):
            raw = self.members[name]
            self.assertTrue(raw.startswith(b"\xef\xbb\xbf"), name)
            self.assertNotIn(b"\n", raw.replace(b"\r\n", b""), name)
            raw.decode("utf-8")
        readme = self.members["README.txt"].decode("utf-8")
        self.assertIn("[Set Keys]", readme)
        self.assertNotIn("Building and testing", readme)
        self.assertNotIn("screenshot.png", readme)
        self.assertIn("MIT License", self.members["LICENSE.txt"].decode("utf-8"))

    def test_version_resource_shows_the_zips_version(self):
        version = re.fullmatch(r"zelvanta-(\d+)\.(\d\d)\.zip", os.path.basename(self.zip_a))
        self.assertIsNotNone(version, self.zip_a)
        text = "%s.%s" % version.groups()
        numbers = "%d, %d, 0, 0" % (int(version.group(1)), int(version.group(2)))
        res = version_resource(self.exe_a)
        self.assertIn("FILEVERSION %s" % numbers, res)
        self.assertIn("PRODUCTVERSION %s" % numbers, res)
        self.assertEqual(rc_string(res, "FileVersion"), text)
        self.assertEqual(rc_string(res, "ProductVersion"), text)
        self.assertEqual(rc_string(res, "ProductName"), "Zelvanta for NT")
        description = rc_string(res, "FileDescription")
        self.assertRegex(description, "[\u3040-\u30ff\u4e00-\u9fff]", "no Japanese in the description")
        self.assertIn('BLOCK "041104B0"', res)


README_FIXTURE = """Switches:

| switch | effect |
|---|---|
| `/h2` … `/h5` | columns |
| `/n` | no launcher |

| keys | effect |
|---|---|
| Ctrl+Alt+← → | the neighbour |
| the same with Shift | carry |

The section `[Set Keys]`:

| key | values | default |
|---|---|---|
| `PIN` | a letter | `P` |
"""


class GuideCheck(unittest.TestCase):

    def test_names_of_the_readme(self):
        self.assertEqual(release.readme_names(README_FIXTURE),
                         ["[Set Keys]", "/h2", "/h5", "/n", "Ctrl+Alt+←", "Ctrl", "Alt", "←", "→", "Shift", "PIN"])

    def test_faults(self):
        full = "[Set Keys] /h2 … /h5 /n Ctrl+Alt+← → Shift PIN"
        texts = ["このツールは既に実行されています.", " は\nパスが長すぎます.", "画面 ", "Error"]
        # guide text, the faults' beginnings
        cases = [
            (full, []),
            (full.replace("/n", "/N"), ["guide: the README names /n"]),
            (full.replace("PIN", "ピン"), ["guide: the README names PIN"]),
            (full + "\n①", ["guide line 2: '①'"]),          # in cp932 only, not in Shift-JIS
            (full + "\n\u00e9", ["guide line 2: 'é'"]),
            # Quoted texts: the program's own, across a line break, with
            # placeholders, a screen's number, a name of Windows's own.
            (full + "「このツールは既に実行\n  されています.」「… は パスが長すぎます.」", []),
            (full + "「画面 3」「リンク先」「Error」", []),
            (full + "\n「このツールは既に実行中です.」", ["guide line 2: 「このツール"]),
            (full + "「… は パスが短すぎます.」「Errors」", ["guide line 1: 「…", "guide line 1: 「Errors」"]),
        ]
        for guide, expect in cases:
            with self.subTest(guide=guide[len(full):]):
                faults = release.check_guide(guide, README_FIXTURE, texts)
                self.assertEqual(len(faults), len(expect), faults)
                for fault, start in zip(faults, expect):
                    self.assertTrue(fault.startswith(start), fault)

    def test_string_literals_of_a_source(self):
        source = r'''char q = '"', e = '\''; // "a comment"
const char *s = "one " /* between */ "line\n"; /* "not this" */
MessageBoxW(nullptr, L"Error", L"Mult Instance", 0); VALUE "FileVersion", ZV_VERSION_TEXT
'''
        self.assertEqual(release.string_literals(source),
                         ["one line\n", "Error", "Mult Instance", "FileVersion"])

    def test_date_of_the_last_commit_without_source_date_epoch(self):
        saved = os.environ.pop("SOURCE_DATE_EPOCH", None)
        try:
            commit = subprocess.run(["git", "-C", TOP, "log", "-1", "--format=%ct"], check=True,
                                    stdout=subprocess.PIPE, text=True).stdout.strip()
            self.assertEqual(release.source_date(), int(commit))
        finally:
            if saved is not None:
                os.environ["SOURCE_DATE_EPOCH"] = saved


if __name__ == "__main__":
    unittest.main()
