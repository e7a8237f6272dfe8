"""Chapter 4, the drawn lines: plugs linked to their sockets, a bridge drawn for a ball, a stone slung at
a bell and a kite on its string (levels 20 to 23). Run by make_demo_levels.py with its helpers in scope."""

CH4 = "Chapter4"

ART.update({
    "level20_plugs_wall": svg(720, 1280, '<rect width="720" height="1280" fill="#e9d8a6"/>'
                              '<rect y="980" width="720" height="300" fill="#9c6644"/>'
                              '<rect y="960" width="720" height="24" fill="#7f5539"/>'),
    "level20_plugs_lamp": svg(160, 260, '<path d="M30 0 H130 L150 80 H10 Z" fill="#adb5bd"/><rect x="74" y="80" width="12" height="150" fill="#6c757d"/>'
                              '<ellipse cx="80" cy="244" rx="56" ry="14" fill="#495057"/>'),
    "level20_plugs_glow": svg(260, 200, '<path d="M70 0 H190 L260 200 H0 Z" fill="#fff3b0" fill-opacity="0.55"/>'),
    "level20_plugs_radio": svg(200, 140, '<rect x="4" y="20" width="192" height="116" rx="16" fill="#2a9d8f"/><circle cx="60" cy="78" r="34" fill="#264653"/>'
                               '<g fill="#e9c46a"><rect x="116" y="50" width="60" height="12" rx="6"/><rect x="116" y="74" width="60" height="12" rx="6"/>'
                               '<rect x="116" y="98" width="60" height="12" rx="6"/></g><line x1="150" y1="20" x2="180" y2="0" stroke="#264653" stroke-width="6"/>'),
    "level20_plugs_notes": svg(160, 120, '<g fill="#264653"><circle cx="30" cy="96" r="16"/><rect x="40" y="20" width="8" height="78"/>'
                               '<circle cx="116" cy="80" r="16"/><rect x="126" y="6" width="8" height="76"/><rect x="40" y="14" width="94" height="10"/></g>'),
    "level20_plugs_plug_yellow": svg(120, 80, '<rect x="0" y="34" width="40" height="12" fill="#333"/><rect x="36" y="8" width="60" height="64" rx="12" fill="#ffd166"/>'
                                     '<g fill="#adb5bd"><rect x="96" y="20" width="22" height="10"/><rect x="96" y="50" width="22" height="10"/></g>'),
    "level20_plugs_plug_blue": svg(120, 80, '<rect x="0" y="34" width="40" height="12" fill="#333"/><rect x="36" y="8" width="60" height="64" rx="12" fill="#4cc9f0"/>'
                                   '<g fill="#adb5bd"><rect x="96" y="20" width="22" height="10"/><rect x="96" y="50" width="22" height="10"/></g>'),
    "level20_plugs_socket_yellow": svg(110, 110, '<rect x="5" y="5" width="100" height="100" rx="18" fill="#f1faee" stroke="#ffd166" stroke-width="10"/>'
                                       '<g fill="#333"><rect x="30" y="44" width="12" height="22" rx="4"/><rect x="68" y="44" width="12" height="22" rx="4"/></g>'),
    "level20_plugs_socket_blue": svg(110, 110, '<rect x="5" y="5" width="100" height="100" rx="18" fill="#f1faee" stroke="#4cc9f0" stroke-width="10"/>'
                                     '<g fill="#333"><rect x="30" y="44" width="12" height="22" rx="4"/><rect x="68" y="44" width="12" height="22" rx="4"/></g>'),
    "level20_plugs_sparks": svg(160, 160, '<path d="M80 0 L96 56 L150 40 L106 84 L160 120 L96 108 L80 160 L64 108 L0 120 L54 84 L10 40 L64 56 Z" fill="#ffd23f" stroke="#f77f00" stroke-width="6"/>'),
    "level21_bridge_cliff": svg(260, 540, '<rect width="260" height="540" fill="#8c6d4f"/><rect width="260" height="26" fill="#7fb069"/>'
                                '<g fill="#6f5239"><circle cx="60" cy="160" r="18"/><circle cx="190" cy="300" r="22"/><circle cx="90" cy="430" r="16"/></g>'),
    "level21_bridge_river": svg(200, 260, '<rect width="200" height="260" fill="#5fa8d3"/><path d="M20 40 Q50 26 80 40 M110 90 Q140 76 170 90" stroke="#cae9ff" stroke-width="8" fill="none"/>'),
    "level21_bridge_ball": svg(60, 60, '<circle cx="30" cy="30" r="29" fill="#e63946"/><path d="M6 22 Q30 34 54 22" stroke="#f1faee" stroke-width="6" fill="none"/>'),
    "level21_bridge_pencil": svg(40, 160, '<rect x="6" y="0" width="28" height="120" fill="#ffd166" stroke="#c98a00" stroke-width="3"/>'
                                 '<rect x="6" y="0" width="28" height="18" fill="#e5989b"/><path d="M6 120 H34 L20 160 Z" fill="#f4d6a0"/><path d="M15 146 H25 L20 160 Z" fill="#333"/>'),
    "level21_bridge_splash": svg(160, 90, '<ellipse cx="80" cy="76" rx="62" ry="12" fill="none" stroke="#f1faee" stroke-width="6"/>'
                                 '<g fill="#f1faee"><path d="M40 54 Q28 34 40 14 Q52 34 40 54 Z"/><path d="M80 44 Q68 24 80 4 Q92 24 80 44 Z"/>'
                                 '<path d="M120 54 Q108 34 120 14 Q132 34 120 54 Z"/></g>'),
    "level22_bell_tower": svg(200, 420, '<path d="M20 100 L100 0 L180 100 Z" fill="#b5523b"/><rect x="30" y="100" width="140" height="320" fill="#d9c5a0"/>'
                              '<rect x="60" y="120" width="80" height="100" rx="40" fill="#3b2a20"/>'),
    "level22_bell_bell": svg(100, 100, '<path d="M50 6 Q86 8 86 60 L96 84 H4 L14 60 Q14 8 50 6 Z" fill="#e9b824" stroke="#a8741a" stroke-width="5"/>'
                             '<circle cx="50" cy="90" r="9" fill="#a8741a"/>'),
    "level22_bell_stone": svg(50, 50, '<ellipse cx="25" cy="27" rx="23" ry="20" fill="#6c757d"/><ellipse cx="18" cy="20" rx="7" ry="5" fill="#adb5bd"/>'),
    "level22_bell_sling": svg(120, 180, '<path d="M60 180 V90 M60 90 L16 10 M60 90 L104 10" stroke="#7a5230" stroke-width="16" fill="none" stroke-linecap="round"/>'),
    "level22_bell_pond": svg(320, 120, '<ellipse cx="160" cy="60" rx="158" ry="56" fill="#5fa8d3"/><path d="M60 56 Q90 44 120 56 M190 76 Q220 64 250 76" stroke="#cae9ff" stroke-width="7" fill="none"/>'),
    "level22_bell_ding": svg(180, 120, '<g stroke="#f77f00" stroke-width="8" stroke-linecap="round" fill="none"><path d="M20 20 Q4 60 20 100"/>'
                             '<path d="M44 36 Q34 60 44 84"/><path d="M160 20 Q176 60 160 100"/><path d="M136 36 Q146 60 136 84"/></g>'),
    "level22_bell_ripple": svg(160, 60, '<g fill="none" stroke="#f1faee" stroke-width="5"><ellipse cx="80" cy="30" rx="70" ry="22"/><ellipse cx="80" cy="30" rx="38" ry="11"/></g>'),
    "level23_kite_kite": svg(120, 160, '<path d="M60 0 L120 60 L60 160 L0 60 Z" fill="#e63946" stroke="#9d0208" stroke-width="5"/>'
                             '<path d="M60 0 V160 M0 60 H120" stroke="#ffd166" stroke-width="5"/>'),
    "level23_kite_tree": svg(300, 460, '<rect x="130" y="250" width="44" height="210" fill="#7a5230"/><circle cx="150" cy="150" r="140" fill="#4f7a3a"/>'
                             '<circle cx="70" cy="210" r="70" fill="#5d8c45"/><circle cx="230" cy="210" r="70" fill="#5d8c45"/>'),
    "level23_kite_wind": svg(260, 120, '<g stroke="#ffffff" stroke-width="8" stroke-linecap="round" fill="none"><path d="M10 30 H170 Q210 30 210 8"/>'
                             '<path d="M40 70 H220 Q250 70 250 48"/><path d="M20 108 H140"/></g>'),
    "level23_kite_leaves": svg(140, 100, '<g fill="#3a7d44"><ellipse cx="30" cy="30" rx="26" ry="12" transform="rotate(-30 30 30)"/>'
                               '<ellipse cx="90" cy="24" rx="26" ry="12" transform="rotate(20 90 24)"/><ellipse cx="70" cy="74" rx="26" ry="12" transform="rotate(-10 70 74)"/></g>'),
})

