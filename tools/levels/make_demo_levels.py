#!/usr/bin/env python3
"""Writes the demo chapters: level scenes, their art, speech texts in seven languages, the level table
and the solution input scripts used by --autoplay and the playthrough tests.

Run from anywhere: python3 tools/levels/make_demo_levels.py [--out ASSETS_DIR]
Each level is described once below; the stage trees and the input scripts are both derived from that
description, so the scripts' taps and drags always match the scenes.

Every file written is listed in "<assets>/.generated-levels.json". A later run deletes the files of
that list it no longer writes, keeps the scenes of SceneList.json it does not own in their order (its
own levels in level order where the first of them stood), and then lists the texts in the
"Localization Setting" (tools/content/list_localization.py). tools/levels/test_make_demo_levels.py
checks that a run reproduces assets/ byte for byte. Chapters after the second live in tools/levels/chapters/,
one file per group of levels, run with the helpers of this file in scope.
"""
import argparse
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
import list_localization  # noqa: E402

MANIFEST = ".generated-levels.json"
LANGS = ["English", "Chinese", "ChineseTraditional", "Korean", "Japanese", "German", "Portuguese"]

# Timing of the speech bubble (UIBranchChoice: 0.05 s a character, then the task's delay) in frames
# of 1/60 s, kept on the generous side so scripted input never arrives before its button exists.
FRAMES_PER_CHAR = 4
SPEECH_DELAY = 1.2
MARGIN = 20

# The choice buttons of the speech overlay, as input scripts tap them by name: copies of its button
# template in the row "Choices", in the order of the icons.
CHOICE_BUTTON = "Choices/BtnChoice(Clone)"


# The level camera this generator puts in every level scene: orthographic, at the origin, half as high
# as the 1280-unit reference screen of input scripts at 100 reference units a world unit.
CAMERA_SIZE = 6.4
REFERENCE = (720, 1280)


def world_to_screen(x, y):
    scale = REFERENCE[1] / (2 * CAMERA_SIZE)
    return [round(REFERENCE[0] / 2 + x * scale), round(REFERENCE[1] / 2 + y * scale)]


# Every won level moves the next outfit this far (percent): the third win in a row completes it.
SKIN_PROGRESS = 34

