"""Chapter 5, the camera effects and the small scene behaviours: the screen turns grey on a loss, an
iris closes and opens between two stages, the piece to drag is outlined, and particles, a pouring
cloud, spinning and orbiting props and a kite string that follows its ends dress the scenes.

Run by make_demo_levels.py with its helpers in scope."""

CHAPTER = "Chapter5"

# Every level camera of this chapter carries the same effects, driven by an animator on the camera:
# the trigger "grey" turns the grey fade on, "iris" closes the iris and opens it again.
GREY_ID, IRIS_ID, ANIMATOR_ID, OUTLINE_ID = 951, 952, 953, 954
GREY_SECONDS = 1.5
# The iris closes near the end of the line that ends a stage and opens as the next stage starts.
IRIS_KEYS = [(0.0, 1.2), (2.6, 1.2), (3.3, 0.0), (3.6, 0.0), (4.4, 1.2), (4.8, 1.2)]


def curve(keys):
    """A piecewise straight curve through (time, value) keys, as the clips' curves are authored."""
    out = []
    for i, (t, v) in enumerate(keys):
        before = (v - keys[i - 1][1]) / (t - keys[i - 1][0]) if i > 0 else 0
        after = (keys[i + 1][1] - v) / (keys[i + 1][0] - t) if i + 1 < len(keys) else 0
        out.append([t, v, before, after])
    return out