# 20: two plugs, two sockets: link each plug to the socket of its colour (link lines).
text("7001", "Tom's lamp and radio need power.", "汤姆的台灯和收音机要通电。", "湯姆的檯燈和收音機要通電。", "톰의 램프와 라디오에 전기가 필요해요.",
     "トムのランプとラジオに電気が要る。", "Toms Lampe und Radio brauchen Strom.", "A lâmpada e o rádio do Tom precisam de energia.")
text("7002", "Draw a line from each plug to a socket!", "从每个插头画线到插座！", "從每個插頭畫線到插座！", "플러그마다 콘센트로 선을 그어요!",
     "プラグからコンセントへ線を引こう！", "Zieh von jedem Stecker eine Linie zu einer Steckdose!", "Ligue cada tomada com uma linha!")
text("7003", "Light and music! Tom is happy.", "有光又有音乐！汤姆很开心。", "有光又有音樂！湯姆很開心。", "불빛과 음악! 톰이 기뻐해요.",
     "あかりと音楽！トムはごきげん。", "Licht und Musik! Tom ist froh.", "Luz e música! O Tom está feliz.")
text("7004", "Wrong sockets! Sparks fly.", "插错了！火花四溅。", "插錯了！火花四濺。", "콘센트가 틀렸어요! 불꽃이 튀어요.",
     "ちがうコンセント！火花が散った。", "Falsche Steckdosen! Funken sprühen.", "Tomadas erradas! Saem faíscas.")
