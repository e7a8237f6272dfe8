# Chapter 5, the sand levels: a slab of sand the finger digs through (DestructibleTrunk with a
# RuntimeCircleClipper), a ball that rolls along the tunnels, and goal zones (DigGoal) that end the
# level's GModeDig with their key while the ball lies in them.
# Run by make_demo_levels.py with its helpers in scope.
import math

CHAPTER5 = "Chapter5"

# The materials of the sand, written by hand beside the generated files (Resources/Terrain/).
SAND_FACE, SAND_EDGE, SAND_BRUSH = "Terrain/SandFace", "Terrain/SandEdge", "Terrain/SandBrush"


def stroke(points, speed=0.08):
    """One finger drawn along a polyline of world points at `speed` world units a frame: down on the
    first point, one move a frame, up on the last."""
    def screen(p):
        return world_to_screen(p[0], p[1])

    start = screen(points[0])
    events = [{"at": 0, "type": "down", "x": start[0], "y": start[1]}]
    at = 0
    for a, b in zip(points, points[1:]):
        steps = max(1, math.ceil(math.dist(a, b) / speed))
        for i in range(1, steps + 1):
            at += 1
            p = screen((a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps))
            events.append({"at": at, "type": "move", "x": p[0], "y": p[1]})
    events.append({"at": at + 1, "type": "up", "x": events[-1]["x"], "y": events[-1]["y"]})
    return events


def sand_slab(oid, name, lower_left, block_size, res_x, res_y, sand_art, mode_id):
    """A destructible slab with its face mask and the level's dig mode (off until the tree begins it)."""
    return {"id": oid, "name": name, "transform": {"position": [lower_left[0], lower_left[1], 0]},
            "components": [
                {"type": "DestructibleTrunkFaceRenderer", "brushMaterial": SAND_BRUSH},
                {"type": "DestructibleTrunk", "faceMaterial": SAND_FACE, "edgeMaterial": SAND_EDGE,
                 "sandTexture": f"Levels/Art/{sand_art}", "blockSize": block_size,
                 "resolutionX": res_x, "resolutionY": res_y, "depth": 1},
                {"id": mode_id, "type": "GModeDig", "enabled": False, "showTips": True}]}


def finger(oid):
    return {"id": oid, "name": "Finger", "components": [{"type": "RuntimeCircleClipper"}]}


def ball(oid, body_id, art, pos, radius, order):
    return sprite_object(oid, "Ball", art, pos, order, extra=[
        {"id": body_id, "type": "Rigidbody2D", "collisionDetectionMode": 1},
        {"type": "CircleCollider2D", "radius": radius}])


def goal_zone(oid, name, pos, size, mode_id, body_id, key):
    return {"id": oid, "name": name, "transform": {"position": [pos[0], pos[1], 0]},
            "components": [{"type": "BoxCollider2D", "size": list(size), "isTrigger": True},
                           {"type": "DigGoal", "modeDig": {"ref": mode_id}, "target": {"ref": body_id}, "key": key}]}


def solid(oid, name, art, pos, size, order=1):
    """A static block the ball lands on or bounces off; `art` None for an invisible wall."""
    box = {"type": "BoxCollider2D", "size": list(size)}
    if art is None:
        return {"id": oid, "name": name, "transform": {"position": [pos[0], pos[1], 0]}, "components": [box]}
    return sprite_object(oid, name, art, pos, order, extra=[box])


def hump(oid, floor_y, half_width, height):
    """An unseen ridge on the floor between the goals, its top a little right of the middle: a ball that
    comes down between them rolls off it to one side, so that it always reaches one."""
    return {"id": oid, "name": "Ridge", "transform": {"position": [0, floor_y, 0]},
            "components": [{"type": "PolygonCollider2D",
                            "points": [[-half_width, 0], [half_width, 0], [0.1, height]]}]}