def camera_effects(level_art, outline_targets=None, outline_camera=None):
    """The camera's effects for one level (an outline first when it has pieces to drag) and the
    animator assets that drive them, written under the level's own names."""
    base = f"Levels/{level_art}"
    EXTRA[f"Resources/{base}_grey.json"] = {
        "type": "AnimationClip", "wrapMode": "Loop",
        "curves": [{"path": "", "type": "GrayScreen", "property": "enabled", "curve": [[0, 1, 0, 0], [1, 1, 0, 0]]}]}
    EXTRA[f"Resources/{base}_iris.json"] = {
        "type": "AnimationClip", "wrapMode": "Once",
        "curves": [{"path": "", "type": "CameraCircleFade", "property": "radius", "curve": curve(IRIS_KEYS)}]}
    EXTRA[f"Resources/{base}_camera.json"] = {
        "type": "AnimatorController",
        "parameters": [{"name": "grey", "type": "Trigger"}, {"name": "iris", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Grey", "clip": f"{base}_grey"},
                   {"name": "Iris", "clip": f"{base}_iris", "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]}],
        "anyStateTransitions": [{"to": "Grey", "conditions": [{"parameter": "grey", "mode": "If"}]},
                                {"to": "Iris", "conditions": [{"parameter": "iris", "mode": "If"}]}]}
    components = []
    if outline_targets:
        components.append({"id": OUTLINE_ID, "type": "SpriteOutline", "targetShader": "Hidden/SpriteOutline",
                           "drawOccupied": "Hidden/Occupied", "additionalCamera": {"ref": outline_camera},
                           "outlineColor": "#ffffff", "outlineWidth": 6, "iterations": 1,
                           "targets": [{"ref": t} for t in outline_targets]})
    components += [
        {"id": GREY_ID, "type": "GrayScreen", "enabled": False, "curShader": "Hidden/GrayScreen", "duration": GREY_SECONDS},
        {"id": IRIS_ID, "type": "CameraCircleFade"},
        {"id": ANIMATOR_ID, "type": "Animator", "controller": f"{base}_camera"}]
    return components


def cue(name, pos, key):
    """Glides an object to a position and, as it starts, fires `key` on the camera's animator."""
    return ("cue", name, [pos[0], pos[1], 0], key)


_outcome = TreeBuilder.outcome


def _outcome_with_cues(self, o):
    if o[0] != "cue":
        return _outcome(self, o)
    task = _outcome(self, ("spin", o[1], "Position", o[2]))
    task["actionTriggers"] = [{"target": {"ref": ANIMATOR_ID}, "key": o[3], "delay": 0}]
    return task


TreeBuilder.outcome = _outcome_with_cues


def particles(oid, name, order, system, additive=True):
    """A prop off stage whose particle system plays from the start, so it shows wherever it is put."""
    return {"id": oid, "name": name, "transform": {"position": [OFFSTAGE[0], OFFSTAGE[1], 0]},
            "components": [dict({"type": "ParticleSystem"}, **system),
                           {"type": "ParticleSystemRenderer", "sortingOrder": order, "additive": additive}]}


def marker(oid, name, pos):
    return {"id": oid, "name": name, "transform": {"position": [pos[0], pos[1], 0]}}


ART.update({
    "level30_lantern_night": svg(720, 1280, '<rect width="720" height="1280" fill="#1b263b"/>'
                                 '<g fill="#f1faee"><circle cx="90" cy="160" r="4"/><circle cx="300" cy="90" r="3"/>'
                                 '<circle cx="520" cy="210" r="4"/><circle cx="640" cy="80" r="3"/><circle cx="420" cy="330" r="3"/></g>'
                                 '<circle cx="580" cy="260" r="46" fill="#f6e7a1"/><circle cx="600" cy="248" r="42" fill="#1b263b"/>'
                                 '<rect y="980" width="720" height="300" fill="#33415c"/>'),
    "level30_lantern_lamp": svg(160, 240, '<rect x="70" y="0" width="20" height="26" fill="#495057"/>'
                                '<path d="M30 26 H130 L116 56 H44 Z" fill="#6c757d"/>'
                                '<rect x="40" y="56" width="80" height="130" rx="10" fill="#cfe8ef" fill-opacity="0.55" stroke="#495057" stroke-width="8"/>'
                                '<rect x="74" y="120" width="12" height="40" fill="#f1faee"/><rect x="78" y="108" width="4" height="14" fill="#212529"/>'
                                '<path d="M24 186 H136 L146 240 H14 Z" fill="#495057"/>'),
    "level30_lantern_glow": svg(300, 300, '<defs><radialGradient id="g"><stop offset="0" stop-color="#ffd166" stop-opacity="0.7"/>'
                                '<stop offset="1" stop-color="#ffd166" stop-opacity="0"/></radialGradient></defs>'
                                '<circle cx="150" cy="150" r="150" fill="url(#g)"/>'),
    "level30_lantern_bucket": svg(160, 150, '<path d="M14 20 H146 L126 146 H34 Z" fill="#8d99ae" stroke="#495057" stroke-width="6"/>'
                                  '<path d="M14 20 Q80 -24 146 20" stroke="#495057" stroke-width="6" fill="none"/>'
                                  '<ellipse cx="80" cy="22" rx="62" ry="10" fill="#5fa8d3"/>'),
    "level30_lantern_icon_match": svg(128, 128, '<rect x="58" y="34" width="12" height="90" rx="4" fill="#e9c46a" transform="rotate(30 64 79)"/>'
                                      '<circle cx="44" cy="36" r="14" fill="#d62828"/><path d="M40 4 Q60 20 46 30 Q30 22 40 4 Z" fill="#f77f00"/>'),
    "level30_lantern_icon_bucket": svg(128, 128, '<path d="M18 34 H110 L96 120 H32 Z" fill="#8d99ae" stroke="#495057" stroke-width="5"/>'
                                       '<path d="M18 34 Q64 0 110 34" stroke="#495057" stroke-width="5" fill="none"/>'
                                       '<ellipse cx="64" cy="36" rx="42" ry="8" fill="#5fa8d3"/>'),
})

# 30: light the lantern (a flame of particles), or soak it (the night goes grey).
text("8001", "The night is dark and the lantern is cold.", "夜很黑，灯笼也是冷的。", "夜很黑，燈籠也是冷的。",
     "밤은 어둡고 등불은 꺼져 있어요.", "夜はまっくら、ランタンは冷たいまま。", "Die Nacht ist dunkel, die Laterne kalt.",
     "A noite está escura e a lanterna, apagada.")
text("8002", "What will light the lantern?", "用什么点亮灯笼？", "用什麼點亮燈籠？", "무엇으로 등불을 켤까요?",
     "何でランタンをともす？", "Womit zündet Tom die Laterne an?", "Com o que acender a lanterna?")
text("8003", "The match catches! A warm glow fills the night.", "火柴点着了！温暖的光照亮了夜晚。", "火柴點著了！溫暖的光照亮了夜晚。",
     "성냥에 불이 붙었어요! 따뜻한 빛이 밤을 채워요.", "マッチに火がついた！あたたかい光が夜をてらす。",
     "Das Streichholz brennt! Warmes Licht erfüllt die Nacht.", "O fósforo acendeu! Uma luz quente enche a noite.")
text("8004", "Splash! The wick is soaked. It will never light.", "哗啦！灯芯湿透了，再也点不着了。", "嘩啦！燈芯濕透了，再也點不著了。",
     "첨벙! 심지가 젖어서 다시는 안 켜져요.", "バシャッ！しんがびしょぬれ。もう火はつかない。",
     "Platsch! Der Docht ist nass. Er brennt nie mehr.", "Splash! O pavio ficou encharcado. Nunca vai acender.")
LANTERN, WICK = (0.0, -1.2), (0.0, -1.0)
level = Level(
    "Level30_Lantern", 12, 40,
    [sprite_object(100, "Lantern", "level30_lantern_lamp", LANTERN, 3),
     sprite_object(101, "Tom", "boy", (-2.0, -2.4), 2),
     prop(102, "Glow", "level30_lantern_glow", 1),
     particles(103, "Flame", 5, {
         "rateOverTime": 45, "startLifetime": [0.35, 0.7], "startSpeed": [0.5, 1.1], "startSize": [0.1, 0.22],
         "startColor": "#ffd166", "shapeRadius": 0.06, "shapeAngle": 30, "randomSeed": 30,
         "colorOverLifetime": [{"time": 0, "color": "#fff3b0"}, {"time": 0.5, "color": "#f77f00"},
                               {"time": 1, "color": "#d6282800"}],
         "sizeOverLifetime": [[0, 1, 0, 0], [1, 0.3, 0, 0]]}),
     prop(104, "Bucket", "level30_lantern_bucket", 6),
     particles(105, "Splash", 6, {
         "duration": 0.8, "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}], "startLifetime": [0.5, 0.8],
         "startSpeed": [1.5, 2.6], "startSize": [0.08, 0.16], "startColor": "#5fa8d3", "gravityModifier": 0.4,
         "shapeAngle": 140, "randomSeed": 31}, additive=False)],
    [[("say", "8001", True),
      ("choice", "8002", True, [
          # A flame on the wick and its glow around the lantern.
          ("level30_lantern_icon_match", [("say", "8003", True, [place("Glow", LANTERN), place("Flame", WICK)]), ("win",)]),
          # The bucket tips over the lantern, water splashes, and the night turns grey.
          ("level30_lantern_icon_bucket", [("say", "8004", True, [place("Bucket", (1.6, 1.6), 120), cue("Bucket", (0.5, 0.2), "grey"),
                                                                   place("Splash", (0.0, -0.4))]), ("lose",)])])]],
    {"win": [0], "lose": [1]}, "level30_lantern_night", chapter=CHAPTER)
level.camera_components = camera_effects("level30_lantern")
LEVELS.append(level)


ART.update({
    "level31_seedling_sky": svg(720, 1280, '<rect width="720" height="1280" fill="#caf0f8"/>'
                                '<rect y="1000" width="720" height="280" fill="#95d5b2"/>'),
    "level31_seedling_sun": svg(200, 200, '<g stroke="#f4a300" stroke-width="12" stroke-linecap="round"><line x1="100" y1="6" x2="100" y2="40"/>'
                                '<line x1="100" y1="160" x2="100" y2="194"/><line x1="6" y1="100" x2="40" y2="100"/><line x1="160" y1="100" x2="194" y2="100"/>'
                                '<line x1="34" y1="34" x2="58" y2="58"/><line x1="142" y1="142" x2="166" y2="166"/><line x1="166" y1="34" x2="142" y2="58"/>'
                                '<line x1="34" y1="166" x2="58" y2="142"/></g><circle cx="100" cy="100" r="46" fill="#ffd23f"/>'),
    "level31_seedling_bee": svg(70, 50, '<ellipse cx="30" cy="10" rx="12" ry="8" fill="#f1faee" stroke="#8aa0b0" stroke-width="2"/>'
                                '<ellipse cx="35" cy="30" rx="26" ry="16" fill="#ffd23f" stroke="#2b2d42" stroke-width="3"/>'
                                '<rect x="26" y="15" width="7" height="30" fill="#2b2d42"/><rect x="40" y="16" width="7" height="28" fill="#2b2d42"/>'),
    "level31_seedling_pot": svg(200, 170, '<rect x="10" y="0" width="180" height="34" rx="8" fill="#bc6c25"/>'
                                '<path d="M24 34 H176 L154 170 H46 Z" fill="#dda15e"/><ellipse cx="100" cy="10" rx="78" ry="10" fill="#6f4518"/>'),
    "level31_seedling_rock": svg(220, 130, '<path d="M10 126 Q0 60 60 30 Q120 0 180 34 Q220 60 210 126 Z" fill="#8d99ae" stroke="#5c677d" stroke-width="6"/>'),
    "level31_seedling_seed": svg(40, 30, '<ellipse cx="20" cy="15" rx="18" ry="12" fill="#7f5539"/><path d="M10 12 Q20 6 30 12" stroke="#b08968" stroke-width="3" fill="none"/>'),
    "level31_seedling_sprout": svg(120, 160, '<path d="M60 160 V60" stroke="#2d6a4f" stroke-width="10"/>'
                                   '<path d="M60 90 Q10 90 6 40 Q50 40 60 90 Z" fill="#52b788"/><path d="M60 70 Q110 70 114 20 Q70 20 60 70 Z" fill="#40916c"/>'),
    "level31_seedling_cloud": svg(260, 120, '<g fill="#f1faee" stroke="#90a4ae" stroke-width="4"><circle cx="70" cy="70" r="46"/>'
                                  '<circle cx="130" cy="52" r="52"/><circle cx="190" cy="72" r="42"/></g>'),
    "level31_seedling_drop": svg(16, 24, '<path d="M8 0 Q16 14 14 18 Q8 26 2 18 Q0 14 8 0 Z" fill="#4895ef"/>'),
    "level31_seedling_lemon": svg(140, 100, '<ellipse cx="70" cy="50" rx="62" ry="40" fill="#ffe94e" stroke="#d4a017" stroke-width="5"/>'
                                  '<ellipse cx="128" cy="50" rx="10" ry="7" fill="#d4a017"/>'),
    "level31_seedling_wilted": svg(120, 60, '<path d="M20 56 Q60 20 100 56" stroke="#8c6d4f" stroke-width="9" fill="none"/>'
                                   '<ellipse cx="100" cy="54" rx="14" ry="7" fill="#a98467"/>'),
    "level31_seedling_icon_pot": svg(128, 128, '<rect x="14" y="24" width="100" height="22" rx="6" fill="#bc6c25"/>'
                                     '<path d="M24 46 H104 L92 122 H36 Z" fill="#dda15e"/><ellipse cx="64" cy="30" rx="42" ry="6" fill="#6f4518"/>'),
    "level31_seedling_icon_rock": svg(128, 128, '<path d="M8 110 Q4 60 40 40 Q80 18 110 44 Q126 64 120 110 Z" fill="#8d99ae" stroke="#5c677d" stroke-width="5"/>'),
    "level31_seedling_icon_can": svg(128, 128, '<path d="M28 50 H88 V112 H28 Z" fill="#4895ef"/><path d="M88 62 L122 40 L126 48 L92 78 Z" fill="#4895ef"/>'
                                     '<path d="M40 50 Q58 20 76 50" stroke="#1d3557" stroke-width="8" fill="none"/>'),
    "level31_seedling_icon_lemon": svg(128, 128, '<ellipse cx="64" cy="64" rx="52" ry="36" fill="#ffe94e" stroke="#d4a017" stroke-width="5"/>'
                                       '<ellipse cx="114" cy="64" rx="8" ry="6" fill="#d4a017"/>'),
})
EXTRA["Resources/Levels/level31_seedling_drop.json"] = {"template": {
    "name": "Drop", "components": [{"type": "SpriteRenderer", "sprite": "Levels/Art/level31_seedling_drop", "sortingOrder": 2},
                                   {"type": "Rigidbody2D", "gravityScale": 0.4}]}}

# 31: plant a seed (the iris closes on the first stage and opens on the second), then water it from a
# pouring cloud, under a spinning sun with a bee flying round.
text("8101", "Mia has one little seed.", "米娅有一颗小种子。", "米婭有一顆小種子。", "미아에게 작은 씨앗이 하나 있어요.",
     "ミアは小さなたねをひとつ持っている。", "Mia hat einen kleinen Samen.", "A Mia tem uma sementinha.")
text("8102", "Where should she plant it?", "她该把它种在哪儿？", "她該把它種在哪兒？", "어디에 심을까요?",
     "どこにまこう？", "Wo soll sie ihn pflanzen?", "Onde ela deve plantá-la?")
text("8103", "Into the soft soil it goes. Now we wait...", "种进松软的土里，现在等一等……", "種進鬆軟的土裡，現在等一等……",
     "부드러운 흙 속에 쏙. 이제 기다려요...", "やわらかい土の中へ。さあ、待とう…", "Ab in die weiche Erde. Jetzt warten wir...",
     "Para a terra fofinha. Agora é esperar...")
text("8104", "On a hard rock? Nothing can grow there.", "种在硬石头上？什么也长不出来。", "種在硬石頭上？什麼也長不出來。",
     "딱딱한 돌 위에? 아무것도 자랄 수 없어요.", "かたい石の上？何も育たないよ。", "Auf einen harten Stein? Da wächst nichts.",
     "Numa pedra dura? Nada cresce ali.")
text("8105", "The seed is thirsty.", "种子渴了。", "種子渴了。", "씨앗이 목말라요.", "たねはのどがかわいた。",
     "Der Samen hat Durst.", "A semente está com sede.")
text("8106", "What will Mia give it?", "米娅给它喝什么？", "米婭給它喝什麼？", "미아는 무엇을 줄까요?", "ミアは何をあげる？",
     "Was gibt Mia ihm?", "O que a Mia vai dar a ela?")
text("8107", "Drip, drip... a green sprout pops up!", "滴答滴答……一棵绿芽冒出来了！", "滴答滴答……一棵綠芽冒出來了！",
     "똑똑... 초록 새싹이 쏙 나왔어요!", "ポタポタ…みどりの芽がでた！", "Tropf, tropf... ein grüner Keim!",
     "Pinga, pinga... um broto verde aparece!")
text("8108", "Sour lemonade! The seed shrivels up.", "酸柠檬水！种子蔫了。", "酸檸檬水！種子蔫了。", "신 레모네이드! 씨앗이 쪼그라들었어요.",
     "すっぱいレモネード！たねはしなびてしまった。", "Saure Limonade! Der Samen schrumpelt.", "Limonada azeda! A semente murchou.")
POT, ROCK = (-0.8, -2.8), (1.7, -3.1)
IN_POT = (POT[0], POT[1] + 0.75)
level = Level(
    "Level31_Seedling", 12, 40,
    [sprite_object(100, "Pot", "level31_seedling_pot", POT, 2),
     sprite_object(101, "Rock", "level31_seedling_rock", ROCK, 2),
     sprite_object(102, "Mia", "girl", (-2.6, -2.3), 3),
     dict(sprite_object(103, "Sun", "level31_seedling_sun", (2.4, 2.4), 1),
          components=[{"type": "SpriteRenderer", "sprite": "Levels/Art/level31_seedling_sun", "sortingOrder": 1},
                      {"type": "AutoRotate", "speed": [0, 0, -30]}]),
     marker(104, "Meadow", (-1.6, 2.6)),
     dict(sprite_object(105, "Bee", "level31_seedling_bee", (-0.6, 2.6), 4),
          components=[{"type": "SpriteRenderer", "sprite": "Levels/Art/level31_seedling_bee", "sortingOrder": 4},
                      {"type": "RotateAround", "Target": {"ref": 104}, "AngleSpeed": 1.5, "KeepUp": True}]),
     prop(106, "Seed", "level31_seedling_seed", 3),
     prop(107, "Sprout", "level31_seedling_sprout", 3, scale=0.3),
     dict(prop(108, "Rain", "level31_seedling_cloud", 5),
          components=[{"type": "SpriteRenderer", "sprite": "Levels/Art/level31_seedling_cloud", "sortingOrder": 5},
                      {"type": "WaterCreator", "Obj_Water": "Levels/level31_seedling_drop", "lifeTime": 1.2,
                       "creatInterval": 0.05, "creatRange": [1.6, 0.2]}]),
     prop(109, "Lemon", "level31_seedling_lemon", 4),
     prop(110, "Wilted", "level31_seedling_wilted", 3)],
    [[("say", "8101", True),
      ("choice", "8102", True, [
          # Into the pot, and the iris closes on the stage.
          ("level31_seedling_icon_pot", [("say", "8103", True, [place("Seed", (IN_POT[0], IN_POT[1] + 0.6)),
                                                                cue("Seed", IN_POT, "iris")]), ("win",)]),
          # On the rock, and the day goes grey.
          ("level31_seedling_icon_rock", [("say", "8104", True, [place("Seed", (ROCK[0], ROCK[1] + 1.2)),
                                                                 cue("Seed", (ROCK[0], ROCK[1] + 0.7), "grey")]), ("lose",)])])],
     [("say", "8105", True),
      ("choice", "8106", True, [
          # The cloud pours over the pot and the sprout grows.
          ("level31_seedling_icon_can", [("say", "8107", True, [place("Rain", (POT[0], 0.6)), place("Sprout", (POT[0], POT[1] + 1.3)),
                                                                resize("Sprout", 1.0)]), ("win",)]),
          # A lemon by the pot, the seed shrivelled, and grey.
          ("level31_seedling_icon_lemon", [("say", "8108", True, [place("Lemon", (0.4, -2.9)), place("Wilted", IN_POT),
                                                                  cue("Lemon", (0.2, -3.0), "grey")]), ("lose",)])])]],
    {"win": [0, 0], "lose": [0, 1]}, "level31_seedling_sky", chapter=CHAPTER)
level.camera_components = camera_effects("level31_seedling")
LEVELS.append(level)


ART.update({
    "level32_kite_sky": svg(720, 1280, '<rect width="720" height="1280" fill="#a2d2ff"/>'
                            '<g fill="#ffffff" fill-opacity="0.8"><ellipse cx="160" cy="260" rx="110" ry="34"/><ellipse cx="560" cy="420" rx="90" ry="28"/></g>'
                            '<rect y="1000" width="720" height="280" fill="#80b918"/>'),
    "level32_kite_tree": svg(300, 520, '<rect x="130" y="280" width="40" height="240" fill="#7a5230"/><circle cx="150" cy="170" r="140" fill="#2d6a4f"/>'
                             '<circle cx="70" cy="240" r="80" fill="#40916c"/><circle cx="230" cy="240" r="80" fill="#40916c"/>'),
    "level32_kite_kite": svg(120, 150, '<path d="M60 0 L116 56 L60 150 L4 56 Z" fill="#e63946" stroke="#9d0208" stroke-width="5"/>'
                             '<path d="M60 0 V150 M4 56 H116" stroke="#ffd166" stroke-width="5"/>'),
    "level32_kite_sun": svg(160, 160, '<g stroke="#f4a300" stroke-width="10" stroke-linecap="round"><line x1="80" y1="4" x2="80" y2="34"/>'
                            '<line x1="80" y1="126" x2="80" y2="156"/><line x1="4" y1="80" x2="34" y2="80"/><line x1="126" y1="80" x2="156" y2="80"/></g>'
                            '<circle cx="80" cy="80" r="38" fill="#ffd23f"/>'),
    "level32_kite_leaves": svg(200, 120, '<g fill="#95d5b2"><ellipse cx="40" cy="60" rx="34" ry="14" transform="rotate(-30 40 60)"/>'
                               '<ellipse cx="110" cy="50" rx="34" ry="14" transform="rotate(20 110 50)"/><ellipse cx="160" cy="80" rx="30" ry="12"/></g>'),
})

# 32: drag the outlined kite up into the wind, its string following from Tom's hand, or into the tree.
text("8201", "A windy day, just right for a kite!", "起风了，正适合放风筝！", "起風了，正適合放風箏！", "바람 부는 날, 연날리기 딱 좋아요!",
     "風の日はたこあげにぴったり！", "Ein windiger Tag, genau richtig für einen Drachen!", "Um dia de vento, perfeito para soltar pipa!")
text("8202", "Drag the kite up into the wind.", "把风筝拖到风里去。", "把風箏拖到風裡去。", "연을 바람 속으로 끌어 올려요.",
     "たこを風の中へドラッグしよう。", "Zieh den Drachen hoch in den Wind.", "Arraste a pipa para o vento.")
text("8203", "Up it goes! The kite dances in the sky.", "飞起来了！风筝在天上跳舞。", "飛起來了！風箏在天上跳舞。",
     "올라간다! 연이 하늘에서 춤을 춰요.", "あがった！たこが空でおどっている。", "Hoch hinaus! Der Drachen tanzt am Himmel.",
     "Lá vai ela! A pipa dança no céu.")
text("8204", "Snag! The kite is stuck in the tree.", "糟糕！风筝挂在树上了。", "糟糕！風箏掛在樹上了。", "이런! 연이 나무에 걸렸어요.",
     "ひっかかった！たこが木にからまった。", "Hängen geblieben! Der Drachen steckt im Baum fest.", "Enroscou! A pipa ficou presa na árvore.")
KITE, SKY, TREE_TOP, HAND = (0.4, -0.8), (1.4, 3.0), (-2.0, 1.6), (0.95, -2.05)
level = Level(
    "Level32_Kite", 1, 40,
    [sprite_object(100, "Tree", "level32_kite_tree", (-2.1, 0.6), 1),
     dict(sprite_object(101, "Sun", "level32_kite_sun", (2.6, 1.4), 1),
          components=[{"type": "SpriteRenderer", "sprite": "Levels/Art/level32_kite_sun", "sortingOrder": 1},
                      {"type": "AutoRotate", "speed": [0, 0, 25]}]),
     sprite_object(102, "Tom", "boy", (0.7, -2.4), 3),
     marker(103, "Hand", HAND),
     marker(104, "SkySpot", SKY),
     marker(105, "TreeSpot", TREE_TOP),
     sprite_object(106, "Kite", "level32_kite_kite", KITE, 6, extra=[
         {"type": "BoxCollider2D", "size": [1.2, 1.5]},
         {"id": 107, "type": "GModeDragMove", "m_DistanceClose": 0.9, "showTips": True,
          "m_TargetPosition": [{"target": {"ref": 104}, "key": "fly"}, {"target": {"ref": 105}, "key": "stuck"}]}]),
     {"id": 108, "name": "String", "transform": {"position": [0, 0, 0]},
      "components": [{"id": 109, "type": "SpriteShapeController", "isOpenEnded": True,
                      "points": [[HAND[0], HAND[1], 0], [KITE[0], KITE[1], 0]]},
                     {"type": "SpriteShapeRenderer", "edgeWidth": 0.05, "edgeColor": "#f8f9fa", "sortingOrder": 5},
                     {"type": "SpriteShapeUpdate", "m_Contrller": {"ref": 109}, "m_Points": [{"ref": 103}, {"ref": 106}]}]},
     prop(110, "Leaves", "level32_kite_leaves", 7),
     # Draws the silhouettes for the kite's outline when the main camera asks it to.
     {"id": 111, "name": "OutlineCamera", "transform": {"position": [0, 0, -10]},
      "components": [{"type": "Camera", "enabled": False, "orthographic": True, "orthographicSize": CAMERA_SIZE}]}],
    [[("say", "8201", True), ("say", "8202", True),
      ("mode", "Kite", [
          # High over Tom, the string running up to it.
          ("fly", [("say", "8203", True, [move("Kite", (SKY[0] + 0.4, SKY[1] + 0.8))]), ("win",)]),
          # Caught in the branches with a flurry of leaves, and grey.
          ("stuck", [("say", "8204", True, [cue("Kite", (TREE_TOP[0] - 0.1, TREE_TOP[1] - 0.3), "grey"),
                                            place("Leaves", (TREE_TOP[0], TREE_TOP[1] - 0.6))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(KITE, SKY)}],
     "lose": [{"branch": 1, "gesture": drag(KITE, TREE_TOP)}]}, "level32_kite_sky", chapter=CHAPTER)
level.camera_components = camera_effects("level32_kite", outline_targets=[106], outline_camera=111)
LEVELS.append(level)
