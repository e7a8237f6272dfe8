#!/usr/bin/env python3
"""The hero tool reproduces assets/Resources/Hero byte for byte."""
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))


class MakeHeroes(unittest.TestCase):
    def test_reproduces_the_shipped_heroes(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(HERE, "make_heroes.py"), "--out", out], check=True)
            made = os.path.join(out, "Resources", "Hero")
            shipped = os.path.join(ROOT, "assets", "Resources", "Hero")
            names = sorted(os.listdir(made))
            self.assertTrue(names)
            for name in names:
                self.assertTrue(filecmp.cmp(os.path.join(made, name), os.path.join(shipped, name), shallow=False), name)
            self.assertEqual(names, sorted(os.listdir(shipped)), "files in assets the tool does not write")


if __name__ == "__main__":
    unittest.main()