ART.update({
    "level27_dune": svg(720, 1280, '<rect width="720" height="1280" fill="#f6d7a7"/>'
                        '<circle cx="560" cy="220" r="90" fill="#ffe08a"/>'
                        '<path d="M0 520 Q180 430 360 500 T720 470 V1280 H0 Z" fill="#e9b872"/>'
                        '<rect y="1000" width="720" height="280" fill="#8c5a3c"/>'),
    "level27_sand": svg(500, 400, '<rect width="500" height="400" fill="#e3a857"/>'
                        '<rect width="500" height="26" fill="#f2c27b"/>'
                        + "".join(f'<circle cx="{(i * 73) % 500}" cy="{40 + (i * 151) % 350}" r="{3 + i % 4}" fill="#c98b3f"/>'
                                  for i in range(60))),
    "level27_ball": svg(60, 60, '<circle cx="30" cy="30" r="29" fill="#ffffff" stroke="#222" stroke-width="2"/>'
                        '<path d="M30 18 L41 26 L37 39 H23 L19 26 Z" fill="#222"/>'
                        '<g stroke="#222" stroke-width="2"><line x1="30" y1="18" x2="30" y2="2"/><line x1="41" y1="26" x2="56" y2="20"/>'
                        '<line x1="37" y1="39" x2="47" y2="53"/><line x1="23" y1="39" x2="13" y2="53"/><line x1="19" y1="26" x2="4" y2="20"/></g>'),
    "level27_basket": svg(140, 70, '<path d="M4 8 H136 L120 68 H20 Z" fill="#b5651d" stroke="#7a3e12" stroke-width="6"/>'
                          '<g stroke="#7a3e12" stroke-width="4"><line x1="40" y1="10" x2="48" y2="66"/>'
                          '<line x1="70" y1="10" x2="70" y2="66"/><line x1="100" y1="10" x2="92" y2="66"/></g>'),
    "level27_cactus": svg(100, 120, '<rect x="38" y="10" width="24" height="110" rx="12" fill="#3a7d44"/>'
                          '<path d="M38 70 H18 V40" stroke="#3a7d44" stroke-width="16" fill="none" stroke-linecap="round"/>'
                          '<path d="M62 60 H82 V30" stroke="#3a7d44" stroke-width="16" fill="none" stroke-linecap="round"/>'
                          '<g stroke="#d8f3dc" stroke-width="2">' + "".join(
                              f'<line x1="{x}" y1="{y}" x2="{x + 6}" y2="{y - 5}"/>' for x, y in
                              ((44, 30), (52, 55), (44, 80), (20, 48), (80, 38))) + '</g>'),
    "level27_floor": svg(720, 80, '<rect width="720" height="80" fill="#6d4c3d"/>'
                         '<rect width="720" height="10" fill="#8a6552"/>'),
    "level27_star": svg(120, 120, '<path d="M60 4 L74 44 L116 44 L82 70 L95 112 L60 86 L25 112 L38 70 L4 44 L46 44 Z" '
                        'fill="#ffd23f" stroke="#e09f3e" stroke-width="5"/>'),
    "level27_pop": svg(120, 120, '<g stroke="#e63946" stroke-width="8" stroke-linecap="round">'
                       '<line x1="60" y1="6" x2="60" y2="34"/><line x1="60" y1="86" x2="60" y2="114"/>'
                       '<line x1="6" y1="60" x2="34" y2="60"/><line x1="86" y1="60" x2="114" y2="60"/>'
                       '<line x1="22" y1="22" x2="40" y2="40"/><line x1="80" y1="80" x2="98" y2="98"/>'
                       '<line x1="98" y1="22" x2="80" y2="40"/><line x1="40" y1="80" x2="22" y2="98"/></g>'),
})

# 27: dig the ball down to the basket, not to the cactus.
text("7701", "Tom's ball is stuck on top of the dune.", "汤姆的球卡在沙丘顶上了。", "湯姆的球卡在沙丘頂上了。", "톰의 공이 모래 언덕 위에 걸렸어요.",
     "トムのボールが砂山の上にのっている。", "Toms Ball liegt oben auf der Düne fest.", "A bola do Tom ficou presa no alto da duna.")
text("7702", "Dig a tunnel so it rolls into the basket!", "挖一条隧道，让球滚进篮子！", "挖一條隧道，讓球滾進籃子！", "굴을 파서 공이 바구니로 굴러가게 해요!",
     "トンネルをほって、ボールをかごに入れよう！", "Grab einen Tunnel, damit er in den Korb rollt!", "Cave um túnel para ela rolar até o cesto!")
text("7703", "Bump, bump... into the basket! Well dug!", "咕噜咕噜……滚进篮子啦！挖得好！", "咕嚕咕嚕……滾進籃子啦！挖得好！", "데굴데굴... 바구니에 쏙! 잘 팠어요!",
     "コロコロ…かごにイン！じょうずにほれたね！", "Holper, holper... in den Korb! Gut gegraben!", "Tum, tum... direto no cesto! Bem cavado!")
text("7704", "Pop! The ball rolled onto the cactus.", "噗！球滚到仙人掌上扎破了。", "噗！球滾到仙人掌上扎破了。", "펑! 공이 선인장에 굴러가 터졌어요.",
     "パン！ボールがサボテンにささった。", "Peng! Der Ball ist in den Kaktus gerollt.", "Pou! A bola rolou até o cacto.")
