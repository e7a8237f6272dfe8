#!/usr/bin/env python3
"""Writes the heroes: for each, its parts packed into one SVG atlas page, the text atlas, the skeleton
(bones, slots, the default skin, animations), an animator controller with a clip per animation, and
the hero's template, all under assets/Resources/Hero/.

Run from anywhere: python3 tools/skeleton/make_heroes.py [--out ASSETS_DIR]
The heroes are described once below; every file is derived from that description, so a second run
writes the same bytes.
"""
import argparse
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAD = 2          # pixels between packed parts
PAGE_WIDTH = 256
SCALE = 0.01     # skeleton pixels -> world units: a 200-pixel hero is 2 units tall


def part(name, w, h, body):
    """A picture of w x h pixels; `body` is SVG drawn in that box (y down, as SVG is)."""
    return {"name": name, "w": w, "h": h, "body": body}


def hero(name, parts, bones, slots, animations, mixes=None):
    return {"name": name, "parts": parts, "bones": bones, "slots": slots, "animations": animations,
            "mixes": mixes or []}


def limb(fill, w, h):
    return f'<rect x="0" y="0" width="{w}" height="{h}" rx="{min(w, h) / 2}" fill="{fill}"/>'


def eye(closed):
    if closed:
        return '<path d="M2 7 Q8 11 14 7" stroke="#2b2b2b" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
    return '<circle cx="8" cy="8" r="6" fill="#ffffff"/><circle cx="9" cy="9" r="3.4" fill="#2b2b2b"/>'


def idle(extra_bones=None, blink_slots=()):
    """Breathing, a nod, and a blink near the end of each two-second loop."""
    bones = {"body": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "bezier", "bezier": [0.42, 0, 0.58, 1]},
                                {"time": 1, "x": 1.02, "y": 0.97, "curve": "bezier", "bezier": [0.42, 0, 0.58, 1]},
                                {"time": 2, "x": 1, "y": 1}]},
             "head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 3}, {"time": 2, "angle": 0}]}}
    bones.update(extra_bones or {})
    slots = {}
    for s in blink_slots:
        slots[s] = {"attachment": [{"time": 0, "name": s}, {"time": 1.7, "name": s + "_closed"}, {"time": 1.85, "name": s}]}
    return {"name": "idle", "bones": bones, "slots": slots}


def action(arm, extra_bones=None):
    """A hop and a wave with one arm, one second."""
    bones = {"root": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "bezier", "bezier": [0.2, 0.8, 0.4, 1]},
                                    {"time": 0.3, "x": 0, "y": 40, "curve": "bezier", "bezier": [0.6, 0, 0.8, 0.2]},
                                    {"time": 0.6, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 0}]},
             arm: {"rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": 140}, {"time": 0.5, "angle": 110},
                              {"time": 0.75, "angle": 140}, {"time": 1, "angle": 0}]}}
    bones.update(extra_bones or {})
    return {"name": "action", "bones": bones}


