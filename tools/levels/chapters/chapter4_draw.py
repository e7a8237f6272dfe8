# Chapter 4, the drawing levels: rub a fogged window clear, draw the kite the story asks for, and roll a
# ball around a frosted lid. Run by make_demo_levels.py with its helpers in scope.
#
# The kite's gesture template (Resources/Levels/Gestures/level25_kite.json) is not written here: it was
# drawn with the template tool in the running game (tools/gestures/).

CHAPTERS.append(("Chapter4", "Chapter 4"))


def stroke(points, at=0, frames_per_point=2):
    """One finger stroke through reference-screen points: down on the first, a move every
    `frames_per_point` frames along straight pieces between them (one move per 24 px), up at the last."""
    import math
    events = [{"at": at, "type": "down", "x": points[0][0], "y": points[0][1]}]
    frame = at
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        pieces = max(1, int(math.hypot(x1 - x0, y1 - y0) // 24))
        for i in range(1, pieces + 1):
            frame += frames_per_point
            events.append({"at": frame, "type": "move", "x": round(x0 + (x1 - x0) * i / pieces),
                           "y": round(y0 + (y1 - y0) * i / pieces)})
    events.append({"at": frame + 1, "type": "up", "x": points[-1][0], "y": points[-1][1]})
    return events


def strokes(*parts, gap=30):
    """Strokes one after another, `gap` frames apart."""
    out = []
    at = 0
    for points in parts:
        s = stroke(points, at)
        out += s
        at = s[-1]["at"] + gap
    return out


ART.update({
    "level24_window": svg(340, 340, '<rect width="340" height="340" rx="12" fill="#8d5b3a"/>'
                          '<rect x="20" y="20" width="300" height="300" fill="#bfe3f5"/>'
                          '<circle cx="230" cy="100" r="46" fill="#ffd23f"/>'
                          '<path d="M20 250 Q120 200 220 240 T320 230 V320 H20 Z" fill="#7fb069"/>'
                          '<path d="M70 250 v-40 m-14 14 l14 -20 l14 20" stroke="#3a7d44" stroke-width="6" fill="none"/>'
                          '<rect x="166" y="20" width="8" height="300" fill="#8d5b3a"/>'
                          '<rect x="20" y="166" width="300" height="8" fill="#8d5b3a"/>'),
    # The fog: fully opaque, so every pixel of it counts towards the wipe.
    "level24_fog": svg(300, 300, '<rect width="300" height="300" fill="#dfe6eb"/>'
                       '<g fill="#c9d3da"><circle cx="70" cy="80" r="40"/><circle cx="200" cy="60" r="50"/>'
                       '<circle cx="120" cy="200" r="60"/><circle cx="250" cy="230" r="40"/></g>'),
    "level25_kite": svg(160, 240, '<path d="M80 0 L150 80 L80 170 L10 80 Z" fill="#e63946" stroke="#7a1d24" stroke-width="6"/>'
                        '<path d="M80 0 V170 M10 80 H150" stroke="#7a1d24" stroke-width="4"/>'
                        '<path d="M80 170 Q60 190 80 205 Q100 220 80 240" stroke="#333" stroke-width="4" fill="none"/>'),
    "level25_panel": svg(400, 400, '<rect width="400" height="400" rx="24" fill="#fffaf0" fill-opacity="0.85" '
                         'stroke="#457b9d" stroke-width="8"/>'),
    "level26_lid": svg(280, 280, '<circle cx="140" cy="140" r="138" fill="#cfd8dc"/>'
                       '<g fill="#b0bec5"><circle cx="90" cy="100" r="34"/><circle cx="190" cy="170" r="44"/>'
                       '<circle cx="120" cy="210" r="24"/></g>'),
    "level26_jar": svg(300, 300, '<circle cx="150" cy="150" r="146" fill="#fff3c4" stroke="#b5838d" stroke-width="8"/>'
                       '<g fill="#d4a373"><circle cx="110" cy="120" r="30"/><circle cx="190" cy="120" r="30"/>'
                       '<circle cx="150" cy="190" r="30"/></g>'),
    "level26_ball": svg(60, 60, '<circle cx="30" cy="30" r="28" fill="#e9c46a" stroke="#a8741a" stroke-width="4"/>'),
})

# 24: a fogged window: wipe it clear, then dress for what is outside (erase, then a choice).
text("7401", "The window is all fogged up.", "窗户上全是雾气。", "窗戶上全是霧氣。", "창문에 김이 잔뜩 서렸어요.",
     "窓がまっしろにくもっている。", "Das Fenster ist ganz beschlagen.", "A janela está toda embaçada.")
text("7402", "Wipe it to see the garden!", "擦一擦，看看花园！", "擦一擦，看看花園！", "닦아서 정원을 보세요!",
     "ふいて庭を見てみよう！", "Wisch es ab und sieh in den Garten!", "Limpe para ver o jardim!")
text("7403", "The sun is out! What does Mia take?", "太阳出来了！米娅带什么？", "太陽出來了！米婭帶什麼？", "해가 떴어요! 미아는 무엇을 챙길까요?",
     "お日さまが出た！ミアは何を持っていく？", "Die Sonne scheint! Was nimmt Mia mit?", "O sol apareceu! O que a Mia leva?")
text("7404", "Sunglasses on, off to play!", "戴上墨镜，出去玩啦！", "戴上墨鏡，出去玩囉！", "선글라스 쓰고 놀러 가요!",
     "サングラスをかけて遊びに行こう！", "Sonnenbrille auf und raus zum Spielen!", "Óculos de sol e vamos brincar!")
text("7405", "An umbrella in the sunshine? Silly Mia!", "大晴天打伞？米娅真糊涂！", "大晴天打傘？米婭真糊塗！", "햇볕에 우산이라니? 엉뚱한 미아!",
     "晴れているのにかさ？うっかりミア！", "Ein Schirm bei Sonnenschein? Dumme Mia!", "Guarda-chuva no sol? Que boba, Mia!")
WINDOW = (0.0, 1.2)
FOG_ROWS = [WINDOW[1] + dy for dy in (1.2, 0.6, 0.0, -0.6, -1.2)]


def wipe(rows, width=1.45):
    """Drags across the fog, one a row, left to right (24 frames each, 30 frames apart)."""
    out = []
    for i, y in enumerate(rows):
        out.append(dict(drag((WINDOW[0] - width, y), (WINDOW[0] + width, y), 24), at=i * 30))
    return out


LEVELS.append(Level(
    "Level24_FoggyWindow", 4, 40,
    [sprite_object(100, "Window", "level24_window", WINDOW, 1),
     sprite_object(101, "Fog", "level24_fog", WINDOW, 2, extra=[
         {"type": "BoxCollider2D", "size": [3.0, 3.0]},
         {"id": 102, "type": "GModeEraseDrag", "enabled": False, "m_BrushSize": 50, "showTips": True}]),
     sprite_object(103, "Mia", "girl", (1.6, -2.6), 3),
     prop(104, "Sunglasses", "icon_sunglasses", 4, scale=0.6), prop(105, "Umbrella", "umbrella", 4, scale=0.4)],
    [[("say", "7401", True), ("say", "7402", True),
      ("mode", "Fog", [("", [
          ("choice", "7403", True, [
              # Sunglasses on Mia's face.
              ("icon_sunglasses", [("say", "7404", True, [place("Sunglasses", (1.6, -1.85))]), ("win",)]),
              # An umbrella over her head in the sun.
              ("icon_umbrella", [("say", "7405", True, [place("Umbrella", (2.1, -1.4))]), ("lose",)])])])])]],
    {"win": [{"branch": 0, "gesture": wipe(FOG_ROWS)}, 0],
     "lose": [{"branch": 0, "gesture": wipe(FOG_ROWS)}, 1]}, "sky_day", chapter="Chapter4"))

# 25: Bo's kite blew away: draw a new one on the pad (draw a shape); four scribbles and the wind drops.
text("7501", "Whoosh! The wind took Bo's kite.", "呼——风把小波的风筝吹走了。", "呼——風把小波的風箏吹走了。", "휙! 바람이 보의 연을 날려 버렸어요.",
     "ビューン！風がボウのたこをさらっていった。", "Huiii! Der Wind hat Bos Drachen weggeweht.", "Vuuush! O vento levou a pipa do Bo.")
text("7502", "Draw him a new kite: a diamond!", "给他画一只新风筝：一个菱形！", "給他畫一隻新風箏：一個菱形！", "새 연을 그려 주세요: 마름모예요!",
     "新しいたこをかいてあげて：ひし形だよ！", "Mal ihm einen neuen Drachen: eine Raute!", "Desenhe uma pipa nova: um losango!")
text("7503", "A real kite! Up it goes!", "真正的风筝！飞起来啦！", "真正的風箏！飛起來啦！", "진짜 연이에요! 높이 날아요!",
     "本物のたこだ！高く上がった！", "Ein echter Drache! Hoch hinaus!", "Uma pipa de verdade! Lá vai ela!")
text("7504", "Only scribbles... and the wind is gone.", "只有乱画……风也停了。", "只有亂畫……風也停了。", "낙서뿐이에요... 바람도 멈췄어요.",
     "らくがきばかり…風もやんでしまった。", "Nur Gekritzel... und der Wind ist weg.", "Só rabiscos... e o vento acabou.")
# The pad sits low on the left, clear of the speech bubbles, so the kite can be seen flying beside it.
PAD_CENTRE = (250, 430)   # reference pixels
PAD_SIZE = 340


def pad(dx, dy):
    return [PAD_CENTRE[0] + dx, PAD_CENTRE[1] + dy]


KITE_STROKE = [pad(0, 150), pad(110, 20), pad(0, -150), pad(-110, 20), pad(0, 150)]
SCRIBBLES = [[pad(-140, 60), pad(-80, -40), pad(-20, 70), pad(40, -60), pad(120, 50)],
             [pad(-140, -100), pad(140, -100)],
             [pad(-120, 120), pad(-60, 100), pad(0, 130), pad(60, 90), pad(120, 120)],
             [pad(-100, -20), pad(100, 0)]]

DRAW_CANVAS = {
    "id": 200, "name": "DrawCanvas", "layer": "UI",
    "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "Canvas", "renderMode": 0},
                   {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5},
                   {"type": "GraphicRaycaster"},
                   {"id": 201, "type": "Recognizer", "patterns": ["Levels/Gestures/level25_kite"]},
                   {"id": 202, "type": "GModeDrawRecognizer", "enabled": False, "overTimesKey": "nokite", "showTips": True}],
    "children": [
        {"name": "Pad", "layer": "UI",
         "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                       "anchoredPosition": list(PAD_CENTRE), "sizeDelta": [PAD_SIZE, PAD_SIZE]},
         "components": [{"type": "Image", "sprite": "Levels/Art/level25_panel"},
                        {"id": 203, "type": "DrawDetector", "recognizer": {"ref": 201}, "line": {"ref": 205},
                         "maxLines": 1, "scoreToAccept": 0.8,
                         "OnRecognize": [{"target": {"ref": 202}, "method": "OnRecognize"}]}],
         "children": [
             {"name": "Line", "layer": "UI",
              "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"id": 205, "type": "UILineRenderer", "LineThickness": 12, "color": "#1d3557",
                              "raycastTarget": False}]}]}]}