DUNE_BALL = (0.0, 1.3)
# Buried at the bottom of the slab, on the floor: the tunnel has to end at one of them.
BASKET, CACTUS = (2.0, -2.65), (-2.0, -2.45)
LEVELS.append(Level(
    "Level27_Dune", 7, 40,
    [sand_slab(100, "Dune", (-2.5, -3.0), 0.5, 10, 8, "level27_sand", 101),
     finger(102),
     ball(103, 104, "level27_ball", DUNE_BALL, 0.3, 3),
     solid(105, "Floor", "level27_floor", (0.0, -3.4), (7.2, 0.8)),
     solid(106, "WallLeft", None, (-3.9, -1.0), (0.6, 10.0)),
     solid(107, "WallRight", None, (3.9, -1.0), (0.6, 10.0)),
     sprite_object(108, "Basket", "level27_basket", BASKET, 4),
     sprite_object(109, "Cactus", "level27_cactus", CACTUS, 2),
     goal_zone(110, "BasketZone", (2.4, -2.6), (2.4, 0.8), 101, 104, "basket"),
     goal_zone(111, "CactusZone", (-2.4, -2.6), (2.4, 0.8), 101, 104, "cactus"),
     hump(114, -3.0, 1.3, 0.3),
     prop(112, "Star", "level27_star", 5), prop(113, "Pop", "level27_pop", 5)],
    [[("say", "7701", True), ("say", "7702", True),
      ("mode", "Dune", [
          # A star over the basket the ball dropped into.
          ("basket", [("say", "7703", True, [place("Star", (2.0, -1.8))]), ("win",)]),
          # The ball bursts on the cactus.
          ("cactus", [("say", "7704", True, [place("Pop", (-1.6, -2.5))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": stroke([(0.0, 0.9), (0.8, -0.4), (1.7, -1.9), (2.0, -2.5)])}],
     "lose": [{"branch": 1, "gesture": stroke([(0.0, 0.9), (-0.8, -0.4), (-1.7, -1.9), (-2.0, -2.5)])}]},
    "level27_dune", chapter=CHAPTER5))

ART.update({
    "level28_meadow": svg(720, 1280, '<rect width="720" height="1280" fill="#cdeefa"/>'
                          '<path d="M0 540 Q200 470 420 520 T720 500 V1280 H0 Z" fill="#9cc97a"/>'
                          '<rect y="1010" width="720" height="270" fill="#4d8fc7"/>'
                          '<path d="M0 1040 Q60 1025 120 1040 T240 1040 T360 1040 T480 1040 T600 1040 T720 1040" '
                          'stroke="#cfe8ff" stroke-width="6" fill="none"/>'),
    "level28_soil": svg(600, 350, '<rect width="600" height="350" fill="#8b5e3c"/>'
                        '<rect width="600" height="24" fill="#6aa84f"/>'
                        + "".join(f'<ellipse cx="{(i * 89) % 600}" cy="{50 + (i * 127) % 290}" rx="{5 + i % 5}" ry="3" fill="#6f4a2e"/>'
                                  for i in range(50))),
    "level28_orange": svg(60, 60, '<circle cx="30" cy="31" r="28" fill="#f3841e" stroke="#c45f0a" stroke-width="3"/>'
                          '<path d="M30 4 Q36 -2 44 4 Q36 8 30 4 Z" fill="#4f7a3a"/><circle cx="21" cy="22" r="5" fill="#f9b15f"/>'),
    "level28_rock": svg(160, 80, '<path d="M6 70 Q2 30 30 14 Q70 0 120 8 Q156 20 154 60 Q150 78 120 78 H20 Q8 78 6 70 Z" '
                        'fill="#8d99ae" stroke="#5c677d" stroke-width="5"/>'),
    "level28_hedgehog": svg(140, 90, '<path d="M10 80 Q10 20 70 14 Q128 20 128 80 Z" fill="#7a5230"/>'
                            '<g stroke="#4a2f1a" stroke-width="4">' + "".join(
                                f'<line x1="{x}" y1="{y}" x2="{x - 6}" y2="{y - 12}"/>' for x, y in
                                ((30, 50), (50, 34), (72, 28), (94, 34), (112, 50), (60, 56), (88, 56))) + '</g>'
                            '<ellipse cx="122" cy="70" rx="16" ry="12" fill="#e0b084"/><circle cx="126" cy="66" r="3" fill="#222"/>'),
    "level28_stream": svg(160, 40, '<rect width="160" height="40" rx="14" fill="#4d8fc7"/>'
                          '<path d="M10 16 Q30 8 50 16 T90 16 T130 16" stroke="#cfe8ff" stroke-width="4" fill="none"/>'),
    "level28_heart": svg(100, 90, '<path d="M50 86 L10 46 Q-6 24 14 10 Q34 -2 50 22 Q66 -2 86 10 Q106 24 90 46 Z" fill="#e63946"/>'),
    "level28_splash": svg(160, 90, '<ellipse cx="80" cy="76" rx="62" ry="12" fill="none" stroke="#cfe8ff" stroke-width="6"/>'
                          '<g fill="#cfe8ff"><path d="M40 54 Q28 34 40 14 Q52 34 40 54 Z"/><path d="M80 44 Q68 24 80 4 Q92 24 80 44 Z"/>'
                          '<path d="M120 54 Q108 34 120 14 Q132 34 120 54 Z"/></g>'),
})

# 28: dig around the rock so the orange rolls to the hedgehog, not into the stream.
text("7801", "An orange fell on the hill above the hedgehog.", "一个橙子掉在刺猬上方的小山上。", "一個橙子掉在刺蝟上方的小山上。",
     "고슴도치 위 언덕에 오렌지가 떨어졌어요.", "ハリネズミの上の丘にオレンジが落ちた。", "Eine Orange ist auf den Hügel über dem Igel gefallen.",
     "Uma laranja caiu no morro acima do ouriço.")
text("7802", "Dig around the rock to bring it down!", "绕过石头挖下去，把它送下来！", "繞過石頭挖下去，把它送下來！", "바위를 피해 파서 내려보내요!",
     "岩をよけてほり、下までころがそう！", "Grab um den Stein herum und hol sie herunter!", "Cave em volta da pedra para trazê-la!")
text("7803", "Yum! The hedgehog loves its orange.", "好吃！刺猬很喜欢这个橙子。", "好吃！刺蝟很喜歡這個橙子。", "냠! 고슴도치가 오렌지를 좋아해요.",
     "おいしい！ハリネズミはオレンジが大好き。", "Lecker! Der Igel liebt seine Orange.", "Que delícia! O ouriço adorou a laranja.")
text("7804", "Splash! The orange floats away down the stream.", "扑通！橙子顺着小溪漂走了。", "撲通！橙子順著小溪漂走了。", "풍덩! 오렌지가 개울을 따라 떠내려가요.",
     "ポチャン！オレンジは川に流されていった。", "Platsch! Die Orange treibt den Bach hinunter.", "Splash! A laranja foi levada pelo riacho.")
ORANGE = (-2.2, 0.8)
# At the foot of the hill: the hedgehog in its den on the right, the stream running under the left.
HEDGEHOG, STREAM = (2.2, -2.55), (-2.2, -2.8)
LEVELS.append(Level(
    "Level28_Hedgehog", 7, 40,
    [sand_slab(100, "Hill", (-3.0, -3.0), 0.5, 12, 7, "level28_soil", 101),
     finger(102),
     ball(103, 104, "level28_orange", ORANGE, 0.3, 3),
     solid(105, "Rock", "level28_rock", (-0.5, -1.0), (1.6, 0.8), 2),
     solid(106, "Bank", None, (0.0, -3.4), (7.2, 0.8)),
     sprite_object(114, "Stream", "level28_stream", STREAM, 2),
     solid(107, "WallLeft", None, (-3.9, -1.0), (0.6, 10.0)),
     solid(108, "WallRight", None, (3.9, -1.0), (0.6, 10.0)),
     sprite_object(109, "Hedgehog", "level28_hedgehog", HEDGEHOG, 4),
     goal_zone(110, "HedgehogZone", (2.4, -2.6), (2.4, 0.8), 101, 104, "hedgehog"),
     goal_zone(111, "StreamZone", (-2.4, -2.6), (2.4, 0.8), 101, 104, "stream"),
     hump(115, -3.0, 1.3, 0.3),
     prop(112, "Heart", "level28_heart", 5), prop(113, "Splash", "level28_splash", 5)],
    [[("say", "7801", True), ("say", "7802", True),
      ("mode", "Hill", [
          # A heart over the hedgehog with its orange.
          ("hedgehog", [("say", "7803", True, [place("Heart", (2.2, -1.7))]), ("win",)]),
          # A splash where it dropped into the stream.
          ("stream", [("say", "7804", True, [place("Splash", (-2.2, -2.3))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": stroke([(-2.2, 0.3), (-0.5, -0.1), (1.0, -0.4), (2.0, -1.9), (2.2, -2.5)])}],
     "lose": [{"branch": 1, "gesture": stroke([(-2.2, 0.3), (-2.2, -2.5)])}]},
    "level28_meadow", chapter=CHAPTER5))