LAMP_PLUG, RADIO_PLUG, LAMP_SOCKET, RADIO_SOCKET = (-2.2, 0.8), (-2.2, -1.8), (2.2, -1.8), (2.2, 0.8)
LEVELS.append(Level(
    "Level20_Plugs", 5, 40,
    [sprite_object(100, "Lamp", "level20_plugs_lamp", (-1.3, 2.5), 2),
     prop(101, "LampGlow", "level20_plugs_glow", 1),
     sprite_object(102, "Radio", "level20_plugs_radio", (1.2, 2.6), 2),
     prop(103, "Notes", "level20_plugs_notes", 3, scale=0.6), prop(104, "Sparks", "level20_plugs_sparks", 6),
     sprite_object(105, "Tom", "boy", (0.0, -3.2), 2),
     # Group A, the plugs, in the order of the result: the lamp's, then the radio's.
     dict(sprite_object(110, "LampPlug", "level20_plugs_plug_yellow", LAMP_PLUG, 4, extra=[
         {"type": "BoxCollider2D", "size": [1.2, 0.9]}, {"id": 111, "type": "GModeLinkLineUnit"}]), tag="Plug"),
     dict(sprite_object(112, "RadioPlug", "level20_plugs_plug_blue", RADIO_PLUG, 4, extra=[
         {"type": "BoxCollider2D", "size": [1.2, 0.9]}, {"id": 113, "type": "GModeLinkLineUnit"}]), tag="Plug"),
     # Group B, the sockets: number 1 is the lamp's (yellow), number 2 the radio's (blue).
     dict(sprite_object(114, "LampSocket", "level20_plugs_socket_yellow", LAMP_SOCKET, 4, extra=[
         {"type": "BoxCollider2D", "size": [1.1, 1.1]}, {"id": 115, "type": "GModeLinkLineUnit"}]), tag="Socket"),
     dict(sprite_object(116, "RadioSocket", "level20_plugs_socket_blue", RADIO_SOCKET, 4, extra=[
         {"type": "BoxCollider2D", "size": [1.1, 1.1]}, {"id": 117, "type": "GModeLinkLineUnit"}]), tag="Socket"),
     {"id": 120, "name": "Board", "components": [
         {"id": 121, "type": "GModeLinkLineController", "LineWidth": 0.12, "LineColor": "#2b2d42", "showTips": True,
          "GroupUnitsA": [{"ref": 111}, {"ref": 113}], "GroupUnitsB": [{"ref": 115}, {"ref": 117}]}]}],
    [[("say", "7001", True), ("say", "7002", True),
      ("mode", "Board", [
          # The lamp shines and notes float up from the radio.
          ("1#2", [("say", "7003", True, [place("LampGlow", (-1.3, 1.2)), place("Notes", (2.9, 2.3))]), ("win",)]),
          # Sparks burst from the crossed sockets.
          ("2#1", [("say", "7004", True, [place("Sparks", (2.2, -0.5)), resize("Sparks", 1.4)]), ("lose",)])])]],
    # The win script first pairs the lamp's plug with the radio's socket, then gives that socket to the
    # radio's plug (the first pair breaks), then links the lamp's plug to its own socket.
    {"win": [{"branch": 0, "gesture": [dict(drag(LAMP_PLUG, RADIO_SOCKET), at=0), dict(drag(RADIO_PLUG, RADIO_SOCKET), at=40),
                                        dict(drag(LAMP_PLUG, LAMP_SOCKET), at=80)]}],
     "lose": [{"branch": 1, "gesture": [dict(drag(LAMP_PLUG, RADIO_SOCKET), at=0), dict(drag(RADIO_PLUG, LAMP_SOCKET), at=40)]}]},
    "level20_plugs_wall", chapter=CH4))

