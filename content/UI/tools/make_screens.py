#!/usr/bin/env python3
"""Writes the screen templates of the HUD, the home screen and the result
popups (content/UI/*.json) and the icons they use (content/sprites/screens.json).

The layouts share buttons, pills and ribbons, so they are composed here:
edit this script and run `python3 content/UI/tools/make_screens.py`.
Canvas units: 1080 x 1920 reference pixels, origin top-left, y down.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
UI = os.path.dirname(HERE)
CONTENT = os.path.dirname(UI)

WHITE = "#FFFFFF"
SHADOW = "#00000040"
TEXT_SHADOW = "#00000066"

# ------------------------------------------------------------------ building blocks


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def image(color=WHITE, sprite=None, radius=0, border=0, border_color="#000000", shadow=None,
          gloss=0.0, raycast=True, fill=None):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    if radius:
        f["cornerRadius"] = radius
    if border:
        f["borderWidth"] = border
        f["borderColor"] = border_color
    if shadow:
        f["shadowOffset"] = [0, shadow]
        f["shadowColor"] = SHADOW
    if gloss:
        f["gloss"] = gloss
    if not raycast:
        f["raycastTarget"] = False
    if fill is not None:
        f.update({"type": "Filled", "fillMethod": "Horizontal", "fillAmount": fill})
    return {"type": "UiImage", "fields": f}


def text(value, size, color=WHITE, outline=0, outline_color="#000000", align="Center", shadow=True):
    f = {"text": value, "fontSize": size, "color": color, "align": align}
    if outline:
        f["outlineWidth"] = outline
        f["outlineColor"] = outline_color
    if shadow:
        f["shadowOffset"] = [0, max(3, size // 14)]
        f["shadowColor"] = TEXT_SHADOW
    return {"type": "UiText", "fields": f}


def button(command, interactable=True):
    f = {"command": command}
    if not interactable:
        f["interactable"] = False
    return {"type": "Button", "fields": f}


# Every button clicks audibly and reports "button_click" with its screen. The
# screen is named by the template, so the builders above never pass it:
# write() wires each Button of a template once it is composed.
SCREEN_NAME_TYPES = {
    "Home": "UI_GAMEHOME", "GamePlay": "UI_GAMEPLAY", "DailyReward": "POPUP_DAILY_REWARD",
    "Screen_0": "POPUP_WORLD_MAP", "Screen_1": "POPUP_SHOP", "Screen_2": "POPUP_SETTING",
    "Screen_3": "POPUP_TOILET_BUILD", "Screen_4": "UI_GAMEPLAY", "Screen_5": "POPUP_WIN", "Screen_6": "POPUP_LOSE",
    "Screen_7": "POPUP_BONUS_LEVEL", "Screen_8": "POPUP_SUGGEST_SPECIAL_MODE", "Screen_9": "POPUP_UNLOCK_NEW_ITEM",
    "Screen_10": "POPUP_CHOOSE_TOILET", "Screen_11": "POPUP_RATE", "Screen_12": "POPUP_NO_INTERNET",
    "Screen_13": "POPUP_RATE", "Screen_14": "POPUP_CONGRATULATION", "Screen_15": "POPUP_CONGRATULATION",
    "Screen_16": "POPUP_UNLOCK_NEW_ITEM",
    # The save notice: a save that cannot be kept is always a fresh one, so it shows over level 1.
    "UIRoot": "UI_GAMEPLAY",
}
CLICK_COMPONENTS = ("ButtonClickSound", "ButtonClickLogger")


def screen_name_type(path):
    name = os.path.splitext(os.path.basename(path))[0]
    if name not in SCREEN_NAME_TYPES:
        raise SystemExit(f"{path}: no screen name for its buttons' click logger; add it to SCREEN_NAME_TYPES")
    return SCREEN_NAME_TYPES[name]


def click_components(screen):
    return [{"type": "ButtonClickSound"},
            {"type": "ButtonClickLogger", "fields": {"_screenNameType": screen}}]


def wire_buttons(node, screen):
    """Gives every Button in the tree its click sound and click logger."""
    components = node.get("components", [])
    types = [c["type"] for c in components]
    if "Button" in types:
        at = types.index("Button") + 1
        missing = [c for c in click_components(screen) if c["type"] not in types]
        components[at:at] = missing
    for child in node.get("children", []):
        wire_buttons(child, screen)
    return node


def wire_buttons_in_file(path):
    """Wires the buttons of a template written by hand, in place. Only the
    two components are inserted as text, so the file keeps its own layout."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    screen = None
    decoder = json.JSONDecoder()
    out, copied, at = [], 0, 0
    marker = '"type": "Button"'
    while True:
        hit = source.find(marker, at)
        if hit < 0:
            break
        at = hit + len(marker)
        if source[at:at + 1] not in (",", "}", "\n", " "):
            continue
        start = source.rfind("{", 0, hit)
        _, end = decoder.raw_decode(source, start)
        at = end
        rest_of_list = source[end:].split("]")[0]
        if any(f'"type": "{t}"' in rest_of_list for t in CLICK_COMPONENTS):
            continue
        screen = screen or screen_name_type(path)
        line_start = source.rfind("\n", 0, start) + 1
        indent = source[line_start:start]
        out.append(source[copied:end])
        out.extend(f",\n{indent}{json.dumps(c, ensure_ascii=False)}" for c in click_components(screen))
        copied = end
    out.append(source[copied:])
    text = "".join(out)
    if text != source:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def node(name, *components, children=None, id=None, active=True):
    n = {"name": name, "components": list(components)}
    if id:
        n["id"] = id
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(value, size, color=WHITE, outline=5, outline_color="#00000080", inset=0, id=None, align="Center",
          box=None):
    r = box or stretch(inset)
    return node("Label", r, text(value, size, color, outline, outline_color, align), id=id)


def icon(sprite, box, name="Icon", id=None, active=True):
    return node(name, box, image(sprite=sprite, raycast=False), id=id, active=active)


# A glossy rounded button: face, darker rim, drop shadow.
PALETTE = {
    "green": ("#5BD86B", "#2F9E47", "#1E7A34"),
    "orange": ("#FFA63D", "#D5731A", "#8A3A0E"),
    "blue": ("#4FB4FF", "#2277CC", "#124A85"),
    "purple": ("#B07CFF", "#7A48D0", "#4B2590"),
    "red": ("#FF6B6B", "#C94040", "#7E1F1F"),
    "teal": ("#3ED6C3", "#1F9C8C", "#0F5F55"),
    "pink": ("#FF8FC7", "#D85A9A", "#8A2F5E"),
}


def pill_button(name, command, colour, box, caption=None, size=64, icon_sprite=None, id=None,
                interactable=True, extra=None, radius=None):
    face, rim, ink = PALETTE[colour]
    w, h = box["fields"]["sizeDelta"]
    kids = []
    if icon_sprite and caption:
        s = h * 0.56
        kids.append(icon(icon_sprite, rect((0, 0.5), None, (h * 0.55, 0), (s, s))))
        kids.append(label(caption, size, outline_color=ink,
                          box=rect((0, 0), (1, 1), (h * 0.28, 0), (-h * 0.56, 0))))
    elif icon_sprite:
        s = min(w, h) * 0.58
        kids.append(icon(icon_sprite, rect((0.5, 0.5), None, (0, 0), (s, s))))
    elif caption:
        kids.append(label(caption, size, outline_color=ink))
    kids += extra or []
    r = radius if radius is not None else h / 2
    return node(name, box, image(face, radius=r, border=8, border_color=rim, shadow=12, gloss=0.3),
                button(command, interactable), children=kids, id=id)


def round_button(name, command, colour, centre, diameter, icon_sprite, anchor=(0, 0), caption=None, id=None,
                 extra=None):
    box = rect(anchor, None, centre, (diameter, diameter))
    if not caption:
        return pill_button(name, command, colour, box, icon_sprite=icon_sprite, id=id, extra=extra)
    # The caption stands beside the button, not in it: the home screen pulses
    # some of its round buttons, and a caption inside would ride the pulse and
    # stand higher than its neighbours'.
    b = pill_button(name, command, colour, box, icon_sprite=icon_sprite, id=id, extra=extra)
    b["components"][0] = stretch()  # sized by the group
    under = node("Caption", rect((0.5, 1), None, (0, 48), (320, 70)), text(caption, 52, WHITE, 6, PALETTE[colour][2]),
                 id=id + "Caption" if id else None)
    return node(name + "Group", box, children=[b, under])


def video_badge(corner=(1, 0)):
    """A small camera badge: this button plays an advert."""
    return node("AdBadge", rect(corner, None, (-18, 18), (84, 84)),
                image("#FFFFFF", radius=42, border=5, border_color="#E04848", shadow=5),
                children=[icon("IconVideo", rect((0.5, 0.5), None, (0, 0), (52, 52)))])


