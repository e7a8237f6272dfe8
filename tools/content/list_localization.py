#!/usr/bin/env python3
"""Lists every text of assets/Resources/Localization in the "Localization Setting", so that every key
can be looked up by the game. Run after adding or removing a text file (the demo-level generator runs
it itself): python3 tools/content/list_localization.py [--assets ASSETS_DIR]"""
import argparse
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def list_localization(assets):
    res = os.path.join(assets, "Resources")
    path = os.path.join(res, "Localization Setting.json")
    with open(path, encoding="utf-8") as f:
        setting = json.load(f)
    keys = sorted(n[:-5] for n in os.listdir(os.path.join(res, "Localization")) if n.endswith(".json"))
    setting["m_Configs"] = ["Localization/" + k for k in keys]
    head = {k: v for k, v in setting.items() if k != "m_Configs"}
    lines = json.dumps(head, ensure_ascii=False)[:-1]
    configs = ",\n  ".join(json.dumps(c) for c in setting["m_Configs"])
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(lines + ",\n \"m_Configs\": [\n  " + configs + "]}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="the assets folder (default: the repository's)")
    list_localization(os.path.abspath(parser.parse_args().assets))


if __name__ == "__main__":
    main()
