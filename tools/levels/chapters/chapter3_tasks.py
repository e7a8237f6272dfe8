"""Chapter 3, levels 11 to 13: the tutorial mask, the animator slide, the laser, swinging spring bones and
the tasks that play sounds, switch bodies, zoom the camera and break for an advert.

Run by make_demo_levels.py with its helpers in scope (svg, text, sprite_object, prop, place, move, ...)."""

CHAPTER = "Chapter3"


def task(name, fields, frames=0):
    """A task of a speech's node on object `name`; `frames` that it holds the game up (an advert break)."""
    return ("task", name, fields, frames)


def slide(frm_y, to_y, x=0.0, steps=30):
    """A one-finger slide, up or down, anywhere on the screen (world y of its ends)."""
    return drag((x, frm_y), (x, to_y), steps)


def animator(controller):
    """An animator with a float "Blend", the value an animator slide drives."""
    EXTRA["Resources/Levels/Anim/" + controller + ".json"] = {"type": "AnimatorController",
                                              "parameters": [{"name": "Blend", "type": "Float"}],
                                              "states": [{"name": "Idle"}]}
    return {"type": "Animator", "controller": "Levels/Anim/" + controller}


def point(oid, name, pos):
    return {"id": oid, "name": name, "transform": {"position": [pos[0], pos[1], 0]}}


def slide_mode(oid, target, states, blend_speed=0.2):
    """GModeAnimatorSlide on its own object: `states` are (blend, key, point id)."""
    return {"id": oid, "name": "Slide", "components": [{
        "id": oid + 1, "type": "GModeAnimatorSlide", "showTips": True, "target": {"ref": target},
        "blendSpeed": blend_speed, "timeToEnd": 1.0,
        "blendStates": [{"blend": b, "key": k, "point": {"ref": p}} for b, k, p in states]}]}