def ribbon(caption, colour, width=760, y=0):
    face, rim, ink = PALETTE[colour]
    return node("Ribbon", rect((0.5, 0), None, (0, y), (width, 170)),
                image(face, radius=40, border=10, border_color=rim, shadow=14, gloss=0.35),
                children=[
                    node("TailLeft", rect((0, 0.5), None, (-40, 30), (110, 120)),
                         image(rim, radius=24, raycast=False)),
                    node("TailRight", rect((1, 0.5), None, (40, 30), (110, 120)),
                         image(rim, radius=24, raycast=False)),
                    label(caption, 96, outline=8, outline_color=ink)])


def coin_counter(id="coinCounter"):
    """The player's coins, top right; the coin flight lands on its icon."""
    return node("CoinCounter", rect((1, 0), None, (-200, 110), (330, 110)),
                image("#00000066", radius=55, border=5, border_color="#FFFFFF55"),
                {"type": "ItemCoinUI", "fields": {"notityCoin": "NO_EMIT_EVENT"}},
                children=[
                    node("CoinIcon", rect((0, 0.5), None, (20, 0), (120, 120)), image(sprite="Coin", raycast=False),
                         id=id),
                    node("Amount", rect((0, 0), (1, 1), (40, 0), (-100, 0)),
                         text("0", 62, "#FFE066", 6, "#6B4A00"))])


def dim(alpha="B0"):
    return node("Dim", stretch(), image("#10203A" + alpha), {"type": "CanvasGroup"},
                {"type": "UiAppear", "fields": {"fromScale": 1.0, "duration": 0.25}})


def portrait(name, skeleton, skin, animation, box, id, active=True):
    return node(name, box, {"type": "SkeletonAnimation", "fields": {
        "skeleton": skeleton, "initialSkin": skin, "startingAnimation": animation, "loop": animation != "Die"}},
        {"type": "PortraitGraphic"}, id=id, active=active)


def ads(name, *components):
    return node(name, *components)


def interstitial(id, placement):
    return node("Ad_" + placement, {"type": "ShowInterstitialController", "fields": {"_placement": placement}}, id=id)


def rewarded(id, placement):
    return node("Ad_" + placement, {"type": "ShowRewardedController", "fields": {"_placement": placement}}, id=id)


def screen_root(controller, fields, children, extra_components=()):
    return {"root": {"components": [stretch(), {"type": controller, "fields": fields}, *extra_components],
                     "children": children}}


def ref(id):
    return {"ref": id}


# ------------------------------------------------------------------ gameplay HUD


def gameplay():
    top = [
        round_button("BtnBack", "ShowAdsBackGame", "blue", (110, 120), 150, "IconHome", id="btnBack"),
        round_button("BtnReplay", "ShowAdsReplayGame", "orange", (-110, 120), 150, "IconReplay", anchor=(1, 0),
                     id="btnReplay"),
        node("LevelPill", rect((0.5, 0), None, (0, 120), (480, 130)),
             image("#FFFFFFE6", radius=65, border=8, border_color="#FF9F43", shadow=10),
             children=[node("Label", stretch(), text("关卡 1", 76, "#FF7A1A", 6, "#FFFFFF"), id="txtLevel")]),
        node("Timer", rect((0.5, 0), None, (0, 270), (380, 110)),
             image("#2D3A5CE6", radius=55, border=6, border_color="#FF5C5C", shadow=8),
             text("00:10", 66, "#FFFFFF", 5, "#A02020"),
             children=[icon("IconClock", rect((0, 0.5), None, (56, 0), (76, 76)))],
             id="txtTime", active=False),
    ]
    bottom = [
        pill_button("BtnHint", "ShowAdsHint", "purple", rect((0, 1), None, (230, -150), (380, 160)),
                    caption="提示", size=70, icon_sprite="IconHint", id="btnHint", extra=[video_badge()]),
        pill_button("BtnSkip", "ShowAdsSkipGame", "teal", rect((1, 1), None, (-230, -150), (380, 160)),
                    caption="跳过", size=70, icon_sprite="IconSkip", id="btnSkip",
                    extra=[dict(video_badge(), id="imgSkip")]),
    ]
    # The skip badge is the picture on the skip button.
    bottom[1]["children"][-1]["components"].append(image("#FFFFFF00", raycast=False))
    ad_nodes = [interstitial("adReplay", "replay_game"), interstitial("adBack", "back_home"),
                rewarded("adSkip", "skip_level"), rewarded("adHint", "hint")]
    fields = {"_btnBack": ref("btnBack"), "_btnReplay": ref("btnReplay"), "_btnHint": ref("btnHint"),
              "_btnSkip": ref("btnSkip"), "_txtLevel": ref("txtLevel"), "_imgSkip": ref("imgSkip"),
              "txtTimeLevelMode": ref("txtTime"), "showInterstitialReplay": ref("adReplay"),
              "showInterstitialBackGame": ref("adBack"), "showRewardGame": ref("adSkip"),
              "showRewardHint": ref("adHint")}
    return screen_root("UIGamePlay", fields, top + bottom + [node("Ads", children=ad_nodes)])


# ------------------------------------------------------------------ home


def home():
    title = node("Title", rect((0.5, 0), None, (0, 430), (900, 260)), children=[
        node("Shadow", stretch(), text("Looline", 190, "#FFFFFF", 14, "#FF6F91")),
        node("Sub", rect((0.5, 1), None, (0, 40), (900, 90)), text("画条线，送他们去厕所！", 60, "#FFFFFF", 6, "#3A6EA5"))])
    characters = node("Characters", rect((0.5, 0), None, (0, 850), (760, 420)), children=[
        node("Glow", rect((0.5, 1), None, (0, -20), (700, 90)), image("#00000026", radius=45, raycast=False)),
        portrait("Man", "skeletons/men", "Skin/0_Basic", "Idle", rect((0, 0), (0.5, 1), (40, 0), (-40, 0)), "homeMan"),
        portrait("Girl", "skeletons/girl", "Skin/0_Basic", "Idle", rect((0.5, 0), (1, 1), (-40, 0), (-40, 0)),
                 "homeGirl"),
        icon("ToiletOther", rect((0.5, 1), None, (0, -110), (150, 175)), name="Toilet")])
    level = node("LevelPill", rect((0.5, 0), None, (0, 1150), (520, 120)),
                 image("#FFFFFFE6", radius=60, border=8, border_color="#FF9F43", shadow=10),
                 children=[node("Label", stretch(), text("关卡 1/90", 70, "#FF7A1A", 6, "#FFFFFF"), id="txtLevel")])
    play = pill_button("BtnPlay", "ShowAds", "green", rect((0.5, 0), None, (0, 1370), (640, 220)),
                       caption="开始", size=110, icon_sprite="IconPlay", id="btnPlay")
    play["children"][0]["id"] = "playImage"
    lock = node("Lock", stretch(), image("#1B2436B3", radius=110, raycast=False),
                children=[icon("IconLock", rect((0.5, 0.5), None, (0, 0), (110, 110)))], id="lockMaze")
    row = [
        round_button("BtnWorldMap", "OpenPopupWorldMap", "blue", (-300, -330), 220, "IconMap", anchor=(0.5, 1),
                     caption="地图", id="btnWorldMap"),
        round_button("BtnMaze", "OpenMazeMode", "purple", (0, -330), 220, "IconMaze", anchor=(0.5, 1),
                     caption="迷宫", id="btnMaze", extra=[lock]),
        round_button("BtnShop", "OpenPopupSkins", "pink", (300, -330), 220, "IconShop", anchor=(0.5, 1),
                     caption="商店", id="btnShop"),
    ]
    top = [
        round_button("BtnSettings", "OpenPopupSettings", "blue", (-100, 110), 130, "IconSettings", anchor=(1, 0)),
        pill_button("BtnNoAds", "OpenNoAds", "red", rect((0, 0), None, (150, 110), (220, 120)),
                    caption="免广告", size=48, id="btnNoAds"),
        coin_counter("homeCoinIcon"),
    ]
    top[2]["components"][0] = rect((1, 0), None, (-420, 110), (300, 110))
    notice = node("Notice", rect((0.5, 0.5), None, (0, 0), (760, 300)),
                  image("#1B2436E6", radius=50, border=6, border_color="#FFFFFF66", shadow=14),
                  {"type": "PopupNoti", "fields": {"txt": ref("noticeText")}},
                  children=[node("Text", stretch(30), text("", 64, "#FFFFFF", 5, "#000000"), id="noticeText")],
                  id="notice", active=False)
    ad_nodes = [interstitial("adPlay", "play_level"), interstitial("adMaze", "play_maze"), banner("Bottom")]
    effect_point = node("EffectPoint", rect((0.5, 0), None, (0, 700), (10, 10)), id="effectPoint")
    fields = {"_btnPlay": ref("btnPlay"), "play": ref("playImage"), "_btnWorldMap": ref("btnWorldMap"),
              "_btnSkins": ref("btnShop"), "_btnRopeMode": ref("btnMaze"), "_btnNoAds": ref("btnNoAds"),
              "lockMazeMode": ref("lockMaze"), "txtMazeCaption": ref("btnMazeCaption"), "_txtLevel": ref("txtLevel"), "showInterstitial": ref("adPlay"),
              "showInterstitialOpenMazeMode": ref("adMaze"), "_point": ref("effectPoint"),
              "popupNoti": ref("notice")}
    background = node("Background", stretch(), image(sprite="Background", raycast=False))
    return screen_root("UIHome", fields, [background, title, characters, level, play, *row, *top, effect_point,
                                          notice, node("Ads", children=ad_nodes)])