class Output:
    """Writes under one assets folder and remembers every file written, by its path in that folder."""

    def __init__(self, assets):
        self.assets = assets
        self.written = []

    def path(self, rel):
        return os.path.join(self.assets, *rel.split("/"))

    def write(self, rel, text):
        path = self.path(rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        if rel not in self.written:
            self.written.append(rel)

    def write_json(self, rel, obj, compact=False):
        self.write(rel, (json.dumps(obj, ensure_ascii=False) if compact else dumps(obj)) + "\n")


def dumps(obj, indent=0, width=110):
    """JSON with short values on one line and longer objects and lists spread over lines."""
    flat = json.dumps(obj, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(obj, (dict, list)) or not obj:
        return flat
    pad = " " * (indent + 1)
    if isinstance(obj, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, indent + 1, width).lstrip() for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "}"
    items = [pad + dumps(v, indent + 1, width) for v in obj]
    return "[\n" + ",\n".join(items) + "]"


# ---------------------------------------------------------------------------------------------
# Art: small flat SVGs. Sizes are pixels at 100 per world unit.

def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


ART = {
    "sky_rain": svg(720, 1280, '<rect width="720" height="1280" fill="#9aa5b1"/>'
                    '<rect y="980" width="720" height="300" fill="#6b8f5e"/>'),
    "sky_day": svg(720, 1280, '<rect width="720" height="1280" fill="#bfe3f5"/>'
                   '<rect y="980" width="720" height="300" fill="#7fb069"/>'),
    "sky_dusk": svg(720, 1280, '<rect width="720" height="1280" fill="#f3c9a5"/>'
                    '<rect y="980" width="720" height="300" fill="#8c6d4f"/>'),
    "cloud_grey": svg(300, 140, '<g fill="#5c6770"><circle cx="80" cy="85" r="50"/><circle cx="150" cy="60" r="58"/>'
                      '<circle cx="220" cy="85" r="48"/><rect x="80" y="85" width="140" height="50"/></g>'),
    "cloud_white": svg(300, 140, '<g fill="#ffffff" stroke="#8aa0b0" stroke-width="4"><circle cx="80" cy="85" r="50"/>'
                       '<circle cx="150" cy="60" r="58"/><circle cx="220" cy="85" r="48"/></g>'),
    "girl": svg(120, 240, '<circle cx="60" cy="45" r="36" fill="#f2c7a5"/><path d="M30 30 Q60 -5 90 30 L90 50 Q60 25 30 50 Z" fill="#7a4a2a"/>'
                '<path d="M60 80 L110 210 H10 Z" fill="#e76f51"/><rect x="35" y="210" width="12" height="28" fill="#3d405b"/>'
                '<rect x="73" y="210" width="12" height="28" fill="#3d405b"/>'),
    "boy": svg(120, 240, '<circle cx="60" cy="45" r="36" fill="#e0ac82"/><rect x="26" y="10" width="68" height="24" rx="10" fill="#264653"/>'
               '<rect x="25" y="82" width="70" height="110" rx="16" fill="#2a9d8f"/><rect x="32" y="192" width="20" height="46" fill="#3d405b"/>'
               '<rect x="68" y="192" width="20" height="46" fill="#3d405b"/>'),
    "house": svg(300, 300, '<path d="M10 130 L150 10 L290 130 Z" fill="#b5523b"/><rect x="35" y="130" width="230" height="170" fill="#f4e1c1"/>'
                 '<rect x="60" y="170" width="50" height="50" fill="#a8dadc" stroke="#8d5b3a" stroke-width="6"/>'),
    "oak": svg(360, 560, '<rect x="150" y="300" width="60" height="260" fill="#7a5230"/><circle cx="180" cy="200" r="170" fill="#4f7a3a"/>'
               '<circle cx="90" cy="250" r="90" fill="#5d8c45"/><circle cx="270" cy="250" r="90" fill="#5d8c45"/>'),
    "kitten": svg(120, 100, '<path d="M20 35 L30 5 L45 30 Z M75 30 L90 5 L100 35 Z" fill="#f4a261"/><ellipse cx="60" cy="60" rx="45" ry="38" fill="#f4a261"/>'
                  '<circle cx="45" cy="55" r="6" fill="#222"/><circle cx="75" cy="55" r="6" fill="#222"/><path d="M55 70 Q60 76 65 70" stroke="#222" stroke-width="3" fill="none"/>'),
    "lock_door": svg(160, 260, '<rect width="160" height="260" rx="10" fill="#8d5b3a"/><rect x="12" y="12" width="136" height="236" rx="6" fill="#a26b45"/>'
                     '<circle cx="120" cy="140" r="16" fill="#ffd166" stroke="#333" stroke-width="4"/><rect x="116" y="140" width="8" height="22" fill="#333"/>'),
    "drain": svg(160, 60, '<rect width="160" height="60" rx="8" fill="#4a4e57"/><g stroke="#22252b" stroke-width="8"><line x1="30" y1="8" x2="30" y2="52"/>'
                 '<line x1="65" y1="8" x2="65" y2="52"/><line x1="100" y1="8" x2="100" y2="52"/><line x1="135" y1="8" x2="135" y2="52"/></g>'),
    "key": svg(140, 60, '<circle cx="30" cy="30" r="24" fill="none" stroke="#e9b824" stroke-width="12"/><rect x="50" y="24" width="86" height="12" fill="#e9b824"/>'
               '<rect x="105" y="36" width="10" height="18" fill="#e9b824"/><rect x="122" y="36" width="10" height="14" fill="#e9b824"/>'),
    "sun": svg(200, 200, '<g stroke="#f4a300" stroke-width="10"><line x1="100" y1="0" x2="100" y2="200"/><line x1="0" y1="100" x2="200" y2="100"/>'
               '<line x1="30" y1="30" x2="170" y2="170"/><line x1="170" y1="30" x2="30" y2="170"/></g><circle cx="100" cy="100" r="60" fill="#ffd23f"/>'),
    "flowers": svg(360, 120, '<g stroke="#3a7d44" stroke-width="8"><line x1="60" y1="50" x2="60" y2="120"/><line x1="180" y1="40" x2="180" y2="120"/>'
                   '<line x1="300" y1="50" x2="300" y2="120"/></g><g fill="#e5989b"><circle cx="60" cy="40" r="26"/><circle cx="300" cy="40" r="26"/></g>'
                   '<circle cx="180" cy="30" r="28" fill="#b5838d"/>'),
    "beehive": svg(160, 180, '<rect x="74" y="0" width="12" height="30" fill="#6d4c2f"/><g fill="#e9c46a" stroke="#a8741a" stroke-width="6">'
                   '<ellipse cx="80" cy="55" rx="50" ry="28"/><ellipse cx="80" cy="95" rx="66" ry="32"/><ellipse cx="80" cy="138" rx="56" ry="30"/></g>'
                   '<circle cx="80" cy="140" r="12" fill="#3b2a16"/>'),
    "tap_blue": svg(160, 160, '<rect x="70" y="80" width="20" height="80" fill="#6c757d"/><circle cx="80" cy="80" r="30" fill="#495057"/>'
                    '<rect x="6" y="68" width="148" height="24" rx="12" fill="#277da1"/><circle cx="80" cy="80" r="12" fill="#f1faee"/>'),
    "tap_red": svg(160, 160, '<rect x="70" y="80" width="20" height="80" fill="#6c757d"/><circle cx="80" cy="80" r="30" fill="#495057"/>'
                   '<rect x="6" y="68" width="148" height="24" rx="12" fill="#c1121f"/><circle cx="80" cy="80" r="12" fill="#f1faee"/>'),
    "pipe": svg(560, 80, '<rect y="20" width="560" height="40" fill="#8d99ae"/><g fill="#6c757d"><rect x="130" y="8" width="24" height="64"/>'
                '<rect x="406" y="8" width="24" height="64"/></g>'),
    "pond": svg(600, 240, '<ellipse cx="300" cy="120" rx="296" ry="116" fill="#5fa8d3"/><path d="M90 110 Q130 96 170 110 M380 150 Q420 136 460 150" '
                'stroke="#cae9ff" stroke-width="8" fill="none"/>'),
    "boat": svg(200, 140, '<rect x="96" y="6" width="8" height="86" fill="#6d4c2f"/><path d="M104 10 L170 80 H104 Z" fill="#f1faee" stroke="#adb5bd" stroke-width="4"/>'
                '<path d="M10 92 H190 L160 136 H40 Z" fill="#e76f51"/>'),
    # choice icons (128 x 128)
    "icon_umbrella": svg(128, 128, '<path d="M8 64 Q64 -8 120 64 Z" fill="#457b9d"/><path d="M64 60 V108 Q64 122 50 118" stroke="#1d3557" stroke-width="8" fill="none"/>'),
    "icon_sunglasses": svg(128, 128, '<g fill="#1d1d1d"><rect x="8" y="44" width="48" height="36" rx="14"/><rect x="72" y="44" width="48" height="36" rx="14"/></g>'
                           '<rect x="50" y="50" width="28" height="8" fill="#1d1d1d"/>'),
    "icon_ladder": svg(128, 128, '<g stroke="#8d5b3a" stroke-width="10"><line x1="36" y1="6" x2="36" y2="122"/><line x1="92" y1="6" x2="92" y2="122"/>'
                       '<line x1="36" y1="30" x2="92" y2="30"/><line x1="36" y1="64" x2="92" y2="64"/><line x1="36" y1="98" x2="92" y2="98"/></g>'),
    "icon_drum": svg(128, 128, '<ellipse cx="64" cy="44" rx="48" ry="16" fill="#f1faee" stroke="#333" stroke-width="5"/>'
                     '<path d="M16 44 V96 Q64 120 112 96 V44" fill="#e63946" stroke="#333" stroke-width="5"/>'),
    "icon_fish": svg(128, 128, '<ellipse cx="56" cy="64" rx="44" ry="26" fill="#7fc8f8"/><path d="M96 64 L124 40 V88 Z" fill="#7fc8f8"/><circle cx="32" cy="58" r="6" fill="#222"/>'),
    "icon_chili": svg(128, 128, '<path d="M30 30 Q20 100 100 112 Q60 80 54 34 Z" fill="#d62828"/><path d="M30 30 Q40 12 58 20" stroke="#2d6a4f" stroke-width="8" fill="none"/>'),
    # props the outcomes bring on
    "umbrella": svg(220, 240, '<path d="M4 104 Q110 -14 216 104 Q189 86 162 104 Q136 86 110 104 Q84 86 58 104 Q31 86 4 104 Z" fill="#457b9d"/>'
                    '<rect x="106" y="30" width="8" height="18" rx="3" fill="#1d3557"/><path d="M110 100 V212 Q110 236 88 230" stroke="#1d3557" stroke-width="9" fill="none"/>'),
    "rain": svg(240, 220, '<g stroke="#5fa8d3" stroke-width="6" stroke-linecap="round">' + "".join(
        f'<line x1="{x + (20 if row % 2 else 0)}" y1="{14 + row * 50}" x2="{x + (20 if row % 2 else 0) - 10}" y2="{40 + row * 50}"/>'
        for row in range(4) for x in range(20, 240, 44)) + '</g>'),
    "doorway": svg(160, 260, '<rect width="160" height="260" rx="10" fill="#3b2a20"/><rect x="12" y="200" width="136" height="60" fill="#5a4030"/>'
                   '<rect x="12" y="12" width="136" height="120" fill="#f4d58d" fill-opacity="0.35"/>'),
    "splash": svg(160, 90, '<ellipse cx="80" cy="76" rx="62" ry="12" fill="none" stroke="#5fa8d3" stroke-width="6"/>'
                  '<g fill="#5fa8d3"><path d="M40 54 Q28 34 40 14 Q52 34 40 54 Z"/><path d="M80 44 Q68 24 80 4 Q92 24 80 44 Z"/>'
                  '<path d="M120 54 Q108 34 120 14 Q132 34 120 54 Z"/></g>'),
    "ladder": svg(120, 320, '<g stroke="#8d5b3a" stroke-width="12"><line x1="20" y1="0" x2="20" y2="320"/><line x1="100" y1="0" x2="100" y2="320"/>'
                  + "".join(f'<line x1="20" y1="{y}" x2="100" y2="{y}"/>' for y in range(30, 320, 55)) + '</g>'),
    "flowers_open": svg(360, 130, '<g stroke="#3a7d44" stroke-width="8"><line x1="60" y1="50" x2="60" y2="130"/><line x1="180" y1="44" x2="180" y2="130"/>'
                        '<line x1="300" y1="50" x2="300" y2="130"/></g>' + "".join(
        f'<g fill="{c}">' + "".join(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="16"/>' for dx, dy in
                                    ((24, 0), (12, 21), (-12, 21), (-24, 0), (-12, -21), (12, -21))) +
        f'</g><circle cx="{cx}" cy="{cy}" r="14" fill="#ffd23f"/>'
        for cx, cy, c in ((60, 50, "#e5989b"), (180, 44, "#b5838d"), (300, 50, "#e5989b")))),
    "flowers_wilted": svg(360, 120, '<g stroke="#7a8f4e" stroke-width="8" fill="none"><path d="M60 120 V70 Q60 40 84 52"/>'
                          '<path d="M180 120 V66 Q180 34 206 48"/><path d="M300 120 V70 Q300 40 324 52"/></g>'
                          '<g fill="#b89a8c"><ellipse cx="90" cy="70" rx="16" ry="24"/><ellipse cx="330" cy="70" rx="16" ry="24"/></g>'
                          '<ellipse cx="212" cy="66" rx="17" ry="26" fill="#9c8379"/>'),
    "bees": svg(200, 120, "".join(
        f'<g transform="translate({x} {y})"><ellipse cx="-4" cy="-20" rx="11" ry="8" fill="#f1faee" stroke="#8aa0b0" stroke-width="2"/>'
        f'<ellipse cx="10" cy="-20" rx="11" ry="8" fill="#f1faee" stroke="#8aa0b0" stroke-width="2"/>'
        '<ellipse cx="0" cy="0" rx="22" ry="15" fill="#ffd23f" stroke="#2b2d42" stroke-width="3"/>'
        '<rect x="-6" y="-13" width="6" height="26" fill="#2b2d42"/><rect x="6" y="-12" width="6" height="24" fill="#2b2d42"/>'
        '<path d="M-22 0 L-32 0" stroke="#2b2d42" stroke-width="3"/></g>'
        for x, y in ((50, 80), (110, 46), (162, 90)))),
    "water_jet": svg(80, 130, '<path d="M28 0 H52 L58 110 H22 Z" fill="#5fa8d3"/><line x1="38" y1="8" x2="36" y2="100" stroke="#cae9ff" stroke-width="5"/>'
                     '<g fill="#5fa8d3"><circle cx="12" cy="118" r="7"/><circle cx="68" cy="120" r="7"/><circle cx="40" cy="124" r="6"/></g>'),
    "steam": svg(160, 180, '<g fill="#f1faee" fill-opacity="0.9" stroke="#adb5bd" stroke-width="3">'
                 '<circle cx="50" cy="140" r="28"/><circle cx="100" cy="120" r="32"/><circle cx="70" cy="86" r="30"/>'
                 '<circle cx="112" cy="58" r="26"/><circle cx="80" cy="30" r="22"/></g>'),
}

# Other authored files a chapter adds beside its art (templates, animator controllers and clips,
# materials): path under the assets folder -> JSON.
EXTRA = {}

# Sprites that turn or grow about another point than their centre: pivot from the bottom-left, 0..1.
META = {
    "lock_door": {"pivot": {"x": 0, "y": 0.5}},   # the hinge
    "flowers": {"pivot": {"x": 0.5, "y": 0}},     # the ground
    "flowers_open": {"pivot": {"x": 0.5, "y": 0}},
    "flowers_wilted": {"pivot": {"x": 0.5, "y": 0}},
    "snowman": {"pivot": {"x": 0.5, "y": 0}},
    "mailbox_flag": {"pivot": {"x": 0.8, "y": 0}},
}


# ---------------------------------------------------------------------------------------------
# Texts: key -> the seven languages, in LANGS order.

TEXTS = {}


def text(key, *langs):
    assert len(langs) == 7, key
    TEXTS[key] = langs
    return key


# ---------------------------------------------------------------------------------------------
# Level descriptions. A stage is a list of steps; a step is one of
#   ("say", key, left)                      a speech bubble
#   ("say", key, left, [outcome, ...])      a speech bubble while the scene shows what it says
#   ("choice", key, left, [(icon, branch), ...])   an icon choice; each branch is a list of steps
#   ("mode", object, [(key, branch), ...])  a mode-play node on the mode of `object`
#   ("multi", [(object, branch), ...])      a multi-mode node
#   ("win",) / ("lose",)                    the game-over node
# and the solution scripts say which branch to take at each choice or mode.

class Level:
    def __init__(self, name, mode, money, objects, stages, scripts, background, chapter=0):
        self.name, self.mode, self.money, self.chapter = name, mode, money, chapter
        self.objects, self.stages, self.scripts, self.background = objects, stages, scripts, background


# The chapters in play order: asset name and title. A level's `chapter` indexes this list, or names a
# chapter asset ("Chapter3") that a file in chapters/ adds; chapters play in the order of their names.
CHAPTERS = [("Chapter1", "Chapter 1"), ("Chapter2", "Chapter 2")]


def chapter_asset(chapter):
    return CHAPTERS[chapter][0] if isinstance(chapter, int) else chapter


def chapter_title(asset):
    return next((title for name, title in CHAPTERS if name == asset), "Chapter " + asset[len("Chapter"):])


def sprite_object(oid, name, art, pos, order=0, extra=None, scale=None):
    obj = {"id": oid, "name": name, "transform": {"position": [pos[0], pos[1], 0]},
           "components": [{"type": "SpriteRenderer", "sprite": f"Levels/Art/{art}", "sortingOrder": order}]}
    if scale:
        obj["transform"]["scale"] = [scale, scale, 1]
    if extra:
        obj["components"] += extra
    return obj


# Where props wait until an outcome brings them on: off to the left of the camera.
OFFSTAGE = (-9.0, 0.0)


def prop(oid, name, art, order, scale=None):
    """A sprite that waits off stage until an outcome puts it in place."""
    return sprite_object(oid, name, art, OFFSTAGE, order, scale=scale)


# Outcomes: what the scene does while the speech says it. Each becomes one task of the speech's node.
MOTION_TIME = 0.6


def place(name, pos, angle=0):
    """Puts an object at a world position (and angle, in degrees) at once."""
    return ("place", name, pos, angle)


def move(name, pos):
    """Glides an object to a position."""
    return ("spin", name, "Position", [pos[0], pos[1], 0])


def turn(name, angle):
    """Turns an object to an angle (degrees, counter-clockwise; the way it turns is from its current angle
    in 0..360 to this number)."""
    return ("spin", name, "Rotation", [0, 0, angle])


def resize(name, sx, sy=None):
    """Grows or shrinks an object to a scale."""
    return ("spin", name, "Scale", [sx, sx if sy is None else sy, 1])


LEVELS = []

# 1: a rainy walk, one choice.
text("5101", "Grey clouds roll over the hill.", "灰色的云飘过山头。", "灰色的雲飄過山頭。", "회색 구름이 언덕 위로 몰려와요.",
     "灰色の雲が丘をこえてくる。", "Graue Wolken ziehen über den Hügel.", "Nuvens cinzentas cobrem a colina.")
text("5102", "Mia walks to Grandma's house.", "米娅要去奶奶家。", "米婭要去奶奶家。", "미아는 할머니 댁에 가요.",
     "ミアはおばあちゃんの家へ行く。", "Mia geht zu Omas Haus.", "Mia vai à casa da avó.")
text("5103", "What should Mia take?", "米娅该带什么？", "米婭該帶什麼？", "미아는 무엇을 챙길까요?",
     "ミアは何を持っていく？", "Was soll Mia mitnehmen?", "O que a Mia deve levar?")
text("5104", "Snug and dry, Mia hums all the way.", "米娅暖暖干干，一路哼着歌。", "米婭暖暖乾乾，一路哼著歌。", "보송보송한 미아는 콧노래를 불러요.",
     "ぬれずにミアは鼻歌まじり。", "Warm und trocken summt Mia vor sich hin.", "Seca e quentinha, Mia cantarola.")
text("5105", "Sunglasses in a storm? Mia is soaked!", "暴雨里戴墨镜？米娅全身湿透！", "暴雨裡戴墨鏡？米婭全身濕透！", "폭풍에 선글라스라니? 미아가 흠뻑 젖었어요!",
     "嵐にサングラス？ミアはずぶぬれ！", "Sonnenbrille im Sturm? Mia ist klatschnass!", "Óculos de sol na tempestade? Mia ficou encharcada!")
LEVELS.append(Level(
    "Level01_Rain", 12, 20,
    [sprite_object(100, "Cloud", "cloud_grey", (-1.4, 0.2), 1), sprite_object(101, "Mia", "girl", (0.6, -2.2), 2),
     prop(102, "Umbrella", "umbrella", 3, scale=0.4), prop(103, "Sunglasses", "icon_sunglasses", 3, scale=0.6),
     prop(104, "Rain", "rain", 4)],
    [[("say", "5101", True), ("say", "5102", True),
      ("choice", "5103", True, [
          # The umbrella opens over her head.
          ("icon_umbrella", [("say", "5104", True, [place("Umbrella", (1.1, -1.0)), resize("Umbrella", 1)]), ("win",)]),
          # Sunglasses on, and the rain comes down on her.
          ("icon_sunglasses", [("say", "5105", True, [place("Sunglasses", (0.6, -1.45)), place("Rain", (0.6, 0.4)),
                                                      move("Rain", (0.6, -1.2))]), ("lose",)])])]],
    {"win": [0], "lose": [1]}, "sky_rain"))

# 2: a kitten in a tree, two stages of choices.
text("5201", "A kitten is stuck up in the old oak.", "一只小猫困在老橡树上。", "一隻小貓困在老橡樹上。", "새끼 고양이가 늙은 참나무에 갇혔어요.",
     "子ねこが古いカシの木からおりられない。", "Ein Kätzchen sitzt in der alten Eiche fest.", "Um gatinho ficou preso no velho carvalho.")
text("5202", "How does Tom help it down?", "汤姆怎样帮它下来？", "湯姆怎樣幫牠下來？", "톰은 어떻게 도와줄까요?",
     "トムはどうやっておろす？", "Wie hilft Tom ihm herunter?", "Como o Tom o ajuda a descer?")
text("5203", "Step by step, the kitten comes down.", "一步一步，小猫下来了。", "一步一步，小貓下來了。", "한 발 한 발, 고양이가 내려와요.",
     "一歩ずつ、子ねこがおりてきた。", "Schritt für Schritt klettert es herab.", "Passo a passo, o gatinho desce.")
text("5204", "Bang! The kitten climbs even higher.", "咚！小猫爬得更高了。", "咚！小貓爬得更高了。", "쾅! 고양이가 더 높이 올라가요.",
     "ドン！子ねこはもっと上へ。", "Bumm! Das Kätzchen klettert noch höher.", "Bum! O gatinho sobe ainda mais.")
text("5205", "The kitten is hungry now.", "小猫饿了。", "小貓餓了。", "이제 고양이가 배고파요.",
     "子ねこはおなかがすいた。", "Jetzt hat das Kätzchen Hunger.", "Agora o gatinho está com fome.")
text("5206", "What will Tom give it?", "汤姆给它吃什么？", "湯姆給牠吃什麼？", "톰은 무엇을 줄까요?",
     "トムは何をあげる？", "Was gibt Tom ihm?", "O que o Tom vai dar a ele?")
text("5207", "Purr... a full and happy kitten.", "呼噜……小猫吃饱了，很开心。", "呼嚕……小貓吃飽了，很開心。", "그르릉... 배부르고 행복한 고양이.",
     "ゴロゴロ…おなかいっぱいでごきげん。", "Schnurr... satt und glücklich.", "Ronrom... um gatinho feliz e satisfeito.")
text("5208", "Too hot! The kitten runs away.", "太辣了！小猫跑掉了。", "太辣了！小貓跑掉了。", "너무 매워! 고양이가 도망가요.",
     "からい！子ねこはにげてしまった。", "Zu scharf! Das Kätzchen läuft weg.", "Que ardido! O gatinho foge.")
LEVELS.append(Level(
    "Level02_Kitten", 12, 30,
    [sprite_object(100, "Oak", "oak", (-0.9, -1.0), 1, scale=0.8), sprite_object(101, "Kitten", "kitten", (-0.7, 0.1), 3),
     sprite_object(102, "Tom", "boy", (1.8, -2.4), 2),
     prop(103, "Ladder", "ladder", 2), prop(104, "Drum", "icon_drum", 3, scale=0.8),
     prop(105, "Fish", "icon_fish", 4, scale=0.7), prop(106, "Chili", "icon_chili", 4, scale=0.7)],
    [[("say", "5201", True),
      ("choice", "5202", False, [
          # A ladder against the oak, and the kitten down beside Tom.
          ("icon_ladder", [("say", "5203", True, [place("Ladder", (0.0, -1.9), 12), move("Kitten", (0.9, -3.0))]), ("win",)]),
          # The drum by Tom, and the kitten up at the top of the tree.
          ("icon_drum", [("say", "5204", True, [place("Drum", (1.0, -3.0)), move("Kitten", (-0.7, 1.0))]), ("lose",)])])],
     [("say", "5205", False),
      ("choice", "5206", False, [
          # A fish at its feet, and a rounder, happier kitten.
          ("icon_fish", [("say", "5207", True, [place("Fish", (0.9, -3.35)), resize("Kitten", 1.2)]), ("win",)]),
          # The chili at its feet, and the kitten off the screen.
          ("icon_chili", [("say", "5208", True, [place("Chili", (0.9, -3.35)), move("Kitten", (-5.0, -3.0))]), ("lose",)])])]],
    {"win": [0, 0], "lose": [0, 1]}, "sky_day"))


def drag(frm, to, steps=24):
    """A drag between two world points, as an input event (its frame is filled in later)."""
    return {"type": "drag", "from": world_to_screen(*frm), "to": world_to_screen(*to), "steps": steps}


# 3: a key to the door, or down the drain (drag onto spots).
text("5301", "Tom is locked out of his house.", "汤姆被锁在门外了。", "湯姆被鎖在門外了。", "톰이 집 밖에 갇혔어요.",
     "トムは家に入れない。", "Tom hat sich ausgesperrt.", "O Tom ficou trancado fora de casa.")
text("5302", "Where does the key go?", "钥匙该放哪儿？", "鑰匙該放哪兒？", "열쇠는 어디로 갈까요?",
     "かぎはどこへ？", "Wohin gehört der Schlüssel?", "Para onde vai a chave?")
text("5303", "Click! The door swings open.", "咔嗒！门开了。", "咔嗒！門開了。", "찰칵! 문이 열려요.",
     "カチッ！ドアがあいた。", "Klick! Die Tür schwingt auf.", "Clique! A porta se abre.")
text("5304", "Plop... the key fell into the drain.", "扑通……钥匙掉进下水道了。", "撲通……鑰匙掉進下水道了。", "퐁... 열쇠가 하수구에 빠졌어요.",
     "ポチャン…かぎが排水口に落ちた。", "Plopp... der Schlüssel fiel in den Gully.", "Plop... a chave caiu no bueiro.")
# Everything the player drags to or from stays above y = -4.1, clear of the in-level window's tips
# panel and buttons at the bottom of the screen.
KEY_REST, LOCK, DRAIN = (-2.0, -3.2), (1.2, -1.5), (2.2, -3.7)
LEVELS.append(Level(
    "Level03_Door", 1, 40,
    [sprite_object(100, "House", "house", (0.4, -0.6), 1, scale=1.4),
     sprite_object(108, "Doorway", "doorway", (0.8, -1.4), 2),
     # Hinged on its left edge (x 0.0): it opens by narrowing towards the hinge.
     sprite_object(101, "Door", "lock_door", (0.0, -1.4), 3),
     {"id": 102, "name": "LockSpot", "transform": {"position": [LOCK[0], LOCK[1], 0]}},
     sprite_object(103, "Drain", "drain", DRAIN, 1),
     prop(109, "Splash", "splash", 2),
     sprite_object(104, "Tom", "boy", (-1.8, -0.6), 4),
     sprite_object(105, "Key", "key", KEY_REST, 6, extra=[
         {"type": "BoxCollider2D", "size": [1.4, 0.8]},
         {"id": 106, "type": "GModeDragMove", "m_DistanceClose": 0.8, "showTips": True,
          "m_TargetPosition": [{"target": {"ref": 102}, "key": "open"}, {"target": {"ref": 103}, "key": "lost"}]}]),
     # The level's hint, shown when the player buys one: the way from the key to the lock.
     dict(sprite_object(107, "Hint", "hint_key_to_lock", ((KEY_REST[0] + LOCK[0]) / 2, (KEY_REST[1] + LOCK[1]) / 2), 5),
          active=False)],
    [[("say", "5301", True), ("say", "5302", True),
      ("mode", "Key", [
          # The door swings open on its hinge, the key turning with it.
          ("open", [("say", "5303", True, [resize("Door", 0.15, 1), resize("Key", 0.15, 1), move("Key", (0.18, -1.5))]),
                    ("win",)]),
          # The key drops through the grate with a splash.
          ("lost", [("say", "5304", True, [place("Key", DRAIN), resize("Key", 0.2), place("Splash", (DRAIN[0], DRAIN[1] + 0.4))]),
                    ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(KEY_REST, LOCK)}],
     "lose": [{"branch": 1, "gesture": drag(KEY_REST, DRAIN)}]}, "sky_dusk"))

# 4: clear the sky for the flowers, but leave the bees alone (two modes, the first finished decides).
text("5401", "The flowers wait for the sun.", "花儿在等太阳。", "花兒在等太陽。", "꽃들이 해를 기다려요.",
     "花たちはお日さまを待っている。", "Die Blumen warten auf die Sonne.", "As flores esperam o sol.")
text("5402", "Move something out of the way!", "把挡路的东西挪开！", "把擋路的東西挪開！", "방해되는 걸 치워 주세요!",
     "じゃまなものをどかそう！", "Schieb etwas aus dem Weg!", "Tire algo do caminho!")
text("5403", "Sunshine! The flowers open up.", "阳光来了！花儿都开了。", "陽光來了！花兒都開了。", "햇살이다! 꽃들이 피어나요.",
     "お日さま！花がひらいた。", "Sonnenschein! Die Blumen gehen auf.", "Sol! As flores se abrem.")
text("5404", "Buzz! The bees are angry.", "嗡嗡！蜜蜂生气了。", "嗡嗡！蜜蜂生氣了。", "윙윙! 벌들이 화났어요.",
     "ブーン！ハチがおこった。", "Summ! Die Bienen sind wütend.", "Bzzz! As abelhas ficaram bravas.")
CLOUD, HIVE = (0.8, 0.0), (-2.2, -0.9)
LEVELS.append(Level(
    "Level04_Garden", 1, 40,
    [sprite_object(100, "Sun", "sun", CLOUD, 1),
     sprite_object(101, "Flowers", "flowers", (0.4, -3.5), 2),
     prop(106, "FlowersOpen", "flowers_open", 3), prop(107, "Bees", "bees", 5),
     sprite_object(102, "Cloud", "cloud_grey", CLOUD, 3, extra=[
         {"type": "BoxCollider2D", "size": [2.8, 1.2]},
         {"id": 103, "type": "GModeDragAway", "m_DistanceAway": 2.0, "showTips": True}]),
     sprite_object(104, "Beehive", "beehive", HIVE, 3, extra=[
         {"type": "BoxCollider2D", "size": [1.4, 1.6]},
         {"id": 105, "type": "GModeDragAway", "m_DistanceAway": 2.0, "showTips": True}])],
    [[("say", "5401", True), ("say", "5402", True),
      ("multi", [
          # The sun shines out and the flowers open.
          ("Cloud", [("say", "5403", True, [resize("Sun", 1.3), place("FlowersOpen", (0.4, -3.5))]), ("win",)]),
          # The bees swarm out of the hive onto the flowers.
          ("Beehive", [("say", "5404", True, [place("Bees", (-2.2, -2.4)), move("Bees", (0.4, -2.6))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(CLOUD, (CLOUD[0] + 2.8, CLOUD[1]))}],
     "lose": [{"branch": 1, "gesture": drag(HIVE, (HIVE[0], HIVE[1] - 2.8))}]}, "sky_day"))


def arc(center, radius, start, end, steps=60):
    """A one-finger drag around a world point from angle `start` to `end` (degrees), one move a frame."""
    import math

    def at(deg):
        r = math.radians(deg)
        return world_to_screen(center[0] + radius * math.cos(r), center[1] + radius * math.sin(r))

    events = [{"at": 0, "type": "down", "x": at(start)[0], "y": at(start)[1]}]
    for i in range(1, steps + 1):
        p = at(start + (end - start) * i / steps)
        events.append({"at": i, "type": "move", "x": p[0], "y": p[1]})
    events.append({"at": steps + 1, "type": "up", "x": events[-1]["x"], "y": events[-1]["y"]})
    return events


def pinch(center, spread_from, spread_to, steps=30):
    """Fingers 0 and 1 moving apart (or together) sideways about a world point; spreads in world units."""
    left = lambda s: (center[0] - s / 2, center[1])
    right = lambda s: (center[0] + s / 2, center[1])
    return [dict(drag(left(spread_from), left(spread_to), steps), at=0, finger=0),
            dict(drag(right(spread_from), right(spread_to), steps), at=0, finger=1)]


# 5: two taps on the garden pipe; the blue one waters the flowers, the red one is hot (rotate).
text("5501", "The flowers droop in the heat.", "花儿热得垂下了头。", "花兒熱得垂下了頭。", "꽃들이 더위에 시들었어요.",
     "花たちが暑さでしおれている。", "Die Blumen lassen in der Hitze die Köpfe hängen.", "As flores murcham no calor.")
text("5502", "Turn a tap to give them water!", "拧开一个水龙头给它们浇水！", "擰開一個水龍頭給它們澆水！", "수도꼭지를 돌려 물을 주세요!",
     "じゃぐちをひねって水をあげよう！", "Dreh einen Hahn auf und gib ihnen Wasser!", "Gire uma torneira para regá-las!")
text("5503", "Cool water! The flowers stand tall.", "清凉的水！花儿挺起来了。", "清涼的水！花兒挺起來了。", "시원한 물! 꽃들이 고개를 들어요.",
     "つめたい水！花がしゃんとした。", "Kühles Wasser! Die Blumen richten sich auf.", "Água fresquinha! As flores se erguem.")
text("5504", "Hot steam! The flowers wilt away.", "热腾腾的蒸汽！花儿全蔫了。", "熱騰騰的蒸汽！花兒全蔫了。", "뜨거운 김! 꽃들이 완전히 시들었어요.",
     "あつい湯気！花はしおれてしまった。", "Heißer Dampf! Die Blumen welken.", "Vapor quente! As flores murcharam.")
BLUE_TAP, RED_TAP = (-1.4, -0.4), (1.4, -0.4)
LEVELS.append(Level(
    "Level05_Taps", 9, 40,
    [sprite_object(100, "Pipe", "pipe", (0.0, -0.4), 1),
     sprite_object(101, "Flowers", "flowers", (0.0, -3.5), 2),
     prop(106, "Water", "water_jet", 1), prop(107, "Steam", "steam", 4), prop(108, "FlowersWilted", "flowers_wilted", 2),
     sprite_object(102, "BlueTap", "tap_blue", BLUE_TAP, 3, extra=[
         {"type": "BoxCollider2D", "size": [1.6, 1.6]},
         {"id": 103, "type": "GModeDragRotate", "m_TargetAngle": -90, "showTips": True}]),
     sprite_object(104, "RedTap", "tap_red", RED_TAP, 3, extra=[
         {"type": "BoxCollider2D", "size": [1.6, 1.6]},
         {"id": 105, "type": "GModeDragRotate", "m_TargetAngle": 90, "showTips": True}])],
    [[("say", "5501", True), ("say", "5502", True),
      ("multi", [
          # Water runs from the blue tap and the flowers grow tall.
          ("BlueTap", [("say", "5503", True, [place("Water", (BLUE_TAP[0], -1.3)), resize("Flowers", 1.25)]), ("win",)]),
          # Steam rises from the red tap and wilted flowers take the place of the fresh ones.
          ("RedTap", [("say", "5504", False, [place("Steam", (RED_TAP[0], -2.2)), move("Steam", (RED_TAP[0], -1.4)),
                                             place("Flowers", OFFSTAGE), place("FlowersWilted", (0.0, -3.5))]),
                      ("lose",)])])]],
    # Turned a little past the mark: the tap snaps in as the finger passes it, wherever the drag began.
    {"win": [{"branch": 0, "gesture": arc(BLUE_TAP, 0.7, 0, -110)}],
     "lose": [{"branch": 1, "gesture": arc(RED_TAP, 0.7, 0, 110)}]}, "sky_day"))

# 6: a toy boat on the pond: pinch it big enough for Tom, not small enough to lose (scale).
text("5601", "Tom wants to sail across the pond.", "汤姆想划船过池塘。", "湯姆想划船過池塘。", "톰은 연못을 건너고 싶어요.",
     "トムは池をわたりたい。", "Tom will über den Teich segeln.", "O Tom quer atravessar o lago.")
text("5602", "But the boat is only a toy. Pinch it!", "可这条船只是个玩具。捏一捏它！", "可這條船只是個玩具。捏一捏它！", "그런데 배가 장난감이에요. 손가락으로 조절해요!",
     "でも船はおもちゃだ。指でつまんで！", "Aber das Boot ist nur ein Spielzeug. Zieh es auf!", "Mas o barco é de brinquedo. Use os dedos!")
text("5603", "Now it fits! Tom sails away.", "现在坐得下了！汤姆出发啦。", "現在坐得下了！湯姆出發啦。", "이제 딱 맞아요! 톰이 떠나요.",
     "これでのれる！トムは出発した。", "Jetzt passt es! Tom segelt los.", "Agora cabe! O Tom sai navegando.")
text("5604", "Oops, the boat shrank to a speck.", "哎呀，小船缩成了一个小点。", "哎呀，小船縮成了一個小點。", "앗, 배가 점만큼 작아졌어요.",
     "あれれ、船が点みたいに小さくなった。", "Hoppla, das Boot ist winzig geworden.", "Ops, o barco virou um pontinho.")
BOAT = (0.4, -1.6)
LEVELS.append(Level(
    "Level06_Boat", 8, 40,
    [sprite_object(100, "Pond", "pond", (0.0, -1.8), 1),
     sprite_object(101, "Tom", "boy", (-2.2, -0.9), 2),
     sprite_object(102, "Boat", "boat", BOAT, 3, extra=[
         {"id": 103, "type": "GModeDragScale", "m_BiggerKey": "bigger", "m_SmallerKey": "smaller", "showTips": True}])],
    [[("say", "5601", True), ("say", "5602", True),
      ("mode", "Boat", [
          # Tom gets in and the two sail off to the right.
          ("bigger", [("say", "5603", True, [place("Tom", (-0.5, -1.5)), move("Tom", (0.7, -1.5)), move("Boat", (1.6, BOAT[1]))]),
                      ("win",)]),
          # The boat shrinks on to a speck.
          ("smaller", [("say", "5604", True, [resize("Boat", 0.08)]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": pinch(BOAT, 1.0, 5.0)}],
     "lose": [{"branch": 1, "gesture": pinch(BOAT, 5.6, 0.4)}]}, "sky_day"))


# ---------------------------------------------------------------------------------------------
# Chapter 2.

ART.update({
    "hint_key_to_lock": svg(320, 170, '<path d="M14 158 L282 24" stroke="#ffffff" stroke-width="10" stroke-dasharray="22 14" '
                            'stroke-linecap="round" fill="none"/><path d="M306 12 L262 16 L286 52 Z" fill="#ffffff"/>'),
    "sky_snow": svg(720, 1280, '<rect width="720" height="1280" fill="#dbe9f4"/>'
                    '<rect y="980" width="720" height="300" fill="#f7fbff"/>'),
    "room_night": svg(720, 1280, '<rect width="720" height="1280" fill="#2f3e56"/>'
                      '<rect y="980" width="720" height="300" fill="#5a4636"/>'),
    "snowman": svg(200, 320, '<g fill="#ffffff" stroke="#a9c1d9" stroke-width="4"><circle cx="100" cy="236" r="80"/>'
                   '<circle cx="100" cy="122" r="56"/><circle cx="100" cy="46" r="40"/></g><g fill="#2b2d42"><circle cx="86" cy="40" r="5"/>'
                   '<circle cx="114" cy="40" r="5"/><circle cx="100" cy="110" r="6"/><circle cx="100" cy="136" r="6"/></g>'),
    "letter": svg(120, 80, '<rect x="2" y="2" width="116" height="76" rx="6" fill="#fefae0" stroke="#bc6c25" stroke-width="4"/>'
                  '<path d="M4 6 L60 46 L116 6" stroke="#bc6c25" stroke-width="4" fill="none"/><rect x="90" y="12" width="18" height="20" fill="#e63946"/>'),
    "mailbox": svg(180, 320, '<rect x="80" y="120" width="20" height="200" fill="#6d4c2f"/><rect x="10" y="20" width="160" height="110" rx="30" fill="#2a6f97"/>'
                   '<rect x="50" y="52" width="80" height="12" rx="6" fill="#012a4a"/>'),
    # Turns on its foot (the sidecar's pivot): lying flat, then raised when a letter is in.
    "mailbox_flag": svg(40, 64, '<rect x="28" y="0" width="8" height="64" fill="#e63946"/><rect x="4" y="0" width="32" height="20" fill="#e63946"/>'
                        '<circle cx="32" cy="60" r="5" fill="#9d0208"/>'),
    "bin": svg(140, 170, '<rect x="10" y="0" width="120" height="20" rx="6" fill="#495057"/><path d="M20 24 H120 L110 170 H30 Z" fill="#6c757d"/>'
               '<g stroke="#495057" stroke-width="6"><line x1="50" y1="40" x2="54" y2="156"/><line x1="70" y1="40" x2="70" y2="156"/>'
               '<line x1="90" y1="40" x2="86" y2="156"/></g>'),
    "window_night": svg(240, 280, '<rect width="240" height="280" rx="8" fill="#8d6e63"/><rect x="14" y="14" width="212" height="252" fill="#1b263b"/>'
                        '<circle cx="160" cy="80" r="34" fill="#f6e7a1"/><circle cx="176" cy="68" r="30" fill="#1b263b"/>'
                        '<g stroke="#8d6e63" stroke-width="10"><line x1="120" y1="14" x2="120" y2="266"/><line x1="14" y1="140" x2="226" y2="140"/></g>'),
    "lamp": svg(160, 320, '<path d="M30 0 H130 L156 90 H4 Z" fill="#adb5bd"/><rect x="74" y="90" width="12" height="200" fill="#6c757d"/>'
                '<ellipse cx="80" cy="300" rx="60" ry="16" fill="#495057"/>'),
    "dial": svg(100, 100, '<circle cx="50" cy="50" r="44" fill="#ffd166" stroke="#6c757d" stroke-width="6"/>'
                '<rect x="50" y="44" width="40" height="12" rx="6" fill="#c0392b"/>'),
    "cat_sleep": svg(190, 100, '<ellipse cx="96" cy="66" rx="74" ry="32" fill="#8d99ae"/><circle cx="40" cy="52" r="30" fill="#8d99ae"/>'
                     '<path d="M18 34 L22 8 L40 26 Z M44 24 L60 6 L64 32 Z" fill="#8d99ae"/>'
                     '<path d="M28 54 Q34 60 40 54 M46 54 Q52 60 58 54" stroke="#2b2d42" stroke-width="3" fill="none"/>'
                     '<path d="M166 72 Q188 44 160 30" stroke="#8d99ae" stroke-width="12" fill="none"/>'),
    "book": svg(100, 70, '<path d="M50 12 Q26 0 4 8 V66 Q26 58 50 70 Q74 58 96 66 V8 Q74 0 50 12 Z" fill="#f1faee" stroke="#457b9d" stroke-width="4"/>'
                '<line x1="50" y1="12" x2="50" y2="70" stroke="#457b9d" stroke-width="4"/>'),
    "pumpkin": svg(180, 150, '<rect x="82" y="0" width="16" height="30" rx="4" fill="#2d6a4f"/><g fill="#f77f00" stroke="#c25e00" stroke-width="4">'
                   '<ellipse cx="60" cy="90" rx="44" ry="56"/><ellipse cx="120" cy="90" rx="44" ry="56"/><ellipse cx="90" cy="90" rx="40" ry="58"/></g>'),
    "soil": svg(360, 80, '<ellipse cx="180" cy="44" rx="176" ry="34" fill="#7f5539"/><g fill="#9c6644"><circle cx="90" cy="40" r="8"/>'
                '<circle cx="250" cy="50" r="7"/></g>'),
    "lamp_glow": svg(320, 340, '<path d="M84 90 H236 L320 340 H0 Z" fill="#fff3b0" fill-opacity="0.45"/>'
                     '<path d="M110 0 H210 L236 90 H84 Z" fill="#ffd166"/><ellipse cx="160" cy="92" rx="24" ry="10" fill="#fffbe6"/>'),
    "scratch": svg(90, 80, '<g stroke="#d62828" stroke-width="7" stroke-linecap="round"><line x1="14" y1="10" x2="40" y2="70"/>'
                   '<line x1="38" y1="6" x2="62" y2="66"/><line x1="62" y1="12" x2="82" y2="62"/></g>'),
    "nose_carrot": svg(70, 28, '<path d="M0 4 L70 14 L0 24 Z" fill="#f77f00"/><g stroke="#c25e00" stroke-width="3"><line x1="18" y1="9" x2="18" y2="19"/>'
                       '<line x1="38" y1="11" x2="38" y2="17"/></g>'),
    "watercan_pour": svg(220, 170, '<path d="M20 60 H100 V150 H20 Z" fill="#52b788"/><path d="M100 76 L160 48 L168 58 L108 104 Z" fill="#52b788"/>'
                         '<path d="M34 60 Q60 24 86 60" stroke="#2d6a4f" stroke-width="9" fill="none"/>'
                         '<g stroke="#5fa8d3" stroke-width="6" stroke-linecap="round"><line x1="168" y1="66" x2="186" y2="160"/>'
                         '<line x1="158" y1="68" x2="170" y2="150"/><line x1="178" y1="62" x2="204" y2="140"/></g>'),
    "frost": svg(200, 170, '<ellipse cx="100" cy="92" rx="98" ry="76" fill="#caf0f8" fill-opacity="0.6"/>'
                 '<g stroke="#ffffff" stroke-width="5" stroke-linecap="round"><line x1="50" y1="40" x2="50" y2="70"/><line x1="35" y1="55" x2="65" y2="55"/>'
                 '<line x1="150" y1="90" x2="150" y2="120"/><line x1="135" y1="105" x2="165" y2="105"/><line x1="96" y1="130" x2="96" y2="150"/>'
                 '<line x1="86" y1="140" x2="106" y2="140"/></g>'),
    "ribbon": svg(110, 170, '<path d="M32 80 L14 166 L40 148 L54 170 L56 84 Z M78 80 L96 166 L70 148 L56 170 L54 84 Z" fill="#c1121f"/>'
                  '<circle cx="55" cy="55" r="50" fill="#e63946"/><circle cx="55" cy="55" r="32" fill="#ffd23f"/>'
                  '<path d="M55 33 L61 49 L78 49 L64 59 L69 76 L55 66 L41 76 L46 59 L32 49 L49 49 Z" fill="#f77f00"/>'),
    # choice icons (128 x 128)
    "icon_carrot": svg(128, 128, '<path d="M24 104 L88 26 Q104 22 104 40 Z" fill="#f77f00"/>'
                       '<path d="M96 30 L116 10 M92 26 L100 4 M102 36 L124 28" stroke="#2d6a4f" stroke-width="7" fill="none"/>'),
    "icon_candle": svg(128, 128, '<rect x="44" y="48" width="40" height="72" rx="4" fill="#f1faee" stroke="#adb5bd" stroke-width="4"/>'
                       '<line x1="64" y1="48" x2="64" y2="36" stroke="#333" stroke-width="4"/><path d="M64 6 Q80 26 64 36 Q48 26 64 6 Z" fill="#f4a300"/>'),
    "icon_scarf": svg(128, 128, '<path d="M14 40 Q64 64 114 40 L114 60 Q64 84 14 60 Z" fill="#c0392b"/><path d="M78 66 L96 118 L76 120 L62 70 Z" fill="#c0392b"/>'
                      '<g stroke="#f1faee" stroke-width="6"><line x1="40" y1="50" x2="40" y2="68"/><line x1="88" y1="50" x2="88" y2="68"/>'
                      '<line x1="70" y1="96" x2="90" y2="92"/></g>'),
    "icon_hairdryer": svg(128, 128, '<circle cx="52" cy="52" r="36" fill="#9d4edd"/><rect x="80" y="38" width="40" height="28" rx="6" fill="#9d4edd"/>'
                          '<rect x="38" y="80" width="24" height="44" rx="8" fill="#5a189a"/><circle cx="52" cy="52" r="14" fill="#e0aaff"/>'),
    "icon_watercan": svg(128, 128, '<path d="M28 50 H88 V112 H28 Z" fill="#52b788"/><path d="M88 62 L122 40 L126 48 L92 78 Z" fill="#52b788"/>'
                         '<path d="M40 50 Q58 20 76 50" stroke="#2d6a4f" stroke-width="8" fill="none"/>'),
    "icon_ice": svg(128, 128, '<g fill="#caf0f8" stroke="#48cae4" stroke-width="5"><rect x="14" y="50" width="52" height="52" rx="8" transform="rotate(-10 40 76)"/>'
                    '<rect x="62" y="30" width="52" height="52" rx="8" transform="rotate(12 88 56)"/></g>'),
})

# 7: a snowman, two stages of choices; the lose script already fails the first.
text("5701", "Snow at last! Mia builds a snowman.", "终于下雪了！米娅堆了个雪人。", "終於下雪了！米婭堆了個雪人。", "드디어 눈이 왔어요! 미아가 눈사람을 만들어요.",
     "やっと雪！ミアは雪だるまを作る。", "Endlich Schnee! Mia baut einen Schneemann.", "Enfim neve! Mia faz um boneco de neve.")
text("5702", "What will be its nose?", "用什么做它的鼻子？", "用什麼做它的鼻子？", "코는 무엇으로 할까요?",
     "鼻は何にする？", "Was wird seine Nase?", "O que vai ser o nariz?")
text("5703", "A carrot nose! The snowman looks great.", "胡萝卜鼻子！雪人真神气。", "胡蘿蔔鼻子！雪人真神氣。", "당근 코! 눈사람이 멋져요.",
     "ニンジンの鼻！すてきな雪だるま。", "Eine Karottennase! Der Schneemann sieht toll aus.", "Nariz de cenoura! O boneco ficou lindo.")
text("5704", "A candle? It melts the snowman's face!", "蜡烛？雪人的脸都融化了！", "蠟燭？雪人的臉都融化了！", "양초라니? 눈사람 얼굴이 녹아요!",
     "ろうそく？雪だるまの顔がとけちゃう！", "Eine Kerze? Sie schmilzt sein Gesicht!", "Uma vela? O rosto do boneco derreteu!")
text("5705", "The wind turns icy cold.", "风变得冰冷刺骨。", "風變得冰冷刺骨。", "바람이 얼음처럼 차가워져요.",
     "風がとてもつめたくなった。", "Der Wind wird eisig kalt.", "O vento fica gelado.")
text("5706", "What will Mia give the snowman?", "米娅要给雪人什么？", "米婭要給雪人什麼？", "미아는 눈사람에게 무엇을 줄까요?",
     "ミアは雪だるまに何をあげる？", "Was gibt Mia dem Schneemann?", "O que a Mia vai dar ao boneco?")
text("5707", "A cosy scarf. The best snowman ever!", "一条暖暖的围巾。最棒的雪人！", "一條暖暖的圍巾。最棒的雪人！", "포근한 목도리. 최고의 눈사람이에요!",
     "あったかマフラー。さいこうの雪だるま！", "Ein kuscheliger Schal. Der beste Schneemann!", "Um cachecol quentinho. O melhor boneco de todos!")
text("5708", "Whoosh! The hair dryer melts it away.", "呼——吹风机把雪人吹化了。", "呼——吹風機把雪人吹化了。", "휘잉! 드라이어에 눈사람이 녹아 버려요.",
     "ブオー！ドライヤーで雪だるまがとけた。", "Wusch! Der Föhn schmilzt ihn weg.", "Vush! O secador derreteu o boneco.")
LEVELS.append(Level(
    "Level07_Snowman", 12, 25,
    # The snowman stands on its base (the sidecar's pivot), so it melts down into the snow.
    [sprite_object(100, "Snowman", "snowman", (0.6, -3.4), 2), sprite_object(101, "Mia", "girl", (-2.0, -2.4), 3),
     prop(102, "Nose", "nose_carrot", 3), prop(103, "Candle", "icon_candle", 3, scale=0.7),
     prop(104, "Scarf", "icon_scarf", 3, scale=0.8), prop(105, "HairDryer", "icon_hairdryer", 3, scale=0.8)],
    [[("say", "5701", True),
      ("choice", "5702", True, [
          ("icon_carrot", [("say", "5703", True, [place("Nose", (0.9, -0.7))]), ("win",)]),
          # The candle by its face, and the snowman slumps.
          ("icon_candle", [("say", "5704", True, [place("Candle", (-0.2, -1.2)), resize("Snowman", 1.15, 0.75)]), ("lose",)])])],
     [("say", "5705", True),
      ("choice", "5706", True, [
          ("icon_scarf", [("say", "5707", True, [place("Scarf", (0.6, -1.05))]), ("win",)]),
          # The dryer blows and the snowman melts almost flat, its nose dropping into the snow.
          ("icon_hairdryer", [("say", "5708", True, [place("HairDryer", (-0.5, -1.4)), resize("Snowman", 1.3, 0.3),
                                                     move("Nose", (1.0, -3.3))]),
                              ("lose",)])])]],
    {"win": [0, 0], "lose": [1]}, "sky_snow", chapter=1))

# 8: a letter for Grandma: into the mailbox, not the bin (drag onto spots).
text("5801", "Mia wrote a letter to Grandma.", "米娅给奶奶写了一封信。", "米婭給奶奶寫了一封信。", "미아가 할머니께 편지를 썼어요.",
     "ミアはおばあちゃんに手紙を書いた。", "Mia hat Oma einen Brief geschrieben.", "Mia escreveu uma carta para a avó.")
text("5802", "Where should the letter go?", "信该放到哪里？", "信該放到哪裡？", "편지는 어디에 넣을까요?",
     "手紙はどこへ入れる？", "Wohin kommt der Brief?", "Onde a carta deve ir?")
text("5803", "Off it goes! Grandma will smile.", "寄出去啦！奶奶会笑的。", "寄出去啦！奶奶會笑的。", "편지가 떠나요! 할머니가 웃으실 거예요.",
     "出発！おばあちゃんがよろこぶね。", "Ab die Post! Oma wird sich freuen.", "Lá vai ela! A avó vai sorrir.")
text("5804", "Oops! The letter is in the rubbish.", "哎呀！信扔进垃圾桶了。", "哎呀！信丟進垃圾桶了。", "앗! 편지가 쓰레기통에 들어갔어요.",
     "あっ！手紙がゴミ箱に。", "Hoppla! Der Brief ist im Müll.", "Ops! A carta foi para o lixo.")
LETTER_REST, SLOT, BIN = (-1.6, -2.6), (1.4, -1.0), (0.0, -2.85)
LEVELS.append(Level(
    "Level08_Letter", 1, 30,
    [sprite_object(100, "Mailbox", "mailbox", (1.4, -2.0), 1),
     # Lying flat on the mailbox's side until a letter is in.
     dict(sprite_object(107, "Flag", "mailbox_flag", (2.1, -1.5), 2), transform={"position": [2.1, -1.5, 0], "rotation": 270}),
     {"id": 101, "name": "LetterSlot", "transform": {"position": [SLOT[0], SLOT[1], 0]}},
     # In front of the letter, so a letter dropped in disappears inside.
     sprite_object(102, "Bin", "bin", (BIN[0], BIN[1] - 0.3), 6),
     {"id": 103, "name": "BinSpot", "transform": {"position": [BIN[0], BIN[1], 0]}},
     sprite_object(104, "Mia", "girl", (-2.2, -2.4), 2),
     sprite_object(105, "Letter", "letter", LETTER_REST, 5, extra=[
         {"type": "BoxCollider2D", "size": [1.4, 1.0]},
         {"id": 106, "type": "GModeDragMove", "m_DistanceClose": 0.8, "showTips": True,
          "m_TargetPosition": [{"target": {"ref": 101}, "key": "sent"}, {"target": {"ref": 103}, "key": "bin"}]}])],
    [[("say", "5801", True), ("say", "5802", True),
      ("mode", "Letter", [
          # The letter slips into the slot and the flag goes up.
          ("sent", [("say", "5803", True, [resize("Letter", 0.15), turn("Flag", 360)]), ("win",)]),
          # The letter tips over into the bin, a corner still showing.
          ("bin", [("say", "5804", True, [turn("Letter", 25), resize("Letter", 0.7), move("Letter", (BIN[0], BIN[1] + 0.35))]),
                   ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(LETTER_REST, SLOT)}],
     "lose": [{"branch": 1, "gesture": drag(LETTER_REST, BIN)}]}, "sky_day", chapter=1))

# 9: a dark room: turn the lamp's dial, leave the sleeping cat be (rotate and drag away, first finished decides).
text("5901", "It is too dark for Tom to read.", "太暗了，汤姆看不了书。", "太暗了，湯姆看不了書。", "너무 어두워서 톰이 책을 못 읽어요.",
     "暗くてトムは本が読めない。", "Es ist zu dunkel, Tom kann nicht lesen.", "Está escuro demais para o Tom ler.")
text("5902", "Find him some light!", "帮他找点光！", "幫他找點光！", "빛을 찾아 주세요!",
     "明かりをつけてあげて！", "Mach ihm Licht!", "Arrume uma luz para ele!")
text("5903", "Light on! Tom reads his book.", "灯亮了！汤姆看起书来。", "燈亮了！湯姆看起書來。", "불이 켜졌어요! 톰이 책을 읽어요.",
     "明かりがついた！トムは本を読む。", "Licht an! Tom liest sein Buch.", "Luz acesa! O Tom lê o livro.")
text("5904", "Hiss! The grumpy cat scratches Tom.", "嘶！被吵醒的猫抓了汤姆一下。", "嘶！被吵醒的貓抓了湯姆一下。", "하악! 잠이 깬 고양이가 톰을 할퀴어요.",
     "シャー！おこったねこがトムをひっかいた。", "Fauch! Die grimmige Katze kratzt Tom.", "Fff! O gato bravo arranha o Tom.")
DIAL, CAT = (1.8, -2.6), (-1.9, -3.6)
LEVELS.append(Level(
    "Level09_Night", 9, 35,
    [sprite_object(100, "Window", "window_night", (-1.4, 1.2), 1),
     sprite_object(101, "Lamp", "lamp", (1.8, -2.0), 1),
     prop(108, "LampLight", "lamp_glow", 2),
     sprite_object(102, "Tom", "boy", (-0.2, -2.3), 3),
     sprite_object(103, "Book", "book", (0.3, -2.4), 4),
     prop(109, "Scratch", "scratch", 6),
     sprite_object(104, "Dial", "dial", DIAL, 4, extra=[
         {"type": "BoxCollider2D", "size": [1.6, 1.6]},
         {"id": 105, "type": "GModeDragRotate", "m_TargetAngle": -60, "showTips": True}]),
     sprite_object(106, "Cat", "cat_sleep", CAT, 5, extra=[
         {"type": "BoxCollider2D", "size": [1.8, 1.0]},
         {"id": 107, "type": "GModeDragAway", "m_DistanceAway": 2.0, "showTips": True}])],
    [[("say", "5901", True), ("say", "5902", True),
      ("multi", [
          # The lamp lights up and Tom lifts his book to read.
          ("Dial", [("say", "5903", True, [place("LampLight", (1.8, -2.1)), move("Book", (-0.2, -2.25))]), ("win",)]),
          # The cat leaps at Tom and leaves its marks.
          ("Cat", [("say", "5904", True, [move("Cat", (-0.9, -1.7)), place("Scratch", (0.05, -2.15))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": arc(DIAL, 0.7, 0, -80)}],
     "lose": [{"branch": 1, "gesture": drag(CAT, (CAT[0], CAT[1] + 2.8))}]}, "room_night", chapter=1))

# 10: a pumpkin for the fair: water it, then pinch it big (a choice, then scale); the lose script fails the second.
text("6001", "Tom's little pumpkin looks thirsty.", "汤姆的小南瓜好像渴了。", "湯姆的小南瓜好像渴了。", "톰의 작은 호박이 목말라 보여요.",
     "トムの小さなカボチャはのどがかわいている。", "Toms kleiner Kürbis sieht durstig aus.", "A aboborinha do Tom parece estar com sede.")
text("6002", "What does the pumpkin need?", "南瓜需要什么？", "南瓜需要什麼？", "호박에게 무엇이 필요할까요?",
     "カボチャに必要なものは？", "Was braucht der Kürbis?", "Do que a abóbora precisa?")
text("6003", "Glug, glug! The pumpkin perks up.", "咕嘟咕嘟！南瓜精神起来了。", "咕嘟咕嘟！南瓜精神起來了。", "꿀꺽꿀꺽! 호박이 생기를 찾아요.",
     "ゴクゴク！カボチャが元気になった。", "Gluck, gluck! Der Kürbis lebt auf.", "Glup, glup! A abóbora se anima.")
text("6004", "Brr! Ice cubes freeze the poor pumpkin.", "好冷！冰块把南瓜冻坏了。", "好冷！冰塊把南瓜凍壞了。", "으슬으슬! 얼음이 호박을 얼려 버려요.",
     "ブルル！氷でカボチャがこおっちゃった。", "Brr! Eiswürfel lassen den Kürbis erfrieren.", "Brr! O gelo congelou a pobre abóbora.")
text("6005", "The fair is tomorrow.", "明天就是集市了。", "明天就是市集了。", "내일은 장터가 열려요.",
     "あしたはお祭りだ。", "Morgen ist Jahrmarkt.", "A feira é amanhã.")
text("6006", "Pinch the pumpkin to make it grow!", "用两根手指让南瓜长大！", "用兩根手指讓南瓜長大！", "두 손가락으로 호박을 키워 주세요!",
     "指でつまんでカボチャを大きくしよう！", "Zieh den Kürbis mit zwei Fingern groß!", "Use dois dedos para a abóbora crescer!")
text("6007", "The biggest pumpkin at the fair!", "集市上最大的南瓜！", "市集上最大的南瓜！", "장터에서 제일 큰 호박이에요!",
     "お祭りでいちばん大きなカボチャ！", "Der größte Kürbis auf dem Jahrmarkt!", "A maior abóbora da feira!")
text("6008", "Oh no! It shrank to the size of a pea.", "糟糕！南瓜缩得像豌豆一样小。", "糟糕！南瓜縮得像豌豆一樣小。", "이런! 완두콩만큼 작아졌어요.",
     "たいへん！豆みたいに小さくなった。", "Oh nein! Er ist so klein wie eine Erbse.", "Ah, não! Ficou do tamanho de uma ervilha.")
PUMPKIN = (0.2, -3.2)
LEVELS.append(Level(
    "Level10_Pumpkin", 8, 40,
    [sprite_object(100, "Soil", "soil", (0.2, -3.9), 1),
     sprite_object(101, "Tom", "boy", (-2.2, -2.4), 2),
     sprite_object(102, "Pumpkin", "pumpkin", PUMPKIN, 3, extra=[
         {"id": 103, "type": "GModeDragScale", "m_BiggerKey": "bigger", "m_SmallerKey": "smaller", "showTips": True}]),
     prop(104, "WateringCan", "watercan_pour", 4), prop(105, "Ice", "icon_ice", 5, scale=0.9),
     prop(106, "Frost", "frost", 4), prop(107, "Ribbon", "ribbon", 5)],
    [[("say", "6001", True),
      ("choice", "6002", True, [
          # The can tips over the pumpkin and pours.
          ("icon_watercan", [("say", "6003", True, [place("WateringCan", (-0.9, -1.3), -15)]), ("win",)]),
          # Ice on top and frost all over.
          ("icon_ice", [("say", "6004", True, [place("Ice", (0.2, -2.3)), place("Frost", PUMPKIN)]), ("lose",)])])],
     [("say", "6005", True), ("say", "6006", True),
      ("mode", "Pumpkin", [
          # It grows to prize size and wins its ribbon.
          ("bigger", [("say", "6007", True, [resize("Pumpkin", 2.2), place("Ribbon", (0.9, -3.0))]), ("win",)]),
          # It shrinks on to the size of a pea, down on the soil.
          ("smaller", [("say", "6008", True, [resize("Pumpkin", 0.1), move("Pumpkin", (PUMPKIN[0], -3.8))]), ("lose",)])])]],
    {"win": [0, {"branch": 0, "gesture": pinch(PUMPKIN, 1.0, 5.0)}],
     "lose": [0, {"branch": 1, "gesture": pinch(PUMPKIN, 5.6, 0.4)}]}, "sky_day", chapter=1))


# ---------------------------------------------------------------------------------------------
# Building scenes, trees and scripts from the descriptions.

class TreeBuilder:
    def __init__(self, objects, last_stage=True):
        self.nodes = []
        self.count = 0
        # Object ids by name, for the outcomes' targets.
        self.objects = objects
        # Only a mode of the last stage is the level's last mode: earlier stages keep their hints.
        self.last_stage = last_stage

    def new_id(self, prefix):
        self.count += 1
        return f"{prefix}{self.count}"

    def build(self, steps, ids):
        """Nodes for `steps`; returns the id of the first. Speech in a row shares one action node."""
        i = 0
        first = None
        prev = None
        while i < len(steps):
            step = steps[i]
            kind = step[0]
            if kind == "say":
                says = [steps[i]]
                i += 1
                # Plain speech in a row shares one node; speech with outcomes has its own.
                while len(says[0]) == 3 and i < len(steps) and steps[i][0] == "say" and len(steps[i]) == 3:
                    says.append(steps[i])
                    i += 1
                node = {"id": self.new_id("say"), "type": "ActionNode", "outputs": []}
                if len(says[0]) == 4:
                    # The scene moves while the line is spoken.
                    node["executionMode"] = "Parallel"
                node["actions"] = [{"type": "Dialog", "dialogText": f"Localization/{s[1]}", "dialogArrowLeft": s[2],
                                    "overDelay": SPEECH_DELAY} for s in says]
                if len(says[0]) == 4:
                    node["actions"] += [self.outcome(o) for o in says[0][3]]
                self.nodes.append(node)
                nid = node["id"]
                i -= 1
            elif kind == "choice":
                node = {"id": self.new_id("choice"), "type": "BranchChoiceNode", "dialogText": f"Localization/{step[1]}",
                        "dialogArrowLeft": step[2], "branchChoices": [{"Icon": f"Levels/Art/{c[0]}"} for c in step[3]],
                        "outputs": []}
                self.nodes.append(node)
                node["outputs"] = [self.build(c[1], ids) for c in step[3]]
                nid = node["id"]
            elif kind == "mode":
                node = {"id": self.new_id("mode"), "type": "ModePlayNode", "levelModeOver": self.last_stage,
                        "targetMode": {"ref": ids[step[1]]}, "branchChoices": [b[0] for b in step[2]], "outputs": []}
                self.nodes.append(node)
                node["outputs"] = [self.build(b[1], ids) for b in step[2]]
                nid = node["id"]
            elif kind == "multi":
                node = {"id": self.new_id("modes"), "type": "MultiModePlayNode", "levelModeOver": self.last_stage,
                        "branchModes": [{"ref": ids[b[0]]} for b in step[1]], "outputs": []}
                self.nodes.append(node)
                node["outputs"] = [self.build(b[1], ids) for b in step[1]]
                nid = node["id"]
            elif kind in ("win", "lose"):
                node = {"id": self.new_id(kind), "type": "GameOver", "win": kind == "win"}
                self.nodes.append(node)
                nid = node["id"]
            else:
                raise ValueError(kind)
            if first is None:
                first = nid
            if prev is not None:
                prev["outputs"] = [nid]
            prev = self.nodes[[n["id"] for n in self.nodes].index(nid)] if kind in ("say",) else None
            i += 1
        return first

    def outcome(self, o):
        kind, name = o[0], o[1]
        ref = {"ref": self.objects[name]}
        if kind == "place":
            return {"type": "ObjectDefaultState", "Target": ref, "position": [o[2][0], o[2][1], 0],
                    "rotation": [0, 0, o[3]]}
        if kind == "spin":
            return {"type": "SpinMotion", "agent": ref, "transformMode": o[2], "targetPosition": o[3],
                    "time": MOTION_TIME}
        if kind == "task":
            # Any other task on that object: ("task", name, {"type": ..., fields}, extra frames).
            return dict(o[2], agent=ref)
        raise ValueError(kind)


# What the room offers after a level in A/B mode C: the pop-up (1 an upgrade offer, 2 a visiting hero)
# and the hero who visits.
ROOM_REWARDS = {
    "Level08_Letter": (2, "Tom"),
    "Level09_Night": (1, None),
    "Level10_Pumpkin": (2, "Mia"),
}


def speech_frames(key):
    return len(TEXTS[key][0]) * FRAMES_PER_CHAR + round(SPEECH_DELAY * 60) + 4


def script_events(level, picks):
    """The input events of one playthrough: taps on the picked icons and the modes' solving drags."""
    events = []
    frame = 0
    picks = list(picks)

    def walk(steps):
        nonlocal frame
        for step in steps:
            kind = step[0]
            if kind == "say":
                # Outcomes that hold the game up (an advert break) add their frames.
                frame += speech_frames(step[1]) + sum(o[3] for o in (step[3] if len(step) == 4 else []) if o[0] == "task")
            elif kind == "choice":
                pick = picks.pop(0)
                frame += MARGIN
                events.append({"frame": frame, "type": "tap", "object": CHOICE_BUTTON, "index": pick})
                frame += 4
                return walk(step[3][pick][1])
            elif kind in ("mode", "multi"):
                pick = picks.pop(0)
                frame += MARGIN
                gesture = pick["gesture"]
                if isinstance(gesture, dict):
                    events.append(dict(gesture, frame=frame))
                    frame += gesture.get("steps", 10) + 90
                else:
                    # Several events, each `at` frames into the gesture.
                    last = 0
                    for e in gesture:
                        e = dict(e)
                        at = e.pop("at")
                        events.append(dict(e, frame=frame + at))
                        last = max(last, at + e.get("steps", 0) + 1)
                    frame += last + 90
                branches = step[2] if kind == "mode" else step[1]
                return walk(branches[pick["branch"]][1])
            elif kind in ("win", "lose"):
                frame += 4
                return kind == "win"
        return True

    for stage in level.stages:
        if not walk(stage):
            break
        frame += 4
    return {"events": events}


def object_ids(objects):
    """Object ids by name, children included (outcomes may act on a child: a hole in a mask, a scarf)."""
    ids = {}
    for obj in objects:
        if "id" in obj:
            ids.setdefault(obj["name"], obj["id"])
        for name, oid in object_ids(obj.get("children", [])).items():
            ids.setdefault(name, oid)
    return ids


def level_scene(level):
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         # A level may add components of its own (camera effects) after these.
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "backgroundColor": "#000000"},
                        {"type": "Physics2DRaycaster"}] + list(getattr(level, "camera_components", []))},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        sprite_object(90, "Background", level.background, (0, 0), -10),
    ]
    # A level whose tasks act on the camera names the camera object's id.
    if getattr(level, "camera_id", None) is not None:
        objects[0] = dict(objects[0], id=level.camera_id)
    ids = {}
    for obj in level.objects:
        objects.append(obj)
        for c in obj.get("components", []):
            if "id" in c:
                ids[obj["name"]] = c["id"]
    stages = []
    for s, steps in enumerate(level.stages):
        tb = TreeBuilder(object_ids(level.objects), s == len(level.stages) - 1)
        start = tb.build(steps, ids)
        stages.append({"id": 1000 + s * 10, "name": f"Stage{s + 1}",
                       "components": [{"id": 1001 + s * 10, "type": "DialogueTreeController",
                                       "tree": {"start": start, "nodes": tb.nodes}}]})
    manager = {"type": "GameManager", "Trees": [{"ref": st["components"][0]["id"]} for st in stages]}
    hint = next((obj for obj in level.objects if obj["name"] == "Hint"), None)
    if hint:
        manager["HintRoot"] = {"ref": hint["id"]}
    objects.append({"id": 900, "name": "GameManager", "components": [manager], "children": stages})
    return {"objects": objects}


def read_manifest(assets):
    """The files the last run wrote, by their paths in the assets folder; none when there is no list."""
    path = os.path.join(assets, MANIFEST)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        files = json.load(f).get("files", [])
    # A damaged list never sends the pruning outside the folder.
    return [f for f in files if isinstance(f, str) and f and not os.path.isabs(f)
            and ".." not in f.split("/") and f != MANIFEST]


def scene_list(previous, owned, levels):
    """The scene list with the scenes of others kept in order and the levels, in level order, where the
    first scene this generator owns stood (at the end when none did); each name once."""
    out = []
    placed = False
    for name in previous:
        if name in owned or name in levels:
            if not placed:
                out.extend(levels)
                placed = True
        elif name not in out:
            out.append(name)
    if not placed:
        out.extend(levels)
    return out


def load_chapter_files():
    """Runs every tools/levels/chapters/*.py, in name order, with this file's helpers in its namespace, so
    the later chapters live in files of their own and add their levels, texts and art to the tables here."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "chapters")
    if not os.path.isdir(folder):
        return
    shared = {k: v for k, v in globals().items() if not k.startswith("__")}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".py"):
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                code = compile(f.read(), path, "exec")
            exec(code, dict(shared, __name__="chapters." + name[:-3], __file__=path))


def generate(assets):
    load_chapter_files()
    # Level numbers are in the names (Level07_Snowman): the table follows them, whichever file adds a level.
    LEVELS.sort(key=lambda level: level.name)
    out = Output(assets)
    old = read_manifest(assets)
    for name, body in ART.items():
        out.write(f"Resources/Levels/Art/{name}.svg", body)
        if name in META:
            out.write_json(f"Resources/Levels/Art/{name}.svg.meta.json", META[name], compact=True)
    for rel, obj in EXTRA.items():
        out.write_json(rel, obj)
    for key, langs in TEXTS.items():
        cfg = {"type": "LocalizatoinConfig"}
        cfg.update(dict(zip(LANGS, langs)))
        out.write_json(f"Resources/Localization/{key}.json", cfg, compact=True)
    chapters = sorted({chapter_asset(level.chapter) for level in LEVELS} | {asset for asset, _ in CHAPTERS},
                      key=lambda asset: (len(asset), asset))
    level_paths = {asset: [] for asset in chapters}
    for index, level in enumerate(LEVELS):
        out.write_json(f"Scenes/{level.name}.json", level_scene(level))
        config = {"type": "LevelConfig", "Index": index,
                  "ChapterIndex": chapters.index(chapter_asset(level.chapter)), "Mode": level.mode,
                  "Money": level.money, "AddSkinProgress": SKIN_PROGRESS}
        pop, hero = ROOM_REWARDS.get(level.name, (0, None))
        if pop:
            config["PopWinType"] = pop
        if hero:
            config["RoomHero"] = "Room/Heroes/" + hero
        out.write_json(f"Resources/Levels/{level.name}.json", config, compact=True)
        level_paths[chapter_asset(level.chapter)].append("Levels/" + level.name)
        for script, picks in level.scripts.items():
            out.write_json(f"Autoplay/{level.name}.{script}.json", script_events(level, picks))
    for chapter, asset in enumerate(chapters):
        out.write_json(f"Resources/Levels/{asset}.json",
                       {"type": "LevelChapterConfig", "ChapterIndex": chapter, "Levels": level_paths[asset],
                        "Title": chapter_title(asset)})
    # The A/B modes play the same levels: Mode_B and Mode_C read tables of their own.
    for table in ("Level Setting", "Level Setting_B", "Level Setting_C"):
        out.write_json(f"Resources/{table}.json",
                       {"type": "LevelSetting", "Chapters": ["Levels/" + asset for asset in chapters]}, compact=True)

    written = set(out.written)
    for rel in old:
        if rel not in written and os.path.isfile(out.path(rel)):
            os.remove(out.path(rel))

    # Scenes this generator wrote now or last time are its own; the rest of the list is someone else's.
    def scenes(files):
        return {f[len("Scenes/"):-len(".json")] for f in files if f.startswith("Scenes/") and f.endswith(".json")}
    list_path = out.path("Scenes/SceneList.json")
    with open(list_path, encoding="utf-8") as f:
        previous = json.load(f)
    previous["scenes"] = scene_list(previous.get("scenes", []), scenes(old) | scenes(written), [lv.name for lv in LEVELS])
    with open(list_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(previous, ensure_ascii=False) + "\n")

    list_localization.list_localization(assets)
    with open(out.path(MANIFEST), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps({"files": sorted(written)}, ensure_ascii=False, indent=1) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the demo chapters into an assets folder.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"),
                        help="the assets folder to write into (default: the repository's)")
    generate(os.path.abspath(parser.parse_args().out))


if __name__ == "__main__":
    main()
