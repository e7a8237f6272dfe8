#!/usr/bin/env python3
"""Checks that make_demo_levels.py reproduces assets/ byte for byte and prunes what it no longer writes:
python3 tools/levels/test_make_demo_levels.py"""
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
TOOL = os.path.join(HERE, "make_demo_levels.py")
MANIFEST = ".generated-levels.json"


def files_under(folder):
    out = set()
    for base, _, names in os.walk(folder):
        for name in names:
            out.add(os.path.relpath(os.path.join(base, name), folder).replace(os.sep, "/"))
    return out


def differences(expected, actual):
    """Files missing from, added to or different in `actual`, with what is wrong."""
    want, got = files_under(expected), files_under(actual)
    out = [f"{f}: not written" for f in sorted(want - got)] + [f"{f}: not in assets/" for f in sorted(got - want)]
    for f in sorted(want & got):
        if not filecmp.cmp(os.path.join(expected, f), os.path.join(actual, f), shallow=False):
            out.append(f"{f}: differs")
    return out


def generate(assets):
    run = subprocess.run([sys.executable, TOOL, "--out", assets], capture_output=True, text=True)
    if run.returncode != 0:
        raise AssertionError("make_demo_levels.py failed:\n" + run.stdout + run.stderr)


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f)


class MakeDemoLevelsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="demo-levels-")
        self.assets = os.path.join(self.tmp, "assets")
        shutil.copytree(ASSETS, self.assets)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_a_run_reproduces_the_assets_byte_for_byte(self):
        generate(self.assets)
        diff = differences(ASSETS, self.assets)
        self.assertEqual(diff, [], "regenerating changes assets/ (run tools/levels/make_demo_levels.py "
                                   "and commit what it writes):\n  " + "\n  ".join(diff))
        # A second run over its own output changes nothing either.
        generate(self.assets)
        self.assertEqual(differences(ASSETS, self.assets), [])

    def test_every_file_it_writes_is_listed_and_nothing_else(self):
        listed = read_json(os.path.join(ASSETS, MANIFEST))["files"]
        self.assertEqual(listed, sorted(set(listed)))
        empty = os.path.join(self.tmp, "empty")
        # Only the files it reads before writing: the scene list and the texts' setting.
        for rel in ("Scenes/SceneList.json", "Resources/Localization Setting.json"):
            os.makedirs(os.path.dirname(os.path.join(empty, rel)), exist_ok=True)
            shutil.copy(os.path.join(ASSETS, rel), os.path.join(empty, rel))
        generate(empty)
        written = files_under(empty) - {MANIFEST, "Scenes/SceneList.json", "Resources/Localization Setting.json"}
        self.assertEqual(sorted(written), listed)

    def test_what_an_old_run_wrote_and_this_one_does_not_is_pruned(self):
        manifest = os.path.join(self.assets, MANIFEST)
        old = read_json(manifest)
        stale = ["Scenes/Level99_Gone.json", "Autoplay/Level99_Gone.win.json", "Resources/Localization/9999.json",
                 "Resources/Levels/Art/gone.svg"]
        for rel in stale:
            write_json(os.path.join(self.assets, rel), {"stale": True})
        # Not its own, so kept even though listed: outside the folder, and the list itself.
        outside = os.path.join(self.tmp, "outside.json")
        write_json(outside, {"keep": True})
        old["files"] += stale + ["../outside.json", MANIFEST]
        write_json(manifest, old)
        # Someone else's file and scene are kept, in their place; the old level leaves the list.
        write_json(os.path.join(self.assets, "Scenes", "Credits.json"), {"objects": []})
        scene_list = os.path.join(self.assets, "Scenes", "SceneList.json")
        scenes = read_json(scene_list)["scenes"]
        write_json(scene_list, {"scenes": scenes[:2] + ["Credits", "Level99_Gone", scenes[2], "Credits"] + scenes[3:]})

        generate(self.assets)
        for rel in stale:
            self.assertFalse(os.path.exists(os.path.join(self.assets, rel)), rel)
        self.assertTrue(os.path.exists(outside))
        self.assertTrue(os.path.exists(os.path.join(self.assets, "Scenes", "Credits.json")))
        self.assertEqual(read_json(scene_list)["scenes"], scenes[:2] + ["Credits"] + scenes[2:])
        self.assertNotIn("9999", json.dumps(read_json(os.path.join(self.assets, "Resources", "Localization Setting.json"))))
        self.assertEqual(read_json(manifest), read_json(os.path.join(ASSETS, MANIFEST)))


if __name__ == "__main__":
    unittest.main()