# ------------------------------------------------------------------ result popups


def character_row(animation, y, height=300):
    return node("Characters", rect((0.5, 0), None, (0, y), (780, height)), children=[
        node("Floor", rect((0.5, 1), None, (0, -30), (720, 70)), image("#00000022", radius=35, raycast=False)),
        portrait("Boy", "skeletons/men", "Skin/0_Basic", animation, rect((0, 0), (0.36, 1), (0, 0), (0, 0)), "boy"),
        portrait("Hand", "skeletons/hand", "default", "Die", rect((0, 0), (0.36, 1), (0, 0), (0, 0)), "hand",
                 active=False),
        node("Toilet", rect((0.5, 1), None, (0, -140), (200, 230)), image(sprite="Toilet_Men_0", raycast=False),
             id="toilet"),
        portrait("Girl", "skeletons/girl", "Skin/0_Basic", animation, rect((0.64, 0), (1, 1), (0, 0), (0, 0)),
                 "girl")])


# A popup's MREC sits at the bottom of the canvas (810 x 675, from y 1245 down;
# the picture is letterboxed 9:16, so at every window size): popups with one
# keep all they show and every button above it.
MREC_TOP = 1920 - 675
MREC_MARGIN = 15


def bottom_mrec(id="mrec", with_banner=False):
    """With a banner on the same object: the banner stands in when MRECs are switched off."""
    components = [{"type": "ShowMrecController", "fields": {"_showOnEnabled": True, "_position": "Bottom"}}]
    if with_banner:
        components.append({"type": "ShowHideBannerController", "fields": {"_showOnEnabled": False, "_position": "Bottom"}})
    return node("Mrec", *components, id=id)


def popup_panel(children, height, colour="#FFF6E5", rim="#FFB35C", bottom=None):
    """A panel centred on the canvas, or ending at `bottom` (canvas y)."""
    y = 30 if bottom is None else bottom - height / 2 - 960
    return node("Panel", rect((0.5, 0.5), None, (0, y), (920, height)),
                image(colour, radius=70, border=12, border_color=rim, shadow=24),
                {"type": "CanvasGroup"}, {"type": "UiAppear"}, children=children)


def win():
    bar = node("UnlockBar", rect((0.5, 0), None, (-50, 700), (620, 96)), id="loadingBar", children=[
        node("Track", stretch(), image("#D9C7A8", radius=48, border=6, border_color="#B08B55", raycast=False)),
        node("Fill", stretch(10), image("#FF9F1C", radius=38, gloss=0.35, raycast=False, fill=0.0), id="fill"),
        node("Caption", stretch(), text("解锁新皮肤", 48, "#FFFFFF", 5, "#8A4B00"))])
    reward = node("RewardPicture", rect((0.5, 0), None, (330, 700), (170, 170)),
                  image("#FFFFFF", radius=85, border=8, border_color="#FFB35C", shadow=8), id="rewardFrame",
                  children=[node("Picture", rect((0.5, 0.5), None, (0, 0), (120, 120)),
                                 image(sprite="Gift", raycast=False), id="imageReward")])
    payout = node("Payout", rect((0.5, 0), None, (0, 580), (380, 120)),
                  image("#FFE9B8", radius=60, border=6, border_color="#F2B441"), id="pile",
                  children=[icon("Coin", rect((0, 0.5), None, (70, 0), (100, 100))),
                            node("Amount", rect((0, 0), (1, 1), (50, 0), (-110, 0)),
                                 text("+20", 80, "#FFB400", 7, "#7A4A00"), id="txtCoin")])
    buttons = [
        pill_button("BtnNext", "ShowInterNextGame", "green", rect((0.5, 1), None, (0, -250), (560, 160)),
                    caption="下一关", size=84, id="btnNext"),
        round_button("BtnHome", "BackGame", "blue", (-335, -95), 130, "IconHome", anchor=(0.5, 1)),
        round_button("BtnReplay", "ShowInterRetryGame", "orange", (-190, -95), 130, "IconReplay", anchor=(0.5, 1)),
        pill_button("BtnExtraCoins", "ShowX3Coin", "purple", rect((0.5, 1), None, (40, -95), (280, 130)),
                    caption="+50", size=60, icon_sprite="IconVideo", id="btnX3"),
        round_button("BtnBuildToilet", "OpenBuildToilet", "teal", (335, -95), 130, "ToiletOther", anchor=(0.5, 1),
                     id="btnBuild"),
    ]
    # The build button is bound by the popup itself when it is set up.
    buttons[-1]["components"][-1] = {"type": "Button"}
    panel = popup_panel([
        ribbon("胜利!", "orange", y=-10),
        node("Level", rect((0.5, 0), None, (-190, 155), (420, 90)), text("关卡 1", 68, "#FF7A1A", 6, "#FFFFFF"),
             id="txtLevel"),
        # The player's coins, beside the caption and clear of the HUD behind:
        # the coin flight lands on its icon.
        dict(coin_counter("coinCounterIcon"), components=[rect((0.5, 0), None, (230, 145), (330, 110))] +
             coin_counter("coinCounterIcon")["components"][1:]),
        character_row("Win", 370),
        payout, bar, reward, *buttons,
        node("EffectPoint", rect((0.5, 0), None, (0, 100), (10, 10)), id="effectPoint"),
        node("RewardPile", rect((0.5, 1), None, (40, -95), (10, 10)), id="pileReward"),
    # 1130 high, so the ribbon standing above the panel's top edge shows whole
    # on the canvas.
    ], 1130, bottom=MREC_TOP - MREC_MARGIN)
    ads_nodes = [interstitial("adNext", "next_level"), interstitial("adRetry", "retry_level"),
                 rewarded("adX3", "extra_coins"), bottom_mrec()]
    fields = {"_btnNext": ref("btnNext"), "_btnBuildToilet": ref("btnBuild"), "_loadingReward": ref("fill"),
              "_imageReward": ref("imageReward"), "_rewardtype": "SKIN", "txtCoin": ref("txtCoin"),
              "_pointSpawn": ref("effectPoint"), "txtLevel": ref("txtLevel"), "_imgBoy": ref("boy"),
              "_imgGirl": ref("girl"), "_imgHand": ref("hand"), "_imgToilet": ref("toilet"),
              "showInterstitialNextGame": ref("adNext"), "showInterstitialRetryGame": ref("adRetry"),
              "showRewardX3Coin": ref("adX3"), "showMrecController": ref("mrec"), "pileOfCoins": ref("pile"),
              "pileOfCoinsReward": ref("pileReward"), "coinPrefab": "UI/Parts/FlyingCoin",
              "target": ref("coinCounterIcon"), "maxCoins": 15, "minAnimDuration": 0.55, "maxAnimDuration": 0.95,
              "easeType": "InOutQuad", "spread": 70.0, "_imgRewardDefault": "Gift",
              "_loadingBar": ref("loadingBar"), "_imageRewardLoadingBar": ref("rewardFrame")}
    return screen_root("PopupWin", fields, [dim(), panel, node("Ads", children=ads_nodes)])


def lose():
    buttons = [
        pill_button("BtnReplay", "OnReplayCloseAds", "green", rect((0.5, 1), None, (0, -270), (600, 170)),
                    caption="重玩", size=84, icon_sprite="IconReplay", id="btnReplay"),
        pill_button("BtnSkip", "ShowSkipAds", "orange", rect((0.5, 1), None, (80, -100), (440, 150)),
                    caption="跳过", size=72, icon_sprite="IconSkip", id="btnSkip", extra=[video_badge()]),
        round_button("BtnHome", "BackGame", "blue", (-260, -100), 150, "IconHome", anchor=(0.5, 1), id="btnBack"),
    ]
    panel = popup_panel([
        ribbon("失败了", "blue", y=-10),
        node("Level", rect((0.5, 0), None, (0, 150), (600, 90)), text("关卡 1", 68, "#2277CC", 6, "#FFFFFF"),
             id="txtLevel"),
        character_row("Die", 350),
        node("Hint", rect((0.5, 0), None, (0, 570), (800, 80)), text("别灰心,再试一次!", 54, "#8A6A4A", 0,
                                                                     shadow=False)),
        *buttons], 1060, colour="#EAF4FF", rim="#7DB8F0", bottom=MREC_TOP - MREC_MARGIN - 10)
    ads_nodes = [interstitial("adReplay", "replay_lose"), rewarded("adSkip", "skip_lose"), bottom_mrec(with_banner=True)]
    fields = {"_btnBack": ref("btnBack"), "_btnReplay": ref("btnReplay"), "_btnSkip": ref("btnSkip"),
              "txtLevel": ref("txtLevel"), "_imgBoy": ref("boy"), "_imgGirl": ref("girl"), "_imgHand": ref("hand"),
              "_imgToilet": ref("toilet"), "showInterstitialReplayGame": ref("adReplay"),
              "showRewardSkip": ref("adSkip"), "showMrecController": ref("mrec"),
              "showHideBannerController": ref("mrec")}
    return screen_root("PopupLose", fields, [dim(), panel, node("Ads", children=ads_nodes)])


