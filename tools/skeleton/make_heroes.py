#!/usr/bin/env python3
"""Writes the heroes: for each, its parts packed into one SVG atlas page, the text atlas, the skeleton
(bones, slots, the default skin, animations), an animator controller with a clip per animation, and
the hero's template, all under assets/Resources/Hero/; and the player character's outfits: one atlas
per skin under assets/Resources/Skin/ (regions named after the slots they dress), the skin icons, the
skin configurations and the skin tables.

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


# Outfits dress the slots named after the last "_"-part of their regions, so the dressable slots of a
# biped have names without "_": the shirt on "body" and a hat slot on the head, empty until an outfit
# puts a hat there. Every outfit is drawn to the biped's part sizes, so it fits every biped hero.
HAT_W, HAT_H = 84, 44


def add_outfit_slots(h):
    """A hat slot on the head, drawn after the face: an empty part that gives the hat its place."""
    names = [s[0] for s in h["slots"]]
    if "head" not in names or "hat" in names:
        return h
    h["parts"].append(part("hat", HAT_W, HAT_H, ""))
    after = names.index("mouth") + 1 if "mouth" in names else names.index("head") + 1
    h["slots"].insert(after, ("hat", "head", (0, 86, 0)))
    return h


def shirt(fill, trim, extra=""):
    return (f'<rect x="0" y="0" width="90" height="100" rx="30" fill="{fill}"/>'
            f'<rect x="0" y="0" width="90" height="14" rx="7" fill="{trim}"/>{extra}')


def hat(kind, fill, trim):
    if kind == "cap":
        return (f'<path d="M10 40 Q10 6 42 6 Q74 6 74 40 Z" fill="{fill}"/>'
                f'<rect x="4" y="34" width="80" height="8" rx="4" fill="{trim}"/>')
    if kind == "straw":
        return (f'<ellipse cx="42" cy="36" rx="42" ry="8" fill="{fill}"/>'
                f'<path d="M20 36 Q20 8 42 8 Q64 8 64 36 Z" fill="{fill}"/>'
                f'<rect x="20" y="26" width="44" height="6" fill="{trim}"/>')
    if kind == "wizard":
        return (f'<path d="M42 0 L70 40 L14 40 Z" fill="{fill}"/>'
                f'<circle cx="42" cy="22" r="4" fill="{trim}"/><rect x="6" y="36" width="72" height="8" rx="4" fill="{fill}"/>')
    raise ValueError(kind)


# key, list position, type (1 free, 2 coins, 3 video), price, name text key, {slot: picture}
OUTFITS = [
    ("cloth01", 0, 1, 0, "7450", {"body": shirt("#e8505b", "#c23b46")}),
    ("cloth02", 1, 2, 200, "7451", {"body": shirt("#3d7dd8", "#ffffff",
                                                   '<path d="M30 14 L45 40 L60 14 Z" fill="#ffffff"/>'),
                                    "hat": hat("cap", "#ffffff", "#3d7dd8")}),
    ("cloth03", 2, 3, 0, "7452", {"body": shirt("#5fb36b", "#3f8a4b",
                                                 '<circle cx="45" cy="60" r="10" fill="#f4d35e"/>'),
                                  "hat": hat("straw", "#e9c46a", "#c0392b")}),
    ("cloth04", 3, 2, 500, "7453", {"body": shirt("#f4d35e", "#e0a800",
                                                   '<rect x="42" y="14" width="6" height="86" fill="#e0a800"/>'),
                                    "hat": hat("cap", "#f4d35e", "#e0a800")}),
    ("cloth05", 4, 3, 0, "7454", {"body": shirt("#6d4c9f", "#f4d35e",
                                                 '<circle cx="30" cy="50" r="4" fill="#f4d35e"/>'
                                                 '<circle cx="60" cy="72" r="4" fill="#f4d35e"/>'),
                                  "hat": hat("wizard", "#6d4c9f", "#f4d35e")}),
]
BLANK = "clothes000"
OUTFIT_SIZES = {"body": (90, 100), "hat": (HAT_W, HAT_H)}
# The names of the outfits, in the game's seven languages.
OUTFIT_NAMES = {
    "7450": ["Red Jumper", "红色毛衣", "紅色毛衣", "빨간 스웨터", "赤いセーター", "Roter Pulli", "Camisola Vermelha"],
    "7451": ["Sailor", "水手服", "水手服", "세일러", "セーラー", "Matrose", "Marinheiro"],
    "7452": ["Gardener", "园丁", "園丁", "정원사", "庭師", "Gärtnerin", "Jardineira"],
    "7453": ["Rain Day", "雨天", "雨天", "비 오는 날", "雨の日", "Regentag", "Dia de Chuva"],
    "7454": ["Stargazer", "观星者", "觀星者", "별 관측가", "星見", "Sternguckerin", "Observadora de Estrelas"],
}
LANGS = ["English", "Chinese", "ChineseTraditional", "Korean", "Japanese", "German", "Portuguese"]


def generate_outfits(assets):
    res = os.path.join(assets, "Resources")
    for key, _, _, _, _, pictures in OUTFITS:
        parts = [part(BLANK, 4, 4, "")]
        for slot, body in pictures.items():
            w, h = OUTFIT_SIZES[slot]
            parts.append(part(f"{key}_{slot}", w, h, body))
        places, (pw, ph) = pack(parts)
        svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="0 0 {pw} {ph}">']
        atlas = [f"{key}_Atlas.svg", f"size: {pw}, {ph}"]
        for p in parts:
            x, y = places[p["name"]]
            svg.append(f'<g transform="translate({x} {y})">{p["body"]}</g>')
            atlas += [p["name"], "  rotate: false", f"  xy: {x}, {y}", f"  size: {p['w']}, {p['h']}",
                      f"  orig: {p['w']}, {p['h']}", "  offset: 0, 0", "  index: -1"]
        svg.append("</svg>")
        write(os.path.join(res, "Skin", f"{key}_Atlas.svg"), "\n".join(svg) + "\n")
        write(os.path.join(res, "Skin", f"{key}_Atlas.atlas"), "\n".join(atlas) + "\n")
        # The icon: the shirt with the hat above it.
        icon = ['<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">',
                f'<g transform="translate(19 36)">{pictures["body"]}</g>']
        if "hat" in pictures:
            icon.append(f'<g transform="translate(22 0)">{pictures["hat"]}</g>')
        icon.append("</svg>")
        write(os.path.join(res, "Texture", "SkinIcon", f"{key}.svg"), "\n".join(icon) + "\n")
    for key, index, kind, price, text, _ in OUTFITS:
        write(os.path.join(res, "Skin", f"{key}.json"),
              json.dumps({"type": "SkinConfig", "IndexUI": index, "Name": f"Localization/{text}",
                          "skinType": kind, "Price": price}, ensure_ascii=False) + "\n")
    table = {"type": "SkinSetting", "DefaultSkin": f"Skin/{OUTFITS[0][0]}",
             "Skins": [f"Skin/{o[0]}" for o in OUTFITS]}
    for name in ("Skin Setting", "Skin Setting_B"):
        write(os.path.join(res, f"{name}.json"), json.dumps(table, ensure_ascii=False) + "\n")
    for text, names in OUTFIT_NAMES.items():
        cfg = {"type": "LocalizatoinConfig"}
        cfg.update(dict(zip(LANGS, names)))
        write(os.path.join(res, "Localization", f"{text}.json"), json.dumps(cfg, ensure_ascii=False) + "\n")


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
    for h in map(add_outfit_slots, heroes()):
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
    out = os.path.abspath(parser.parse_args().out)
    generate(out)
    generate_outfits(out)


if __name__ == "__main__":
    main()
