#!/usr/bin/env python3
"""The hero tool reproduces assets/Resources/Hero byte for byte."""
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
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

    def test_reproduces_the_shipped_outfits(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(HERE, "make_heroes.py"), "--out", out], check=True)
            for folder in ("Skin", os.path.join("Texture", "SkinIcon")):
                made = os.path.join(out, "Resources", folder)
                shipped = os.path.join(ROOT, "assets", "Resources", folder)
                names = sorted(os.listdir(made))
                self.assertTrue(names)
                for name in names:
                    self.assertTrue(filecmp.cmp(os.path.join(made, name), os.path.join(shipped, name), shallow=False), name)
                self.assertEqual(names, sorted(os.listdir(shipped)), "files in assets the tool does not write")
            for name in ["Skin Setting.json", "Skin Setting_B.json"] + [f"Localization/{k}.json" for k in range(7450, 7455)]:
                self.assertTrue(filecmp.cmp(os.path.join(out, "Resources", name), os.path.join(ROOT, "assets", "Resources", name),
                                            shallow=False), name)

    def test_every_outfit_dresses_only_slots_a_biped_has(self):
        import make_heroes
        slots = {s[0] for h in map(make_heroes.add_outfit_slots, make_heroes.heroes()) for s in h["slots"]}
        for key, _, _, _, _, pictures in make_heroes.OUTFITS:
            self.assertTrue(set(pictures) <= slots, key)
            self.assertNotIn("_", "".join(pictures), key)


if __name__ == "__main__":
    unittest.main()