def flying_coin():
    return {"root": {"components": [rect((0, 0), None, (0, 0), (96, 96)), image(sprite="Coin", raycast=False)]}}


# ------------------------------------------------------------------ shop

SHOP_SKINS = 20    # tiles per list: one per catalog entry, in catalog order
SHOP_TOILETS = 18
TILE = (260, 330)


def shop_tile(kind, n):
    """One tile: background, picture, the use button, and the lock overlay
    over both (it lets presses through to the button)."""
    tid = "%s%d" % (kind, n)
    if kind == "skin":
        picture = [portrait("Men", "skeletons/men", "Skin/0_Basic", "Idle",
                            rect((0.5, 0), None, (0, 128), (200, 214)), tid + "_men"),
                   portrait("Girl", "skeletons/girl", "Skin/0_Basic", "Idle",
                            rect((0.5, 0), None, (0, 128), (200, 214)), tid + "_girl", active=False)]
    else:
        picture = [node("Toilet", rect((0.5, 0), None, (0, 128), (164, 190)), image(sprite="ToiletOther", raycast=False),
                        id=tid + "_image")]
    use = node("BtnUse", rect((0.5, 1), None, (0, -58), (224, 86)), image(sprite="ShopBtnUse"), {"type": "Button"},
               id=tid + "_btn", children=[node("Label", stretch(), text("选", 46, WHITE, 5, "#00000055"),
                                               id=tid + "_txt")])
    price = node("Price", rect((0.5, 1), None, (0, -58), (224, 86)),
                 image("#FFB238", radius=43, border=6, border_color="#C9731A", shadow=6, gloss=0.3, raycast=False),
                 children=[node("Icon", rect((0, 0.5), None, (44, 0), (58, 58)), image(sprite="Coin", raycast=False),
                                id=tid + "_icon"),
                           node("Price", rect((0, 0), (1, 1), (30, 0), (-70, 0)),
                                text("0", 46, WHITE, 5, "#8A4B00"), id=tid + "_price")])
    lock = node("Lock", stretch(), children=[
        node("Shade", rect((0.5, 0), None, (0, 128), (232, 224)), image("#1B243633", radius=28, raycast=False)),
        node("Badge", rect((1, 0), None, (-40, 40), (60, 60)), image("#1B2436B3", radius=30, raycast=False),
             children=[icon("IconLock", rect((0.5, 0.5), None, (0, 0), (40, 40)))]),
        price], id=tid + "_lock", active=False)
    fields = {"idItem": n, "btnUse": ref(tid + "_btn"), "txtBtn": ref(tid + "_txt"), "_unlock": ref(tid + "_lock"),
              "txtUnlock": ref(tid + "_price"), "ads": "IconVideo", "coin": "Coin", "iconUnlock": ref(tid + "_icon"),
              "imgUse": "ShopBtnUse", "imgUsed": "ShopBtnUsed", "layerItem": ref(tid + "_layer"),
              "layerItemUse": "ShopTileUse", "layerItemUsed": "ShopTileUsed"}
    if kind == "skin":
        fields.update({"menPreview": ref(tid + "_men"), "girlPreview": ref(tid + "_girl"),
                       "showRewardedController": ref(tid)})
        controller, placement = "ItemSkin", "shop_skin"
    else:
        fields.update({"image": ref(tid + "_image"), "showRewarded": ref(tid)})
        controller, placement = "ItemToilet", "shop_toilet"
    return node("%s_%d" % (controller, n), rect((0, 0), None, (0, 0), TILE), {"type": controller, "fields": fields},
                {"type": "ShowRewardedController", "fields": {"_placement": placement}}, id=tid, children=[
                    node("Layer", stretch(), image(sprite="ShopTileUse"), id=tid + "_layer"),
                    *picture, use, lock])


def shop_list(name, kind, count, id, active=True):
    grid = {"type": "LayoutGroup", "fields": {
        "axis": "Grid", "cellSize": list(TILE), "columns": 3, "spacing": [20, 24], "paddingLeft": 10,
        "paddingRight": 10, "paddingTop": 16, "paddingBottom": 16, "childAlignment": "UpperCenter",
        "fitContent": True}}
    return node(name, rect((0.5, 0), None, (0, 0), (860, 400), pivot=(0.5, 0)), grid, id=id, active=active,
                children=[shop_tile(kind, n) for n in range(count)])


def shop_tab(name, caption, x, chosen, command, id):
    face = "ShopTabOn" if chosen else "ShopTabOff"
    return node(name, rect((0.5, 1), None, (x, -200 if chosen else -222), (400, 124)), image(sprite=face),
                button(command), id=id, children=[
                    node("Label", stretch(), text(caption, 64 if chosen else 48, WHITE, 6, "#00000055"),
                         id=id + "_txt")])


def shop():
    tabs = node("Tabs", rect((0.5, 0), None, (0, 200), (860, 200), pivot=(0.5, 0)), children=[
        shop_tab("TabSkins", "皮肤", -205, True, "OpenShopSkins", "tabSkins"),
        shop_tab("TabToilets", "马桶", 205, False, "OpenShopToilets", "tabToilets")])
    lists = node("ListFrame", rect((0.5, 0), None, (0, 250), (880, 1000), pivot=(0.5, 0)),
                 image("#FFFFFF", radius=44, border=8, border_color="#FFC98A"), children=[
                     node("Scroll", stretch(10), image("#FFF9F0", radius=36), {"type": "ScrollView",
                                                                             "fields": {"content": ref("skinList")}},
                          id="scroll", children=[
                              shop_list("SkinList", "skin", SHOP_SKINS, "skinList"),
                              # Shown at first so that its tiles store their defaults; the shop opens on skins.
                              shop_list("ToiletList", "toilet", SHOP_TOILETS, "toiletList")])])
    reward = pill_button("BtnExtraCoins", "ShowX3Coin", "purple", rect((0.5, 0), None, (0, 1345), (460, 140)),
                         caption="+50", size=66, icon_sprite="IconVideo", id="btnReward")
    close = round_button("BtnClose", "BackGame", "red", (-20, 20), 120, "ShopIconClose", anchor=(1, 0))
    panel = popup_panel([ribbon("商店", "pink", y=-10), lists, tabs, reward, close], 1460, colour="#FFF1F7",
                        rim="#FF8FC7")
    # Clear of the coins above and of the banner below (its bottom 150 pixels).
    panel["components"][0] = rect((0.5, 0.5), None, (0, 50), (920, 1460))
    # Over the home screen's counter, so one balance shows.
    counter = coin_counter("shopCoinIcon")
    counter["components"][0] = rect((1, 0), None, (-420, 110), (300, 110))
    ad_nodes = [rewarded("adReward", "shop_coins"),
                node("Banner", {"type": "ShowHideBannerController",
                                "fields": {"_showOnEnabled": True, "_position": "Bottom"}})]
    fields = {"_containerSkin": ref("skinList"), "_containerToilet": ref("toiletList"), "_scrollRect": ref("scroll"),
              "_btnSkins": ref("tabSkins"), "_btnToilet": ref("tabToilets"), "_txtSkin": ref("tabSkins_txt"),
              "_txtToilet": ref("tabToilets_txt"), "_imgChoose": "ShopTabOn", "_imgUnChoose": "ShopTabOff",
              "_btnSkinDoAnchorY": ref("tabSkins"), "_btnToiletDoAnchorY2": ref("tabToilets"),
              "pileOfCoins": ref("btnReward"), "showRewardedController": ref("adReward"),
              "coinPrefab": "UI/Parts/FlyingCoin", "target": ref("shopCoinIcon"), "maxCoins": 30,
              "minAnimDuration": 0.55, "maxAnimDuration": 0.95, "easeType": "InOutQuad", "spread": 70.0}
    return screen_root("PopupShop", fields, [dim(), panel, counter, node("Ads", children=ad_nodes)])


# ------------------------------------------------------------------ toilet build


BUILD_PAGES = [(1, "黄金马桶"), (2, "冰雪马桶"), (3, "糖果马桶")]
BUILD_PIECES = 5
PAGE_W, PAGE_H = 860, 980
PAGE_STEP = 1080
STRIP_X = 2920  # where the popup puts the strip when it first shows; page 1 sits there


