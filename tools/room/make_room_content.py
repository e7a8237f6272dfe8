#!/usr/bin/env python3
"""Writes the room's content: the "Room Setting" tables with their areas, items and heroes, the item and
hero icons (SVG), the room texts (keys 7000-7399) in seven languages, the scene "HouseScene" and the room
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
    "7001": ("Rug", "地毯", "地毯", "러그", "ラグ", "Teppich", "Tapete"),
    "7002": ("Lamp", "台灯", "檯燈", "램프", "ランプ", "Lampe", "Luminária"),
    "7003": ("Sofa", "沙发", "沙發", "소파", "ソファ", "Sofa", "Sofá"),
    "7004": ("Big sofa", "大沙发", "大沙發", "큰 소파", "大きなソファ", "Großes Sofa", "Sofá grande"),
    "7005": ("Plant", "盆栽", "盆栽", "화분", "観葉植物", "Pflanze", "Planta"),
    "7006": ("Bookshelf", "书架", "書架", "책장", "本棚", "Bücherregal", "Estante"),
    "7007": ("Table", "餐桌", "餐桌", "식탁", "テーブル", "Tisch", "Mesa"),
    "7008": ("Stove", "炉灶", "爐灶", "스토브", "コンロ", "Herd", "Fogão"),
    "7009": ("Swing", "秋千", "鞦韆", "그네", "ブランコ", "Schaukel", "Balanço"),
    "7010": ("Flowers", "花坛", "花壇", "꽃밭", "花壇", "Blumen", "Flores"),
    "7011": ("Trophy", "奖杯", "獎盃", "트로피", "トロフィー", "Pokal", "Troféu"),
    "7012": ("Teddy bear", "泰迪熊", "泰迪熊", "곰 인형", "テディベア", "Teddybär", "Ursinho"),
    "7013": ("Clock", "挂钟", "掛鐘", "시계", "掛け時計", "Uhr", "Relógio"),
    "7014": ("Garden bench", "长椅", "長椅", "정원 벤치", "ガーデンベンチ", "Gartenbank", "Banco de jardim"),
    "7015": ("Window", "窗户", "窗戶", "창문", "窓", "Fenster", "Janela"),
    "7101": ("Mia", "米娅", "米婭", "미아", "ミア", "Mia", "Mia"),
    "7102": ("Tom", "汤姆", "湯姆", "톰", "トム", "Tom", "Tom"),
    "7201": ("Opens when {0} visits", "{0}来访后开放", "{0}來訪後開放", "{0}이(가) 방문하면 열려요",
             "{0}が来ると開きます", "Öffnet, wenn {0} zu Besuch kommt", "Abre quando {0} visitar"),
    "7202": ("Hello! May I come and visit your room?", "你好！我可以来你的房间玩吗？", "你好！我可以來你的房間玩嗎？",
             "안녕! 네 방에 놀러 가도 될까?", "こんにちは！お部屋に遊びに行ってもいい？",
             "Hallo! Darf ich dein Zimmer besuchen?", "Olá! Posso visitar o seu quarto?"),
    "7203": ("I love it here! May I stay a little longer?", "这里真好！我能多待一会儿吗？", "這裡真好！我能多待一會兒嗎？",
             "여기 정말 좋아! 조금 더 있어도 될까?", "ここ大好き！もう少しいてもいい？",
             "Hier ist es schön! Darf ich noch etwas bleiben?", "Adoro isto aqui! Posso ficar mais um pouco?"),
    "7204": ("Opens after level {0}", "通过第{0}关后开放", "通過第{0}關後開放", "레벨 {0} 이후 열려요",
             "レベル{0}クリアで開きます", "Öffnet nach Level {0}", "Abre após o nível {0}"),
    "7205": ("Not enough coins", "金币不足", "金幣不足", "코인이 부족해요", "コインが足りません",
             "Nicht genug Münzen", "Moedas insuficientes"),
    "7206": ("Not open yet: decorate more of the room first", "尚未开放：先布置房间的其他地方吧", "尚未開放：先佈置房間的其他地方吧",
             "아직 열리지 않았어요: 먼저 방을 더 꾸며 보세요", "まだ開いていません：先にほかの場所を飾りましょう",
             "Noch nicht offen: richte zuerst mehr vom Zimmer ein", "Ainda não abriu: decore mais o quarto primeiro"),
    "7207": ("Next level", "下一关", "下一關", "다음 레벨", "次のレベル", "Nächstes Level", "Próximo nível"),
    "7208": ("Menu", "菜单", "選單", "메뉴", "メニュー", "Menü", "Menu"),
    "7209": ("Invite", "邀请", "邀請", "초대", "招待", "Einladen", "Convidar"),
    "7210": ("Level up", "升级", "升級", "레벨 업", "レベルアップ", "Aufleveln", "Subir de nível"),
    "7211": ("No thanks", "不用了", "不用了", "괜찮아요", "結構です", "Nein danke", "Não, obrigado"),
    "7212": ("Watch a video", "看视频", "看影片", "동영상 보기", "動画を見る", "Video ansehen", "Ver vídeo"),
    "7213": ("New item!", "新物品！", "新物品！", "새 아이템!", "新しいアイテム！", "Neuer Gegenstand!", "Novo item!"),
    "7214": ("Heroes", "英雄", "英雄", "영웅", "ヒーロー", "Helden", "Heróis"),
    "7215": ("Top level", "已满级", "已滿級", "최고 레벨", "最大レベル", "Höchste Stufe", "Nível máximo"),
    "7216": ("Pick a ball", "选一个球", "選一個球", "공을 고르세요", "ボールを選んでね", "Wähle eine Kugel", "Escolha uma bola"),
    "7217": ("+400", "+400", "+400", "+400", "+400", "+400", "+400"),
    "7218": ("Locked", "未解锁", "未解鎖", "잠김", "ロック中", "Gesperrt", "Bloqueado"),
}

# The text keys the room code asks for.
TIP_AREA_UNLOCK, DIALOG_INVITE, DIALOG_LEVELUP, TIP_LEVEL, TIP_COINS, TIP_NOT_OPEN = (
    "7201", "7202", "7203", "7204", "7205", "7206")

HEROES = {
    # key: (name text, [(level, power, icon, model, money)])
    "Mia": ("7101", [(1, 10, "Mia_1", "Mia", 0), (2, 18, "Mia_2", "Mia", 120),
                     (3, 30, "Mia_3", "Mia", 240), (4, 45, "Mia_4", "Mia", 400)]),
    "Tom": ("7102", [(1, 12, "Tom_1", "Tom", 0), (2, 20, "Tom_2", "Tom", 150), (3, 34, "Tom_3", "Tom", 300)]),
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
    "Window":    (0, "7015", -1, 0, "AreaLiving", None, None, "#9fd3f0"),
    "Rug":       (1, "7001", 0, 40, "AreaLiving", None, None, "#e07a5f"),
    "Lamp":      (2, "7002", 0, 60, "AreaLiving", None, None, "#f2cc8f"),
    "Sofa":      (3, "7003", 0, 100, "AreaLiving", None, None, "#81b29a"),
    "SofaBig":   (4, "7004", 0, 180, "AreaLiving", None, "Sofa", "#3d9970"),
    "Bookshelf": (5, "7006", 0, 120, "AreaLiving", None, "Lamp", "#a0522d"),
    "Table":     (6, "7007", 0, 80, "AreaKitchen", None, None, "#c8a27a"),
    "Stove":     (7, "7008", 0, 150, "AreaKitchen", "Level08_Letter", None, "#6c757d"),
    "Plant":     (8, "7005", 0, 70, "AreaKitchen", None, None, "#52b788"),
    "Swing":     (9, "7009", 0, 140, "AreaGarden", None, None, "#bc6c25"),
    "Flowers":   (10, "7010", 0, 90, "AreaGarden", None, None, "#ff70a6"),
    "Trophy":    (11, "7011", 1, 0, "AreaLiving", "Level09_Night", None, "#ffd166"),
    "Teddy":     (12, "7012", 2, 0, "AreaLiving", None, None, "#b08968"),
    "Clock":     (13, "7013", 2, 0, "AreaKitchen", None, None, "#264653"),
    "Bench":     (14, "7014", 3, 0, "AreaGarden", None, None, "#8d6e63"),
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
    list_localization(assets)


if __name__ == "__main__":
    main()