# 21: a gap between two cliffs: draw a bridge and the ball rests on it; push the ball and it falls (physics line).
text("7101", "The red ball wants to cross the river.", "红球想过河。", "紅球想過河。", "빨간 공이 강을 건너고 싶어요.",
     "赤いボールは川をわたりたい。", "Der rote Ball will über den Fluss.", "A bola vermelha quer atravessar o rio.")
text("7102", "Draw a bridge over the gap!", "在缺口上画一座桥！", "在缺口上畫一座橋！", "틈 위에 다리를 그려요!",
     "すき間に橋をかこう！", "Zeichne eine Brücke über die Lücke!", "Desenhe uma ponte sobre o vão!")
text("7103", "The bridge holds the ball up. Safe!", "桥稳稳托住了球。安全！", "橋穩穩托住了球。安全！", "다리가 공을 받쳐 줘요. 안전해요!",
     "橋がボールをささえた。セーフ！", "Die Brücke trägt den Ball. Geschafft!", "A ponte segura a bola. A salvo!")
text("7104", "Splash! The ball fell into the river.", "扑通！球掉进河里了。", "撲通！球掉進河裡了。", "풍덩! 공이 강에 빠졌어요.",
     "ザブン！ボールは川に落ちた。", "Platsch! Der Ball fiel in den Fluss.", "Tchibum! A bola caiu no rio.")
