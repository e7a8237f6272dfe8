# Chapter 3, levels 14 to 19: the tap, timing, hold, contact, overlap, slot-code and lens modes.
# Run by make_demo_levels.py with its helpers in scope (Level, text, sprite_object, prop, place, move,
# turn, resize, drag, svg, ART, META, EXTRA, LEVELS, world_to_screen).

CH3 = "Chapter3"


def component(ctype, cid=None, **fields):
    c = {"type": ctype}
    if cid is not None:
        c["id"] = cid
    c.update(fields)
    return c


def ref(i):
    return {"ref": i}


def tap_at(pos, at=0, frames=1, finger=0):
    """A press of `frames` frames on a world point, `at` frames into a gesture."""
    x, y = world_to_screen(*pos)
    return {"at": at, "type": "tap", "x": x, "y": y, "frames": frames, "finger": finger}


def drag_at(frm, to, at=0, steps=24, finger=0):
    return dict(drag(frm, to, steps), at=at, finger=finger)


def drag_prop(oid, cid, name, art, pos, order, size, layer=None, extra=None):
    """A piece the finger moves and drops anywhere: a drag mode with no spots, live from the start."""
    obj = sprite_object(oid, name, art, pos, order, extra=[
        component("BoxCollider2D", size=list(size)),
        component("GModeDragMove", cid, StartDisable=False, showTips=False)] + (extra or []))
    if layer is not None:
        obj["layer"] = layer
    return obj


# ---------------------------------------------------------------------------------------------
# Art (100 pixels a world unit).