def build_page(index, caption, page_no):
    pid = "page%d" % index
    stage = rect((0.5, 0), None, (0, 140), (500, 572), pivot=(0.5, 0))
    ghosts = [node("Ghost%d" % n, stretch(), image("#1B243640", sprite="Build_%d_%d" % (index, n), raycast=False))
              for n in range(1, BUILD_PIECES + 1)]
    pictures = [node("Piece%d" % n, stretch(), image(sprite="Build_%d_%d" % (index, n), raycast=False),
                     id="%s_img%d" % (pid, n), active=False) for n in range(1, BUILD_PIECES + 1)]
    buttons = []
    step = 160
    x0 = -step * (BUILD_PIECES - 1) / 2
    for n in range(1, BUILD_PIECES + 1):
        b = node("BtnPiece%d" % n, rect((0.5, 0), None, (x0 + step * (n - 1), 870), (140, 140)),
                 image("#FFFFFF", radius=34, border=7, border_color="#1F9C8C", shadow=8), {"type": "Button"}, id="%s_btn%d" % (pid, n), children=[
                     icon("BuildIcon_%d_%d" % (index, n), rect((0.5, 0.5), None, (0, 4), (96, 84))),
                     node("Plus", rect((1, 0), None, (-14, 14), (54, 54)), image(sprite="BuildPlus", raycast=False)),
                     node("Number", rect((0, 1), None, (24, -22), (44, 44)),
                          text(str(n), 34, "#1F9C8C", 4, "#FFFFFF", shadow=False))])
        buttons.append(b)
    page = node("Page%d" % index, rect((0.5, 0.5), None, (-STRIP_X + PAGE_STEP * (page_no - 1), 0), (PAGE_W, PAGE_H)),
                {"type": "ToiletBuild", "fields": {
                    "_indexData": index,
                    "_listBtn": [ref("%s_btn%d" % (pid, n)) for n in range(1, BUILD_PIECES + 1)],
                    "_listImage": [ref("%s_img%d" % (pid, n)) for n in range(1, BUILD_PIECES + 1)],
                    "_hint": ref(pid + "_hint"), "_done": ref(pid + "_done")}},
                children=[
                    node("Title", rect((0.5, 0), None, (0, 50), (700, 90)),
                         text(caption, 72, "#1F9C8C", 6, "#FFFFFF")),
                    node("Floor", rect((0.5, 0), None, (0, 700), (520, 50)),
                         image("#00000018", radius=30, raycast=False)),
                    node("Stage", stage, children=ghosts + pictures),
                    node("Hint", rect((0.5, 0), None, (0, 755), (760, 60)),
                         text("点击零件,拼出整个马桶", 40, "#8A6A4A", 0, shadow=False), id=pid + "_hint"),
                    node("Done", rect((0.5, 0), None, (0, 870), (700, 110)),
                         text("建造完成!", 76, "#FFB400", 7, "#7A4A00"), id=pid + "_done", active=False),
                    *buttons])
    return page


def toilet_build():
    pages = [build_page(index, caption, n + 1) for n, (index, caption) in enumerate(BUILD_PAGES)]
    strip = node("PageStrip", rect((0.5, 0.5), None, (STRIP_X, 0), (PAGE_W, PAGE_H)), id="strip", children=pages)
    viewport = node("Pages", rect((0.5, 0), None, (0, 150), (PAGE_W, PAGE_H), pivot=(0.5, 0)),
                    {"type": "ScrollView"}, children=[strip])
    arrows = [
        round_button("BtnPrevious", "Previous", "teal", (-400, 690), 120, "ShopArrowLeft", anchor=(0.5, 0)),
        round_button("BtnNext", "Next", "teal", (400, 690), 120, "ShopArrowRight", anchor=(0.5, 0)),
    ]
    close = round_button("BtnClose", "BackGame", "red", (-20, 20), 120, "ShopIconClose", anchor=(1, 0))
    panel = popup_panel([ribbon("建造马桶", "teal", y=-10), viewport, *arrows, close], 1300, colour="#EFFFFB",
                        rim="#3ED6C3")
    fields = {"pageBuild": ref("strip"), "maxPage": len(BUILD_PAGES), "tweenTime": 0.45, "tweenType": "OutCubic",
              "pageStep": [-PAGE_STEP, 0]}
    return screen_root("PopupToiletBuild", fields, [dim(), panel])


# ------------------------------------------------------------------ reward and offer popups
#
# The unlock and choose offers, the bonus and maze offers, the chest reward,
# the world map and the daily reward. Offers with a banner keep everything
# above the bottom 150 px; the toilet offer also carries a medium rectangle
# (810 x 675) at the bottom, so its banner goes on top and its panel lies
# between the two (y 170..1230).

BANNER_H = 150
MREC_TOP = 1920 - 675
# The new-skin, bonus, maze and chest offers open over the win popup, whose
# MREC stays at the bottom until it closes: their panel ends above it.
OVER_THE_WIN_TOP = 150
OVER_THE_WIN_HEIGHT = MREC_TOP - MREC_MARGIN - OVER_THE_WIN_TOP


def panel_at(children, top, height, colour="#FFF6E5", rim="#FFB35C", width=920):
    return node("Panel", rect((0.5, 0), None, (0, top + height / 2), (width, height)),
                image(colour, radius=70, border=12, border_color=rim, shadow=24),
                {"type": "CanvasGroup"}, {"type": "UiAppear"}, children=children)


def banner(position):
    return node("Banner", {"type": "ShowHideBannerController",
                           "fields": {"_showOnEnabled": True, "_position": position}}, id="banner")


def mrec(position):
    return node("Mrec", {"type": "ShowMrecController", "fields": {"_showOnEnabled": True, "_position": position}},
                id="mrec")


def stage(y, height, colour="#FFE2A8"):
    """A round glowing stage behind the reward."""
    return node("Stage", rect((0.5, 0), None, (0, y), (height, height)), children=[
        node("Rays", stretch(), image(sprite="RewardRays", raycast=False)),
        node("Disc", stretch(height * 0.14), image(colour, radius=height * 0.36, border=8,
                                                    border_color="#FFFFFF", raycast=False))])


def lose_it(command, y, caption="不用了", id="btnLoseIt"):
    """The quiet way out: shown by the popup itself after 2 s."""
    b = node("BtnLoseIt", rect((0.5, 1), None, (0, y), (360, 100)),
             image("#00000000"), button(command), children=[
                 label(caption, 56, "#9A7B5A", outline=0), node("Underline", rect((0.5, 1), None, (0, -8), (220, 6)),
                                                             image("#9A7B5A80", radius=3, raycast=False))],
             id=id, active=False)
    b["children"][0]["components"][1]["fields"].pop("shadowOffset", None)
    return b


def close_button(command="BackGame"):
    return round_button("BtnClose", command, "red", (-20, 20), 120, "IconClose", anchor=(1, 0))


def skin_stage(y):
    """The offered skin: man, hand or girl, one at a time, on a stage."""
    return node("Skin", rect((0.5, 0), None, (0, y), (520, 520)), children=[
        stage(0, 520)["children"][0], stage(0, 520)["children"][1],
        portrait("Men", "skeletons/men", "Skin/1_Men", "Idle", stretch(40), "men"),
        portrait("Hand", "skeletons/hand", "default", "Die", stretch(60), "hand", active=False),
        portrait("Girl", "skeletons/girl", "Skin/1_Girl", "Idle", stretch(40), "girl", active=False)])


def skin_offer(controller, title, caption, colour, placement):
    panel = panel_at([
        ribbon(title, colour, y=-10),
        node("Caption", rect((0.5, 0), None, (0, 190), (820, 90)), text(caption, 58, "#8A4B00", 0, shadow=False)),
        skin_stage(500),
        pill_button("BtnClaim", "ShowClaimAds", "green", rect((0.5, 1), None, (0, -230), (600, 170)),
                    caption="免费领取", size=76, icon_sprite="IconVideo", id="btnClaim", extra=[video_badge()]),
        lose_it("BackGame", -90),
    ], OVER_THE_WIN_TOP, OVER_THE_WIN_HEIGHT)
    fields = {"_btnClaim": ref("btnClaim"), "_btnLoseIt": ref("btnLoseIt"), "_rewardtype": "SKIN",
              "_skeletonGraphicMen": ref("men"), "_skeletonGraphicGirl": ref("girl"), "_skeletonHand": ref("hand"),
              "showHideBannerController": ref("banner"), "showRewardClaim": ref("adClaim")}
    return screen_root(controller, fields, [dim(), panel, node("Ads", children=[
        rewarded("adClaim", placement), banner("Bottom")])])


def unlock_new_item():
    return skin_offer("PopupUnlockNewItem", "新皮肤!", "解锁进度已满,看视频免费领取", "orange", "unlock_new_skin")


def choose_unlock_skin():
    return skin_offer("PopupChooseUnlockSkin", "换个新造型?", "看视频,马上换上新皮肤", "pink", "choose_skin")