def biped(name, skin, shirt, trousers, hair, extra_parts=(), extra_bones=(), extra_slots=(), idle_bones=None):
    parts = [
        part("leg_l", 26, 70, limb(trousers, 26, 70)),
        part("leg_r", 26, 70, limb(trousers, 26, 70)),
        part("body", 90, 100, f'<rect x="0" y="0" width="90" height="100" rx="30" fill="{shirt}"/>'),
        part("arm_l", 22, 70, limb(skin, 22, 70)),
        part("arm_r", 22, 70, limb(skin, 22, 70)),
        part("head", 96, 96, f'<circle cx="48" cy="50" r="44" fill="{skin}"/>'
                             f'<path d="M6 44 Q48 -10 90 44 Q70 24 48 26 Q26 24 6 44 Z" fill="{hair}"/>'),
        part("eye_l", 16, 16, eye(False)), part("eye_l_closed", 16, 16, eye(True)),
        part("eye_r", 16, 16, eye(False)), part("eye_r_closed", 16, 16, eye(True)),
        part("mouth", 24, 12, '<path d="M2 2 Q12 14 22 2" stroke="#8a3b2e" stroke-width="3" fill="none" stroke-linecap="round"/>'),
    ] + list(extra_parts)
    bones = [
        {"name": "root"},
        {"name": "hips", "parent": "root", "y": 70},
        {"name": "leg_l", "parent": "hips", "x": -20, "rotation": -90, "length": 70},
        {"name": "leg_r", "parent": "hips", "x": 20, "rotation": -90, "length": 70},
        {"name": "body", "parent": "hips", "y": 0, "rotation": 90, "length": 100},
        {"name": "arm_l", "parent": "body", "x": 85, "y": 48, "rotation": 180, "length": 70},
        {"name": "arm_r", "parent": "body", "x": 85, "y": -48, "rotation": 180, "length": 70},
        {"name": "head", "parent": "body", "x": 100, "rotation": -90},
    ] + list(extra_bones)
    # Placement of each part on its bone: bone-space centre and turn (limbs hang along their bone).
    slots = [
        ("leg_l", "leg_l", (35, 0, 90)), ("leg_r", "leg_r", (35, 0, 90)),
        ("arm_r", "arm_r", (32, 0, 90)),
        ("body", "body", (50, 0, -90)),
        ("head", "head", (0, 42, 0)),
        ("eye_l", "head", (-18, 50, 0)), ("eye_r", "head", (18, 50, 0)), ("mouth", "head", (0, 24, 0)),
        ("arm_l", "arm_l", (32, 0, 90)),
    ] + list(extra_slots)
    return parts, bones, slots


def heroes():
    out = []
    parts, bones, slots = biped("Mia", "#f2c29b", "#e8505b", "#3d5a80", "#7a3e1d")
    out.append(hero("Mia", parts, bones, slots,
                    [idle(blink_slots=("eye_l", "eye_r")), action("arm_l")],
                    [("idle", "action", 0.15), ("action", "idle", 0.2)]))
    scarf = part("scarf", 40, 80, '<path d="M4 0 L36 0 L30 80 L10 80 Z" fill="#f4d35e"/>')
    parts, bones, slots = biped("Tom", "#c68b59", "#4f9d69", "#3b3b58", "#2b2118", extra_parts=[scarf],
                                extra_bones=[{"name": "scarf", "parent": "body", "x": 95, "y": 20, "rotation": 200,
                                              "length": 80}],
                                extra_slots=[("scarf", "scarf", "mesh")])
    # The scarf is a mesh on its bone that flutters through a deform key.
    out.append(hero("Tom", parts, bones, slots,
                    [dict(idle(blink_slots=("eye_l", "eye_r")),
                          deform={"default": {"scarf": {"scarf": [
                              {"time": 0, "offset": 0, "vertices": [0, 0, 0, 0, 0, 0, 0, 0]},
                              {"time": 1, "offset": 4, "vertices": [6, 8, 6, -8]},
                              {"time": 2, "offset": 0, "vertices": [0, 0, 0, 0, 0, 0, 0, 0]}]}}}),
                     action("arm_r")],
                    [("idle", "action", 0.15), ("action", "idle", 0.2)]))
    return out


def pack(parts):
    """Shelf packing in part order: (name -> x, y) from the page's top-left, and the page size."""
    x = y = PAD
    shelf = 0
    places = {}
    for p in parts:
        if x + p["w"] + PAD > PAGE_WIDTH:
            x, y = PAD, y + shelf + PAD
            shelf = 0
        places[p["name"]] = (x, y)
        x += p["w"] + PAD
        shelf = max(shelf, p["h"])
    height = y + shelf + PAD
    size = 1
    while size < height:
        size *= 2
    return places, (PAGE_WIDTH, size)


