#!/usr/bin/env python3
"""Checks make_wordlist.py on a small package made here: python3 tools/wordlist/test_make_wordlist.py"""
import io
import json
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_wordlist.py")


def make_package(path, lists, mtime=0, order=None):
    files = {
        "package.json": json.dumps({"name": "naughty-words", "version": "9.9.9", "license": "CC-BY-4.0"}),
        "LICENSE": "Attribution 4.0 International\n",
        "README.md": "# List\n\n\u00a9 2012\u20132020 Someone, Inc.\n",
    }
    for code, words in lists.items():
        files[code + ".json"] = json.dumps(words, ensure_ascii=False)
    names = order or sorted(files)
    with tarfile.open(path, "w:gz") as tar:
        for name in names:
            data = files[name].encode("utf-8")
            info = tarfile.TarInfo("package/" + name)
            info.size = len(data)
            info.mtime = mtime
            tar.addfile(info, io.BytesIO(data))


LISTS = {
    "en": ["fuck", "fucking", " shit ", "a@b", "xx"],
    "zh": ["\u50bb\u903c", "\u4ed6\u5988\u7684", "\u4ed6\u5988"],
    "de": ["arschloch", "fuck"],
    "ja": ["xx", "\u5909\u614b"],
    "ko": ["\uc528\ubc1c"],
    "pt": ["merda"],
    "fr": ["merde"],
}


def run(tarball, out):
    subprocess.run([sys.executable, TOOL, tarball, "--out", out], check=True, capture_output=True)
    files = {}
    for name in sorted(os.listdir(out)):
        with open(os.path.join(out, name), "rb") as f:
            files[name] = f.read()
    return files


class MakeWordList(unittest.TestCase):
    def test_the_seven_languages_longest_first_without_repeats(self):
        with tempfile.TemporaryDirectory() as tmp:
            make_package(os.path.join(tmp, "p.tgz"), LISTS)
            out = run(os.path.join(tmp, "p.tgz"), os.path.join(tmp, "out"))
            entries = out["WordList.txt"].decode("utf-8").rstrip("\n").split("@")
            self.assertEqual(entries, ["arschloch", "fucking", "merda", "fuck", "shit", "\u4ed6\u5988\u7684", "xx",
                                       "\u4ed6\u5988", "\u50bb\u903c", "\u5909\u614b", "\uc528\ubc1c"])
            self.assertNotIn("merde", entries)  # not one of the game's languages
            readme = out["README.md"].decode("utf-8")
            self.assertIn("| ChineseTraditional | none | 0 |", readme)
            self.assertIn("| German | `de.json` | 1 |", readme)
            self.assertIn("en: 'a@b'", readme)
            self.assertIn("\u00a9 2012\u20132020 Someone, Inc.", out["LICENSE-naughty-words.txt"].decode("utf-8"))

    def test_the_same_lists_give_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as tmp:
            make_package(os.path.join(tmp, "a.tgz"), LISTS, mtime=0)
            make_package(os.path.join(tmp, "b.tgz"), LISTS, mtime=1600000000, order=sorted(
                ["package.json", "LICENSE", "README.md"] + [c + ".json" for c in LISTS], reverse=True))
            a = run(os.path.join(tmp, "a.tgz"), os.path.join(tmp, "a"))
            b = run(os.path.join(tmp, "b.tgz"), os.path.join(tmp, "b"))
            self.assertEqual(a["WordList.txt"], b["WordList.txt"])
            self.assertEqual(a["LICENSE-naughty-words.txt"], b["LICENSE-naughty-words.txt"])
            self.assertEqual(a, run(os.path.join(tmp, "a.tgz"), os.path.join(tmp, "a")))

    def test_another_package_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "p.tgz")
            with tarfile.open(path, "w:gz") as tar:
                data = json.dumps({"name": "other", "license": "MIT"}).encode()
                info = tarfile.TarInfo("package/package.json")
                info.size = len(data)
                tar.addfile(info, io.BytesIO(data))
            result = subprocess.run([sys.executable, TOOL, path, "--out", os.path.join(tmp, "out")], capture_output=True)
            self.assertNotEqual(result.returncode, 0)
            self.assertFalse(os.path.exists(os.path.join(tmp, "out")))


if __name__ == "__main__":
    unittest.main()