ART.update({
    # 11: the well, in a cut through the ground (the ground line at y = 0).
    "level11_well_sky": svg(720, 1280, '<rect width="720" height="640" fill="#bfe3f5"/><rect y="640" width="720" height="640" fill="#9c6644"/>'
                            '<rect y="628" width="720" height="24" fill="#7fb069"/><g fill="#8a5a3b"><circle cx="90" cy="820" r="18"/>'
                            '<circle cx="600" cy="1000" r="22"/><circle cx="160" cy="1150" r="14"/></g>'),
    "level11_well_shaft": svg(200, 520, '<rect x="20" y="0" width="160" height="520" fill="#3b2a20"/><rect x="0" y="0" width="20" height="520" fill="#8d99ae"/>'
                              '<rect x="180" y="0" width="20" height="520" fill="#8d99ae"/><rect x="20" y="220" width="160" height="90" fill="#5fa8d3"/>'
                              '<path d="M20 230 Q60 216 100 230 T180 230" stroke="#cae9ff" stroke-width="6" fill="none"/>'
                              '<rect x="20" y="440" width="160" height="80" fill="#5a4030"/><g fill="#3b2a16"><circle cx="60" cy="470" r="10"/>'
                              '<circle cx="130" cy="490" r="12"/></g>'),
    "level11_well_roof": svg(260, 200, '<path d="M10 70 L130 6 L250 70 Z" fill="#b5523b"/><rect x="24" y="70" width="14" height="130" fill="#6d4c2f"/>'
                             '<rect x="222" y="70" width="14" height="130" fill="#6d4c2f"/><rect x="38" y="96" width="184" height="12" fill="#6d4c2f"/>'),
    "level11_well_bucket": svg(90, 90, '<path d="M10 26 Q45 -14 80 26" stroke="#495057" stroke-width="6" fill="none"/>'
                               '<path d="M8 26 H82 L72 88 H18 Z" fill="#a26b45" stroke="#6d4c2f" stroke-width="4"/>'
                               '<rect x="12" y="44" width="66" height="8" fill="#6d4c2f"/>'),
    "level11_well_water": svg(90, 40, '<ellipse cx="45" cy="20" rx="38" ry="14" fill="#5fa8d3"/><path d="M20 18 Q45 8 70 18" stroke="#cae9ff" stroke-width="5" fill="none"/>'),
    "level11_well_mud": svg(90, 40, '<ellipse cx="45" cy="20" rx="38" ry="14" fill="#5a4030"/><circle cx="30" cy="16" r="6" fill="#3b2a16"/>'),
    # Mia's scarf: a strip that hangs from its top-left corner (the sidecar's pivot), tip at the far end.
    "level11_well_scarf": svg(80, 24, '<rect width="80" height="24" rx="10" fill="#e63946"/><g stroke="#f1faee" stroke-width="5">'
                              '<line x1="20" y1="0" x2="20" y2="24"/><line x1="44" y1="0" x2="44" y2="24"/><line x1="66" y1="0" x2="66" y2="24"/></g>'),
    "level11_well_ring": svg(160, 160, '<circle cx="80" cy="80" r="72" fill="none" stroke="#ffd23f" stroke-width="8" stroke-dasharray="18 12"/>'),
    # 12: the apple tree.
    "level12_apple_apple": svg(60, 64, '<circle cx="30" cy="36" r="26" fill="#d62828"/><rect x="28" y="0" width="5" height="14" fill="#6d4c2f"/>'
                               '<path d="M33 8 Q46 0 52 10 Q42 16 33 12 Z" fill="#52b788"/><circle cx="20" cy="28" r="6" fill="#f1faee" fill-opacity="0.6"/>'),
    "level12_apple_basket": svg(160, 90, '<path d="M6 10 H154 L136 90 H24 Z" fill="#c08552"/><g stroke="#8c5e34" stroke-width="6">'
                                '<line x1="16" y1="34" x2="144" y2="34"/><line x1="24" y1="60" x2="136" y2="60"/></g>'),
    "level12_apple_bump": svg(90, 60, '<g fill="#ffd23f" stroke="#f77f00" stroke-width="3"><path d="M20 6 L25 20 L40 20 L28 29 L33 44 L20 35 L7 44 L12 29 L0 20 L15 20 Z"/>'
                              '<path d="M70 16 L74 27 L86 27 L76 34 L80 46 L70 39 L60 46 L64 34 L54 27 L66 27 Z"/></g>'),
    "level12_apple_icon_basket": svg(128, 128, '<path d="M14 44 H114 L100 112 H28 Z" fill="#c08552"/><path d="M30 44 Q64 0 98 44" stroke="#8c5e34" stroke-width="8" fill="none"/>'),
    "level12_apple_icon_shake": svg(128, 128, '<rect x="56" y="56" width="16" height="70" fill="#7a5230"/><circle cx="64" cy="46" r="40" fill="#4f7a3a"/>'
                                    '<g stroke="#1d3557" stroke-width="6" fill="none"><path d="M10 30 Q2 46 10 62"/><path d="M118 30 Q126 46 118 62"/></g>'),
    # 13: the cat tree, the laser pen and its dot, a toy that swings from the ceiling.
    "level13_laser_cattree": svg(260, 660, '<rect x="118" y="0" width="24" height="660" fill="#c9ada7"/><rect x="40" y="40" width="180" height="28" rx="8" fill="#9a8c98"/>'
                                 '<rect x="30" y="330" width="200" height="40" rx="14" fill="#9a8c98"/><ellipse cx="130" cy="326" rx="86" ry="18" fill="#f2cc8f"/>'
                                 '<rect x="60" y="630" width="140" height="30" rx="8" fill="#9a8c98"/>'),
    "level13_laser_cat": svg(120, 90, '<path d="M18 30 L26 4 L42 24 Z M74 24 L90 4 L98 30 Z" fill="#f4a261"/><ellipse cx="58" cy="56" rx="46" ry="32" fill="#f4a261"/>'
                             '<circle cx="42" cy="50" r="6" fill="#222"/><circle cx="74" cy="50" r="6" fill="#222"/><path d="M52 66 Q58 72 64 66" stroke="#222" stroke-width="3" fill="none"/>'),
    "level13_laser_pen": svg(120, 30, '<rect x="0" y="6" width="110" height="18" rx="8" fill="#2b2d42"/><rect x="104" y="9" width="16" height="12" fill="#adb5bd"/>'),
    "level13_laser_dot": svg(40, 40, '<circle cx="20" cy="20" r="18" fill="#ff0054" fill-opacity="0.35"/><circle cx="20" cy="20" r="8" fill="#ff0054"/>'),
    "level13_laser_toy": svg(80, 260, '<line x1="40" y1="0" x2="40" y2="200" stroke="#6c757d" stroke-width="4"/><ellipse cx="40" cy="222" rx="30" ry="22" fill="#adb5bd"/>'
                             '<circle cx="26" cy="212" r="8" fill="#e5989b"/><path d="M66 230 Q84 250 70 258" stroke="#6c757d" stroke-width="4" fill="none"/>'),
    "level13_laser_bell": svg(40, 44, '<path d="M6 34 Q6 6 20 6 Q34 6 34 34 Z" fill="#ffd23f" stroke="#a8741a" stroke-width="3"/><circle cx="20" cy="38" r="5" fill="#a8741a"/>'),
    "level13_laser_plant": svg(120, 180, '<path d="M20 110 H100 L90 180 H30 Z" fill="#bc6c25"/><g fill="#52b788"><ellipse cx="40" cy="60" rx="18" ry="44"/>'
                               '<ellipse cx="80" cy="60" rx="18" ry="44"/><ellipse cx="60" cy="46" rx="16" ry="46"/></g>'),
    "level13_laser_soil": svg(200, 50, '<ellipse cx="100" cy="30" rx="96" ry="18" fill="#7f5539"/><g fill="#52b788"><ellipse cx="150" cy="20" rx="40" ry="10"/></g>'),
    "level13_laser_zzz": svg(110, 90, '<g fill="none" stroke="#4361ee" stroke-width="6" stroke-linejoin="round"><path d="M6 58 H30 L6 84 H30"/>'
                             '<path d="M44 30 H66 L44 54 H66"/><path d="M80 4 H100 L80 26 H100"/></g>'),
})
META.update({
    "level11_well_scarf": {"pivot": {"x": 0, "y": 1}},
    "level13_laser_toy": {"pivot": {"x": 0.5, "y": 1}},   # hangs from the ceiling
    "level13_laser_plant": {"pivot": {"x": 0.5, "y": 0}},
})