def toilet_slot(n, x, gender, caption, colour):
    face, rim, ink = PALETTE[colour]
    return node("Slot%d" % n, rect((0.5, 0), None, (x, 490), (380, 520)),
                image("#FFFFFF", radius=50, border=10, border_color=rim, shadow=14),
                button("ShowChooseToilet%dAds" % n), id="btn%d" % n, children=[
        node("Header", rect((0.5, 0), None, (0, 60), (300, 80)), image(face, radius=40, raycast=False),
             children=[label(caption, 52, outline=5, outline_color=ink)]),
        node("Toilet", rect((0.5, 0), None, (0, 280), (220, 250)),
             image(sprite="Toilet_%s_1" % gender, raycast=False), id="toilet%d" % n),
        node("Badge", rect((1, 0), None, (-40, 40), (110, 110)),
             image("#FFFFFF", radius=55, border=6, border_color="#E04848", shadow=6, raycast=False), children=[
            node("Icon", rect((0.5, 0.5), None, (0, 0), (70, 70)), image(sprite="IconVideo", raycast=False),
                 id="badge%d" % n)]),
        node("Unlocked", stretch(), image("#2F9E47E0", radius=50, raycast=False), id="unlock%d" % n, active=False,
             children=[icon("IconTick", rect((0.5, 0.5), None, (0, -30), (190, 190))),
                       node("Caption", rect((0.5, 1), None, (0, -80), (340, 80)),
                            text("已解锁", 58, "#FFFFFF", 6, "#1E7A34"))])])


def choose_toilet():
    top = BANNER_H + 110  # the ribbon rises 95 px above the panel
    height = MREC_TOP - 20 - top
    panel = panel_at([
        ribbon("新马桶!", "teal", y=-10),
        node("Caption", rect((0.5, 0), None, (0, 160), (860, 90)),
             text("看视频解锁,两个都拿下!", 56, "#0F5F55", 0, shadow=False)),
        toilet_slot(1, -210, "Men", "男生", "blue"),
        toilet_slot(2, 210, "Girl", "女生", "pink"),
        lose_it("LoseIt", -70),
    ], top, height, colour="#EFFFFB", rim="#3ED6C3")
    fields = {"_btnLoseIt": ref("btnLoseIt"), "_imageReward1": ref("toilet1"), "_imageReward2": ref("toilet2"),
              "_rewardtype": "TOILET", "_imgIconAd1": ref("badge1"), "_imgIconAd2": ref("badge2"),
              "_iconTick": "IconTickBadge", "_iconAds": "IconVideo", "btn1": ref("btn1"), "btn2": ref("btn2"),
              "unlock1": ref("unlock1"), "unlock2": ref("unlock2"), "showRewardToilet1": ref("adToilet1"),
              "showRewardToilet2": ref("adToilet2"), "showHideBannerController": ref("banner"),
              "showMrecController": ref("mrec")}
    return screen_root("PopupChooseToilet", fields, [dim(), panel, node("Ads", children=[
        rewarded("adToilet1", "choose_toilet_men"), rewarded("adToilet2", "choose_toilet_girl"),
        banner("Top"), mrec("Bottom")])])



def suggestion(controller, title, caption, colour, play_command, play_caption, extra_fields, ads_nodes,
               badge=False, panel_colour="#FFF6E5", rim="#FFB35C"):
    panel = panel_at([
        ribbon(title, colour, y=-10),
        node("Caption", rect((0.5, 0), None, (0, 175), (860, 90)), text(caption, 58, PALETTE[colour][2], 0,
                                                                         shadow=False)),
        character_row("Idle", 500, 400),
        pill_button("BtnPlay", play_command, "green", rect((0.5, 1), None, (0, -250), (600, 170)),
                    caption=play_caption, size=80, icon_sprite="IconVideo" if badge else "IconPlay", id="btnPlay",
                    extra=[video_badge()] if badge else None),
        lose_it("BackGame", -110, "错过", "btnMissit"),
    ], OVER_THE_WIN_TOP, OVER_THE_WIN_HEIGHT, colour=panel_colour, rim=rim)
    # The toilet beside the characters is the level's goal, not a reward here.
    panel["children"][2]["children"][3]["components"][1] = image(sprite="ToiletOther", raycast=False)
    fields = {"_btnPlay": ref("btnPlay"), "_btnMissit": ref("btnMissit"), "_imgBoy": ref("boy"),
              "_imgGirl": ref("girl"), "_imgHand": ref("hand"), **extra_fields}
    return screen_root(controller, fields, [dim(), panel, node("Ads", children=ads_nodes)])


def bonus_level():
    return suggestion("PopupBonusLevel", "奖励关卡", "看视频,挑战一个奖励关卡!", "purple", "ShowPlayAds", "开始",
                      {"showRewardPlay": ref("adPlay")}, [rewarded("adPlay", "play_bonus")], badge=True,
                      panel_colour="#F6F0FF", rim="#B07CFF")


def suggest_special():
    return suggestion("PopupSuggestSpecial", "迷宫模式", "限时迷宫已解锁,快来挑战!", "blue", "PlayNow", "开始",
                      {}, [], panel_colour="#EAF4FF", rim="#7DB8F0")


def reward_display(y, coin_caption):
    """Where a won skin, toilet or coins show: both portraits, a picture, a coin label."""
    return node("Reward", rect((0.5, 0), None, (0, y), (520, 520)), children=[
        stage(0, 520)["children"][0], stage(0, 520)["children"][1],
        portrait("Men", "skeletons/men", "Skin/1_Men", "Idle", stretch(40), "iconMen"),
        portrait("Girl", "skeletons/girl", "Skin/1_Girl", "Idle", stretch(40), "iconGirl", active=False),
        node("Picture", rect((0.5, 0.5), None, (0, 0), (260, 300)), image(sprite="Toilet_Men_7", raycast=False),
             id="imgReward", active=False),
        node("Coins", rect((0.5, 0.5), None, (0, 0), (420, 300)), id="txtCoinReward", active=False, children=[
            icon("Coin", rect((0.5, 0), None, (0, 90), (200, 200))),
            node("Amount", rect((0.5, 1), None, (0, -40), (420, 110)), text(coin_caption, 96, "#FFB400", 8, "#7A4A00"),
                 id="txtCoin")])])


def congratulation_bonus():
    panel = panel_at([
        ribbon("恭喜!", "pink", y=-10),
        node("Caption", rect((0.5, 0), None, (0, 175), (860, 90)), text("宝箱里的奖励", 58, "#8A2F5E", 0,
                                                                         shadow=False)),
        reward_display(540, "+50"),
        pill_button("BtnCollect", "Collect", "green", rect((0.5, 1), None, (0, -130), (560, 170)),
                    caption="领取", size=84, id="btnCollect"),
        close_button(),
        node("CoinPile", rect((0.5, 0), None, (0, 540), (10, 10)), id="pile"),
    ], OVER_THE_WIN_TOP, OVER_THE_WIN_HEIGHT, colour="#FFF0F7", rim="#FF8FC7")
    fields = {"iconMen": ref("iconMen"), "iconGirl": ref("iconGirl"), "imgReward": ref("imgReward"),
              "txtCoinReward": ref("txtCoinReward"), "pileOfCoins": ref("pile"), **coin_flight_fields()}
    return screen_root("PopupCongratulationBonus", fields, [dim(), panel, coin_counter("coinCounterIcon")])


def home_coin_counter():
    """Over home, the popup's counter sits exactly on the home screen's own."""
    counter = coin_counter("coinCounterIcon")
    counter["components"][0] = rect((1, 0), None, (-420, 110), (300, 110))
    return counter


def coin_flight_fields():
    return {"coinPrefab": "UI/Parts/FlyingCoin", "target": ref("coinCounterIcon"), "maxCoins": 15,
            "minAnimDuration": 0.55, "maxAnimDuration": 0.95, "easeType": "InOutQuad", "spread": 70.0}


def item_level():
    face = image(sprite="LevelFaceOpen", raycast=True)
    return {"root": {"components": [rect((0, 0), None, (0, 0), (150, 150)), face, button("PlayGameToLevel"),
                                    *click_components("POPUP_WORLD_MAP"),
                                    {"type": "ItemLevel", "fields": {
                                        "_btn": ref("self"), "_txtBtn": ref("number"), "_unlock": ref("lock"),
                                        "spriteUnlock": "LevelFaceOpen", "spriteLock": "LevelFaceLocked",
                                        "imgbtn": ref("self")}}],
                     "id": "self",
                     "children": [
                         node("Number", stretch(), text("1", 64, "#FFFFFF", 6, "#1E7A34"), id="number"),
                         node("Lock", stretch(), image("#1B243699", radius=36, raycast=False), id="lock",
                              active=False, children=[icon("IconLock", rect((0.5, 0.5), None, (0, 0), (80, 80)))])]}}


