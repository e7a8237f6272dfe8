#!/usr/bin/env python3
"""Writes the room's content: the "Room Setting" tables with their areas, items and heroes, the item and
hero icons (SVG), the room texts (keys 9000-9399) in seven languages, the scene "HouseScene" and the room
windows' templates. Run from anywhere: python3 tools/room/make_room_content.py [--assets ASSETS_DIR]"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
from list_localization import list_localization  # noqa: E402

LANGS = ["English", "Chinese", "ChineseTraditional", "Korean", "Japanese", "German", "Portuguese"]

# key: (English, Chinese, ChineseTraditional, Korean, Japanese, German, Portuguese)
TEXTS = {
    "9001": ("Rug", "地毯", "地毯", "러그", "ラグ", "Teppich", "Tapete"),
    "9002": ("Lamp", "台灯", "檯燈", "램프", "ランプ", "Lampe", "Luminária"),
    "9003": ("Sofa", "沙发", "沙發", "소파", "ソファ", "Sofa", "Sofá"),
    "9004": ("Big sofa", "大沙发", "大沙發", "큰 소파", "大きなソファ", "Großes Sofa", "Sofá grande"),
    "9005": ("Plant", "盆栽", "盆栽", "화분", "観葉植物", "Pflanze", "Planta"),
    "9006": ("Bookshelf", "书架", "書架", "책장", "本棚", "Bücherregal", "Estante"),
    "9007": ("Table", "餐桌", "餐桌", "식탁", "テーブル", "Tisch", "Mesa"),
    "9008": ("Stove", "炉灶", "爐灶", "스토브", "コンロ", "Herd", "Fogão"),
    "9009": ("Swing", "秋千", "鞦韆", "그네", "ブランコ", "Schaukel", "Balanço"),
    "9010": ("Flowers", "花坛", "花壇", "꽃밭", "花壇", "Blumen", "Flores"),
    "9011": ("Trophy", "奖杯", "獎盃", "트로피", "トロフィー", "Pokal", "Troféu"),
    "9012": ("Teddy bear", "泰迪熊", "泰迪熊", "곰 인형", "テディベア", "Teddybär", "Ursinho"),
    "9013": ("Clock", "挂钟", "掛鐘", "시계", "掛け時計", "Uhr", "Relógio"),
    "9014": ("Garden bench", "长椅", "長椅", "정원 벤치", "ガーデンベンチ", "Gartenbank", "Banco de jardim"),
    "9015": ("Window", "窗户", "窗戶", "창문", "窓", "Fenster", "Janela"),
    "9101": ("Mia", "米娅", "米婭", "미아", "ミア", "Mia", "Mia"),
    "9102": ("Tom", "汤姆", "湯姆", "톰", "トム", "Tom", "Tom"),
    "9201": ("Opens when {0} visits", "{0}来访后开放", "{0}來訪後開放", "{0}이(가) 방문하면 열려요",
             "{0}が来ると開きます", "Öffnet, wenn {0} zu Besuch kommt", "Abre quando {0} visitar"),
    "9202": ("Hello! May I come and visit your room?", "你好！我可以来你的房间玩吗？", "你好！我可以來你的房間玩嗎？",
             "안녕! 네 방에 놀러 가도 될까?", "こんにちは！お部屋に遊びに行ってもいい？",
             "Hallo! Darf ich dein Zimmer besuchen?", "Olá! Posso visitar o seu quarto?"),
    "9203": ("I love it here! May I stay a little longer?", "这里真好！我能多待一会儿吗？", "這裡真好！我能多待一會兒嗎？",
             "여기 정말 좋아! 조금 더 있어도 될까?", "ここ大好き！もう少しいてもいい？",
             "Hier ist es schön! Darf ich noch etwas bleiben?", "Adoro isto aqui! Posso ficar mais um pouco?"),
    "9204": ("Opens after level {0}", "通过第{0}关后开放", "通過第{0}關後開放", "레벨 {0} 이후 열려요",
             "レベル{0}クリアで開きます", "Öffnet nach Level {0}", "Abre após o nível {0}"),
    "9205": ("Not enough coins", "金币不足", "金幣不足", "코인이 부족해요", "コインが足りません",
             "Nicht genug Münzen", "Moedas insuficientes"),
    "9206": ("Not open yet: decorate more of the room first", "尚未开放：先布置房间的其他地方吧", "尚未開放：先佈置房間的其他地方吧",
             "아직 열리지 않았어요: 먼저 방을 더 꾸며 보세요", "まだ開いていません：先にほかの場所を飾りましょう",
             "Noch nicht offen: richte zuerst mehr vom Zimmer ein", "Ainda não abriu: decore mais o quarto primeiro"),
    "9207": ("Next level", "下一关", "下一關", "다음 레벨", "次のレベル", "Nächstes Level", "Próximo nível"),
    "9208": ("Menu", "菜单", "選單", "메뉴", "メニュー", "Menü", "Menu"),
    "9209": ("Invite", "邀请", "邀請", "초대", "招待", "Einladen", "Convidar"),
    "9210": ("Level up", "升级", "升級", "레벨 업", "レベルアップ", "Aufleveln", "Subir de nível"),
    "9211": ("No thanks", "不用了", "不用了", "괜찮아요", "結構です", "Nein danke", "Não, obrigado"),
    "9212": ("Watch a video", "看视频", "看影片", "동영상 보기", "動画を見る", "Video ansehen", "Ver vídeo"),
    "9213": ("New item!", "新物品！", "新物品！", "새 아이템!", "新しいアイテム！", "Neuer Gegenstand!", "Novo item!"),
    "9214": ("Heroes", "英雄", "英雄", "영웅", "ヒーロー", "Helden", "Heróis"),
    "9215": ("Top level", "已满级", "已滿級", "최고 레벨", "最大レベル", "Höchste Stufe", "Nível máximo"),
    "9216": ("Pick a ball", "选一个球", "選一個球", "공을 고르세요", "ボールを選んでね", "Wähle eine Kugel", "Escolha uma bola"),
    "9217": ("+400", "+400", "+400", "+400", "+400", "+400", "+400"),
    "9218": ("Locked", "未解锁", "未解鎖", "잠김", "ロック中", "Gesperrt", "Bloqueado"),
}

# The text keys the room code asks for.
TIP_AREA_UNLOCK, DIALOG_INVITE, DIALOG_LEVELUP, TIP_LEVEL, TIP_COINS, TIP_NOT_OPEN = (
    "9201", "9202", "9203", "9204", "9205", "9206")

HEROES = {
    # key: (name text, [(level, power, icon, model, money)])
    "Mia": ("9101", [(1, 10, "Mia_1", "Mia", 0), (2, 18, "Mia_2", "Mia", 120),
                     (3, 30, "Mia_3", "Mia", 240), (4, 45, "Mia_4", "Mia", 400)]),
    "Tom": ("9102", [(1, 12, "Tom_1", "Tom", 0), (2, 20, "Tom_2", "Tom", 150), (3, 34, "Tom_3", "Tom", 300)]),
}
DEFAULT_HERO = "Mia"

AREAS = {
    # key: (unlock hero or None, x of the area's centre in the scene)
    "AreaLiving": (None, 0.0),
    "AreaKitchen": (None, 9.0),
    "AreaGarden": ("Tom", 18.0),
}

# key: (Index, title, type, price, area, unlock level asset or None, unlock item or None, colour)
ITEMS = {
    "Window":    (0, "9015", -1, 0, "AreaLiving", None, None, "#9fd3f0"),
    "Rug":       (1, "9001", 0, 40, "AreaLiving", None, None, "#e07a5f"),
    "Lamp":      (2, "9002", 0, 60, "AreaLiving", None, None, "#f2cc8f"),
    "Sofa":      (3, "9003", 0, 100, "AreaLiving", None, None, "#81b29a"),
    "SofaBig":   (4, "9004", 0, 180, "AreaLiving", None, "Sofa", "#3d9970"),
    "Bookshelf": (5, "9006", 0, 120, "AreaLiving", None, "Lamp", "#a0522d"),
    "Table":     (6, "9007", 0, 80, "AreaKitchen", None, None, "#c8a27a"),
    "Stove":     (7, "9008", 0, 150, "AreaKitchen", "Level08_Letter", None, "#6c757d"),
    "Plant":     (8, "9005", 0, 70, "AreaKitchen", None, None, "#52b788"),
    "Swing":     (9, "9009", 0, 140, "AreaGarden", None, None, "#bc6c25"),
    "Flowers":   (10, "9010", 0, 90, "AreaGarden", None, None, "#ff70a6"),
    "Trophy":    (11, "9011", 1, 0, "AreaLiving", "Level09_Night", None, "#ffd166"),
    "Teddy":     (12, "9012", 2, 0, "AreaLiving", None, None, "#b08968"),
    "Clock":     (13, "9013", 2, 0, "AreaKitchen", None, None, "#264653"),
    "Bench":     (14, "9014", 3, 0, "AreaGarden", None, None, "#8d6e63"),
}
# Alternatives sharing one slot: the better one replaces the lesser.
GROUPS = [["Sofa", "SofaBig"]]


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        if compact:
            f.write(json.dumps(data, ensure_ascii=False) + "\n")
        else:
            f.write(json.dumps(data, ensure_ascii=False, indent=1) + "\n")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def icon_svg(colour, label, size=128):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 128 128">\n'
            f' <rect x="8" y="8" width="112" height="112" rx="22" fill="#fff8ee" stroke="#5b4636" stroke-width="4"/>\n'
            f' <circle cx="64" cy="58" r="34" fill="{colour}" stroke="#5b4636" stroke-width="4"/>\n'
            f' <rect x="30" y="96" width="68" height="12" rx="6" fill="{colour}" opacity="0.6"/>\n'
            f' <text x="64" y="68" font-family="DejaVu Sans" font-size="30" font-weight="bold" text-anchor="middle" fill="#ffffff">{label}</text>\n'
            f'</svg>\n')


def hero_icon_svg(colour, level):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f' <circle cx="64" cy="64" r="58" fill="#fff3e0" stroke="#5b4636" stroke-width="4"/>\n'
            f' <circle cx="64" cy="52" r="26" fill="#ffd7b5" stroke="#5b4636" stroke-width="3"/>\n'
            f' <path d="M24 112 Q64 64 104 112 Z" fill="{colour}" stroke="#5b4636" stroke-width="3"/>\n'
            + "".join(f' <circle cx="{40 + 16 * i}" cy="22" r="6" fill="#ffd166" stroke="#5b4636" stroke-width="2"/>\n'
                      for i in range(level)) +
            '</svg>\n')


class Ids:
    """Local ids of one file: every object or component that is referred to gets the next number."""

    def __init__(self):
        self.n = 1

    def __call__(self):
        self.n += 1
        return self.n


def ref(i):
    return {"ref": i}


def rect_tf(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui(name, tf, components=(), children=(), oid=None, active=True):
    o = {"name": name, "layer": "UI", "transform": tf, "components": list(components), "children": list(children)}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def image(cid=None, sprite=None, color="#ffffff", raycast=True, sliced=False):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = 1
    if not raycast:
        c["raycastTarget"] = False
    if cid:
        c["id"] = cid
    return c


def text(cid=None, size=32, color="#2c3e50", align=4, key=None, ids=None):
    comps = [{"type": "Text", "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
              "resizeTextForBestFit": True, "resizeTextMinSize": 12, "resizeTextMaxSize": size}]
    if cid:
        comps[0]["id"] = cid
    if key:
        tid = cid or ids()
        comps[0]["id"] = tid
        comps.append({"type": "LocalizationText", "m_Text": ref(tid), "m_Localization": "Localization/" + key})
    return comps


def button(target, method, graphic, argument=None):
    call = {"target": ref(target), "method": method}
    if argument is not None:
        call["argument"] = argument
    return [{"type": "Button", "targetGraphic": ref(graphic), "onClick": [call]}, {"type": "ButtonSoundEffect"}]


def label_button(ids, name, target, method, key, tf, colour="#ffd166", oid=None, argument=None, label_id=None):
    gid = ids()
    bid = oid or ids()
    btn = button(target, method, gid, argument)
    btn[0]["id"] = ids()
    return ui(name, tf, [image(gid, "UI/Art/Panel", colour, sliced=True)] + btn,
              [ui("Caption", rect_tf((0, 0), (1, 1), size=(-12, -8)), text(label_id, 30, key=key, ids=ids))], oid=bid), btn[0]["id"]



def shell(name, component, fields, children):
    """A window: ids 2 and 3 are its canvas and canvas group, 4 its window component."""
    comp = {"id": 4, "type": component, "m_Canvas": ref(2), "m_CanvasGroup": ref(3)}
    comp.update(fields)
    return {"template": {"id": 1, "name": name, "layer": "UI", "transform": rect_tf((0, 0), (1, 1), size=(0, 0)),
                         "components": [{"id": 2, "type": "Canvas", "overrideSorting": True}, {"id": 3, "type": "CanvasGroup"},
                                        {"type": "GraphicRaycaster"}, comp],
                         "children": children}}


def blocker(colour="#00000000"):
    return ui("Blocker", rect_tf((0, 0), (1, 1), size=(0, 0)), [image(color=colour)])


def room_window():
    ids = Ids()
    ids.n = 10
    W = 4
    card, card_c, bg = ids(), ids(), ids()
    icon, gray, video, lock, stay, badge, price, anim = (ids() for _ in range(8))
    card_obj = ui("Obj_Item", rect_tf(size=(300, 360)), [
        image(bg, "UI/Art/Panel", "#fffaf0", sliced=True),
        {"type": "Button", "targetGraphic": ref(bg), "onClick": [{"target": ref(card_c), "method": "ButtonEvent_Click"}]},
        {"type": "ButtonSoundEffect"},
        {"id": anim, "type": "Animation", "clips": ["UI/Room/UIMuseum_Item_Close"], "playAutomatically": False},
        {"id": card_c, "type": "PartRoomItem", "Im_Icon": ref(icon), "Im_GrayBG": ref(gray), "Im_Video": ref(video),
         "Im_Lock": ref(lock), "Im_StayTuned": ref(stay), "Label_Price": ref(price), "m_Animation": ref(anim)}], [
        ui("Im_Icon", rect_tf(pos=(0, 40), size=(128, 128)), [image(icon, raycast=False)]),
        ui("Im_GrayBG", rect_tf((0, 0), (1, 1), size=(0, 0)), [image(gray, color="#5a607080", raycast=False)], active=False, oid=ids()),
        ui("Im_Video", rect_tf(pos=(0, -120), size=(180, 64)), [image(video, "UI/Room/video", raycast=False)], active=False, oid=ids()),
        ui("Im_Lock", rect_tf(pos=(0, -120), size=(64, 64)), [image(lock, "UI/Room/lock", raycast=False)], active=False, oid=ids()),
        ui("Im_StayTuned", rect_tf((0, 0), (1, 1), size=(0, 0)), [image(stay, "UI/Room/stay_tuned", raycast=False)], active=False, oid=ids()),
        ui("PriceBadge", rect_tf(pos=(0, -120), size=(180, 64)), [image(color="#ffd166", raycast=False)], [
            ui("Coin", rect_tf((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(44, 44)), [image(sprite="UI/Unit/coin", raycast=False)]),
            ui("Label_Price", rect_tf((0, 0), (1, 1), pos=(24, 0), size=(-56, 0)), text(price, 34))]),
    ], oid=card, active=False)
    root_item = ids()
    main_btn, main_id = label_button(ids, "Btn_Main", W, "ButtonEvent_Main", "9208",
                                     rect_tf((0, 1), pivot=(0, 1), pos=(16, -16), size=(180, 80)), "#fffaf0")
    next_btn, next_id = label_button(ids, "Btn_NextLevel", W, "ButtonEvent_NextLevel", "9207",
                                     rect_tf((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(320, 96)))
    unlock_root = ids()
    return shell("Room", "UIRoom", {"Obj_Item": ref(card_c), "RootItem": ref(root_item), "RootButtonUnlock": ref(unlock_root),
                                    "Btn_Main": ref(main_id), "Btn_NextLevel": ref(next_id), "MoveInterval": 0.15, "MoveSpeed": 12}, [
        ui("RootButtonUnlock", rect_tf((0, 0), (1, 1), size=(0, 0)), oid=unlock_root),
        ui("BottomBar", rect_tf((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 460)), [image(color="#fff3e0e6")]),
        ui("RootItem", rect_tf((0.5, 0), pos=(0, 300), size=(0, 0)), oid=root_item),
        card_obj, main_btn, next_btn])


def hero_window():
    ids = Ids()
    ids.n = 10
    W = 4
    row, row_c, row_rect = ids(), ids(), ids()
    n = {k: ids() for k in ["Root_State", "Root_LevelUp", "Root_State_Lock", "Root_State_Max", "Im_StateIcon",
                            "Im_LvUpIcon1", "Im_LvUpIcon2", "Im_MoneyGray", "Label_Name", "Label_StateLevel",
                            "Label_StatePower", "Label_LvUpMoney", "Label_LvUpBtnTitle", "Label_LvUpLevel1",
                            "Label_LvUpPower1", "Label_LvUpLevel2", "Label_LvUpPower2", "Btn_LevelUpMoney"]}
    comp_ids = {k: ids() for k in n}

    def t(name, pos, size, fs=30, key=None):
        return ui(name, rect_tf(pos=pos, size=size), text(comp_ids[name], fs, key=key, ids=ids), oid=n[name])

    def im(name, pos, size, sprite=None, colour="#ffffff", active=True):
        return ui(name, rect_tf(pos=pos, size=size), [image(comp_ids[name], sprite, colour, raycast=False)], oid=n[name], active=active)

    bg = ids()
    unlock_g, up_video_g, money_g = ids(), ids(), ids()
    row_obj = ui("Obj_Item", rect_tf((0.5, 1), pivot=(0.5, 1), size=(660, 336)), [
        image(bg, "UI/Art/Panel", "#fffaf0", sliced=True),
        {"id": row_c, "type": "PartHeroItem", "m_RectTrans": ref(row),
         **{k: ref(comp_ids[k]) if k.startswith(("Im_", "Label_", "Btn_")) else ref(n[k]) for k in n}},
        ], [
        t("Label_Name", (0, 130), (600, 50), 36),
        ui("Root_State", rect_tf((0, 0), (1, 1), size=(0, 0)), [], [
            im("Im_StateIcon", (-200, -10), (128, 128)),
            ui("Root_State_Lock", rect_tf(pos=(120, -20), size=(380, 200)), [], [
                ui("Lock", rect_tf(pos=(-140, 0), size=(64, 64)), [image(sprite="UI/Room/lock", raycast=False)]),
                ui("Btn_Unlock", rect_tf(pos=(60, 0), size=(240, 90)), [
                    image(unlock_g, "UI/Art/Panel", "#ffd166", sliced=True),
                    {"type": "Button", "targetGraphic": ref(unlock_g), "onClick": [{"target": ref(row_c), "method": "ButtonEvent_Unlock"}]},
                    {"type": "ButtonSoundEffect"}], [
                    ui("Caption", rect_tf((0, 0), (1, 1), size=(-12, -8)), text(None, 30, key="9209", ids=ids))])], oid=n["Root_State_Lock"]),
            ui("Root_State_Max", rect_tf(pos=(120, -20), size=(380, 200)), [], [
                ui("Caption", rect_tf(pos=(0, 60), size=(360, 50)), text(None, 32, key="9215", ids=ids)),
                t("Label_StateLevel", (-80, -20), (120, 50)), t("Label_StatePower", (80, -20), (120, 50))],
               oid=n["Root_State_Max"], active=False)], oid=n["Root_State"]),
        ui("Root_LevelUp", rect_tf((0, 0), (1, 1), size=(0, 0)), [], [
            im("Im_LvUpIcon1", (-200, 40), (128, 128)), t("Label_LvUpLevel1", (-200, -50), (120, 40)), t("Label_LvUpPower1", (-200, -90), (120, 40)),
            ui("Arrow", rect_tf(pos=(-100, 40), size=(60, 40)), text(None, 40, ids=ids)),
            im("Im_LvUpIcon2", (0, 40), (128, 128)), t("Label_LvUpLevel2", (0, -50), (120, 40)), t("Label_LvUpPower2", (0, -90), (120, 40)),
            ui("Btn_LevelUpMoney", rect_tf(pos=(210, 60), size=(220, 96)), [
                image(money_g, "UI/Art/Panel", "#ffd166", sliced=True),
                {"id": comp_ids["Btn_LevelUpMoney"], "type": "Button", "targetGraphic": ref(money_g),
                 "onClick": [{"target": ref(row_c), "method": "ButtonEvent_LevelUpMoney"}]},
                {"type": "ButtonSoundEffect"}], [
                t("Label_LvUpBtnTitle", (0, 22), (200, 40), 28, key="9210"),
                ui("Coin", rect_tf(pos=(-60, -22), size=(36, 36)), [image(sprite="UI/Unit/coin", raycast=False)]),
                t("Label_LvUpMoney", (20, -22), (120, 40), 28),
                im("Im_MoneyGray", (0, 0), (220, 96), None, "#5a607060", active=False)], oid=n["Btn_LevelUpMoney"]),
            ui("Btn_LevelUpVideo", rect_tf(pos=(210, -60), size=(220, 96)), [
                image(up_video_g, "UI/Art/Panel", "#a0d8ef", sliced=True),
                {"type": "Button", "targetGraphic": ref(up_video_g), "onClick": [{"target": ref(row_c), "method": "ButtonEvent_LevelUpVideo"}]},
                {"type": "ButtonSoundEffect"}], [
                ui("Caption", rect_tf((0, 0), (1, 1), size=(-12, -8)), text(None, 28, key="9212", ids=ids))])],
           oid=n["Root_LevelUp"], active=False)], oid=row, active=False)
    scroll, scroll_c, content, viewport = ids(), ids(), ids(), ids()
    close_btn, _ = label_button(ids, "Btn_Close", 4, "ButtonEvent_Close", "9208",
                                rect_tf((0, 1), pivot=(0, 1), pos=(16, -16), size=(180, 80)), "#fffaf0")
    return shell("Hero", "UIHero", {"Obj_Item": ref(row_c), "m_Scroll": ref(scroll_c)}, [
        blocker("#fdf6ecff"),
        ui("Title", rect_tf((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(500, 70)), text(None, 48, key="9214", ids=ids)),
        ui("Scroll", rect_tf((0, 0), (1, 1), pos=(0, -60), size=(-40, -260)), [
            {"id": scroll_c, "type": "ScrollRect", "content": ref(content), "viewport": ref(viewport), "horizontal": False},
            image(color="#00000000")], [
            ui("Viewport", rect_tf((0, 0), (1, 1), size=(0, 0)), [{"type": "RectMask2D"}, image(color="#00000001")], [
                ui("Content", rect_tf((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)), [
                    {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": 1, "childControlHeight": False,
                     "childControlWidth": False, "childForceExpandHeight": False, "childForceExpandWidth": False},
                    {"type": "ContentSizeFitter", "verticalFit": 2}], oid=content)], oid=viewport)], oid=scroll),
        row_obj, close_btn])


def money_window():
    ids = Ids()
    ids.n = 10
    dialog, label = ids(), ids()
    unlock, unlock_id = label_button(ids, "Btn_VideoUnlcok", 4, "ButtonEvent_VideoUnlock", "9209",
                                     rect_tf((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(360, 110)))
    levelup, levelup_id = label_button(ids, "Btn_VideoLevelUp", 4, "ButtonEvent_VideoLevelUp", "9210",
                                       rect_tf((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(360, 110)))
    for b in (unlock, levelup):
        b["children"].append(ui("Label_VideoMoney", rect_tf((0.5, 0), pivot=(0.5, 1), pos=(0, -4), size=(200, 44)),
                                text(None, 30, "#ffffff", key="9217", ids=ids)))
    nothanks, nothanks_id = label_button(ids, "Btn_NoThanks", 4, "ButtonEvent_NoThanks", "9211",
                                         rect_tf((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(260, 80)), "#fffaf0")
    return shell("RoomMoney", "UIRoomMoney", {"Dialog": ref(dialog), "Btn_VideoUnlcok": ref(unlock_id),
                                              "Btn_VideoLevelUp": ref(levelup_id), "Btn_NoThanks": ref(nothanks_id),
                                              "Label_Dialog": ref(label)}, [
        ui("Dialog", rect_tf(size=(520, 180)), [image(sprite="UI/Art/Panel", color="#ffffff", sliced=True, raycast=False)], [
            ui("Label_Dialog", rect_tf((0, 0), (1, 1), size=(-40, -30)), text(label, 34))], oid=dialog, active=False),
        unlock, levelup, nothanks])


def upgrade_window():
    ids = Ids()
    ids.n = 10
    icon, price, bottom, title = ids(), ids(), ids(), ids()
    get, _ = label_button(ids, "Btn_VideoGet", 4, "ButtonEvent_VideoGet", "9212",
                          rect_tf(pos=(0, -220), size=(360, 110)))
    nothanks, _ = label_button(ids, "Btn_NoThanks", 4, "ButtonEvent_NoThanks", "9211",
                               rect_tf(pos=(0, -360), size=(260, 80)), "#fffaf0")
    return shell("RoomUpgrade", "UIRoomUpgrade", {"Im_Icon": ref(icon), "Label_Price": ref(price),
                                                  "Root_Bottom": ref(bottom), "Root_Title": ref(title)}, [
        blocker("#00000099"),
        ui("Panel", rect_tf(size=(600, 620)), [image(sprite="UI/Art/Panel", color="#fffaf0", sliced=True)], [
            ui("Root_Title", rect_tf(pos=(0, 240), size=(520, 70)), text(None, 44, key="9213", ids=ids), oid=title),
            ui("Im_Icon", rect_tf(pos=(0, 60), size=(220, 220)), [image(icon, raycast=False)]),
            ui("Root_Bottom", rect_tf(pos=(0, -90), size=(240, 60)), [], [
                ui("Coin", rect_tf(pos=(-60, 0), size=(44, 44)), [image(sprite="UI/Unit/coin", raycast=False)]),
                ui("Label_Price", rect_tf(pos=(30, 0), size=(140, 50)), text(price, 36))], oid=bottom)]),
        get, nothanks])


def award_window():
    ids = Ids()
    ids.n = 10
    normal, pet, root, mask, icon = ids(), ids(), ids(), ids(), ids()
    return shell("NewAward", "UINewAward", {"MaskNormal": ref(normal), "MaskPet": ref(pet), "Root_Award": ref(root),
                                            "Im_Mask": ref(mask), "Im_Icon": ref(icon)}, [
        ui("MaskNormal", rect_tf((0, 0), (1, 1), size=(0, 0)), [image(mask, color="#000000aa")], oid=normal),
        ui("MaskPet", rect_tf((0, 0), (1, 1), size=(0, 0)), [image(color="#3a0ca3aa")], oid=pet, active=False),
        ui("Root_Award", rect_tf(size=(420, 460)), [image(sprite="UI/Art/Panel", color="#fffaf0", sliced=True)], [
            ui("Title", rect_tf(pos=(0, 170), size=(380, 70)), text(None, 44, key="9213", ids=ids)),
            ui("Im_Icon", rect_tf(pos=(0, -30), size=(260, 260)), [image(icon, raycast=False)])], oid=root)])


def guide_hand():
    return {"template": {"name": "GuideHand", "layer": "UI", "transform": rect_tf(size=(90, 90)),
                         "components": [image(sprite="UI/Room/hand", raycast=False),
                                        {"type": "Animation", "clips": ["UI/Room/GuideHand_Tap"], "playAutomatically": True}]}}


def simple_svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n'


def random_window():
    ids = Ids()
    ids.n = 10
    root_ball, root_award, root_title, award_ball, award_img = ids(), ids(), ids(), ids(), ids()
    balls, ball_objs = [], []
    for i in range(3):
        anim, gfx = ids(), ids()
        balls.append(anim)
        ball_objs.append(ui(f"Ball{i}", rect_tf(pos=(-220 + 220 * i, 0), size=(180, 180)), [
            image(gfx, "UI/Room/ball", "#ffffff"),
            {"type": "Button", "targetGraphic": ref(gfx),
             "onClick": [{"target": ref(4), "method": "ButtonEvent_SelectBall", "argument": i}]},
            {"type": "ButtonSoundEffect"},
            {"id": anim, "type": "Animation", "clips": ["UI/Room/RoomRandom_BallAlpha0"], "playAutomatically": False}], [
            ui("light", rect_tf((0, 0), (1, 1), size=(40, 40)), [image(sprite="UI/Room/ball_light", raycast=False)]),
            ui("root_rotation", rect_tf((0, 0), (1, 1), size=(0, 0)), [], [
                ui("Mark", rect_tf(size=(60, 60)), text(None, 48, "#ffffff", ids=ids))])]))
    video, video_id = label_button(ids, "Btn_Video", 4, "ButtonEvent_Video", "9212", rect_tf(pos=(0, -300), size=(360, 110)))
    nothanks, nothanks_id = label_button(ids, "Btn_Nothanks", 4, "ButtonEvent_NoThanks", "9211",
                                         rect_tf(pos=(0, -430), size=(260, 80)), "#fffaf0")
    video["active"] = False
    nothanks["active"] = False
    return shell("RoomRandom", "UIRoomRandom", {
        "Root_Ball": ref(root_ball), "Root_Award": ref(root_award), "Root_Title": ref(root_title),
        "SelectBall": [ref(b) for b in balls], "Btn_Video": ref(video_id), "Btn_Nothanks": ref(nothanks_id),
        "AwardBall": ref(award_ball), "AwardImage": ref(award_img)}, [
        blocker("#00000099"),
        ui("Root_Title", rect_tf(pos=(0, 360), size=(560, 80)), text(None, 48, "#ffffff", key="9216", ids=ids), oid=root_title),
        ui("Root_Ball", rect_tf(size=(700, 240)), [], ball_objs, oid=root_ball),
        ui("Root_Award", rect_tf(size=(300, 300)), [
            {"id": award_ball, "type": "Animation", "clip": "UI/Room/RoomRandom_AwardOpen", "playAutomatically": False}], [
            ui("AwardImage", rect_tf(size=(220, 220)), [image(award_img, raycast=False)])], oid=root_award, active=False),
        video, nothanks])


def write_windows(res):
    write_json(os.path.join(res, "UI", "Room.json"), room_window())
    write_json(os.path.join(res, "UI", "Hero.json"), hero_window())
    write_json(os.path.join(res, "UI", "RoomMoney.json"), money_window())
    write_json(os.path.join(res, "UI", "RoomUpgrade.json"), upgrade_window())
    write_json(os.path.join(res, "UI", "NewAward.json"), award_window())
    write_json(os.path.join(res, "UI", "RoomRandom.json"), random_window())
    write_json(os.path.join(res, "UI", "Room", "RoomRandom_BallAlpha0.json"), {
        "type": "AnimationClip", "wrapMode": "Once", "length": 0.3, "curves": [
            {"path": "", "type": "Transform", "property": "localScale.x", "curve": [[0, 1], [0.3, 0]]},
            {"path": "", "type": "Transform", "property": "localScale.y", "curve": [[0, 1], [0.3, 0]]}]}, compact=True)
    write_json(os.path.join(res, "UI", "Room", "RoomRandom_AwardOpen.json"), {
        "type": "AnimationClip", "wrapMode": "Once", "length": 0.6, "curves": [
            {"path": "", "type": "Transform", "property": "localScale.x", "curve": [[0, 0.2], [0.4, 1.2], [0.6, 1]]},
            {"path": "", "type": "Transform", "property": "localScale.y", "curve": [[0, 0.2], [0.4, 1.2], [0.6, 1]]}]}, compact=True)
    write_json(os.path.join(res, "UI", "Unit", "GuideHand.json"), guide_hand())
    write_json(os.path.join(res, "UI", "Room", "UIMuseum_Item_Close.json"), {
        "type": "AnimationClip", "wrapMode": "Once", "length": 0.3, "curves": [
            {"path": "", "type": "Transform", "property": "localScale.x", "curve": [[0, 1], [0.3, 0]]},
            {"path": "", "type": "Transform", "property": "localScale.y", "curve": [[0, 1], [0.3, 0]]}]}, compact=True)
    write_json(os.path.join(res, "UI", "Room", "GuideHand_Tap.json"), {
        "type": "AnimationClip", "wrapMode": "Loop", "length": 0.8, "curves": [
            {"path": "", "type": "Transform", "property": "localScale.x", "curve": [[0, 1], [0.4, 0.85], [0.8, 1]]},
            {"path": "", "type": "Transform", "property": "localScale.y", "curve": [[0, 1], [0.4, 0.85], [0.8, 1]]}]}, compact=True)
    art = os.path.join(res, "UI", "Room")
    write_text(os.path.join(art, "lock.svg"), simple_svg(64, 64,
        ' <rect x="12" y="28" width="40" height="30" rx="6" fill="#6c757d" stroke="#343a40" stroke-width="3"/>\n'
        ' <path d="M20 28 V20 A12 12 0 0 1 44 20 V28" fill="none" stroke="#343a40" stroke-width="5"/>\n'))
    write_text(os.path.join(art, "video.svg"), simple_svg(180, 64,
        ' <rect x="2" y="2" width="176" height="60" rx="14" fill="#a0d8ef" stroke="#1d3557" stroke-width="3"/>\n'
        ' <rect x="56" y="16" width="48" height="32" rx="6" fill="#1d3557"/>\n <path d="M104 32 L128 18 V46 Z" fill="#1d3557"/>\n'))
    write_text(os.path.join(art, "stay_tuned.svg"), simple_svg(300, 360,
        ' <rect x="4" y="4" width="292" height="352" rx="24" fill="#eeeeee" stroke="#bbbbbb" stroke-width="4" stroke-dasharray="12 8"/>\n'
        ' <circle cx="110" cy="180" r="12" fill="#bbbbbb"/>\n <circle cx="150" cy="180" r="12" fill="#bbbbbb"/>\n'
        ' <circle cx="190" cy="180" r="12" fill="#bbbbbb"/>\n'))
    write_text(os.path.join(art, "ball.svg"), simple_svg(180, 180,
        ' <circle cx="90" cy="90" r="84" fill="#ff70a6" stroke="#5b4636" stroke-width="5"/>\n'
        ' <path d="M6 90 H174" stroke="#5b4636" stroke-width="5"/>\n <circle cx="90" cy="90" r="22" fill="#fff" stroke="#5b4636" stroke-width="5"/>\n'))
    write_text(os.path.join(art, "ball_light.svg"), simple_svg(220, 220,
        ' <circle cx="110" cy="110" r="104" fill="#fff3b0" opacity="0.7"/>\n'))
    write_text(os.path.join(art, "hand.svg"), simple_svg(90, 90,
        ' <path d="M30 80 L30 30 A8 8 0 0 1 46 30 L46 50 L70 54 A8 8 0 0 1 76 62 L70 84 Z" fill="#ffe0bd" stroke="#5b4636" stroke-width="3"/>\n'))
    write_text(os.path.join(res, "Particles", "RoomShow.svg"), simple_svg(128, 128,
        ''.join(f' <circle cx="{64 + 44 * c}" cy="{64 + 44 * s_}" r="9" fill="#ffd166"/>\n'
                for c, s_ in [(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)])))
    write_json(os.path.join(res, "Particles", "RoomShow.json"), {"template": {
        "name": "RoomShow", "components": [
            {"type": "SpriteRenderer", "sprite": "Particles/RoomShow", "sortingOrder": 20},
            {"type": "Animation", "clips": ["Particles/RoomShow_Burst"], "playAutomatically": True}]}})
    write_json(os.path.join(res, "Particles", "RoomShow_Burst.json"), {
        "type": "AnimationClip", "wrapMode": "Once", "length": 1.0, "curves": [
            {"path": "", "type": "Transform", "property": "localScale.x", "curve": [[0, 0.5], [1, 2.5]]},
            {"path": "", "type": "Transform", "property": "localScale.y", "curve": [[0, 0.5], [1, 2.5]]}]}, compact=True)


# Where each item's slot sits in its area (x, y from the area's centre) and how big it is drawn.
SLOTS = {
    "Window": (-2.5, 4.5, 2.2), "Rug": (0.0, -6.5, 2.6), "Lamp": (-3.2, -1.5, 1.8), "Sofa": (0.5, -3.5, 2.6),
    "SofaBig": (0.5, -3.5, 3.2), "Bookshelf": (3.0, 1.0, 2.4), "Trophy": (2.5, 4.5, 1.6), "Teddy": (-1.0, -0.5, 1.5),
    "Table": (0.0, -3.5, 2.6), "Stove": (-3.0, -2.0, 2.4), "Plant": (3.2, -2.0, 2.0), "Clock": (0.0, 4.0, 1.8),
    "Swing": (-2.0, 0.0, 2.8), "Flowers": (2.5, -5.5, 2.4), "Bench": (1.5, -3.0, 2.4),
}
AREA_COLOURS = {"AreaLiving": ("#f6e7d7", "#d9b99b"), "AreaKitchen": ("#e8f1f2", "#b8c5c9"), "AreaGarden": ("#d8f3dc", "#95d5b2")}


def area_svg(wall, floor):
    return simple_svg(900, 2000,
        f' <rect x="0" y="0" width="900" height="2000" fill="{wall}"/>\n'
        f' <rect x="0" y="1400" width="900" height="600" fill="{floor}"/>\n'
        f' <rect x="0" y="1380" width="900" height="24" fill="#5b4636" opacity="0.35"/>\n'
        f' <rect x="0" y="0" width="10" height="2000" fill="#5b4636" opacity="0.25"/>\n')


def write_scene(assets):
    res = os.path.join(assets, "Resources")
    for key, (wall, floor) in AREA_COLOURS.items():
        write_text(os.path.join(res, "Room", "Art", key + ".svg"), area_svg(wall, floor))
    write_text(os.path.join(res, "Room", "Art", "corner.svg"), area_svg("#fde2e4", "#e5989b"))
    write_text(os.path.join(res, "Room", "Art", "area_lock.svg"), simple_svg(300, 300,
        ' <circle cx="150" cy="150" r="140" fill="#343a40" opacity="0.75"/>\n'
        ' <rect x="95" y="140" width="110" height="90" rx="14" fill="#ced4da" stroke="#212529" stroke-width="8"/>\n'
        ' <path d="M115 140 V110 A35 35 0 0 1 185 110 V140" fill="none" stroke="#212529" stroke-width="14"/>\n'))

    ids = Ids()
    ids.n = 10
    camera = ids()
    manager = ids()
    canvas_obj, canvas = ids(), ids()
    money, first = ids(), ids()
    points = []
    unit_ids = {}
    areas = []
    for key, (hero, x) in AREAS.items():
        area_id, area_c, visitor, lock = ids(), ids(), ids(), ids()
        members = [k for k, v in sorted(ITEMS.items(), key=lambda kv: kv[1][0]) if v[4] == key]
        for k in members:
            unit_ids[k] = (ids(), ids())
        slots = []
        for k in members:
            sx, sy, size = SLOTS[k]
            obj, comp = unit_ids[k]
            group = next((g for g in GROUPS if k in g), [])
            slots.append({"id": obj, "name": "Item_" + k, "transform": {"position": [sx, sy, 0], "scale": [size / 1.28, size / 1.28, 1]},
                          "components": [{"type": "SpriteRenderer", "sprite": "Texture/RoomIcon/" + k, "sortingOrder": 5},
                                         {"id": comp, "type": "RoomItemUnit", "m_Config": "Room/Items/" + k,
                                          "GroupUnits": [ref(unit_ids[g][1]) for g in group if g in unit_ids]}]})
        children = [{"name": "Wall",
                     "components": [{"type": "SpriteRenderer", "sprite": "Room/Art/" + key, "sortingOrder": -5}]}]
        children += slots
        children.append({"id": visitor, "name": "VisitorRoot", "transform": {"position": [2.0, -6.0, -1], "scale": [2, 2, 1]}})
        fields = {"id": area_c, "type": "RoomAreaUnit", "Config": "Room/Areas/" + key,
                  "ItemUnit": [ref(unit_ids[k][1]) for k in members], "VisitorRoot": ref(visitor)}
        if hero:
            children.append({"id": lock, "name": "Lock", "transform": {"position": [0, 0, -2], "scale": [1.5, 1.5, 1]},
                             "components": [{"type": "SpriteRenderer", "sprite": "Room/Art/area_lock", "sortingOrder": 8}]})
            fields["LockRoot"] = ref(lock)
        areas.append({"id": area_id, "name": key, "transform": {"position": [x, 0, 0]}, "components": [fields], "children": children})
        pid = ids()
        points.append(pid)
    # Slots of a group refer to each other across the loop: fill them in now that every id is known.
    for a in areas:
        for c in a["children"]:
            for comp in c.get("components", []):
                if comp.get("type") == "RoomItemUnit":
                    k = comp["m_Config"].split("/")[-1]
                    group = next((g for g in GROUPS if k in g), [])
                    comp["GroupUnits"] = [ref(unit_ids[g][1]) for g in group]

    hint = ids()
    scene = {"objects": [
        {"id": camera, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -20]},
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 10, "backgroundColor": "#fdf6ec"},
                        {"type": "Physics2DRaycaster"}]},
        {"name": "DragSurface", "transform": {"position": [9, 0, 0]},
         "components": [{"type": "BoxCollider2D", "size": [60, 20]}, {"type": "RoomDragController", "dragSpeed": 1}]},
        {"name": "CameraPoints", "children": [
            {"id": pid, "name": f"CameraPoint{i}", "transform": {"position": [AREAS[k][1], 0, -20]}}
            for i, (pid, k) in enumerate(zip(points, AREAS))]},
        {"id": money, "name": "RootMoney", "transform": {"position": [-14, 0, 0]}, "children": [
            {"name": "Backdrop", "components": [{"type": "SpriteRenderer", "sprite": "Room/Art/corner", "sortingOrder": -5}]},
            {"name": "CameraPoint", "transform": {"position": [0, 0, -20]}},
            {"name": "Dialog", "transform": {"position": [0, 4, 0]}},
            {"name": "Visitor", "transform": {"position": [0, -6, -1], "scale": [2.5, 2.5, 1]}}]},
        {"id": first, "name": "RootFirstShow", "active": False, "components": [{"type": "RoomFirstShow"}]},
        {"id": canvas_obj, "name": "SceneCanvas",
         "transform": {"type": "RectTransform", "position": [9, 0, -3], "sizeDelta": [3200, 1000], "scale": [0.02, 0.02, 1]},
         "components": [{"id": canvas, "type": "Canvas", "renderMode": 2, "worldCamera": ref(camera), "sortingOrder": 10}],
         "children": [ui("Text_AreaUnlock", rect_tf(size=(600, 90)), text(None, 44, "#ffffff", ids=ids), oid=hint, active=False)]},
        {"id": manager, "name": "Room", "components": [
            {"type": "RoomSceneManager", "SizeDuration": 1, "CameraPoints": [ref(p) for p in points],
             "RootMoney": ref(money), "RootFirstShow": ref(first), "MainMotionCurve": [[0, 0.3], [0.5, 1], [1, 0.3]],
             "MainMotionSpeed": 3, "SceneCanvas": ref(canvas), "MainMotionDir": 1}],
         "children": areas},
    ]}
    write_json(os.path.join(assets, "Scenes", "HouseScene.json"), scene)
    lst_path = os.path.join(assets, "Scenes", "SceneList.json")
    with open(lst_path, encoding="utf-8") as f:
        lst = json.load(f)
    if "HouseScene" not in lst["scenes"]:
        lst["scenes"].append("HouseScene")
        write_json(lst_path, lst, compact=True)


def write_tables(res):
    for key, en_etc in TEXTS.items():
        write_json(os.path.join(res, "Localization", key + ".json"),
                   dict([("type", "LocalizatoinConfig")] + list(zip(LANGS, en_etc))), compact=True)
    for key, (name, levels) in HEROES.items():
        write_json(os.path.join(res, "Room", "Heroes", key + ".json"), {
            "type": "HeroConfig", "HeroName": "Localization/" + name,
            "LevelUp": [{"level": l, "power": p, "IconName": i, "ModelName": m, "money": c} for l, p, i, m, c in levels]})
        colour = "#f28482" if key == "Mia" else "#84a59d"
        for l, _, icon, _, _ in levels:
            write_text(os.path.join(res, "Texture", "HeroIcon", icon + ".svg"), hero_icon_svg(colour, l))
    for key, (hero, _) in AREAS.items():
        area = {"type": "RoomAreaConfig"}
        if hero:
            area["UnlockHero"] = "Room/Heroes/" + hero
        write_json(os.path.join(res, "Room", "Areas", key + ".json"), area, compact=True)
    for key, (index, title, kind, price, area, level, need, colour) in ITEMS.items():
        item = {"type": "RoomItemConfig", "Index": index, "Title": "Localization/" + title}
        if level:
            item["UnlockLevel"] = "Levels/" + level
        if need:
            item["UnlockRoomItem"] = "Room/Items/" + need
        item["ParentArea"] = "Room/Areas/" + area
        item["Type"] = kind
        item["Price"] = price
        write_json(os.path.join(res, "Room", "Items", key + ".json"), item, compact=True)
        write_text(os.path.join(res, "Texture", "RoomIcon", key + ".svg"), icon_svg(colour, TEXTS[title][0][:2]))

    def items_of(kind):
        return ["Room/Items/" + k for k, v in sorted(ITEMS.items(), key=lambda kv: kv[1][0]) if v[2] == kind]

    write_json(os.path.join(res, "Room Setting.json"), {
        "type": "RoomSetting",
        "RoomAreas": ["Room/Areas/" + k for k in AREAS],
        "DefaultAreas": [],
        "RandomConfigs": items_of(2),
        "NormalConfigs": items_of(0),
        "DefaultItems": items_of(-1),
        "DefaultHero": "Room/Heroes/" + DEFAULT_HERO,
        "HeroConfigs": ["Room/Heroes/" + k for k in HEROES],
    })


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="the assets folder (default: the repository's)")
    assets = os.path.abspath(parser.parse_args().assets)
    res = os.path.join(assets, "Resources")
    write_tables(res)
    write_windows(res)
    write_scene(assets)
    list_localization(assets)


if __name__ == "__main__":
    main()
