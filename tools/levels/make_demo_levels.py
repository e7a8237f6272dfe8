#!/usr/bin/env python3
"""Writes the demo chapter: level scenes, their art, speech texts in seven languages, the level table
and the solution input scripts used by --autoplay and the playthrough tests.

Run from anywhere: python3 tools/levels/make_demo_levels.py
Each level is described once below; the stage trees and the input scripts are both derived from that
description, so the scripts' taps and drags always match the scenes.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
RES = os.path.join(ASSETS, "Resources")
LANGS = ["English", "Chinese", "ChineseTraditional", "Korean", "Japanese", "German", "Portuguese"]

# Timing of the speech bubble (UIBranchChoice: 0.05 s a character, then the task's delay) in frames
# of 1/60 s, kept on the generous side so scripted input never arrives before its button exists.
FRAMES_PER_CHAR = 4
SPEECH_DELAY = 1.2
MARGIN = 20

# Where the choice buttons of the overlay sit, in the 720x1280 reference space (x from the left, y
# from the bottom): a centred row of 180-unit buttons 40 apart whose centre line is y = 890.
CHOICE_Y = 890
CHOICE_STEP = 220


def choice_x(index, count):
    return 360 + (index - (count - 1) / 2.0) * CHOICE_STEP


def world_to_screen(x, y):
    # The level camera: orthographic size 6.4 at the origin, 100 reference pixels per world unit.
    return [round(360 + x * 100), round(640 + y * 100)]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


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


def write_json(path, obj, compact=False):
    write(path, (json.dumps(obj, ensure_ascii=False) if compact else dumps(obj)) + "\n")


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
#   ("choice", key, left, [(icon, branch), ...])   an icon choice; each branch is a list of steps
#   ("mode", object, [(key, branch), ...])  a mode-play node on the mode of `object`
#   ("multi", [(object, branch), ...])      a multi-mode node
#   ("win",) / ("lose",)                    the game-over node
# and the solution scripts say which branch to take at each choice or mode.

class Level:
    def __init__(self, name, mode, money, objects, stages, scripts, background):
        self.name, self.mode, self.money = name, mode, money
        self.objects, self.stages, self.scripts, self.background = objects, stages, scripts, background


def sprite_object(oid, name, art, pos, order=0, extra=None, scale=None):
    obj = {"id": oid, "name": name, "transform": {"position": [pos[0], pos[1], 0]},
           "components": [{"type": "SpriteRenderer", "sprite": f"Levels/Art/{art}", "sortingOrder": order}]}
    if scale:
        obj["transform"]["scale"] = [scale, scale, 1]
    if extra:
        obj["components"] += extra
    return obj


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
    [sprite_object(100, "Cloud", "cloud_grey", (-1.4, 0.2), 1), sprite_object(101, "Mia", "girl", (0.6, -2.2), 2)],
    [[("say", "5101", True), ("say", "5102", True),
      ("choice", "5103", True, [("icon_umbrella", [("say", "5104", True), ("win",)]),
                                 ("icon_sunglasses", [("say", "5105", True), ("lose",)])])]],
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
     sprite_object(102, "Tom", "boy", (1.8, -2.4), 2)],
    [[("say", "5201", True),
      ("choice", "5202", False, [("icon_ladder", [("say", "5203", True), ("win",)]),
                                  ("icon_drum", [("say", "5204", True), ("lose",)])])],
     [("say", "5205", False),
      ("choice", "5206", False, [("icon_fish", [("say", "5207", True), ("win",)]),
                                  ("icon_chili", [("say", "5208", True), ("lose",)])])]],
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
KEY_REST, LOCK, DRAIN = (-2.0, -3.2), (1.2, -1.5), (-1.6, -5.4)
LEVELS.append(Level(
    "Level03_Door", 1, 40,
    [sprite_object(100, "House", "house", (0.4, -0.6), 1, scale=1.4),
     sprite_object(101, "Door", "lock_door", (0.8, -1.4), 2),
     {"id": 102, "name": "LockSpot", "transform": {"position": [LOCK[0], LOCK[1], 0]}},
     sprite_object(103, "Drain", "drain", DRAIN, 1),
     sprite_object(104, "Tom", "boy", (-1.8, -0.6), 3),
     sprite_object(105, "Key", "key", KEY_REST, 5, extra=[
         {"type": "BoxCollider2D", "size": [1.4, 0.8]},
         {"id": 106, "type": "GModeDragMove", "m_DistanceClose": 0.8, "showTips": False,
          "m_TargetPosition": [{"target": {"ref": 102}, "key": "open"}, {"target": {"ref": 103}, "key": "lost"}]}])],
    [[("say", "5301", True), ("say", "5302", True),
      ("mode", "Key", [("open", [("say", "5303", True), ("win",)]), ("lost", [("say", "5304", True), ("lose",)])])]],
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
     sprite_object(101, "Flowers", "flowers", (0.4, -2.9), 2),
     sprite_object(102, "Cloud", "cloud_grey", CLOUD, 3, extra=[
         {"type": "BoxCollider2D", "size": [2.8, 1.2]},
         {"id": 103, "type": "GModeDragAway", "m_DistanceAway": 2.0, "showTips": False}]),
     sprite_object(104, "Beehive", "beehive", HIVE, 3, extra=[
         {"type": "BoxCollider2D", "size": [1.4, 1.6]},
         {"id": 105, "type": "GModeDragAway", "m_DistanceAway": 2.0, "showTips": False}])],
    [[("say", "5401", True), ("say", "5402", True),
      ("multi", [("Cloud", [("say", "5403", True), ("win",)]), ("Beehive", [("say", "5404", True), ("lose",)])])]],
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
    "Level05_Taps", 1, 40,
    [sprite_object(100, "Pipe", "pipe", (0.0, -0.4), 1),
     sprite_object(101, "Flowers", "flowers", (0.0, -2.9), 2),
     sprite_object(102, "BlueTap", "tap_blue", BLUE_TAP, 3, extra=[
         {"type": "BoxCollider2D", "size": [1.6, 1.6]},
         {"id": 103, "type": "GModeDragRotate", "m_TargetAngle": -90, "showTips": False}]),
     sprite_object(104, "RedTap", "tap_red", RED_TAP, 3, extra=[
         {"type": "BoxCollider2D", "size": [1.6, 1.6]},
         {"id": 105, "type": "GModeDragRotate", "m_TargetAngle": 90, "showTips": False}])],
    [[("say", "5501", True), ("say", "5502", True),
      ("multi", [("BlueTap", [("say", "5503", True), ("win",)]), ("RedTap", [("say", "5504", False), ("lose",)])])]],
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
    "Level06_Boat", 1, 40,
    [sprite_object(100, "Pond", "pond", (0.0, -1.8), 1),
     sprite_object(101, "Tom", "boy", (-2.2, -0.9), 2),
     sprite_object(102, "Boat", "boat", BOAT, 3, extra=[
         {"id": 103, "type": "GModeDragScale", "m_BiggerKey": "bigger", "m_SmallerKey": "smaller", "showTips": False}])],
    [[("say", "5601", True), ("say", "5602", True),
      ("mode", "Boat", [("bigger", [("say", "5603", True), ("win",)]), ("smaller", [("say", "5604", True), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": pinch(BOAT, 1.0, 5.0)}],
     "lose": [{"branch": 1, "gesture": pinch(BOAT, 5.6, 0.4)}]}, "sky_day"))


# ---------------------------------------------------------------------------------------------
# Building scenes, trees and scripts from the descriptions.

class TreeBuilder:
    def __init__(self):
        self.nodes = []
        self.count = 0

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
                says = []
                while i < len(steps) and steps[i][0] == "say":
                    says.append(steps[i])
                    i += 1
                node = {"id": self.new_id("say"), "type": "ActionNode", "outputs": [], "actions": [
                    {"type": "Dialog", "dialogText": f"Localization/{s[1]}", "dialogArrowLeft": s[2],
                     "overDelay": SPEECH_DELAY} for s in says]}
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
                node = {"id": self.new_id("mode"), "type": "ModePlayNode", "levelModeOver": True,
                        "targetMode": {"ref": ids[step[1]]}, "branchChoices": [b[0] for b in step[2]], "outputs": []}
                self.nodes.append(node)
                node["outputs"] = [self.build(b[1], ids) for b in step[2]]
                nid = node["id"]
            elif kind == "multi":
                node = {"id": self.new_id("modes"), "type": "MultiModePlayNode", "levelModeOver": True,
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
                frame += speech_frames(step[1])
            elif kind == "choice":
                pick = picks.pop(0)
                frame += MARGIN
                x = choice_x(pick, len(step[3]))
                events.append({"frame": frame, "type": "tap", "x": round(x), "y": CHOICE_Y})
                frame += 4
                walk(step[3][pick][1])
                return True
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
                walk(branches[pick["branch"]][1])
                return True
            elif kind in ("win", "lose"):
                frame += 4
                return kind == "win"
        return True

    for stage in level.stages:
        if not walk(stage):
            break
        frame += 4
    return {"events": events}


def level_scene(level):
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 6.4, "backgroundColor": "#000000"},
                        {"type": "Physics2DRaycaster"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        sprite_object(90, "Background", level.background, (0, 0), -10),
    ]
    ids = {}
    for obj in level.objects:
        objects.append(obj)
        for c in obj.get("components", []):
            if "id" in c:
                ids[obj["name"]] = c["id"]
    stages = []
    for s, steps in enumerate(level.stages):
        tb = TreeBuilder()
        start = tb.build(steps, ids)
        stages.append({"id": 1000 + s * 10, "name": f"Stage{s + 1}",
                       "components": [{"id": 1001 + s * 10, "type": "DialogueTreeController",
                                       "tree": {"start": start, "nodes": tb.nodes}}]})
    objects.append({"id": 900, "name": "GameManager",
                    "components": [{"type": "GameManager", "Trees": [{"ref": st["components"][0]["id"]} for st in stages]}],
                    "children": stages})
    return {"objects": objects}


def main():
    for name, body in ART.items():
        write(os.path.join(RES, "Levels", "Art", name + ".svg"), body)
    for key, langs in TEXTS.items():
        cfg = {"type": "LocalizatoinConfig"}
        cfg.update(dict(zip(LANGS, langs)))
        write_json(os.path.join(RES, "Localization", key + ".json"), cfg, compact=True)
    scene_list_path = os.path.join(ASSETS, "Scenes", "SceneList.json")
    with open(scene_list_path, encoding="utf-8") as f:
        scene_list = json.load(f)
    level_paths = []
    for index, level in enumerate(LEVELS):
        write_json(os.path.join(ASSETS, "Scenes", level.name + ".json"), level_scene(level))
        write_json(os.path.join(RES, "Levels", level.name + ".json"),
                   {"type": "LevelConfig", "Index": index, "ChapterIndex": 0, "Mode": level.mode, "Money": level.money},
                   compact=True)
        level_paths.append("Levels/" + level.name)
        if level.name not in scene_list["scenes"]:
            scene_list["scenes"].append(level.name)
        for script, picks in level.scripts.items():
            write_json(os.path.join(ASSETS, "Autoplay", f"{level.name}.{script}.json"), script_events(level, picks))
    write_json(scene_list_path, scene_list, compact=True)
    write_json(os.path.join(RES, "Levels", "Chapter1.json"),
               {"type": "LevelChapterConfig", "ChapterIndex": 0, "Levels": level_paths, "Title": "Chapter 1"})
    write_json(os.path.join(RES, "Level Setting.json"), {"type": "LevelSetting", "Chapters": ["Levels/Chapter1"]},
               compact=True)


if __name__ == "__main__":
    main()