def world_map():
    grid = {"type": "LayoutGroup", "fields": {"axis": "Grid", "columns": 5, "cellSize": [150, 150],
                                               "spacing": [22, 26], "paddingLeft": 9, "paddingRight": 9,
                                               "paddingTop": 30, "paddingBottom": 40, "childAlignment": "UpperCenter",
                                               "fitContent": True}}
    viewport = node("Levels", rect((0, 0), (1, 1), (0, 60), (-80, -260)),
                    image("#FFFFFF00"), {"type": "ScrollView", "fields": {"content": ref("content")}}, id="scroll",
                    children=[node("Content", rect((0, 0), (1, 0), (0, 0), (0, 0), pivot=(0.5, 0)), grid,
                                   id="content")])
    panel = panel_at([
        ribbon("世界地图", "blue", y=-10),
        viewport,
        close_button(),
    ], 130, 1660, colour="#EAF4FF", rim="#7DB8F0")
    fields = {"_btnLevel": "UI/Parts/ItemLevel", "_container": ref("content"), "scroll": ref("scroll")}
    return screen_root("PopupWorldMap", fields, [dim(), panel])


DAY_PICTURES = {2: "men", 5: "girl"}  # the skin days show the skin on its character


def day_tile(day, box):
    kids = [node("Day", rect((0.5, 0), None, (0, 40), (260, 60)), text("第%d天" % (day + 1), 46, "#FFFFFF", 5,
                                                                        "#8A4B00"))]
    fields = {"idItem": day, "spriteUnlock": "DayTileLit", "layer": ref("layer%d" % day),
              "lockItem": ref("claimed%d" % day), "txtReward": ref("amount%d" % day)}
    if day in DAY_PICTURES:
        who = DAY_PICTURES[day]
        kids.append(portrait("Character", "skeletons/" + who, "Skin/9_Men" if who == "men" else "Skin/9_Girl",
                             "Idle", rect((0.5, 0.5), None, (0, 20), (200, 210)), "character%d" % day))
        fields["iconCharacter"] = ref("character%d" % day)
        kids.append(node("Amount", rect((0.5, 1), None, (0, -34), (260, 60)),
                         text("新皮肤", 44, "#FFFFFF", 5, "#8A4B00"), id="amount%d" % day))
    else:
        kids.append(node("Picture", rect((0.5, 0.5), None, (0, 10), (130, 130)), image(sprite="Coin", raycast=False),
                         id="picture%d" % day))
        fields["imgReward"] = ref("picture%d" % day)
        kids.append(node("Amount", rect((0.5, 1), None, (0, -34), (260, 60)),
                         text("+0", 50, "#FFFFFF", 5, "#8A4B00"), id="amount%d" % day))
    kids.append(node("Claimed", stretch(), image("#2F9E47B0", radius=36, raycast=False), id="claimed%d" % day,
                     active=False, children=[icon("IconTick", rect((0.5, 0.5), None, (0, 0), (130, 130)))]))
    return node("Day%d" % (day + 1), box, image(sprite="DayTile", raycast=False),
                {"type": "ItemDailyReward", "fields": fields}, id="layer%d" % day, children=kids)


def daily_reward():
    tiles = []
    w, h, gap = 260, 330, 24
    for day in range(6):
        row, col = divmod(day, 3)
        x = (col - 1) * (w + gap)
        tiles.append(day_tile(day, rect((0.5, 0), None, (x, 200 + h / 2 + row * (h + gap)), (w, h))))
    tiles.append(day_tile(6, rect((0.5, 0), None, (0, 200 + 2 * (h + gap) + h / 2), (3 * w + 2 * gap, h))))
    buttons = [
        pill_button("BtnClaim", "ClaimReward", "green", rect((0.5, 1), None, (-215, -120), (390, 160)),
                    caption="领取", size=72, id="btnClaim"),
        pill_button("BtnClaimX2", "ShowAdsRewardClaim", "purple", rect((0.5, 1), None, (215, -120), (390, 160)),
                    caption="双倍", size=72, icon_sprite="IconVideo", id="btnClaimX2", extra=[video_badge()]),
    ]
    panel = panel_at([ribbon("每日奖励", "orange", y=-10), *tiles, *buttons, close_button(),
                      node("CoinPile", rect((0.5, 1), None, (0, -300), (10, 10)), id="pile")], 250, 1500)
    fields = {**{"lock%d" % (d + 1): ref("claimed%d" % d) for d in range(7)},
              "showRewardedController": ref("adX2"), "pileOfCoins": ref("pile"), "btnClaim": ref("btnClaim"),
              "btnClaimx2": ref("btnClaimX2"), **coin_flight_fields()}
    return screen_root("PopupDailyReward", fields, [dim(), panel, home_coin_counter(),
                                                    node("Ads", children=[rewarded("adX2", "daily_x2")])])


# The gift days' toilet: the last reward toilet of the man's list, so a
# player meets it well before the toilet offers would reach it.
GIFT_TOILET_ID = 15
GIFT_TOILET_SPRITE = "Toilet_Men_7"


def congratulation():
    panel = panel_at([
        ribbon("恭喜获得", "orange", y=-10),
        node("Caption", rect((0.5, 0), None, (0, 175), (860, 90)), text("今天的奖励", 58, "#8A4B00", 0, shadow=False)),
        reward_display(540, "+400"),
        pill_button("BtnCollect", "Collect", "green", rect((0.5, 1), None, (0, -130), (560, 170)),
                    caption="领取", size=84, id="btnCollect"),
        close_button(),
        node("CoinPile", rect((0.5, 0), None, (0, 540), (10, 10)), id="pile"),
    ], 280, 1160)
    # The gift shows its toilet and its coins together.
    display = panel["children"][2]["children"]
    display[4]["components"][0] = rect((0.5, 0.5), None, (0, -60), (220, 260))
    display[5]["components"][0] = rect((0.5, 1), None, (0, -10), (420, 150))
    display[5]["children"] = [icon("Coin", rect((0, 0.5), None, (90, 0), (110, 110))),
                              node("Amount", rect((0, 0), (1, 1), (60, 0), (-120, 0)),
                                   text("+400", 90, "#FFB400", 8, "#7A4A00"), id="txtCoin")]
    fields = {"iconMen": ref("iconMen"), "iconGirl": ref("iconGirl"), "imgReward": ref("imgReward"),
              "idToilet": GIFT_TOILET_ID, "imgRewardToilet": GIFT_TOILET_SPRITE, "txtCoinReward": ref("txtCoinReward"),
              "txtCoin": ref("txtCoin"), "pileOfCoins": ref("pile"), **coin_flight_fields()}
    return screen_root("PopupCongratulation", fields, [dim(), panel, home_coin_counter()])


def reward_icons():
    w = "#FFFFFF"
    rays = [{"type": "polygon", "points": [[0, 0], [round(0.5 * math.cos(math.radians(a - 9)), 3),
                                                     round(0.5 * math.sin(math.radians(a - 9)), 3)],
                                           [round(0.5 * math.cos(math.radians(a + 9)), 3),
                                            round(0.5 * math.sin(math.radians(a + 9)), 3)]], "color": "#FFFFFF66"}
            for a in range(0, 360, 30)]
    return [
        {"name": "IconTick", "shapes": [bar(-0.32, 0.02, -0.08, -0.24, 0.16, w), bar(-0.08, -0.24, 0.36, 0.3, 0.16, w)]},
        {"name": "IconTickBadge", "shapes": [{"type": "circle", "center": [0, 0], "radius": 0.5, "color": "#2F9E47"},
                                             bar(-0.24, 0.0, -0.06, -0.18, 0.12, w), bar(-0.06, -0.18, 0.27, 0.22, 0.12, w)]},
        {"name": "IconClose", "shapes": [bar(-0.26, -0.26, 0.26, 0.26, 0.14, w), bar(-0.26, 0.26, 0.26, -0.26, 0.14, w)]},
        {"name": "RewardRays", "shapes": rays + [{"type": "circle", "center": [0, 0], "radius": 0.3,
                                                   "color": "#FFF3C466"}]},
        {"name": "LevelFaceOpen", "shapes": [
            {"type": "rect", "center": [0, -0.03], "size": [0.96, 0.94], "radius": 0.22, "color": "#1E7A34"},
            {"type": "rect", "center": [0, 0.02], "size": [0.96, 0.92], "radius": 0.22, "color": "#5BD86B"},
            {"type": "rect", "center": [0, 0.22], "size": [0.8, 0.34], "radius": 0.16, "color": "#FFFFFF33"}]},
        {"name": "LevelFaceLocked", "shapes": [
            {"type": "rect", "center": [0, -0.03], "size": [0.96, 0.94], "radius": 0.22, "color": "#5A6478"},
            {"type": "rect", "center": [0, 0.02], "size": [0.96, 0.92], "radius": 0.22, "color": "#9AA4B8"},
            {"type": "rect", "center": [0, 0.22], "size": [0.8, 0.34], "radius": 0.16, "color": "#FFFFFF22"}]},
        {"name": "DayTile", "shapes": [
            {"type": "rect", "center": [0, -0.015], "size": [0.98, 0.97], "radius": 0.12, "color": "#C98A3A"},
            {"type": "rect", "center": [0, 0.01], "size": [0.98, 0.96], "radius": 0.12, "color": "#F2C078"},
            {"type": "rect", "center": [0, 0.3], "size": [0.86, 0.26], "radius": 0.1, "color": "#FFFFFF30"}]},
        {"name": "DayTileLit", "shapes": [
            {"type": "rect", "center": [0, -0.015], "size": [0.98, 0.97], "radius": 0.12, "color": "#D5731A"},
            {"type": "rect", "center": [0, 0.01], "size": [0.98, 0.96], "radius": 0.12, "color": "#FFA63D"},
            {"type": "rect", "center": [0, 0.3], "size": [0.86, 0.26], "radius": 0.1, "color": "#FFF3C460"}]},
    ]


