# Chapter 5, the plumbing level: two tanks each fill a pipe down to a dripping tap, and the player
# drags the free end of a soft hose (PipeSoftDrag) onto one tap. The fluid runs through the hose to
# the flower at its foot, where an outlet (GModePipeEnd) ends the level's GModePipe with the key of
# the fluid that has flowed there for two seconds.
# Run by make_demo_levels.py with its helpers in scope.

CHAPTER5_PIPES = "Chapter5"

# The five kinds of fluid in their order, their colours, and the fluid and spill templates every
# pipe level loads by kind ("PipeFluid/PipeFluid_<kind>", "PipeFluid/PipeEffect_<kind>").
FLUIDS = [("Green", "#52b788"), ("Line", "#f8f9fa"), ("Gas", "#c77dff"), ("Blue", "#4895ef"), ("Brown", "#7f5539")]
BLUE, BROWN = 3, 4
for _kind, (_name, _colour) in enumerate(FLUIDS):
    EXTRA[f"Resources/PipeFluid/PipeFluid_{_name}.json"] = {"template": {
        "name": f"PipeFluid_{_name}", "components": [
            {"id": 1, "type": "SpriteShapeController", "isOpenEnded": True},
            {"type": "SpriteShapeRenderer", "edgeWidth": 0.8, "edgeColor": _colour, "sortingOrder": 4},
            # Grows 0.08 a frame: a tall pipe fills in about half a second.
            {"type": "PipeFluid", "m_Speed": 4, "CurrentType": _kind, "lineWidth": 0.06,
             "lineRenderer": {"ref": 2}, "lineRenderer_Bubble": {"ref": 3}}],
        "children": [
            {"name": "Line", "components": [{"id": 2, "type": "LineRenderer", "useWorldSpace": False, "sortingOrder": 5,
                                             "colorGradient": {"colorKeys": [{"color": "#ffffff80", "time": 0},
                                                                             {"color": "#ffffff40", "time": 1}]}}]},
            {"name": "Bubble", "active": False,
             "components": [{"id": 3, "type": "LineRenderer", "useWorldSpace": False, "sortingOrder": 5}]}]}}
    EXTRA[f"Resources/PipeFluid/PipeEffect_{_name}.json"] = {"template": {
        "name": f"PipeEffect_{_name}", "components": [
            {"type": "ParticleSystem", "rateOverTime": 40, "startLifetime": [0.4, 0.6], "startSpeed": [1.2, 1.8],
             "startSize": [0.08, 0.16], "startColor": _colour, "gravityModifier": 0.3, "shapeAngle": 15,
             "randomSeed": 29 + _kind, "sizeOverLifetime": [[0, 1, 0, 0], [1, 0.4, 0, 0]]},
            {"type": "ParticleSystemRenderer", "sortingOrder": 6, "additive": False}]}}


def tank_pipe(oid, name, top, tap, kind, art):
    """A tank on a straight pipe down to a tap: the source end at the top opens by itself, the tap
    (its up into the pipe, so it spills downwards) is the end the hose joins."""
    shape, source, spout = oid + 1, oid + 2, oid + 3
    return {"id": oid, "name": name, "components": [
        {"id": shape, "type": "SpriteShapeController", "isOpenEnded": True,
         "points": [[top[0], top[1], 0], [tap[0], tap[1], 0]]},
        {"type": "SpriteShapeRenderer", "edgeWidth": 0.5, "edgeColor": "#6c757d", "sortingOrder": 3}],
        "children": [
            sprite_object(oid + 4, name + "Tank", art, (top[0], top[1] + 0.6), 2),
            {"id": oid + 5, "name": name + "Source", "transform": {"position": [top[0], top[1], 0]},
             "components": [{"id": source, "type": "PipeHeaderShape", "IsStartOpen": True, "m_StartFluidType": kind,
                             "m_TargetShape": {"ref": shape}, "m_LinkHeader": {"ref": spout}}]},
            dict(sprite_object(oid + 6, name + "Tap", "level29_pipes_tap", tap, 6, extra=[
                {"type": "CircleCollider2D", "radius": 0.35, "isTrigger": True},
                {"id": spout, "type": "PipeHeaderShape"}]), tag="PipeHead")]}