ART.update({
    "level14_orchard_appletree": svg(260, 360, '<rect x="112" y="200" width="36" height="160" fill="#7a5230"/>'
                                     '<circle cx="130" cy="120" r="110" fill="#4f8a3a"/><circle cx="60" cy="160" r="60" fill="#5d9c45"/>'
                                     '<circle cx="200" cy="160" r="60" fill="#5d9c45"/>' + "".join(
                                         f'<circle cx="{x}" cy="{y}" r="14" fill="#d62828"/>'
                                         for x, y in ((80, 90), (150, 60), (190, 130), (110, 170), (60, 150), (170, 190)))),
    "level14_orchard_pinetree": svg(260, 360, '<rect x="112" y="280" width="36" height="80" fill="#6d4c2f"/>'
                                    '<path d="M130 10 L230 150 H30 Z M130 80 L250 230 H10 Z M130 150 L260 300 H0 Z" fill="#2d6a4f"/>'
                                    '<g fill="#8d5b3a"><ellipse cx="90" cy="200" rx="10" ry="16"/><ellipse cx="170" cy="250" rx="10" ry="16"/></g>'),
    "level14_orchard_apple": svg(70, 70, '<circle cx="35" cy="40" r="28" fill="#d62828"/><rect x="32" y="4" width="6" height="14" fill="#6d4c2f"/>'
                                 '<path d="M38 12 Q54 2 60 14 Q48 20 38 12 Z" fill="#52b788"/><circle cx="26" cy="32" r="6" fill="#f1faee" fill-opacity="0.6"/>'),
    "level14_orchard_basket": svg(140, 100, '<path d="M6 20 H134 L118 98 H22 Z" fill="#c68b59" stroke="#8d5b3a" stroke-width="6"/>'
                                  '<g stroke="#8d5b3a" stroke-width="4"><line x1="14" y1="48" x2="126" y2="48"/><line x1="20" y1="74" x2="120" y2="74"/></g>'),
    "level14_orchard_cones": svg(200, 120, '<g fill="#8d5b3a" stroke="#5a3a20" stroke-width="4">'
                                 '<ellipse cx="40" cy="80" rx="18" ry="28"/><ellipse cx="100" cy="60" rx="18" ry="28"/><ellipse cx="160" cy="84" rx="18" ry="28"/></g>'
                                 '<g stroke="#e63946" stroke-width="5" stroke-linecap="round"><line x1="70" y1="10" x2="80" y2="26"/>'
                                 '<line x1="100" y1="4" x2="100" y2="22"/><line x1="130" y1="10" x2="120" y2="26"/></g>'),
    "level15_gate_half": svg(140, 200, '<g fill="#b07d48" stroke="#6d4c2f" stroke-width="6"><rect x="6" y="10" width="28" height="186"/>'
                             '<rect x="56" y="10" width="28" height="186"/><rect x="106" y="10" width="28" height="186"/></g>'
                             '<g fill="#8d5b3a"><rect x="0" y="40" width="140" height="22"/><rect x="0" y="140" width="140" height="22"/></g>'),
    "level15_gate_post": svg(40, 260, '<rect x="4" y="0" width="32" height="260" rx="6" fill="#6d4c2f"/>'),
    "level15_gate_lever_up": svg(120, 120, '<rect x="10" y="84" width="100" height="30" rx="8" fill="#6c757d"/>'
                                 '<rect x="54" y="14" width="12" height="76" fill="#495057" transform="rotate(-25 60 90)"/>'
                                 '<circle cx="30" cy="22" r="16" fill="#e63946"/>'),
    "level15_gate_lever_down": svg(120, 120, '<rect x="10" y="84" width="100" height="30" rx="8" fill="#6c757d"/>'
                                   '<rect x="54" y="14" width="12" height="76" fill="#495057" transform="rotate(25 60 90)"/>'
                                   '<circle cx="90" cy="22" r="16" fill="#52b788"/>'),
    "level15_gate_sheep": svg(300, 130, "".join(
        f'<g transform="translate({x} 0)"><ellipse cx="50" cy="60" rx="44" ry="32" fill="#f8f9fa" stroke="#ced4da" stroke-width="4"/>'
        '<circle cx="90" cy="50" r="18" fill="#343a40"/><rect x="24" y="86" width="8" height="36" fill="#343a40"/>'
        '<rect x="66" y="86" width="8" height="36" fill="#343a40"/></g>' for x in (0, 100, 190))),
    "level15_gate_icon_hands": svg(128, 128, '<g fill="#f2c7a5" stroke="#b5838d" stroke-width="4">'
                                   '<rect x="12" y="40" width="40" height="60" rx="16"/><rect x="76" y="40" width="40" height="60" rx="16"/></g>'
                                   '<g stroke="#495057" stroke-width="6"><line x1="32" y1="10" x2="32" y2="36"/><line x1="96" y1="10" x2="96" y2="36"/></g>'),
    "level15_gate_icon_horn": svg(128, 128, '<path d="M10 54 L78 24 V104 L10 74 Z" fill="#e9c46a" stroke="#a8741a" stroke-width="5"/>'
                                  '<rect x="78" y="50" width="40" height="28" rx="8" fill="#a8741a"/>'),
    "level16_bell_bell": svg(110, 120, '<rect x="50" y="0" width="10" height="16" fill="#6c757d"/>'
                             '<path d="M55 12 Q18 14 16 80 L6 100 H104 L94 80 Q92 14 55 12 Z" fill="#ffd166" stroke="#a8741a" stroke-width="5"/>'
                             '<circle cx="55" cy="108" r="10" fill="#a8741a"/>'),
    "level16_bell_post": svg(60, 420, '<rect x="22" y="0" width="16" height="420" fill="#6d4c2f"/><rect x="0" y="0" width="60" height="14" fill="#6d4c2f"/>'),
    "level16_bell_sling": svg(140, 90, '<path d="M10 10 L40 80 H100 L130 10" fill="none" stroke="#8d5b3a" stroke-width="14" stroke-linecap="round"/>'
                              '<rect x="40" y="70" width="60" height="20" rx="6" fill="#6d4c2f"/>'),
    "level16_bell_arrow": svg(40, 160, '<rect x="16" y="40" width="8" height="120" fill="#e63946" fill-opacity="0.8"/>'
                              '<path d="M20 0 L40 44 H0 Z" fill="#e63946"/>'),
    "level16_bell_ball": svg(50, 50, '<circle cx="25" cy="25" r="23" fill="#277da1"/><path d="M4 20 Q25 34 46 20" stroke="#f1faee" stroke-width="4" fill="none"/>'),
    "level16_bell_notes": svg(160, 120, '<g fill="#2b2d42"><ellipse cx="30" cy="94" rx="16" ry="12"/><rect x="42" y="20" width="6" height="76"/>'
                              '<ellipse cx="110" cy="74" rx="16" ry="12"/><rect x="122" y="0" width="6" height="76"/>'
                              '<path d="M48 20 L128 0 V16 L48 36 Z"/></g>'),
    "level16_bell_flags": svg(600, 80, '<path d="M0 10 Q300 60 600 10" stroke="#6c757d" stroke-width="4" fill="none"/>' + "".join(
        f'<path d="M{x} {14 + round(40 * (1 - ((x - 300) / 300) ** 2))} l24 0 l-12 36 Z" fill="{c}"/>'
        for x, c in ((30, "#e63946"), (110, "#ffd166"), (190, "#52b788"), (270, "#277da1"), (350, "#e63946"), (430, "#ffd166"),
                     (510, "#52b788")))),
    "level16_bell_pond": svg(320, 110, '<ellipse cx="160" cy="55" rx="156" ry="50" fill="#5fa8d3"/>'),
    "level17_chest_closed": svg(260, 180, '<rect x="10" y="60" width="240" height="116" rx="10" fill="#8d5b3a" stroke="#5a3a20" stroke-width="6"/>'
                                '<path d="M10 66 Q130 -10 250 66 Z" fill="#a26b45" stroke="#5a3a20" stroke-width="6"/>'
                                '<rect x="110" y="70" width="40" height="44" rx="6" fill="#ffd166" stroke="#5a3a20" stroke-width="4"/>'),
    "level17_chest_open": svg(260, 240, '<path d="M14 10 H246 L250 80 H10 Z" fill="#a26b45" stroke="#5a3a20" stroke-width="6"/>'
                              '<rect x="10" y="120" width="240" height="116" rx="10" fill="#8d5b3a" stroke="#5a3a20" stroke-width="6"/>'
                              '<g fill="#ffd166" stroke="#a8741a" stroke-width="4"><circle cx="80" cy="118" r="24"/><circle cx="140" cy="108" r="24"/>'
                              '<circle cx="196" cy="120" r="22"/></g>'),
    "level17_chest_broken": svg(260, 180, '<path d="M10 80 L70 60 L90 100 L140 70 L170 110 L250 76 V176 H10 Z" fill="#8d5b3a" stroke="#5a3a20" stroke-width="6"/>'
                                '<g fill="#adb5bd"><path d="M60 150 L80 120 L100 150 Z"/><path d="M150 160 L170 128 L196 160 Z"/></g>'),
    "level17_chest_frame": svg(360, 300, '<rect x="6" y="6" width="348" height="288" rx="20" fill="none" stroke="#5a3a20" stroke-width="12"/>'
                               '<rect x="6" y="110" width="348" height="80" fill="none" stroke="#ffd166" stroke-width="6"/>'),
    "level17_chest_window": svg(340, 280, '<rect width="340" height="280" fill="#ffffff"/>'),
    "level17_chest_panel": svg(340, 280, '<rect width="340" height="280" rx="16" fill="#f4e1c1"/>'),
    "level17_chest_sun": svg(80, 80, '<circle cx="40" cy="40" r="20" fill="#f4a300"/><g stroke="#f4a300" stroke-width="6">'
                             '<line x1="40" y1="2" x2="40" y2="14"/><line x1="40" y1="66" x2="40" y2="78"/><line x1="2" y1="40" x2="14" y2="40"/>'
                             '<line x1="66" y1="40" x2="78" y2="40"/></g>'),
    "level17_chest_moon": svg(80, 80, '<path d="M52 6 A34 34 0 1 0 74 56 A28 28 0 1 1 52 6 Z" fill="#457b9d"/>'),
    "level17_chest_star": svg(80, 80, '<path d="M40 4 L50 30 L78 30 L56 48 L64 76 L40 60 L16 76 L24 48 L2 30 L30 30 Z" fill="#e9c46a"/>'),
    "level17_chest_heart": svg(80, 80, '<path d="M40 72 L10 40 Q0 20 18 10 Q32 4 40 20 Q48 4 62 10 Q80 20 70 40 Z" fill="#e63946"/>'),
    "level17_chest_right": svg(60, 60, '<circle cx="30" cy="30" r="26" fill="#52b788"/><path d="M16 30 L26 42 L46 18" stroke="#fff" stroke-width="7" fill="none"/>'),
    "level17_chest_wrong": svg(60, 60, '<circle cx="30" cy="30" r="26" fill="#e63946"/><path d="M18 18 L42 42 M42 18 L18 42" stroke="#fff" stroke-width="7"/>'),
    "level17_chest_note": svg(200, 120, '<rect x="4" y="4" width="192" height="112" rx="6" fill="#fefae0" stroke="#bc6c25" stroke-width="4"/>'
                              '<g transform="translate(14 28) scale(0.7)"><path d="M52 6 A34 34 0 1 0 74 56 A28 28 0 1 1 52 6 Z" fill="#457b9d"/></g>'
                              '<g transform="translate(72 28) scale(0.7)"><path d="M40 4 L50 30 L78 30 L56 48 L64 76 L40 60 L16 76 L24 48 L2 30 L30 30 Z" fill="#e9c46a"/></g>'
                              '<g transform="translate(130 28) scale(0.7)"><circle cx="40" cy="40" r="20" fill="#f4a300"/></g>'),
    "level17_chest_icon_note": svg(128, 128, '<rect x="14" y="20" width="100" height="88" rx="6" fill="#fefae0" stroke="#bc6c25" stroke-width="5"/>'
                                   '<g stroke="#bc6c25" stroke-width="5"><line x1="30" y1="46" x2="98" y2="46"/><line x1="30" y1="66" x2="98" y2="66"/>'
                                   '<line x1="30" y1="86" x2="76" y2="86"/></g>'),
    "level17_chest_icon_hammer": svg(128, 128, '<rect x="56" y="40" width="16" height="84" rx="4" fill="#8d5b3a"/>'
                                     '<rect x="22" y="14" width="84" height="34" rx="6" fill="#6c757d"/>'),
    "level18_beach_sand": svg(720, 1280, '<rect width="720" height="1280" fill="#8ecae6"/><rect y="420" width="720" height="200" fill="#219ebc"/>'
                              '<rect y="600" width="720" height="680" fill="#f2d49b"/>' + "".join(
                                  f'<circle cx="{x}" cy="{y}" r="5" fill="#d9b77a"/>' for x, y in
                                  ((80, 700), (200, 820), (330, 760), (460, 900), (600, 720), (140, 1000), (520, 1060), (380, 1140), (660, 960)))),
    "level18_beach_lens": svg(180, 180, '<circle cx="90" cy="90" r="76" fill="none" stroke="#343a40" stroke-width="12"/>'
                              '<circle cx="90" cy="90" r="86" fill="none" stroke="#adb5bd" stroke-width="4"/>'),
    "level18_beach_lensmask": svg(160, 160, '<circle cx="80" cy="80" r="76" fill="#ffffff"/>'),
    "level18_beach_ring": svg(80, 70, '<circle cx="40" cy="42" r="22" fill="none" stroke="#ffd166" stroke-width="8"/>'
                              '<path d="M28 14 L40 2 L52 14 L40 26 Z" fill="#90e0ef" stroke="#0096c7" stroke-width="3"/>'),
    "level18_beach_crab": svg(140, 90, '<ellipse cx="70" cy="56" rx="40" ry="26" fill="#e85d04"/>'
                              '<g stroke="#e85d04" stroke-width="8" fill="none"><path d="M34 44 Q10 30 16 10"/><path d="M106 44 Q130 30 124 10"/></g>'
                              '<g fill="#e85d04"><circle cx="16" cy="10" r="10"/><circle cx="124" cy="10" r="10"/></g>'
                              '<g fill="#222"><circle cx="58" cy="40" r="5"/><circle cx="82" cy="40" r="5"/></g>'),
    "level18_beach_shell": svg(70, 60, '<path d="M35 4 L66 50 Q35 62 4 50 Z" fill="#ffafcc" stroke="#c9184a" stroke-width="3"/>'),
    "level18_beach_scan": svg(200, 200, '<circle cx="100" cy="100" r="90" fill="none" stroke="#52b788" stroke-width="10" stroke-dasharray="30 16"/>'),
    "level18_beach_pinch": svg(100, 80, '<g stroke="#d62828" stroke-width="7" stroke-linecap="round"><line x1="10" y1="40" x2="36" y2="40"/>'
                               '<line x1="64" y1="40" x2="90" y2="40"/><line x1="50" y1="4" x2="50" y2="26"/><line x1="50" y1="54" x2="50" y2="76"/></g>'),
    "level19_kitchen_wall": svg(720, 1280, '<rect width="720" height="1280" fill="#fdf0d5"/><rect y="860" width="720" height="420" fill="#c9ada7"/>'
                                '<rect y="840" width="720" height="30" fill="#9a8c98"/><rect x="0" y="400" width="720" height="16" fill="#9a8c98"/>'),
    "level19_kitchen_plate_dirty": svg(110, 60, '<ellipse cx="55" cy="30" rx="52" ry="26" fill="#e9ecef" stroke="#adb5bd" stroke-width="4"/>'
                                       '<g fill="#9c6644"><circle cx="36" cy="26" r="8"/><circle cx="66" cy="36" r="10"/><circle cx="72" cy="20" r="5"/></g>'),
    "level19_kitchen_plate_clean": svg(110, 60, '<ellipse cx="55" cy="30" rx="52" ry="26" fill="#ffffff" stroke="#90e0ef" stroke-width="4"/>'
                                       '<path d="M30 22 L36 16 M80 38 L86 32" stroke="#90e0ef" stroke-width="4"/>'),
    "level19_kitchen_sponge": svg(90, 56, '<rect x="2" y="2" width="86" height="52" rx="10" fill="#ffd166" stroke="#a8741a" stroke-width="4"/>'
                                  '<rect x="2" y="2" width="86" height="18" rx="8" fill="#52b788"/>'),
    "level19_kitchen_tray": svg(220, 40, '<rect x="2" y="8" width="216" height="28" rx="10" fill="#adb5bd" stroke="#6c757d" stroke-width="4"/>'),
    "level19_kitchen_cup": svg(70, 70, '<path d="M8 10 H54 L48 66 H14 Z" fill="#e63946"/><path d="M54 22 Q70 26 64 44 Q58 52 50 50" stroke="#e63946" stroke-width="6" fill="none"/>'),
    "level19_kitchen_egg": svg(50, 60, '<ellipse cx="25" cy="32" rx="21" ry="27" fill="#fff8e7" stroke="#dda15e" stroke-width="3"/>'),
    "level19_kitchen_bowl": svg(180, 100, '<path d="M4 20 H176 Q170 96 90 98 Q10 96 4 20 Z" fill="#90e0ef" stroke="#0096c7" stroke-width="5"/>'),
    "level19_kitchen_scale": svg(160, 120, '<rect x="10" y="8" width="140" height="14" rx="5" fill="#6c757d"/><rect x="70" y="22" width="20" height="50" fill="#495057"/>'
                                 '<rect x="20" y="70" width="120" height="46" rx="10" fill="#e9ecef" stroke="#6c757d" stroke-width="4"/>'
                                 '<circle cx="80" cy="93" r="14" fill="#fff" stroke="#e63946" stroke-width="4"/>'),
    "level19_kitchen_flour_small": svg(50, 60, '<path d="M6 14 Q25 0 44 14 V58 H6 Z" fill="#f8f9fa" stroke="#adb5bd" stroke-width="3"/>'
                                       '<text x="25" y="44" font-size="16" text-anchor="middle" fill="#6c757d">1</text>'),
    "level19_kitchen_flour_big": svg(90, 100, '<path d="M8 20 Q45 0 82 20 V98 H8 Z" fill="#f8f9fa" stroke="#adb5bd" stroke-width="4"/>'
                                     '<text x="45" y="72" font-size="32" text-anchor="middle" fill="#6c757d">5</text>'),
    "level19_kitchen_cake": svg(200, 160, '<rect x="20" y="70" width="160" height="80" rx="10" fill="#f4a261"/><rect x="20" y="60" width="160" height="26" rx="10" fill="#fff"/>'
                                '<g fill="#e63946"><circle cx="60" cy="54" r="12"/><circle cx="100" cy="50" r="12"/><circle cx="140" cy="54" r="12"/></g>'),
    "level19_kitchen_mess": svg(200, 100, '<g fill="#f8f9fa" fill-opacity="0.9"><circle cx="50" cy="60" r="36"/><circle cx="110" cy="50" r="44"/><circle cx="160" cy="66" r="30"/></g>'
                                '<g fill="#ffd166"><circle cx="70" cy="80" r="10"/><circle cx="130" cy="84" r="8"/></g>'),
})