def dumps(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def generate(assets):
    folder = os.path.join(assets, "Resources", "Hero")
    for h in heroes():
        name = h["name"]
        places, (pw, ph) = pack(h["parts"])
        svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="0 0 {pw} {ph}">']
        atlas = [f"{name}_Atlas.svg", f"size: {pw}, {ph}"]
        by_name = {p["name"]: p for p in h["parts"]}
        for p in h["parts"]:
            x, y = places[p["name"]]
            svg.append(f'<g transform="translate({x} {y})">{p["body"]}</g>')
            atlas += [p["name"], "  rotate: false", f"  xy: {x}, {y}", f"  size: {p['w']}, {p['h']}",
                      f"  orig: {p['w']}, {p['h']}", "  offset: 0, 0", "  index: -1"]
        svg.append("</svg>")
        write(os.path.join(folder, f"{name}_Atlas.svg"), "\n".join(svg) + "\n")
        write(os.path.join(folder, f"{name}_Atlas.atlas"), "\n".join(atlas) + "\n")

        attachments = {}
        slot_list = []
        for slot, bone, place in h["slots"]:
            p = by_name[slot]
            if place == "mesh":
                # A strip of four vertices along the bone, hanging from its start.
                w, l = p["w"], p["h"]
                attachments[slot] = {slot: {"kind": "mesh", "uvs": [0, 1, 1, 1, 1, 0, 0, 0],
                                            "vertices": [0, w / 2, 0, -w / 2, l, -w / 4, l, w / 4],
                                            "triangles": [0, 1, 2, 2, 3, 0], "hull": 4, "width": w, "height": l}}
            else:
                x, y, rot = place
                attachments[slot] = {slot: {"x": x, "y": y, "rotation": rot, "width": p["w"], "height": p["h"]}}
                if slot + "_closed" in by_name:
                    attachments[slot][slot + "_closed"] = {"x": x, "y": y, "rotation": rot, "width": p["w"], "height": p["h"]}
            slot_list.append({"name": slot, "bone": bone, "attachment": slot})
        skeleton = {"type": "SkeletonDataAsset", "atlas": f"Hero/{name}_Atlas", "scale": SCALE,
                    "bones": h["bones"], "slots": slot_list,
                    "skins": [{"name": "default", "attachments": attachments}],
                    "animations": h["animations"],
                    "mixes": [{"from": a, "to": b, "duration": d} for a, b, d in h["mixes"]]}
        write(os.path.join(folder, f"{name}_SkeletonData.json"), dumps(skeleton))

        # The animator: idle loops; "action" plays the action once unless "idleOnly" holds the hero still.
        lengths = {}
        for anim in h["animations"]:
            times = [0]
            for kinds in list(anim.get("bones", {}).values()) + list(anim.get("slots", {}).values()):
                for keys in kinds.values():
                    times += [k["time"] for k in keys]
            lengths[anim["name"]] = max(times)
        for anim, length in lengths.items():
            write(os.path.join(folder, f"{name}_{anim}.json"),
                  dumps({"type": "AnimationClip", "name": anim, "wrapMode": "Loop" if anim == "idle" else "Once",
                         "length": length, "curves": []}))
        controller = {"type": "AnimatorController",
                      "parameters": [{"name": "action", "type": "Trigger"}, {"name": "idleOnly", "type": "Bool"}],
                      "defaultState": "Idle",
                      "states": [
                          {"name": "Idle", "clip": f"Hero/{name}_idle",
                           "transitions": [{"to": "Action", "conditions": [{"parameter": "action", "mode": "If"},
                                                                           {"parameter": "idleOnly", "mode": "IfNot"}]}]},
                          {"name": "Action", "clip": f"Hero/{name}_action",
                           "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]}]}
        write(os.path.join(folder, f"{name}_Animator.json"), dumps(controller))
        template = {"template": {"name": name, "components": [
            {"type": "SkeletonRenderer", "skeletonData": f"Hero/{name}_SkeletonData", "animation": "idle", "loop": True},
            {"type": "Animator", "controller": f"Hero/{name}_Animator"}]}}
        write(os.path.join(folder, f"{name}.json"), dumps(template))


def main():
    parser = argparse.ArgumentParser(description="Writes the heroes' skeletons, atlases and templates.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"), help="the assets folder (default: the repository's)")
    generate(os.path.abspath(parser.parse_args().out))


if __name__ == "__main__":
    main()