ART.update({
    "level29_pipes_wall": svg(720, 1280, '<rect width="720" height="1280" fill="#e9f5db"/>'
                              '<g stroke="#cfe1b9" stroke-width="4">' + "".join(
                                  f'<line x1="0" y1="{y}" x2="720" y2="{y}"/>' for y in range(80, 980, 80)) + '</g>'
                              '<rect y="980" width="720" height="300" fill="#a98467"/>'),
    "level29_pipes_water": svg(180, 130, '<rect x="6" y="6" width="168" height="118" rx="18" fill="#bde0fe" stroke="#1d3557" stroke-width="8"/>'
                               '<rect x="14" y="50" width="152" height="66" rx="10" fill="#4895ef"/>'
                               '<path d="M40 36 Q60 24 80 36" stroke="#ffffff" stroke-width="6" fill="none"/>'),
    "level29_pipes_mud": svg(180, 130, '<rect x="6" y="6" width="168" height="118" rx="18" fill="#ddb892" stroke="#582f0e" stroke-width="8"/>'
                             '<rect x="14" y="50" width="152" height="66" rx="10" fill="#7f5539"/>'
                             '<circle cx="60" cy="80" r="8" fill="#582f0e"/><circle cx="120" cy="94" r="6" fill="#582f0e"/>'),
    "level29_pipes_tap": svg(70, 60, '<rect x="10" y="0" width="50" height="40" rx="8" fill="#adb5bd" stroke="#495057" stroke-width="5"/>'
                             '<rect x="22" y="38" width="26" height="20" fill="#495057"/>'),
    "level29_pipes_nozzle": svg(70, 70, '<circle cx="35" cy="35" r="30" fill="#2d6a4f" stroke="#1b4332" stroke-width="6"/>'
                                '<circle cx="35" cy="35" r="12" fill="#95d5b2"/>'),
    "level29_pipes_pot": svg(200, 150, '<rect x="10" y="0" width="180" height="34" rx="8" fill="#bc6c25"/>'
                             '<path d="M24 34 H176 L154 150 H46 Z" fill="#dda15e"/><ellipse cx="100" cy="10" rx="78" ry="10" fill="#6f4518"/>'),
    "level29_pipes_bud": svg(80, 120, '<path d="M40 120 V40" stroke="#2d6a4f" stroke-width="8"/>'
                             '<ellipse cx="40" cy="30" rx="16" ry="24" fill="#95d5b2"/>'),
    "level29_pipes_flower": svg(200, 240, '<path d="M100 240 V100" stroke="#2d6a4f" stroke-width="10"/>'
                                '<path d="M100 170 Q50 170 44 130 Q90 130 100 170 Z" fill="#52b788"/>'
                                '<g fill="#ff70a6">' + "".join(
                                    f'<circle cx="{100 + 42 * c}" cy="{84 + 42 * s}" r="30"/>' for c, s in
                                    ((1, 0), (0.31, 0.95), (-0.81, 0.59), (-0.81, -0.59), (0.31, -0.95))) + '</g>'
                                '<circle cx="100" cy="84" r="24" fill="#ffd23f"/>'),
    "level29_pipes_wilted": svg(160, 120, '<path d="M80 120 V70 Q80 30 40 40" stroke="#7f5539" stroke-width="9" fill="none"/>'
                                '<ellipse cx="36" cy="50" rx="20" ry="12" fill="#a98467"/>'),
})

# 29: join the hose to the water tap, not the mud tap.
text("7901", "Lily's flower bud is thirsty.", "莉莉的花苞渴了。", "莉莉的花苞渴了。", "릴리의 꽃봉오리가 목말라요.",
     "リリーのつぼみはのどがかわいている。", "Lilys Blütenknospe hat Durst.", "O botão de flor da Lily está com sede.")
text("7902", "Drag the hose to the right tap!", "把水管拖到正确的水龙头上！", "把水管拖到正確的水龍頭上！", "호스를 알맞은 수도꼭지에 끌어다 놓아요!",
     "ホースを正しいじゃぐちにつなごう！", "Zieh den Schlauch an den richtigen Hahn!", "Arraste a mangueira até a torneira certa!")
text("7903", "Fresh water! The flower opens wide.", "清水来了！花儿盛开了。", "清水來了！花兒盛開了。", "맑은 물! 꽃이 활짝 피었어요.",
     "きれいな水！花がぱっとひらいた。", "Frisches Wasser! Die Blume blüht auf.", "Água fresquinha! A flor se abre toda.")