META.update({
    "level16_bell_arrow": {"pivot": {"x": 0.5, "y": 0}},  # swings about its foot
    "level16_bell_bell": {"pivot": {"x": 0.5, "y": 1}},   # hangs from the post
})


def swing_clip(name, half_width, period):
    """A clip that sweeps its object from -half_width to +half_width and back, taking `period` seconds."""
    EXTRA[f"Resources/Levels/Clips/{name}.json"] = {
        "type": "AnimationClip", "wrapMode": "PingPong",
        "curves": [{"path": "", "type": "Transform", "property": "localPosition.x",
                    "curve": [[0, -half_width], [period / 2, half_width]]}]}
    return f"Levels/Clips/{name}"


# ---------------------------------------------------------------------------------------------
# 14: the orchard: tap the tree with apples (two taps, the first decides), then stop three swinging
# apples over their baskets.
text("6401", "Mia wants to bake an apple pie.", "米娅想烤一个苹果派。", "米婭想烤一個蘋果派。", "미아는 사과 파이를 굽고 싶어요.",
     "ミアはアップルパイを焼きたい。", "Mia will einen Apfelkuchen backen.", "Mia quer fazer uma torta de maçã.")
text("6402", "Tap the tree that has apples!", "点一下长着苹果的树！", "點一下長著蘋果的樹！", "사과가 열린 나무를 눌러 보세요!",
     "リンゴのなる木をタップして！", "Tipp auf den Baum mit Äpfeln!", "Toque na árvore que tem maçãs!")
text("6403", "Red apples! Mia shakes the branch.", "红苹果！米娅摇了摇树枝。", "紅蘋果！米婭搖了搖樹枝。", "빨간 사과! 미아가 가지를 흔들어요.",
     "赤いリンゴ！ミアは枝をゆらした。", "Rote Äpfel! Mia schüttelt den Ast.", "Maçãs vermelhas! Mia sacode o galho.")
text("6404", "Ouch! Pine cones rain down on Mia.", "哎哟！松果砸在米娅头上。", "哎喲！松果砸在米婭頭上。", "아야! 솔방울이 미아에게 떨어져요.",
     "いたっ！松ぼっくりがミアに落ちてきた。", "Autsch! Tannenzapfen prasseln auf Mia.", "Ai! Pinhas caem na cabeça da Mia.")
text("6405", "Let go as each apple is over a basket!", "苹果在篮子上方时松开手指！", "蘋果在籃子上方時鬆開手指！", "사과가 바구니 위에 올 때 손을 떼세요!",
     "リンゴがかごの上に来たら指をはなして！", "Lass los, wenn ein Apfel über einem Korb ist!", "Solte quando cada maçã estiver sobre um cesto!")