CLIFF_TOP = -1.0
BALL_REST = (-2.0, CLIFF_TOP + 0.3)
BRIDGE_Y = CLIFF_TOP + 0.15
LEVELS.append(Level(
    "Level21_Bridge", 6, 40,
    [sprite_object(100, "River", "level21_bridge_river", (0.0, -3.8), 1),
     sprite_object(101, "LeftCliff", "level21_bridge_cliff", (-2.3, CLIFF_TOP - 2.7), 2, extra=[{"type": "BoxCollider2D", "size": [2.6, 5.4]}]),
     sprite_object(102, "RightCliff", "level21_bridge_cliff", (2.3, CLIFF_TOP - 2.7), 2, extra=[{"type": "BoxCollider2D", "size": [2.6, 5.4]}]),
     # The river bed: a ball that falls in comes to rest under the water line.
     {"id": 103, "name": "RiverBed", "transform": {"position": [0, -4.6, 0]}, "components": [{"type": "BoxCollider2D", "size": [2.0, 1.6]}]},
     prop(104, "Splash", "level21_bridge_splash", 5),
     # The pencil follows the finger while a line is drawn, its scratching sound with it.
     dict(sprite_object(105, "Pencil", "level21_bridge_pencil", (0.0, 0.0), 8, extra=[
         {"type": "AudioSource", "clip": "Audio/erase", "loop": True, "playOnAwake": True, "volume": 0.6}]),
         transform={"position": [0, 0, 0], "rotation": 30}, active=False),
     # Off until the story asks for the bridge: the mode draws whenever it is on.
     {"id": 106, "name": "Drawing", "components": [
         {"id": 107, "type": "GModePhysicsLine", "enabled": False, "m_LineColor": "#3d405b", "m_LineWidth": 0.08, "m_IsLinePhysics": False,
          "m_DrawLengthThreshold": 2.0, "m_Pencil": {"ref": 105}, "showTips": True}]},
     sprite_object(108, "Ball", "level21_bridge_ball", BALL_REST, 4, extra=[
         {"type": "CircleCollider2D", "radius": 0.3}, {"type": "Rigidbody2D"},
         {"id": 109, "type": "GModeDragAway", "m_DistanceAway": 2.0, "showTips": False}])],
    [[("say", "7101", True), ("say", "7102", True),
      ("multi", [
          # The ball comes down on the middle of the bridge, which holds it over the water.
          ("Drawing", [("say", "7103", True, [place("Ball", (0.0, BRIDGE_Y + 0.5))]), ("win",)]),
          # Pushed over the edge without a bridge, the ball drops to the river bed.
          ("Ball", [("say", "7104", False, [place("Splash", (0.6, -3.5))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag((-1.3, BRIDGE_Y), (1.3, BRIDGE_Y), 30)}],
     "lose": [{"branch": 1, "gesture": drag(BALL_REST, (BALL_REST[0] + 2.6, BALL_REST[1]), 24)}]},
    "sky_day", chapter=CH4))

# 22: the bell high on the tower: the sling carries the stone up to it, a throw by hand falls short (sling shots).
text("7201", "The old bell has not rung for years.", "老钟好多年没响了。", "老鐘好多年沒響了。", "낡은 종이 몇 년째 울리지 않았어요.",
     "古い鐘は何年も鳴っていない。", "Die alte Glocke hat lange nicht geläutet.", "O velho sino não toca há anos.")
text("7202", "Pull the sling back, or throw the stone!", "拉开弹弓，或者直接扔石头！", "拉開彈弓，或者直接扔石頭！", "새총을 당기거나 돌을 던져요!",
     "パチンコを引くか、石を投げよう！", "Spann die Schleuder oder wirf den Stein!", "Puxe o estilingue ou jogue a pedra!")
text("7203", "Ding, dong! The bell rings again.", "叮咚！钟又响了。", "叮咚！鐘又響了。", "딩동! 종이 다시 울려요.",
     "カーン、コーン！鐘がまた鳴った。", "Bim, bam! Die Glocke läutet wieder.", "Dim, dom! O sino toca de novo.")
text("7204", "Plop. The stone fell short, into the pond.", "扑通。石头没扔到，掉进池塘了。", "撲通。石頭沒扔到，掉進池塘了。", "퐁. 돌이 못 미쳐 연못에 빠졌어요.",
     "ポチャン。石はとどかず池に落ちた。", "Plumps. Der Stein fiel zu kurz in den Teich.", "Plof. A pedra caiu antes, no lago.")
STONE, BELL = (-2.0, -2.2), (1.9, 3.1)
# A pull past the sling's longest (2 units, so a full one) down and to the left, opposite to the way
# up to the bell.
PULL_FROM, PULL_TO = (-0.6, -0.6), (-0.6 - 0.94, -0.6 - 2.42)
LEVELS.append(Level(
    "Level22_Bell", 10, 40,
    [sprite_object(100, "Tower", "level22_bell_tower", (1.9, 2.4), 1),
     sprite_object(101, "Bell", "level22_bell_bell", BELL, 3, extra=[{"type": "CircleCollider2D", "radius": 0.45}]),
     prop(102, "Ding", "level22_bell_ding", 4), prop(103, "Ripple", "level22_bell_ripple", 4),
     sprite_object(104, "Pond", "level22_bell_pond", (-0.6, -3.6), 1),
     # The ground left and right of the pond, the pond's floor lower between them, and a wall at the right
     # edge of the screen that keeps the stone in view.
     {"id": 105, "name": "Ground", "transform": {"position": [-3.0, -4.6, 0]}, "components": [{"type": "BoxCollider2D", "size": [1.6, 1.2]}]},
     {"id": 114, "name": "FarGround", "transform": {"position": [2.6, -4.6, 0]}, "components": [{"type": "BoxCollider2D", "size": [4.0, 1.2]}]},
     {"id": 115, "name": "PondFloor", "transform": {"position": [-0.6, -4.8, 0]}, "components": [{"type": "BoxCollider2D", "size": [3.2, 0.8]}]},
     {"id": 116, "name": "Wall", "transform": {"position": [3.9, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [0.4, 14]}]},
     sprite_object(106, "SlingFrame", "level22_bell_sling", (STONE[0], STONE[1] - 0.9), 2),
     sprite_object(107, "Tom", "boy", (-3.0, -2.9), 2),
     sprite_object(108, "Stone", "level22_bell_stone", STONE, 5, extra=[
         {"type": "CircleCollider2D", "radius": 0.22}, {"type": "Rigidbody2D", "drag": 1.0, "angularDrag": 5.0}]),
     # Pull anywhere on the screen (the sling's touch area covers it) and let go.
     {"id": 110, "name": "Sling", "transform": {"position": [STONE[0], STONE[1], 0]}, "components": [
         {"id": 111, "type": "GModeSlingShot", "shotObj": {"ref": 108}, "shotSpeed": 10.6, "torqueForce": 2, "lineWidth": 0.12,
          "showTips": True,
          "lineGradient": {"colorKeys": [{"color": "#ffffff", "time": 0}, {"color": "#ffd166", "time": 1}],
                           "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0.2, "time": 1}]}}]},
     # A quick flick from the stone throws it by hand, far too weakly for the tower.
     {"id": 112, "name": "Throw", "components": [
         {"id": 113, "type": "GModeSlingShotDrag", "shotObj": {"ref": 108}, "shotSpeed": 3, "torqueForce": 2, "showTips": False}]}],
    [[("say", "7201", True), ("say", "7202", True),
      ("multi", [
          # The bell swings and rings.
          ("Sling", [("say", "7203", True, [turn("Bell", 25), place("Ding", (BELL[0], BELL[1] + 0.1))]), ("win",)]),
          # Rings on the pond where the stone went in.
          ("Throw", [("say", "7204", False, [place("Ripple", (-0.6, -3.5))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(PULL_FROM, PULL_TO, 40)}],
     "lose": [{"branch": 1, "gesture": drag(STONE, (STONE[0] + 1.8, STONE[1] + 1.8), 6)}]},
    "sky_dusk", chapter=CH4))

# 23: a kite on its string: fly it into the wind, not into the tree (the string swings from the finger).
text("7301", "A windy day! Mia has a new kite.", "风真大！米娅有了新风筝。", "風真大！米婭有了新風箏。", "바람 부는 날! 미아에게 새 연이 있어요.",
     "風の日！ミアの新しいたこ。", "Ein windiger Tag! Mia hat einen neuen Drachen.", "Dia de vento! A Mia tem uma pipa nova.")
text("7302", "Swing the kite up into the wind!", "把风筝甩进风里！", "把風箏甩進風裡！", "연을 바람 속으로 띄워요!",
     "たこを風にのせよう！", "Schwing den Drachen in den Wind!", "Balance a pipa para o vento!")
text("7303", "Up, up it goes! The kite dances.", "越飞越高！风筝在跳舞。", "越飛越高！風箏在跳舞。", "높이높이! 연이 춤춰요.",
     "ぐんぐん上がる！たこがおどる。", "Hoch hinaus! Der Drachen tanzt.", "Sobe, sobe! A pipa dança.")
text("7304", "Snag! The kite is stuck in the tree.", "糟糕！风筝挂在树上了。", "糟糕！風箏掛在樹上了。", "앗! 연이 나무에 걸렸어요.",
     "ひっかかった！たこが木にからまった。", "Hängen geblieben! Der Drachen steckt im Baum.", "Enroscou! A pipa ficou presa na árvore.")
KITE_REST, WIND, TREE = (-0.6, -2.4), (1.2, 1.8), (-2.0, 1.6)
LEVELS.append(Level(
    "Level23_Kite", 1, 40,
    [sprite_object(100, "Tree", "level23_kite_tree", (-2.0, 0.8), 1),
     sprite_object(101, "Wind", "level23_kite_wind", WIND, 1),
     prop(102, "Leaves", "level23_kite_leaves", 6),
     sprite_object(103, "Mia", "girl", (0.8, -3.0), 2),
     {"id": 104, "name": "WindSpot", "transform": {"position": [WIND[0], WIND[1], 0]}},
     {"id": 105, "name": "TreeSpot", "transform": {"position": [TREE[0], TREE[1], 0]}},
     sprite_object(106, "Kite", "level23_kite_kite", KITE_REST, 5, extra=[
         {"type": "BoxCollider2D", "size": [1.2, 1.6]},
         {"id": 107, "type": "GModeDragMove", "m_DistanceClose": 0.8, "showTips": True,
          "m_TargetPosition": [{"target": {"ref": 104}, "key": "fly"}, {"target": {"ref": 105}, "key": "tree"}]}]),
     # The kite's string hangs from the finger and swings as it moves; its outline is solid.
     {"id": 108, "name": "String", "components": [
         {"type": "LineRenderer", "startWidth": 0.05, "endWidth": 0.05, "sortingOrder": 4,
          "colorGradient": {"colorKeys": [{"color": "#f1faee", "time": 0}, {"color": "#adb5bd", "time": 1}]}},
         {"type": "Rope", "segmentLength": 14, "ropeSegLen": 0.18, "lineWidth": 0.05},
         {"type": "RopeColliders"}]}],
    [[("say", "7301", True), ("say", "7302", True),
      ("mode", "Kite", [
          # High in the wind, above the gusts.
          ("fly", [("say", "7303", True, [move("Kite", (WIND[0] + 0.4, WIND[1] + 0.7)), turn("Kite", 15)]), ("win",)]),
          # Caught in the branches, leaves shaken loose.
          ("tree", [("say", "7304", True, [turn("Kite", 50), place("Leaves", (TREE[0] + 0.4, TREE[1] - 0.9))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(KITE_REST, WIND, 36)}],
     "lose": [{"branch": 1, "gesture": drag(KITE_REST, TREE, 36)}]},
    "sky_day", chapter=CH4))