text("7904", "Yuck, mud! The bud droops and wilts.", "呃，是泥浆！花苞垂下头枯萎了。", "呃，是泥漿！花苞垂下頭枯萎了。", "으악, 진흙! 꽃봉오리가 시들어요.",
     "うわ、どろ水！つぼみはしおれてしまった。", "Igitt, Schlamm! Die Knospe lässt den Kopf hängen.", "Eca, lama! O botão murcha.")
WATER_TOP, WATER_TAP = (-2.0, 3.4), (-2.0, 1.8)
MUD_TOP, MUD_TAP = (2.0, 3.4), (2.0, 1.8)
HOSE_ROOT = (0.0, -3.0)
NOZZLE = (0.0, 0.0)
BUD = (0.0, -3.3)
LEVELS.append(Level(
    "Level29_Pipes", 1, 40,
    [{"id": 100, "name": "Garden", "components": [{"id": 101, "type": "GModePipe", "enabled": False, "showTips": True}],
      "children": [
          {"id": 110, "name": "Hose", "transform": {"position": [HOSE_ROOT[0], HOSE_ROOT[1], 0]}, "components": [
              {"id": 111, "type": "SpriteShapeController", "isOpenEnded": True},
              {"type": "SpriteShapeRenderer", "edgeWidth": 0.4, "edgeColor": "#40916c", "sortingOrder": 3},
              {"type": "PipeSoftCreator", "m_ShapeContrller": {"ref": 111}, "m_RootStart": {"ref": 112},
               "m_RootEnd": {"ref": 114}, "m_StartTanOffset": 1.5, "m_EndTanOffset": 1.5, "m_LengthMax": 8}],
           "children": [
               # The hose's foot, over the bud: the outlet that decides the level.
               {"id": 112, "name": "HoseFoot", "components": [
                   {"id": 113, "type": "PipeHeaderShape"},
                   {"type": "GModePipeEnd", "Ends": [{"type": BLUE, "key": "water"}, {"type": BROWN, "key": "mud"}]}]},
               # The free end, its up into the hose; the fluid runs from it back to the foot.
               dict(sprite_object(114, "Nozzle", "level29_pipes_nozzle", (0.0, NOZZLE[1] - HOSE_ROOT[1]), 7, extra=[
                   {"type": "CircleCollider2D", "radius": 0.35, "isTrigger": True},
                   {"type": "Rigidbody2D", "bodyType": 1},
                   {"id": 115, "type": "PipeHeaderShape", "m_TargetShape": {"ref": 111}, "IsInvertPoint": True,
                    "m_LinkHeader": {"ref": 113}},
                   {"type": "PipeSoftDrag"}]), tag="PipeHead",
                    transform={"position": [0.0, NOZZLE[1] - HOSE_ROOT[1], 0], "rotation": 180})]}]},
     tank_pipe(120, "Water", WATER_TOP, WATER_TAP, BLUE, "level29_pipes_water"),
     tank_pipe(130, "Mud", MUD_TOP, MUD_TAP, BROWN, "level29_pipes_mud"),
     sprite_object(140, "Pot", "level29_pipes_pot", (0.0, -3.9), 2),
     sprite_object(141, "Bud", "level29_pipes_bud", BUD, 1),
     prop(142, "Flower", "level29_pipes_flower", 1),
     prop(143, "Wilted", "level29_pipes_wilted", 1)],
    [[("say", "7901", True), ("say", "7902", True),
      ("mode", "Garden", [
          # The bud gives way to an open flower.
          ("water", [("say", "7903", True, [place("Bud", OFFSTAGE), place("Flower", (0.0, -2.7))]), ("win",)]),
          # The bud gives way to a drooping stalk.
          ("mud", [("say", "7904", True, [place("Bud", OFFSTAGE), place("Wilted", (0.0, -3.2))]), ("lose",)])])]],
    {"win": [{"branch": 0, "gesture": drag(NOZZLE, (WATER_TAP[0], WATER_TAP[1] - 0.2), 36)}],
     "lose": [{"branch": 1, "gesture": drag(NOZZLE, (MUD_TAP[0], MUD_TAP[1] - 0.2), 36)}]},
    "level29_pipes_wall", chapter=CHAPTER5_PIPES))