LEVELS.append(Level(
    "Level25_Kite", 3, 40,
    [sprite_object(100, "Bo", "boy", (2.3, -3.2), 2),
     prop(101, "Kite", "level25_kite", 3),
     DRAW_CANVAS],
    [[("say", "7501", True), ("say", "7502", True),
      ("mode", "DrawCanvas", [
          # The drawn diamond flies as a kite above Bo.
          ("", [("say", "7503", True, [place("Kite", (2.3, -2.2)), move("Kite", (2.0, -0.1))]), ("win",)]),
          ("nokite", [("say", "7504", True), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": stroke(KITE_STROKE)}],
     "lose": [{"branch": 1, "gesture": strokes(*SCRIBBLES)}]}, "sky_day", chapter="Chapter4"))

# 26: a frosted lid on the cookie jar: turn it round and round and the ball inside rubs the frost away
# (roll erase), then share the cookies (a choice).
ART.update({
    "level26_icon_grandma": svg(128, 128, '<circle cx="64" cy="50" r="30" fill="#f2c7a5"/>'
                                '<path d="M30 40 Q64 0 98 40 Q64 24 30 40 Z" fill="#d9d9d9"/>'
                                '<path d="M22 124 Q64 70 106 124 Z" fill="#9c6644"/>'),
    "level26_icon_dog": svg(128, 128, '<ellipse cx="64" cy="74" rx="40" ry="34" fill="#b08968"/>'
                            '<ellipse cx="30" cy="50" rx="14" ry="26" fill="#7f5539"/><ellipse cx="98" cy="50" rx="14" ry="26" fill="#7f5539"/>'
                            '<circle cx="50" cy="68" r="6" fill="#222"/><circle cx="78" cy="68" r="6" fill="#222"/>'
                            '<ellipse cx="64" cy="88" rx="10" ry="7" fill="#222"/>'),
    "level26_cookies": svg(200, 80, '<g fill="#d4a373" stroke="#7f5539" stroke-width="4"><circle cx="40" cy="40" r="32"/>'
                           '<circle cx="100" cy="40" r="32"/><circle cx="160" cy="40" r="32"/></g>'),
})
text("7601", "Grandma's cookie jar has a frosty lid.", "奶奶的饼干罐盖子结了霜。", "奶奶的餅乾罐蓋子結了霜。", "할머니의 과자 단지 뚜껑에 성에가 꼈어요.",
     "おばあちゃんのクッキーびんのふたがくもっている。", "Omas Keksdose hat einen bereiften Deckel.", "A lata de biscoitos da vovó tem a tampa congelada.")
text("7602", "Turn the lid and let the ball rub it clear!", "转动盖子，让小球把霜擦掉！", "轉動蓋子，讓小球把霜擦掉！", "뚜껑을 돌려 공이 성에를 닦게 해 주세요!",
     "ふたを回して、ボールでしもをこすり取ろう！", "Dreh den Deckel und lass die Kugel ihn blank reiben!", "Gire a tampa e deixe a bolinha limpar tudo!")
text("7603", "Cookies! Who gets the first one?", "饼干！第一块给谁？", "餅乾！第一塊給誰？", "과자예요! 첫 번째는 누구에게 줄까요?",
     "クッキーだ！最初のひとつはだれに？", "Kekse! Wer bekommt den ersten?", "Biscoitos! Quem ganha o primeiro?")
text("7604", "Grandma smiles: thank you, dear!", "奶奶笑了：谢谢你，乖孩子！", "奶奶笑了：謝謝你，乖孩子！", "할머니가 웃어요: 고맙구나, 얘야!",
     "おばあちゃんがにっこり：ありがとうね！", "Oma lächelt: Danke, mein Schatz!", "A vovó sorri: obrigada, querida!")
text("7605", "Oh no! Cookies are bad for dogs.", "糟糕！饼干对小狗不好。", "糟糕！餅乾對小狗不好。", "이런! 과자는 강아지에게 나빠요.",
     "たいへん！クッキーは犬によくないよ。", "Oh nein! Kekse sind schlecht für Hunde.", "Ah, não! Biscoito faz mal para cachorro.")
LID = (0.0, 0.8)
LID_RADIUS = 1.38
BALL_RADIUS = 0.28


def ring(radius, segments=36):
    import math
    return [[round(radius * math.cos(2 * math.pi * i / segments), 4), round(radius * math.sin(2 * math.pi * i / segments), 4)]
            for i in range(segments + 1)]


LID_OBJECT = sprite_object(101, "Lid", "level26_lid", LID, 2, extra=[
    {"type": "CircleCollider2D", "radius": LID_RADIUS, "isTrigger": True},
    {"id": 102, "type": "GModeEraseRoll", "enabled": False, "m_BrushSize": 70, "showTips": True},
    {"type": "EventTrigger", "triggers": [
        {"eventID": 2, "callback": [{"target": {"ref": 102}, "method": "OnPointerDownHandler"}]},
        {"eventID": 5, "callback": [{"target": {"ref": 102}, "method": "OnDragHandler"}]},
        {"eventID": 3, "callback": [{"target": {"ref": 102}, "method": "OnPointerUpHandler"}]}]}])
LID_OBJECT["children"] = [
    {"name": "Rim", "components": [{"type": "EdgeCollider2D", "points": ring(LID_RADIUS)}]},
    {"name": "Ball", "transform": {"position": [0, 0, 0]},
     "components": [{"type": "SpriteRenderer", "sprite": "Levels/Art/level26_ball", "sortingOrder": 3},
                    {"type": "Rigidbody2D", "bodyType": 0},
                    {"type": "CircleCollider2D", "radius": BALL_RADIUS},
                    {"type": "GModeEraseBall", "distanceThredhold": 0.05}]}]

LEVELS.append(Level(
    "Level26_CookieJar", 4, 40,
    [sprite_object(100, "Jar", "level26_jar", LID, 1),
     LID_OBJECT,
     sprite_object(103, "Mia", "girl", (1.9, -2.6), 3),
     prop(104, "Cookies", "level26_cookies", 4), prop(105, "Grandma", "level26_icon_grandma", 3),
     prop(106, "Dog", "level26_icon_dog", 3)],
    [[("say", "7601", True), ("say", "7602", True),
      ("mode", "Lid", [("", [
          ("choice", "7603", True, [
              # Grandma comes in and the cookies go to her.
              ("level26_icon_grandma", [("say", "7604", True, [place("Grandma", (-1.6, -2.6)),
                                                               place("Cookies", (-1.6, -3.5))]), ("win",)]),
              # The dog comes by and gets them.
              ("level26_icon_dog", [("say", "7605", True, [place("Dog", (-1.6, -3.0)),
                                                           place("Cookies", (-1.6, -3.8))]), ("lose",)])])])])]],
    {"win": [{"branch": 0, "gesture": arc(LID, 0.9, -90, 360, 270)}, 0],
     "lose": [{"branch": 0, "gesture": arc(LID, 0.9, -90, 360, 270)}, 1]}, "sky_day", chapter="Chapter4"))
