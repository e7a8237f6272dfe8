#!/usr/bin/env python3
"""The room tool reproduces the shipped room content byte for byte."""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


class MakeRoomContent(unittest.TestCase):
    def test_reproduces_the_shipped_room(self):
        with tempfile.TemporaryDirectory() as out:
            # What the tool reads and extends: the text list and the scene list as shipped.
            os.makedirs(os.path.join(out, "Resources"))
            shutil.copytree(os.path.join(ASSETS, "Resources", "Localization"), os.path.join(out, "Resources", "Localization"))
            shutil.copy(os.path.join(ASSETS, "Resources", "Localization Setting.json"), os.path.join(out, "Resources"))
            os.makedirs(os.path.join(out, "Scenes"))
            shutil.copy(os.path.join(ASSETS, "Scenes", "SceneList.json"), os.path.join(out, "Scenes"))
            subprocess.run([sys.executable, os.path.join(HERE, "make_room_content.py"), "--assets", out], check=True)
            made = []
            for folder, _, files in os.walk(out):
                for name in files:
                    made.append(os.path.relpath(os.path.join(folder, name), out))
            self.assertIn(os.path.join("Scenes", "HouseScene.json"), made)
            for rel in made:
                shipped = os.path.join(ASSETS, rel)
                self.assertTrue(os.path.isfile(shipped), rel)
                self.assertTrue(filecmp.cmp(os.path.join(out, rel), shipped, shallow=False), rel)


if __name__ == "__main__":
    unittest.main()