text("6406", "Plop, plop, plop! Three apples, three baskets.", "扑、扑、扑！三个苹果进了三个篮子。", "撲、撲、撲！三個蘋果進了三個籃子。",
     "톡, 톡, 톡! 사과 세 개가 바구니 세 개에 쏙.", "ポトン、ポトン、ポトン！三つのかごに三つのリンゴ。", "Plopp, plopp, plopp! Drei Äpfel, drei Körbe.",
     "Plop, plop, plop! Três maçãs, três cestos.")
text("6407", "Splat! An apple missed its basket.", "啪！有个苹果没落进篮子。", "啪！有個蘋果沒落進籃子。", "철퍼덕! 사과 하나가 바구니를 놓쳤어요.",
     "ベチャッ！リンゴがかごからはずれた。", "Platsch! Ein Apfel hat seinen Korb verfehlt.", "Splat! Uma maçã errou o cesto.")

TREE_APPLE, TREE_PINE = (-1.5, -1.0), (1.5, -1.0)
APPLE_Y = 0.9
BASKETS = [(-2.0, -3.6), (0.0, -3.6), (2.0, -3.6)]
# The apples sweep the whole width, each at its own pace (seconds there and back).
APPLE_PERIODS = [4.0, 3.2, 2.8]
APPLE_HALF_WIDTH = 2.6
# Where the finger lets go: clear of the trees' crowns and of the window's buttons.
ORCHARD_RELEASE = (0.0, -2.4)


def apple_units():
    units = []
    for i, period in enumerate(APPLE_PERIODS):
        clip = swing_clip(f"level14_orchard_swing{i + 1}", APPLE_HALF_WIDTH, period)
        units.append({"id": 130 + i * 3, "name": f"Apple{i + 1}", "transform": {"position": [-APPLE_HALF_WIDTH, APPLE_Y, 0]},
                      "components": [
                          component("SpriteRenderer", sprite="Levels/Art/level14_orchard_apple", sortingOrder=6),
                          component("Animation", clip=clip, clips=[clip]),
                          component("GModeClickStopUnit", 131 + i * 3, targetObject=ref(130 + i * 3),
                                    targetPosition=ref(120 + i), thresholdDistance=0.45)]})
    return units


# The releases that stop each apple over its basket. The first apple starts when the mode begins,
# ORCHARD_BEGIN frames after the tap on the tree (the speech in between runs at its own pace); each
# later one starts in the frame the one before it was stopped. An apple stopped in frame R stands
# where the frame before left it.
ORCHARD_BEGIN = 363


def smoothstep_inverse(s):
    lo, hi = 0.0, 1.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if 3 * mid * mid - 2 * mid ** 3 < s:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def apple_frames(i):
    """Frames after its start at which apple i is over its basket, on its first sweep, and one sweep."""
    u = smoothstep_inverse((BASKETS[i][0] + APPLE_HALF_WIDTH) / (2 * APPLE_HALF_WIDTH))
    return u * APPLE_PERIODS[i] / 2 * 60, APPLE_PERIODS[i] * 60


def orchard_releases(tap_frame, earliest):
    """Script frames of the three releases, the first no earlier than `earliest`."""
    frames = []
    start = tap_frame + ORCHARD_BEGIN
    for i in range(len(APPLE_PERIODS)):
        at, sweep = apple_frames(i)
        r = start + 1 + round(at)
        while r < earliest:
            r += round(sweep)
        frames.append(r)
        start = r
        earliest = r + 1
    return frames