# ------------------------------------------------------------------ icons


def circle_points(cx, cy, r, start, end, steps=24):
    return [[round(cx + r * math.cos(math.radians(start + (end - start) * i / steps)), 3),
             round(cy + r * math.sin(math.radians(start + (end - start) * i / steps)), 3)] for i in range(steps + 1)]


def arc_band(cx, cy, r_out, r_in, start, end, color, steps=24):
    """A thick arc as one filled shape (stretched sprites keep fills, not strokes)."""
    outer = circle_points(cx, cy, r_out, start, end, steps)
    inner = circle_points(cx, cy, r_in, start, end, steps)[::-1]
    return {"type": "polygon", "points": outer + inner, "color": color}


def bar(x0, y0, x1, y1, width, color):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    length = math.hypot(x1 - x0, y1 - y0) + width
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    return {"type": "rect", "center": [round(cx, 3), round(cy, 3)], "size": [round(length, 3), width],
            "radius": width / 2, "rotation": round(angle, 2), "color": color}


def icons():
    w, ink = "#FFFFFF", "#00000030"
    gear = [{"type": "rect", "center": [round(0.36 * math.cos(math.radians(a)), 3),
                                        round(0.36 * math.sin(math.radians(a)), 3)],
             "size": [0.2, 0.22], "radius": 0.04, "rotation": a + 90, "color": w} for a in range(0, 360, 45)]
    sprites = [
        {"name": "IconHome", "shapes": [
            {"type": "polygon", "points": [[-0.5, 0.02], [0, 0.48], [0.5, 0.02]], "color": w},
            {"type": "rect", "center": [0, -0.2], "size": [0.7, 0.52], "radius": 0.05, "color": w},
            {"type": "rect", "center": [0, -0.3], "size": [0.2, 0.32], "radius": 0.04, "color": "#3D7BD9"}]},
        {"name": "IconReplay", "shapes": [
            arc_band(0, 0, 0.42, 0.26, 80, 350, w),
            {"type": "polygon", "points": [[-0.02, 0.56], [0.3, 0.34], [-0.02, 0.12]], "color": w}]},
        {"name": "IconHint", "shapes": [
            {"type": "circle", "center": [0, 0.12], "radius": 0.33, "color": "#FFE066",
             "outline": {"color": w, "width": 0.06}},
            {"type": "rect", "center": [0, -0.3], "size": [0.3, 0.18], "radius": 0.05, "color": w},
            {"type": "ellipse", "center": [-0.1, 0.24], "radii": [0.06, 0.1], "rotation": 30, "color": "#FFFFFFCC"}]},
        {"name": "IconSkip", "shapes": [
            {"type": "polygon", "points": [[-0.48, 0.34], [0.0, 0.0], [-0.48, -0.34]], "color": w},
            {"type": "polygon", "points": [[-0.06, 0.34], [0.42, 0.0], [-0.06, -0.34]], "color": w},
            {"type": "rect", "center": [0.45, 0], "size": [0.1, 0.68], "radius": 0.04, "color": w}]},
        {"name": "IconPlay", "shapes": [
            {"type": "polygon", "points": [[-0.32, 0.42], [0.44, 0.0], [-0.32, -0.42]], "color": w,
             "outline": {"color": w, "width": 0.08}}]},
        {"name": "IconSettings", "shapes": gear + [
            {"type": "circle", "center": [0, 0], "radius": 0.34, "color": w},
            {"type": "circle", "center": [0, 0], "radius": 0.14, "color": "#2277CC"}]},
        {"name": "IconMap", "shapes": [
            {"type": "polygon", "points": [[-0.48, 0.3], [-0.16, 0.42], [0.16, 0.3], [0.48, 0.42], [0.48, -0.32],
                                           [0.16, -0.44], [-0.16, -0.32], [-0.48, -0.44]], "color": w},
            {"type": "polygon", "points": [[-0.18, 0.42], [-0.14, 0.42], [-0.14, -0.32], [-0.18, -0.32]],
             "color": "#BBD7F5"},
            {"type": "polygon", "points": [[0.14, 0.3], [0.18, 0.3], [0.18, -0.44], [0.14, -0.44]], "color": "#BBD7F5"},
            {"type": "circle", "center": [0.02, 0.04], "radius": 0.12, "color": "#FF5C5C"}]},
        {"name": "IconShop", "shapes": [
            arc_band(0, 0.16, 0.24, 0.15, 0, 180, w, 12),
            {"type": "rect", "center": [0, -0.14], "size": [0.8, 0.62], "radius": 0.1, "color": w},
            {"type": "circle", "center": [0, -0.12], "radius": 0.1, "color": "#D85A9A"}]},
        {"name": "IconLock", "shapes": [
            arc_band(0, 0.1, 0.27, 0.16, 0, 180, w, 12),
            {"type": "rect", "center": [-0.215, 0.02], "size": [0.11, 0.18], "color": w},
            {"type": "rect", "center": [0.215, 0.02], "size": [0.11, 0.18], "color": w},
            {"type": "rect", "center": [0, -0.2], "size": [0.7, 0.52], "radius": 0.1, "color": "#FFC928",
             "outline": {"color": w, "width": 0.05}},
            {"type": "circle", "center": [0, -0.16], "radius": 0.07, "color": "#8A5A00"}]},
        {"name": "IconClock", "shapes": [
            {"type": "circle", "center": [0, 0], "radius": 0.44, "color": w},
            {"type": "circle", "center": [0, 0], "radius": 0.34, "color": "#FF5C5C"},
            bar(0, 0, 0, 0.22, 0.08, w), bar(0, 0, 0.16, -0.1, 0.08, w)]},
        {"name": "IconVideo", "shapes": [
            {"type": "rect", "center": [-0.1, 0], "size": [0.62, 0.5], "radius": 0.1, "color": "#E04848"},
            {"type": "polygon", "points": [[0.2, 0.0], [0.48, 0.22], [0.48, -0.22]], "color": "#E04848"},
            {"type": "polygon", "points": [[-0.2, 0.13], [0.04, 0.0], [-0.2, -0.13]], "color": w}]},
        {"name": "IconMaze", "shapes": [
            {"type": "rect", "center": [0, 0], "size": [0.9, 0.9], "radius": 0.12, "color": ink},
            bar(-0.34, 0.38, -0.34, -0.34, 0.1, w), bar(-0.34, -0.34, 0.34, -0.34, 0.1, w),
            bar(0.34, -0.34, 0.34, 0.2, 0.1, w), bar(0.34, 0.2, -0.1, 0.2, 0.1, w),
            bar(-0.1, 0.2, -0.1, -0.1, 0.1, w),
            {"type": "circle", "center": [0.12, 0.0], "radius": 0.08, "color": "#FFE066"}]},
    ]
    return {"sprites": sprites + reward_icons()}


def write(path, data):
    if os.path.dirname(path) == UI:
        wire_buttons(data["root"], screen_name_type(path))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    hud = gameplay()
    write(os.path.join(UI, "GamePlay.json"), hud)
    write(os.path.join(UI, "Screen_4.json"), hud)
    write(os.path.join(UI, "Home.json"), home())
    write(os.path.join(UI, "Screen_5.json"), win())
    write(os.path.join(UI, "Screen_6.json"), lose())
    write(os.path.join(UI, "Screen_1.json"), shop())
    write(os.path.join(UI, "Screen_3.json"), toilet_build())
    write(os.path.join(UI, "Parts", "FlyingCoin.json"), flying_coin())
    write(os.path.join(CONTENT, "sprites", "screens.json"), icons())
    rewards = {"Screen_9.json": unlock_new_item(), "Screen_16.json": choose_unlock_skin(),
               "Screen_10.json": choose_toilet(), "Screen_7.json": bonus_level(), "Screen_8.json": suggest_special(),
               "Screen_15.json": congratulation_bonus(), "Screen_0.json": world_map(),
               "DailyReward.json": daily_reward(), "Screen_14.json": congratulation()}
    for name, screen in rewards.items():
        write(os.path.join(UI, name), screen)
    write(os.path.join(UI, "Parts", "ItemLevel.json"), item_level())
    generated = {"GamePlay.json", "Screen_4.json", "Home.json", "Screen_1.json", "Screen_3.json", "Screen_5.json", "Screen_6.json", *rewards}
    for name in sorted(os.listdir(UI)):
        if name.endswith(".json") and name not in generated:
            wire_buttons_in_file(os.path.join(UI, name))


if __name__ == "__main__":
    main()