# ---------------------------------------------------------------------------------------------
# 11: a bucket down the old well, first shown by the tutorial mask (animator slide).
text("6101", "Mia is thirsty after her walk.", "米娅散步后口渴了。", "米婭散步後口渴了。", "미아는 산책 후에 목이 말라요.",
     "ミアは散歩でのどがかわいた。", "Mia hat nach dem Spaziergang Durst.", "A Mia ficou com sede depois do passeio.")
text("6102", "Slide down to lower the bucket.", "向下滑动，放下水桶。", "向下滑動，放下水桶。", "아래로 밀어서 양동이를 내려요.",
     "下にスライドしてバケツをおろそう。", "Schieb nach unten, um den Eimer abzusenken.", "Deslize para baixo para descer o balde.")
text("6103", "Stop it in the water!", "在水里停下！", "在水裡停下！", "물에서 멈춰요!",
     "水のところで止めよう！", "Halte ihn im Wasser an!", "Pare no meio da água!")
text("6104", "Cool, fresh water for Mia!", "清凉的水，米娅喝到了！", "清涼的水，米婭喝到了！", "미아에게 시원한 물이에요!",
     "ひんやりおいしい水だ！", "Kühles, frisches Wasser für Mia!", "Água fresquinha para a Mia!")
text("6105", "Too deep! The bucket is full of mud.", "太深了！水桶里全是泥。", "太深了！水桶裡全是泥。", "너무 깊어요! 양동이에 진흙뿐이에요.",
     "深すぎ！バケツはどろだらけ。", "Zu tief! Der Eimer ist voller Schlamm.", "Fundo demais! O balde está cheio de lama.")