LEVELS.append(Level(
    "Level14_Orchard", 12, 30,
    [sprite_object(100, "AppleTree", "level14_orchard_appletree", TREE_APPLE, 1, extra=[
        component("BoxCollider2D", size=[2.4, 1.8], offset=[0, 0.7]),
        component("GModeClickSelect", 101, enabled=False, showTips=True)]),
     sprite_object(102, "PineTree", "level14_orchard_pinetree", TREE_PINE, 1, extra=[
         component("BoxCollider2D", size=[2.4, 1.8], offset=[0, 0.7]),
         component("GModeClickSelect", 103, enabled=False, showTips=True)]),
     sprite_object(104, "Mia", "girl", (-0.1, -3.0), 4, scale=0.8),
     prop(105, "Cones", "level14_orchard_cones", 5)]
    + [sprite_object(110 + i, f"Basket{i + 1}", "level14_orchard_basket", b, 7) for i, b in enumerate(BASKETS)]
    + [{"id": 120 + i, "name": f"Mark{i + 1}", "transform": {"position": [b[0], APPLE_Y, 0]}} for i, b in enumerate(BASKETS)]
    + [{"id": 125, "name": "Branch", "components": [
        component("GModeClickStopController", 126, enabled=False, showTips=True,
                  units=[ref(131 + i * 3) for i in range(len(APPLE_PERIODS))])],
        "children": apple_units()}],
    [[("say", "6401", True), ("say", "6402", True),
      ("multi", [
          # Mia under the apple tree, ready to shake it.
          ("AppleTree", [("say", "6403", True, [move("Mia", (-1.5, -3.0))]), ("win",)]),
          # Cones falling around Mia's head.
          ("PineTree", [("say", "6404", True, [move("Mia", (1.5, -3.0)), place("Cones", (1.5, -1.7))]), ("lose",)])])],
     [("say", "6405", True),
      ("mode", "Branch", [
          # The stopped apples drop straight down: into the baskets...
          ("a", [("say", "6406", True, [move("Branch", (0, -4.4))]), ("win",)]),
          # ...or, where one stopped off its mark, onto the grass beside them.
          ("b", [("say", "6407", True, [move("Branch", (0, -4.4))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": [tap_at(TREE_APPLE)]}, {"branch": 0, "gesture": "orchard_win"}],
     "lose": [{"branch": 1, "gesture": [tap_at(TREE_PINE)]}]}, "sky_day", chapter=CH3))

# ---------------------------------------------------------------------------------------------
# 15: the heavy gate: the right idea (a choice), then both levers held until the gate is open.
text("6501", "The sheep are back, but the gate is shut.", "羊儿回来了，可大门关着。", "羊兒回來了，可大門關著。", "양들이 돌아왔는데 문이 닫혀 있어요.",
     "ヒツジが帰ってきたけど、門がしまっている。", "Die Schafe sind zurück, aber das Tor ist zu.", "As ovelhas voltaram, mas o portão está fechado.")
text("6502", "How will Tom open it?", "汤姆要怎么打开它？", "湯姆要怎麼打開它？", "톰은 어떻게 문을 열까요?",
     "トムはどうやってあける？", "Wie macht Tom es auf?", "Como o Tom vai abri-lo?")
text("6503", "Hold both levers until the gate is open!", "按住两个拉杆，直到大门打开！", "按住兩個拉桿，直到大門打開！", "문이 열릴 때까지 두 레버를 누르고 있어요!",
     "門があくまで両方のレバーを押さえて！", "Halte beide Hebel, bis das Tor offen ist!", "Segure as duas alavancas até o portão abrir!")
text("6504", "The gate swings wide and the sheep trot in.", "大门开了，羊儿们小跑进来。", "大門開了，羊兒們小跑進來。", "문이 활짝 열리고 양들이 총총 들어와요.",
     "門が大きくあいて、ヒツジがとことこ入っていく。", "Das Tor geht auf und die Schafe trotten hinein.", "O portão se abre e as ovelhas entram trotando.")
text("6505", "Toot! The sheep run off into the woods.", "嘟——羊儿们全跑进了树林。", "嘟——羊兒們全跑進了樹林。", "뿌우! 양들이 숲으로 달아나요.",
     "プー！ヒツジは森へにげていった。", "Tröt! Die Schafe rennen in den Wald.", "Fom! As ovelhas fogem para o bosque.")

GATE_Y = -1.5
LEVER_L, LEVER_R = (-2.3, -3.5), (2.3, -3.5)
LEVELS.append(Level(
    "Level15_Gate", 8, 30,
    [sprite_object(100, "PostLeft", "level15_gate_post", (-1.75, GATE_Y), 2),
     sprite_object(101, "PostRight", "level15_gate_post", (1.75, GATE_Y), 2),
     sprite_object(102, "GateLeft", "level15_gate_half", (-0.75, GATE_Y), 3),
     sprite_object(103, "GateRight", "level15_gate_half", (0.75, GATE_Y), 3),
     sprite_object(104, "Sheep", "level15_gate_sheep", (0.2, 0.6), 1, scale=0.8),
     sprite_object(105, "Tom", "boy", (-2.6, -1.2), 4, scale=0.8),
     sprite_object(106, "LeverLeft", "level15_gate_lever_up", LEVER_L, 5, extra=[
         component("BoxCollider2D", size=[1.2, 1.2]),
         component("GModeMultiTouchUnit", 107, spritePress="Levels/Art/level15_gate_lever_down",
                   spriteNormal="Levels/Art/level15_gate_lever_up", targetObj=ref(102), positionAdd=[-1.3, 0, 0],
                   moveSpeed=0.8, distanceClose=0.15)]),
     sprite_object(108, "LeverRight", "level15_gate_lever_up", LEVER_R, 5, extra=[
         component("BoxCollider2D", size=[1.2, 1.2]),
         component("GModeMultiTouchUnit", 109, spritePress="Levels/Art/level15_gate_lever_down",
                   spriteNormal="Levels/Art/level15_gate_lever_up", targetObj=ref(103), positionAdd=[1.3, 0, 0],
                   moveSpeed=0.8, distanceClose=0.15)]),
     {"id": 110, "name": "Gate", "components": [component("GModeMultiTouchController", 111, showTips=True,
                                                          units=[ref(107), ref(109)])]}],
    [[("say", "6501", True),
      ("choice", "6502", True, [
          ("level15_gate_icon_hands", [
              ("say", "6503", True),
              ("mode", "Gate", [
                  # The sheep walk in through the open gate.
                  ("", [("say", "6504", True, [move("Sheep", (0.2, -2.6))]), ("win",)])])]),
          # The sheep scatter off the top of the field.
          ("level15_gate_icon_horn", [("say", "6505", True, [move("Sheep", (4.5, 1.8))]), ("lose",)])])]],
    # Both levers held together, as two fingers would (the mouse can hold one, then the other).
    {"win": [0, {"branch": 0, "gesture": [tap_at(LEVER_L, 0, 110, 0), tap_at(LEVER_R, 0, 110, 1)]}],
     "lose": [1]}, "sky_day", chapter=CH3))

# ---------------------------------------------------------------------------------------------
# 16: the fair bell: let go while the arrow points at the bell; a hit rings it, a miss lands in the pond.
text("6601", "The fair opens when the bell rings.", "钟声一响，集市就开张。", "鐘聲一響，市集就開張。", "종이 울리면 장터가 열려요.",
     "鐘が鳴ったらお祭りのはじまり。", "Der Jahrmarkt beginnt, wenn die Glocke läutet.", "A feira abre quando o sino tocar.")
text("6602", "Let go when the arrow points at the bell!", "箭头指向铃铛时松手！", "箭頭指向鈴鐺時鬆手！", "화살표가 종을 가리킬 때 손을 떼세요!",
     "矢印が鐘をさしたら指をはなして！", "Lass los, wenn der Pfeil auf die Glocke zeigt!", "Solte quando a seta apontar para o sino!")
text("6603", "Ding-dong! The fair is open.", "叮咚！集市开张啦。", "叮咚！市集開張啦。", "딩동! 장터가 열렸어요.",
     "カーン！お祭りがはじまった。", "Bim-bam! Der Jahrmarkt ist eröffnet.", "Blém-blém! A feira está aberta.")
text("6604", "Splash! The ball flew into the pond.", "扑通！球飞进了池塘。", "撲通！球飛進了池塘。", "풍덩! 공이 연못에 빠졌어요.",
     "ボチャン！ボールは池に落ちた。", "Platsch! Der Ball flog in den Teich.", "Tchibum! A bola caiu no lago.")

SLING = (-1.6, -3.2)
BELL = (1.7, 1.2)
LEVELS.append(Level(
    "Level16_Bell", 10, 35,
    [sprite_object(100, "Post", "level16_bell_post", (2.0, -1.0), 1),
     # Hangs from its top: a hit swings it.
     sprite_object(101, "Bell", "level16_bell_bell", (BELL[0], BELL[1] + 0.6), 3, extra=[
         {"type": "BoxCollider2D", "size": [1.0, 1.1], "offset": [0, -0.6]},
         component("GModeCollision", 102, enabled=False, showTips=False, timeToEnd=3, timeEndKey="miss",
                   collisionTargets=[{"target": ref(105), "key": "ring"}])]),
     sprite_object(103, "Pond", "level16_bell_pond", (2.3, -3.7), 1),
     sprite_object(104, "Tom", "boy", (-2.7, -2.8), 2, scale=0.8),
     sprite_object(105, "Ball", "level16_bell_ball", (SLING[0], SLING[1] + 0.2), 5, extra=[
         component("CircleCollider2D", radius=0.25), component("Rigidbody2D", 106)]),
     sprite_object(107, "Arrow", "level16_bell_arrow", (SLING[0], SLING[1] + 0.2), 4),
     sprite_object(108, "Sling", "level16_bell_sling", SLING, 3, extra=[
         component("GModeTimeShot", 109, enabled=False, showTips=True, shotObj=ref(106), shotArrow=ref(107),
                   shotSpeed=10, torqueForce=2, maxAngle=45, duration=2)]),
     prop(110, "Notes", "level16_bell_notes", 6), prop(111, "Flags", "level16_bell_flags", 1), prop(112, "Splash", "splash", 6)],
    [[("say", "6601", True), ("say", "6602", True),
      ("mode", "Sling", [
          ("", [("mode", "Bell", [
              # The bell swings, notes ring out and the bunting goes up.
              ("ring", [("say", "6603", True, [turn("Bell", 20), place("Notes", (0.8, 1.6)), place("Flags", (0, 3.2))]),
                        ("win",)]),
              # A splash in the pond below the bell.
              ("miss", [("say", "6604", False, [place("Splash", (2.3, -3.4))]), ("lose",)])])])])]],
    # The release fires the ball; the bell then decides by itself.
    {"win": [{"branch": 0, "gesture": "bell_win"}, {"branch": 0, "gesture": []}],
     "lose": [{"branch": 0, "gesture": "bell_lose"}, {"branch": 1, "gesture": []}]},
    "sky_day", chapter=CH3))

# ---------------------------------------------------------------------------------------------
# 17: Grandpa's chest: read the note (a choice), then roll the three wheels to its code.
text("6701", "Grandpa's old chest is locked.", "爷爷的旧箱子上了锁。", "爺爺的舊箱子上了鎖。", "할아버지의 낡은 상자가 잠겨 있어요.",
     "おじいちゃんの古い箱にかぎがかかっている。", "Opas alte Truhe ist verschlossen.", "O baú velho do vovô está trancado.")
text("6702", "What should Mia do?", "米娅该怎么办？", "米婭該怎麼辦？", "미아는 어떻게 할까요?",
     "ミアはどうする？", "Was soll Mia tun?", "O que a Mia deve fazer?")
text("6703", "The note says: moon, star, sun.", "纸条上写着：月亮、星星、太阳。", "紙條上寫著：月亮、星星、太陽。", "쪽지에는 달, 별, 해라고 적혀 있어요.",
     "メモには「月、星、太陽」。", "Auf dem Zettel steht: Mond, Stern, Sonne.", "O bilhete diz: lua, estrela, sol.")
text("6704", "Click! Grandpa's medals shine inside.", "咔嗒！箱子里爷爷的奖章闪闪发光。", "咔嗒！箱子裡爺爺的獎章閃閃發光。", "찰칵! 상자 안에서 할아버지의 메달이 빛나요.",
     "カチッ！中でおじいちゃんのメダルが光っている。", "Klick! Drinnen glänzen Opas Medaillen.", "Clique! As medalhas do vovô brilham lá dentro.")
text("6705", "Crack! The chest breaks into pieces.", "咔嚓！箱子被砸碎了。", "咔嚓！箱子被砸碎了。", "쩍! 상자가 산산조각 났어요.",
     "バキッ！箱がこなごなになった。", "Krach! Die Truhe zerbricht.", "Crac! O baú se despedaça.")

SYMBOLS = ["sun", "moon", "star", "heart"]
REEL_Y = 0.0
REEL_XS = [-1.1, 0.0, 1.1]
# Each wheel: the symbol it starts on and the right one (indexes into SYMBOLS).
REELS = [(0, 1), (0, 2), (3, 0)]
SLOT_PITCH = 1.0  # 0.8 symbols and 0.2 between them


def reel(i):
    oid = 140 + i * 20
    start, finish = REELS[i]
    symbols = []
    for k, name in enumerate(SYMBOLS):
        symbols.append({"id": oid + 2 + k * 2, "name": f"Wheel{i + 1}_{name}",
                        "transform": {"position": [0, -SLOT_PITCH * (k - start), 0]},
                        "components": [component("SpriteRenderer", oid + 3 + k * 2, sprite=f"Levels/Art/level17_chest_{name}",
                                                 sortingOrder=4, maskInteraction=1)]})
    signs = [{"id": oid + 12, "name": f"Wheel{i + 1}_right", "transform": {"position": [0, -1.65, 0]},
              "components": [component("SpriteRenderer", oid + 13, sprite="Levels/Art/level17_chest_right", sortingOrder=6)]},
             {"id": oid + 14, "name": f"Wheel{i + 1}_wrong", "transform": {"position": [0, -1.65, 0]},
              "components": [component("SpriteRenderer", oid + 15, sprite="Levels/Art/level17_chest_wrong", sortingOrder=6)]}]
    return {"id": oid, "name": f"Wheel{i + 1}", "transform": {"position": [REEL_XS[i], REEL_Y, 0]},
            "components": [component("BoxCollider2D", size=[1.0, 2.6]),
                           component("GModeSlotCodeUnit", oid + 1, m_Slots=[ref(oid + 3 + k * 2) for k in range(len(SYMBOLS))],
                                     m_SpriteRight=ref(oid + 13), m_SpriteFault=ref(oid + 15), m_StartIndex=start,
                                     m_FinishIndex=finish, m_Spacing=0.2, m_LerpSpeed=2)],
            "children": symbols + signs}


def wheel_roll(i, rows, at):
    """Drags wheel i up by about `rows` rows: moves of 8 reference pixels a frame, 0.16 units each."""
    x = REEL_XS[i]
    steps = round(rows * SLOT_PITCH / 0.16) + 2  # the first moves only pass the drag threshold
    return dict(drag((x, REEL_Y - 0.6), (x, REEL_Y - 0.6 + steps * 0.08), steps), at=at)


LEVELS.append(Level(
    "Level17_Chest", 13, 40,
    [sprite_object(100, "Chest", "level17_chest_closed", (0, -3.0), 2),
     prop(101, "ChestOpen", "level17_chest_open", 2), prop(102, "ChestBroken", "level17_chest_broken", 2),
     sprite_object(103, "Mia", "girl", (-2.6, -2.8), 3, scale=0.8),
     prop(104, "Note", "level17_chest_note", 8),
     sprite_object(105, "Panel", "level17_chest_panel", (0, REEL_Y), 1),
     {"id": 106, "name": "Window", "transform": {"position": [0, REEL_Y, 0]},
      "components": [component("SpriteMask", sprite="Levels/Art/level17_chest_window")]},
     sprite_object(107, "Frame", "level17_chest_frame", (0, REEL_Y), 5)]
    + [reel(i) for i in range(len(REELS))]
    + [{"id": 130, "name": "Lock", "components": [
        component("GModeSlotCodeController", 131, showTips=True, m_Units=[ref(141 + i * 20) for i in range(len(REELS))])]}],
    [[("say", "6701", True),
      ("choice", "6702", True, [
          ("level17_chest_icon_note", [
              ("say", "6703", True, [place("Note", (0, 2.4))]),
              ("mode", "Lock", [
                  # The lid up and the medals inside.
                  ("", [("say", "6704", True, [place("Chest", OFFSTAGE), place("ChestOpen", (0, -2.7))]), ("win",)])])]),
          # Splinters where the chest stood.
          ("level17_chest_icon_hammer", [("say", "6705", True, [place("Chest", OFFSTAGE), place("ChestBroken", (0, -3.0))]),
                                         ("lose",)])])]],
    {"win": [0, {"branch": 0, "gesture": [wheel_roll(0, 1, 0), wheel_roll(1, 2, 60), wheel_roll(2, 1, 130)]}],
     "lose": [1]}, "room_night", chapter=CH3))

# ---------------------------------------------------------------------------------------------
# 18: the lost ring: move the lens over the sand; what it rests on is what Mia finds.
text("6801", "Mia lost her ring in the sand.", "米娅的戒指掉进沙子里了。", "米婭的戒指掉進沙子裡了。", "미아가 모래에 반지를 잃어버렸어요.",
     "ミアは砂の中に指輪をなくした。", "Mia hat ihren Ring im Sand verloren.", "Mia perdeu o anel na areia.")
text("6802", "Move the lens and look closely!", "移动放大镜仔细找找！", "移動放大鏡仔細找找！", "돋보기를 움직여 잘 살펴보세요!",
     "レンズを動かしてよく見て！", "Schieb die Lupe und schau genau hin!", "Mova a lupa e olhe bem!")
text("6803", "There it is! Mia's ring sparkles again.", "找到了！米娅的戒指又闪亮了。", "找到了！米婭的戒指又閃亮了。", "찾았다! 미아의 반지가 다시 반짝여요.",
     "あった！ミアの指輪がまた光っている。", "Da ist er! Mias Ring funkelt wieder.", "Achou! O anel da Mia brilha de novo.")
text("6804", "Pinch! A crab grabs Mia's finger.", "夹！一只螃蟹夹住了米娅的手指。", "夾！一隻螃蟹夾住了米婭的手指。", "집게! 게가 미아의 손가락을 물었어요.",
     "チョキン！カニがミアの指をはさんだ。", "Zwick! Ein Krebs packt Mias Finger.", "Belisco! Um caranguejo pega o dedo da Mia.")

LENS_REST = (0.0, -3.3)
RING, CRAB = (1.5, -1.2), (-1.5, -1.6)
LEVELS.append(Level(
    "Level18_Beach", 2, 35,
    [sprite_object(100, "Mia", "girl", (-2.7, -0.4), 2, scale=0.7),
     sprite_object(101, "Shell", "level18_beach_shell", (0.6, -2.4), 1),
     # The hidden layer: seen only through the lens.
     sprite_object(102, "Ring", "level18_beach_ring", RING, 3, extra=[]),
     sprite_object(103, "Crab", "level18_beach_crab", CRAB, 3, extra=[]),
     sprite_object(104, "Lens", "level18_beach_lens", LENS_REST, 6, extra=[
         component("SpriteMask", sprite="Levels/Art/level18_beach_lensmask"),
         component("BoxCollider2D", size=[1.7, 1.7]),
         component("GModeMaskShow", 105, enabled=False, showTips=True, m_MaskCollider=ref(107), m_CheckObj=ref(108),
                   m_CheckTime=1.0, m_TargetPoints=[{"target": ref(102), "key": "ring"}, {"target": ref(103), "key": "crab"}])]),
     prop(109, "Pinch", "level18_beach_pinch", 7),
     # What Mia holds once the search is over, out of the sand and seen without the lens.
     prop(110, "RingFound", "level18_beach_ring", 7), prop(111, "CrabOut", "level18_beach_crab", 7)],
    [[("say", "6801", True), ("say", "6802", True),
      ("mode", "Lens", [
          # The ring on Mia's hand.
          ("ring", [("say", "6803", True, [place("RingFound", (-2.5, -0.3))]), ("win",)]),
          # The crab out of the sand and on Mia, with a pinch mark.
          ("crab", [("say", "6804", True, [place("CrabOut", (-2.3, -0.9)), place("Pinch", (-2.4, -0.2))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(LENS_REST, RING, 40)}],
     "lose": [{"branch": 1, "gesture": drag(LENS_REST, CRAB, 40)}]}, "level18_beach_sand", chapter=CH3))

# The hidden layer and the lens's own parts, which sprite_object does not make.
for lv in LEVELS:
    if lv.name == "Level18_Beach":
        for obj in lv.objects:
            if obj["name"] in ("Ring", "Crab"):
                obj["components"][0]["maskInteraction"] = 1
            if obj["name"] == "Lens":
                obj["children"] = [
                    {"id": 106, "name": "LensArea", "components": [component("BoxCollider2D", 107, size=[0.7, 0.7], isTrigger=True)]},
                    {"id": 108, "name": "ScanMark", "active": False, "components": [
                        component("SpriteRenderer", sprite="Levels/Art/level18_beach_scan", sortingOrder=7)]}]

# ---------------------------------------------------------------------------------------------
# 19: baking with Mum: wipe three plates before she is back, clear the tray, three eggs in the bowl,
# and flour heavy enough for the scale.
text("6901", "Mum is out. Let's surprise her with a cake!", "妈妈出门了。做个蛋糕给她惊喜！", "媽媽出門了。做個蛋糕給她驚喜！",
     "엄마가 외출했어요. 케이크로 깜짝 놀래 줘요!", "ママはおでかけ。ケーキでびっくりさせよう！", "Mama ist weg. Überraschen wir sie mit einem Kuchen!",
     "A mamãe saiu. Vamos fazer um bolo surpresa!")
text("6902", "First, wipe all three plates, quickly!", "先把三个盘子都擦干净，快！", "先把三個盤子都擦乾淨，快！", "먼저 접시 세 개를 빨리 닦아요!",
     "まずお皿を三枚、急いでふいて！", "Erst alle drei Teller abwischen, schnell!", "Primeiro, limpe os três pratos, rápido!")
text("6903", "Sparkling clean!", "亮晶晶的！", "亮晶晶的！", "반짝반짝 깨끗해요!", "ピカピカ！", "Blitzblank!", "Brilhando de limpo!")
text("6904", "Too slow! The plates are still dirty.", "太慢了！盘子还是脏的。", "太慢了！盤子還是髒的。", "너무 늦었어요! 접시가 아직 더러워요.",
     "おそい！お皿はまだよごれている。", "Zu langsam! Die Teller sind noch schmutzig.", "Devagar demais! Os pratos ainda estão sujos.")
text("6905", "Now clear the cups off the tray.", "现在把杯子从托盘上拿走。", "現在把杯子從托盤上拿走。", "이제 쟁반에서 컵을 치워요.",
     "つぎはおぼんのカップをかたづけよう。", "Jetzt die Tassen vom Tablett räumen.", "Agora tire as xícaras da bandeja.")
text("6906", "The tray is clear.", "托盘空出来了。", "托盤空出來了。", "쟁반이 비었어요.", "おぼんがあいた。", "Das Tablett ist frei.", "A bandeja está livre.")
text("6907", "Put three eggs into the bowl.", "把三个鸡蛋放进碗里。", "把三個雞蛋放進碗裡。", "달걀 세 개를 그릇에 넣어요.",
     "たまごを三つボウルに入れて。", "Gib drei Eier in die Schüssel.", "Coloque três ovos na tigela.")
text("6908", "Three eggs, ready to whisk.", "三个鸡蛋，准备打散。", "三個雞蛋，準備打散。", "달걀 세 개, 저을 준비 완료.",
     "たまご三つ、まぜる準備OK。", "Drei Eier, bereit zum Schlagen.", "Três ovos, prontos para bater.")
text("6909", "The recipe needs a big bag of flour on the scale.", "食谱要在秤上放一大袋面粉。", "食譜要在秤上放一大袋麵粉。",
     "레시피대로 저울에 큰 밀가루 봉지를 올려요.", "レシピでは大きな小麦粉の袋をはかりにのせる。", "Das Rezept will einen großen Sack Mehl auf der Waage.",
     "A receita pede um saco grande de farinha na balança.")
text("6910", "Just right! The cake is a surprise.", "刚刚好！蛋糕做成了。", "剛剛好！蛋糕做成了。", "딱 맞아요! 케이크 완성!",
     "ちょうどいい！ケーキができた。", "Genau richtig! Der Kuchen ist fertig.", "Na medida! O bolo ficou pronto.")
text("6911", "Not enough flour: the cake is a runny mess.", "面粉不够：蛋糕成了一摊糊糊。", "麵粉不夠：蛋糕成了一攤糊糊。",
     "밀가루가 모자라서 케이크가 흐물흐물해졌어요.", "小麦粉が足りなくて、ケーキがどろどろ。", "Zu wenig Mehl: Der Kuchen zerläuft.",
     "Pouca farinha: o bolo virou uma meleca.")
text("6912", "Out of time: the cups are still on the tray.", "时间到了：杯子还在托盘上。", "時間到了：杯子還在托盤上。",
     "시간이 다 됐어요: 컵이 아직 쟁반에 있어요.", "時間切れ：カップはまだおぼんの上。", "Zeit um: Die Tassen stehen noch auf dem Tablett.",
     "Acabou o tempo: as xícaras ainda estão na bandeja.")
text("6913", "Out of time: only some eggs in the bowl.", "时间到了：碗里的鸡蛋不够。", "時間到了：碗裡的雞蛋不夠。",
     "시간이 다 됐어요: 그릇에 달걀이 모자라요.", "時間切れ：ボウルのたまごが足りない。", "Zeit um: Zu wenige Eier in der Schüssel.",
     "Acabou o tempo: faltam ovos na tigela.")

PLATES = [(-1.6, -0.2), (0.0, -0.2), (1.6, -0.2)]
SPONGE = (-2.8, -0.2)
TRAY = (0.0, -2.6)
CUPS = [(-0.5, -2.2), (0.5, -2.2)]
CUP_SHELF = [(-2.4, 1.0), (-1.6, 1.0)]
EGGS = [(-2.9, -3.5), (-2.35, -3.5), (-1.8, -3.5)]
BOWL = (2.0, -3.4)
EGG_SPOTS = [(1.6, -3.3), (2.0, -3.3), (2.4, -3.3)]
SCALE = (2.2, -1.5)
FLOUR_SMALL, FLOUR_BIG = (-2.6, -1.6), (-1.4, -1.5)
CUP_LAYER, EGG_LAYER = 9, 10


def plate_zone(i):
    oid = 150 + i * 4
    return {"id": oid, "name": f"DirtyPlate{i + 1}", "transform": {"position": [PLATES[i][0], PLATES[i][1], 0]},
            "components": [component("SpriteRenderer", sprite="Levels/Art/level19_kitchen_plate_dirty", sortingOrder=3),
                           component("BoxCollider2D", size=[1.0, 0.5], isTrigger=True),
                           component("GModeTriggerShowUnit", oid + 1, triggerTarget=ref(170), showObjects=[ref(oid + 2)])]}


def flour(oid, name, art, pos, size, mass):
    obj = drag_prop(oid, oid + 1, name, art, pos, 6, size, extra=[
        component("BoxCollider", size=[size[0], size[1], 1]),
        component("Rigidbody", isKinematic=True, useGravity=False, mass=mass)])
    obj["tag"] = "Flour"
    return obj


LEVELS.append(Level(
    "Level19_Kitchen", 1, 50,
    [sprite_object(100, "Mia", "girl", (-2.9, 2.2), 2, scale=0.6),
     sprite_object(101, "Tray", "level19_kitchen_tray", TRAY, 2, extra=[
         component("GModeColliderOverlap", 102, showTips=True, isDetect3D=False, layerMask=1 << CUP_LAYER, minNum=0,
                   isLessThan=True, rangeExtents=[4, 2, 1], failDelayTime=15, failKey="late")]),
     sprite_object(103, "Bowl", "level19_kitchen_bowl", BOWL, 5, extra=[
         component("GModeColliderOverlap", 104, showTips=True, isDetect3D=True, layerMask=1 << EGG_LAYER, minNum=3,
                   isLessThan=False, rangeExtents=[1.8, 1.0, 2], failDelayTime=20, failKey="late")]),
     sprite_object(105, "Scale", "level19_kitchen_scale", SCALE, 2, extra=[
         component("BoxCollider", center=[0, 0.45, 0], size=[1.4, 0.3, 1]),
         component("GModeCollisionTag", 106, enabled=False, showTips=True, timeToEnd=10, timeEndKey="short",
                   collisionTargets=[{"tag": "Flour", "key": "enough", "mass": 5}])]),
     {"id": 107, "name": "Plates", "components": [
         component("GModeTriggerShowController", 108, showTips=True, timeToEnd=12, units=[ref(151 + i * 4) for i in range(3)])],
      "children": [plate_zone(i) for i in range(3)]
      + [{"id": 152 + i * 4, "name": f"CleanPlate{i + 1}", "active": False,
          "transform": {"position": [PLATES[i][0], PLATES[i][1], 0]},
          "components": [component("SpriteRenderer", sprite="Levels/Art/level19_kitchen_plate_clean", sortingOrder=3)]}
         for i in range(3)]},
     drag_prop(170, 171, "Sponge", "level19_kitchen_sponge", SPONGE, 7, (0.8, 0.5)),
     drag_prop(172, 173, "Cup1", "level19_kitchen_cup", CUPS[0], 4, (0.6, 0.6), layer=CUP_LAYER),
     drag_prop(174, 175, "Cup2", "level19_kitchen_cup", CUPS[1], 4, (0.6, 0.6), layer=CUP_LAYER)]
    + [drag_prop(176 + i * 2, 177 + i * 2, f"Egg{i + 1}", "level19_kitchen_egg", EGGS[i], 6, (0.5, 0.6), layer=EGG_LAYER,
                 extra=[component("SphereCollider", radius=0.25)]) for i in range(3)]
    + [flour(182, "FlourSmall", "level19_kitchen_flour_small", FLOUR_SMALL, (0.5, 0.6), 1),
       flour(184, "FlourBig", "level19_kitchen_flour_big", FLOUR_BIG, (0.9, 1.0), 5),
       prop(186, "Cake", "level19_kitchen_cake", 8), prop(187, "Mess", "level19_kitchen_mess", 8)],
    [[("say", "6901", True), ("say", "6902", True),
      ("mode", "Plates", [
          # The clean plates show where the dirty ones were; the sponge put away.
          ("a", [("say", "6903", True, [move("Sponge", (2.9, 1.0))]), ("win",)]),
          # The dirty plates left, Mum at the door.
          ("b", [("say", "6904", True, [move("Mia", (-2.9, 0.6))]), ("lose",)])])],
     [("say", "6905", True),
      ("mode", "Tray", [
          ("", [("say", "6906", True), ("win",)]),
          ("late", [("say", "6912", True, [move("Mia", (-2.9, 0.6))]), ("lose",)])])],
     [("say", "6907", True),
      ("mode", "Bowl", [
          ("", [("say", "6908", True), ("win",)]),
          ("late", [("say", "6913", True, [move("Mia", (-2.9, 0.6))]), ("lose",)])])],
     [("say", "6909", True),
      ("mode", "Scale", [
          # The cake on the counter.
          ("enough", [("say", "6910", True, [place("Cake", (0, -2.4))]), ("win",)]),
          # A runny mess over the bowl.
          ("short", [("say", "6911", True, [place("Mess", (1.9, -3.0))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(SPONGE, (PLATES[2][0] + 0.8, PLATES[2][1]), 40)},
             {"branch": 0, "gesture": [drag_at(CUPS[0], CUP_SHELF[0], 0), drag_at(CUPS[1], CUP_SHELF[1], 40)]},
             {"branch": 0, "gesture": [drag_at(EGGS[i], EGG_SPOTS[i], i * 40) for i in range(3)]},
             # The small bag first: too light to count, the scale waits for the big one.
             {"branch": 0, "gesture": [drag_at(FLOUR_SMALL, (SCALE[0] - 0.4, SCALE[1] + 0.75), 0),
                                       drag_at(FLOUR_BIG, (SCALE[0] + 0.1, SCALE[1] + 0.9), 60)]}],
     # All but the flour: only the small bag goes on the scale, and time runs out.
     "lose": [{"branch": 0, "gesture": drag(SPONGE, (PLATES[2][0] + 0.8, PLATES[2][1]), 40)},
              {"branch": 0, "gesture": [drag_at(CUPS[0], CUP_SHELF[0], 0), drag_at(CUPS[1], CUP_SHELF[1], 40)]},
              {"branch": 0, "gesture": [drag_at(EGGS[i], EGG_SPOTS[i], i * 40) for i in range(3)]},
              {"branch": 1, "gesture": [drag_at(FLOUR_SMALL, (SCALE[0] - 0.4, SCALE[1] + 0.75), 0)]}]},
    "level19_kitchen_wall", chapter=CH3))


# ---------------------------------------------------------------------------------------------
# The timed releases of levels 14 and 16, placed by frame once the rest of the script is known.

# The arrow of level 16 starts swinging when the scene comes up, BELL_START frames from the start of
# the script; the ball leaves the way it points in the frame before the release.
BELL_START = -1
BELL_AIM = {"bell_win": -23.8, "bell_lose": 25.0}  # degrees from straight up, counter-clockwise
BELL_SWING = (45.0, 2.0)  # amplitude (degrees) and period (seconds) of the level's time shot
BELL_RELEASE = (0.0, -1.0)


def bell_release(angle, earliest):
    amplitude, period = BELL_SWING
    half = period / 2
    down = smoothstep_inverse((amplitude - angle) / (2 * amplitude)) * half  # swinging from + to -
    up = half + smoothstep_inverse((angle + amplitude) / (2 * amplitude)) * half
    r = earliest
    while True:
        t = ((r - 1 - BELL_START) / 60.0) % period
        if min(abs(t - down), abs(t - up)) < 0.5 / 60:
            return r
        r += 1


def resolve_timed_gestures():
    for level in LEVELS:
        for script, picks in level.scripts.items():
            for n, pick in enumerate(picks):
                if not isinstance(pick, dict) or not isinstance(pick.get("gesture"), str):
                    continue
                name = pick["gesture"]
                probe = [dict(p) for p in picks]
                probe[n] = dict(pick, gesture=[tap_at(ORCHARD_RELEASE, 0)])
                events = script_events(level, probe)["events"]
                start = [e for e in events if e["type"] == "tap"][-1]["frame"]  # the probe's frame
                if name == "orchard_win":
                    tree_tap = [e for e in events if e["type"] == "tap"][0]["frame"]
                    releases = orchard_releases(tree_tap, start + 1)
                    gesture = [tap_at(ORCHARD_RELEASE, r - 1 - start) for r in releases]
                else:
                    r = bell_release(BELL_AIM[name], start + 1)
                    gesture = [tap_at(BELL_RELEASE, r - 1 - start)]
                picks[n] = dict(pick, gesture=gesture)


resolve_timed_gestures()