WELL = (0.6, 0.0)
BUCKET_TOP, BUCKET_WATER, BUCKET_MUD = (0.6, 0.45), (0.6, -2.6), (0.6, -4.6)
LEVELS.append(Level(
    "Level11_Well", 15, 40,
    [sprite_object(100, "Shaft", "level11_well_shaft", (WELL[0], -2.6), 1),
     sprite_object(101, "Roof", "level11_well_roof", (WELL[0], 1.0), 3),
     # Her scarf swings on spring bones as she walks and hops: the bone and its tip.
     dict(sprite_object(102, "Mia", "girl", (-3.0, 1.2), 4, extra=[
         {"type": "SpringSkeleton", "Gravity": [0, -0.004, 0], "StiffnessScale": 0.02, "DragScale": 0.2,
          "mSpringBones": [{"transform": {"ref": 104}, "FixTransform": {"ref": 105}}]}]),
          children=[dict(sprite_object(104, "Scarf", "level11_well_scarf", (0.05, 0.45), 5),
                         transform={"position": [0.05, 0.45, 0], "rotation": -100},
                         children=[point(105, "ScarfTip", (0.8, 0.0))])]),
     point(106, "Top", BUCKET_TOP), point(107, "Water", BUCKET_WATER), point(108, "Mud", BUCKET_MUD),
     sprite_object(109, "Bucket", "level11_well_bucket", BUCKET_TOP, 2, extra=[dict(animator("level11_well_bucket"), id=110)]),
     prop(111, "BucketWater", "level11_well_water", 3), prop(112, "BucketMud", "level11_well_mud", 3),
     slide_mode(120, 110, [(0.0, "", 106), (0.5, "water", 107), (1.0, "mud", 108)]),
     # The tutorial mask: the screen darkened but for a ring round the bucket, which slides down the shaft.
     {"id": 130, "name": "GuideCanvas", "transform": {"type": "RectTransform"},
      "components": [{"type": "Canvas", "sortingOrder": 40}, {"type": "CanvasScaler", "matchWidthOrHeight": 0},
                     {"type": "GraphicRaycaster"}],
      "children": [
          {"id": 131, "name": "Guide", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "components": [{"type": "GuideMask", "color": "#000000b3", "_target": {"ref": 132}, "_blockClick": False, "_expand": 20}]},
          {"id": 132, "name": "GuideHole", "transform": {"type": "RectTransform", "anchoredPosition": [60, 45], "sizeDelta": [160, 160]},
           "components": [{"type": "Image", "sprite": "Levels/Art/level11_well_ring", "raycastTarget": False}]}]}],
    [[("say", "6101", True, [move("Mia", (-1.6, 1.2)),
                             task("Mia", {"type": "PlayAudio", "audioKey": "018_water", "delay": 0.4})]),
      ("say", "6102", True, [move("GuideHole", (60, -260))]),
      # The mask leaves before the slide: the whole screen is the control.
      ("say", "6103", True, [place("Guide", (-5000, 0)), place("GuideHole", (-5000, 0))]),
      ("mode", "Slide", [
          # The bucket comes up full and Mia hops for joy.
          ("water", [("say", "6104", True, [place("BucketWater", (BUCKET_TOP[0], BUCKET_TOP[1] + 0.25)), move("Bucket", BUCKET_TOP),
                                            move("Mia", (-1.6, 1.8)), task("Mia", {"type": "StopAudio", "audioKey": "018_water"})]),
                     ("win",)]),
          # Down in the mud at the bottom of the shaft.
          ("mud", [("say", "6105", True, [place("BucketMud", (BUCKET_MUD[0], BUCKET_MUD[1] + 0.25)),
                                          task("Mia", {"type": "StopAudio", "audioKey": "018_water"})]),
                   ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": slide(1.0, -0.5)}],
     "lose": [{"branch": 1, "gesture": slide(1.5, -2.0)}]}, "level11_well_sky", chapter=CHAPTER))

# ---------------------------------------------------------------------------------------------
# 12: an apple from the tree; the camera zooms in, the wind blows, an advert break, and the apple falls
# on real physics, into the basket or onto Tom's head.
text("6201", "Tom would love a red apple.", "汤姆想要一个红苹果。", "湯姆想要一個紅蘋果。", "톰은 빨간 사과가 먹고 싶어요.",
     "トムは赤いリンゴがほしい。", "Tom hätte gern einen roten Apfel.", "O Tom quer uma maçã vermelha.")
text("6202", "The wind shakes the branches.", "风吹得树枝直摇。", "風吹得樹枝直搖。", "바람에 나뭇가지가 흔들려요.",
     "風で枝がゆれている。", "Der Wind schüttelt die Äste.", "O vento balança os galhos.")
text("6203", "How will Tom get it?", "汤姆怎么拿到它？", "湯姆怎麼拿到它？", "톰은 어떻게 딸까요?",
     "トムはどうやって取る？", "Wie kommt Tom daran?", "Como o Tom vai pegá-la?")
text("6204", "Plop! Right into the basket.", "扑！正好掉进篮子里。", "撲！正好掉進籃子裡。", "톡! 바구니에 쏙 들어갔어요.",
     "ポトン！かごにぴったり。", "Plopp! Genau in den Korb.", "Plof! Direto na cesta.")
text("6205", "Bonk! Right on Tom's head.", "咚！正砸在汤姆头上。", "咚！正砸在湯姆頭上。", "쿵! 톰의 머리에 떨어졌어요.",
     "ゴツン！トムの頭に命中。", "Bonk! Genau auf Toms Kopf.", "Poc! Bem na cabeça do Tom.")
APPLE = (0.3, 0.9)
LEVELS.append(Level(
    "Level12_Apple", 12, 40,
    [sprite_object(100, "Oak", "oak", (-0.4, -0.6), 1),
     sprite_object(101, "Apple", "level12_apple_apple", APPLE, 4, extra=[
         {"type": "Rigidbody2D", "simulated": False}, {"type": "CircleCollider2D", "radius": 0.28}]),
     sprite_object(102, "Tom", "boy", (2.0, -2.2), 3),
     {"id": 103, "name": "Ground", "transform": {"position": [0, -3.6, 0]}, "components": [{"type": "BoxCollider2D", "size": [8, 0.4]}]},
     # Tom's head, for the apple to land on when he stands under the tree.
     {"id": 104, "name": "Head", "transform": {"position": [-9, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [0.7, 0.2]}]},
     prop(105, "Basket", "level12_apple_basket", 3), prop(106, "Bump", "level12_apple_bump", 5),
     {"id": 107, "name": "BasketFloor", "transform": {"position": [-9, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [1.2, 0.2]}]}],
    [[("say", "6201", True, [task("Tom", {"type": "CameraFOV", "target": {"ref": 80}, "FOV": 5.6, "time": 1.0})]),
      ("say", "6202", True, [task("Tom", {"type": "PlayAudio", "audioKey": "024_wind", "delay": 0.5}),
                             turn("Oak", 4),
                             # An advert break: the pause window covers the game until it closes.
                             task("Tom", {"type": "ShowAds"}, 90)]),
      ("choice", "6203", False, [
          # Tom holds the basket under the apple, then it drops in.
          ("level12_apple_icon_basket", [
              ("say", "6204", True, [task("Tom", {"type": "StopAudio", "audioKey": "024_wind"}), turn("Oak", 0),
                                     place("Basket", (APPLE[0], -2.9)), place("BasketFloor", (APPLE[0], -3.2)),
                                     move("Tom", (1.4, -2.2)),
                                     task("Apple", {"type": "RigidBodySimulated", "isSimulated": True})]),
              ("win",)]),
          # Tom shakes the trunk, standing under it: the apple lands on his head.
          ("level12_apple_icon_shake", [
              ("say", "6205", False, [task("Tom", {"type": "StopAudio", "audioKey": "024_wind"}), turn("Oak", 0),
                                      place("Tom", (APPLE[0], -2.2)), place("Head", (APPLE[0], -1.05)),
                                      place("Bump", (APPLE[0], -0.3)),
                                      task("Apple", {"type": "RigidBodySimulated", "isSimulated": True})]),
              ("lose",)])])]],
    {"win": [0], "lose": [1]}, "sky_day", chapter=CHAPTER))
LEVELS[-1].camera_id = 80

# ---------------------------------------------------------------------------------------------
# 13: a laser dot brings the cat down the cat tree (animator slide; the dot follows the finger).
text("6301", "Pip the cat is up on the top shelf.", "小猫皮普在最高的架子上。", "小貓皮普在最高的架子上。", "고양이 핍이 맨 위 선반에 있어요.",
     "ねこのピップはいちばん上のたな。", "Kater Pip sitzt ganz oben.", "O gato Pip está na prateleira de cima.")
text("6302", "Slide the laser dot down to the cushion.", "把激光点滑到垫子上。", "把雷射點滑到墊子上。", "레이저 점을 방석까지 내려요.",
     "レーザーの点をクッションまでおろそう。", "Schieb den Laserpunkt zum Kissen.", "Deslize o ponto do laser até a almofada.")
text("6303", "Pip curls up on the cushion. Purr...", "皮普在垫子上蜷成一团。呼噜……", "皮普在墊子上蜷成一團。呼嚕……", "핍이 방석에서 몸을 말아요. 그르릉...",
     "ピップはクッションで丸くなった。", "Pip rollt sich auf dem Kissen ein.", "O Pip se enrola na almofada. Ronrom...")
text("6304", "Crash! Pip knocked the plant over.", "哗啦！皮普撞倒了花盆。", "嘩啦！皮普撞倒了花盆。", "와장창! 핍이 화분을 넘어뜨렸어요.",
     "ガシャン！ピップが植木をたおした。", "Krach! Pip hat die Pflanze umgestoßen.", "Crash! O Pip derrubou a planta.")
CAT_TOP, CAT_CUSHION, CAT_FLOOR = (1.0, 2.3), (1.0, -0.2), (1.6, -2.9)
PLANT = (2.6, -3.3)
LEVELS.append(Level(
    "Level13_Laser", 15, 40,
    [sprite_object(100, "CatTree", "level13_laser_cattree", (1.0, -0.3), 1),
     sprite_object(101, "Tom", "boy", (-2.2, -2.2), 3, extra=[]),
     # The beam runs from the pen's tip to the dot, a point every 0.1 along it.
     dict(sprite_object(102, "Pen", "level13_laser_pen", (-1.7, -1.8), 4), children=[
         {"id": 114, "name": "Beam", "transform": {"position": [0.6, 0, 0]}, "components": [
             {"id": 115, "type": "LineRenderer", "startWidth": 0.06, "endWidth": 0.03, "numCapVertices": 3, "sortingOrder": 5,
              "colorGradient": {"colorKeys": [{"color": "#ff0054", "time": 0}, {"color": "#ff5d8f", "time": 1}],
                                "alphaKeys": [{"alpha": 0.9, "time": 0}, {"alpha": 0.6, "time": 1}]}},
             {"type": "SuperLaserLine", "m_Line": {"ref": 115}, "m_EndPoint": {"ref": 108}, "m_InsertInterval": 0.1}]}]),
     point(103, "Top", CAT_TOP), point(104, "Cushion", CAT_CUSHION), point(105, "Floor", CAT_FLOOR),
     sprite_object(106, "Cat", "level13_laser_cat", CAT_TOP, 5, extra=[dict(animator("level13_laser_cat"), id=107)]),
     # The dot follows the finger up and down the wall, never sideways.
     sprite_object(108, "Dot", "level13_laser_dot", (0.3, 2.0), 6, extra=[{"type": "SuperLaserPoint", "LockX": True}]),
     # A toy mouse swings from the ceiling; its bell stays upright.
     dict(sprite_object(109, "Toy", "level13_laser_toy", (-1.0, 5.2), 2, extra=[
         {"type": "TrignometricRotation", "AngleLimit": [0, 0, 20], "RotationFrequency": [0, 0, 3.14159]}]),
          children=[sprite_object(110, "Bell", "level13_laser_bell", (0.0, -2.5), 3, extra=[{"type": "ForceUpDirect"}])]),
     sprite_object(111, "Plant", "level13_laser_plant", PLANT, 3),
     prop(112, "Soil", "level13_laser_soil", 2), prop(113, "Zzz", "level13_laser_zzz", 6),
     slide_mode(120, 107, [(0.0, "", 103), (0.5, "nap", 104), (1.0, "plant", 105)])],
    [[("say", "6301", True, [task("Tom", {"type": "PlayAudio", "audioKey": "001_laser"})]),
      ("say", "6302", True),
      ("mode", "Slide", [
          # Pip settles onto the cushion and dozes off.
          ("nap", [("say", "6303", True, [task("Tom", {"type": "StopAudio", "audioKey": "001_laser"}), move("Cat", CAT_CUSHION),
                                          place("Zzz", (CAT_CUSHION[0] + 0.6, CAT_CUSHION[1] + 0.8))]), ("win",)]),
          # Down at the foot of the tree, the plant knocked over and its soil spilt.
          ("plant", [("say", "6304", True, [task("Tom", {"type": "StopAudio", "audioKey": "001_laser"}),
                                            turn("Plant", -90), place("Soil", (PLANT[0] - 0.2, -3.8))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": slide(2.0, 0.5)}],
     "lose": [{"branch": 1, "gesture": slide(2.5, -1.0)}]}, "room_night", chapter=CHAPTER))
