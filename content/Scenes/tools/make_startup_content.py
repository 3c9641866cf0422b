#!/usr/bin/env python3
"""Writes the loading and game scenes, the loading screen's character icon
and the settings, star-rating and no-connection popups (screens 2, 11, 12).

Run from anywhere: python3 content/Scenes/tools/make_startup_content.py
UI coordinates are canvas pixels of the 1080 x 1920 reference, y down."""
import json
import os

CONTENT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

CREAM, BROWN, DARK_BROWN = "#FFF4DE", "#C9823A", "#8A3A0E"
GREEN, DARK_GREEN = "#4CD964", "#1E7A34"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    anchor_max = anchor_max or anchor_min
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def panel(color, radius=0, border=0, border_color="#000000", shadow=0, gloss=0.0, raycast=True, **extra):
    fields = {"color": color, "cornerRadius": radius}
    if border:
        fields.update(borderWidth=border, borderColor=border_color)
    if shadow:
        fields.update(shadowOffset=[0, shadow], shadowColor="#00000055")
    if gloss:
        fields["gloss"] = gloss
    if not raycast:
        fields["raycastTarget"] = False
    fields.update(extra)
    return {"type": "UiImage", "fields": fields}


def sprite(name, raycast=False):
    return {"type": "UiImage", "fields": {"sprite": name, "raycastTarget": raycast}}


def text(value, size, color="#FFFFFF", outline=0, outline_color="#000000", shadow=True, **extra):
    fields = {"text": value, "fontSize": size, "color": color}
    if outline:
        fields.update(outlineWidth=outline, outlineColor=outline_color)
    if shadow:
        fields.update(shadowOffset=[0, 5], shadowColor="#00000055")
    fields.update(extra)
    return {"type": "UiText", "fields": fields}


def node(name, *components, children=(), **keys):
    result = {"name": name, "components": list(components)}
    if children:
        result["children"] = list(children)
    result.update(keys)
    return result


def label(value, size, color="#FFFFFF", outline=5, outline_color=DARK_BROWN, **extra):
    return node("Label", stretch(), text(value, size, color, outline, outline_color, **extra))


def big_button(name, caption, pos, size, color, dark, command=None, **keys):
    button = {"type": "Button", "fields": {"command": command}} if command else {"type": "Button"}
    return node(name, rect((0.5, 0), pos=pos, size=size),
                panel(color, size[1] / 2, 8, dark, 12, 0.28), button,
                children=[label(caption, 64, outline_color=dark)], **keys)


def close_button(command="BackGame", **keys):
    button = {"type": "Button", "fields": {"command": command}} if command else {"type": "Button"}
    return node("CloseButton", rect((1, 0), pos=(-20, 20), size=(130, 130)),
                panel("#FF5A4E", 65, 9, "#A82A22", 8, 0.3), button,
                children=[label("X", 74, outline_color="#8E1F18")], **keys)


def popup(root_components, panel_size, title, body, panel_color=CREAM):
    """A dimmed screen with a rounded panel that scales in, a ribbon title."""
    ribbon = node("TitleBar", rect((0.5, 0), pos=(0, 10), size=(640, 150)),
                  panel("#FF8A3D", 60, 10, "#B8541A", 12, 0.25),
                  children=[node("Title", stretch(), text(title, 78, "#FFFFFF", 6, DARK_BROWN))])
    box = node("Panel", rect(size=panel_size, pos=(0, 30)),
               panel(panel_color, 64, 12, BROWN, 24), {"type": "CanvasGroup"}, {"type": "UiAppear"},
               children=[ribbon] + body)
    dim = node("Dim", stretch(), panel("#000000A6"))
    return {"root": {"components": [stretch()] + root_components, "children": [dim, box]}}


# ---------------------------------------------------------------- settings (2)

def switch_row(key, caption, y):
    handle_id, toggle_id, icon_id = key + "Handle", key + "Toggle", key + "Icon"
    handle = node("Handle", rect((0.5, 0.5), pos=(-42, 0), size=(92, 92)),
                  panel("#FFFFFF", 46, 4, "#D0D0D0", 5, raycast=False), id=handle_id)
    on_track = node("OnTrack", stretch(), panel(GREEN, 56, 6, DARK_GREEN, raycast=False,
                                                 gloss=0.2), id=key + "On")
    off_track = node("OffTrack", stretch(), panel("#C7C7CC", 56, 6, "#8E8E93", raycast=False), id=key + "Off")
    switch = node("Switch", rect((1, 0.5), pos=(-150, 0), size=(200, 112)),
                  panel("#00000000", 56),
                  {"type": "Toggle", "fields": {"isOn": True, "checkmark": {"ref": key + "On"},
                                                "offMark": {"ref": key + "Off"}}},
                  {"type": "SwitchToogle", "fields": {"uiHandleRectTransform": {"ref": handle_id},
                                                      "backgroundActiveColor": GREEN,
                                                      "handleActiveColor": "#FFFFFF"}},
                  children=[node("Track", stretch(), panel("#00000000", 56, raycast=False),
                                 children=[off_track, on_track, handle])],
                  id=toggle_id)
    icon = node("Icon", rect((0, 0.5), pos=(95, 0), size=(100, 100)), sprite("StartupToggleOn"), id=icon_id)
    caption_node = node("Caption", rect((0, 0.5), pos=(330, 0), size=(300, 110)),
                        text(caption, 66, "#7A4A1E", 0, shadow=False, align="Left"))
    return node(key + "Row", rect((0.5, 0), pos=(0, y), size=(740, 160)),
                panel("#F6E2BF", 44, 4, "#E2C28F", raycast=False),
                children=[icon, caption_node, switch])


def link_button(name, caption, command, x):
    return node(name, rect((0.5, 0), pos=(x, 800), size=(340, 110)),
                panel("#5AB2FF", 55, 7, "#2F6FB8", 10, 0.28), {"type": "Button", "fields": {"command": command}},
                children=[label(caption, 50, outline_color="#1F4E8C")])


def settings():
    body = [switch_row("sound", "音效", 220), switch_row("music", "音乐", 410), switch_row("vibra", "振动", 600),
            big_button("RestoreButton", "恢复购买", (0, 940), (480, 110), "#FFC928", "#B88A00", "Restore",
                       active=False),
            link_button("PolicyButton", "隐私政策", "Policy", -190),
            link_button("TermsButton", "使用条款", "Temp", 190),
            close_button()]
    fields = {"toggleSound": {"ref": "soundToggle"}, "toggleMusic": {"ref": "musicToggle"},
              "toggleVibration": {"ref": "vibraToggle"}, "spriteIsOn": "StartupToggleOn",
              "spriteIsOff": "StartupToggleOff", "imgToggleSound": {"ref": "soundIcon"},
              "imgToggleMusic": {"ref": "musicIcon"}, "imgToggleVibra": {"ref": "vibraIcon"}}
    return popup([{"type": "PopupSettings", "fields": fields}], (900, 960), "设置", body)


# ---------------------------------------------------------------- star rating (11)

def stars_popup():
    stars = []
    for i in range(5):
        filled = node("Filled", stretch(), sprite("StartupStarFull"), active=False)
        stars.append(node("Star_%d" % i, rect((0, 0.5), pos=(80 + i * 150, 0), size=(140, 140)),
                          sprite("StartupStarEmpty", raycast=True), {"type": "Button", "fields": {"pressedScale": 0.9}},
                          children=[filled]))
    holder = node("Stars", rect((0.5, 0), pos=(0, 430), size=(760, 170)), id="stars", children=stars)
    question = node("Question", rect((0.5, 0), pos=(0, 250), size=(760, 200)),
                    text("喜欢这个游戏吗?\n给我们评个分吧!", 60, "#7A4A1E", shadow=False))
    send = big_button("SubmitButton", "提交", (0, 640), (460, 150), GREEN, DARK_GREEN, "SubmitGame", id="send")
    fields = {"starsHolder": {"ref": "stars"}, "send": {"ref": "send"},
              "storeUrl": "https://looline.example/store"}
    return popup([{"type": "StarsPopup", "fields": fields}], (900, 820), "评分", [question, holder, send, close_button()])


# ---------------------------------------------------------------- no connection (12)

def no_internet():
    badge = node("Badge", rect((0.5, 0), pos=(0, 300), size=(230, 230)), panel("#5AB2FF", 115, 10, "#2F6FB8", 10, 0.2),
                 children=[node("Icon", stretch(35), sprite("StartupNoInternet"))])
    message = node("Message", rect((0.5, 0), pos=(0, 520), size=(760, 180)),
                   text("网络连接已断开\n请检查网络后重试", 58, "#7A4A1E", shadow=False))
    back = big_button("RetryButton", "重试", (0, 700), (460, 150), GREEN, DARK_GREEN, id="back")
    fields = {"_btnBack": {"ref": "back"}}
    return popup([{"type": "PopupNoInternet", "fields": fields}], (860, 880), "无网络", [badge, message, back])


# ---------------------------------------------------------------- the icon

def icon():
    man = node("Man", rect((0.5, 0.5), pos=(-95, 0), size=(220, 220)), sprite("StartupMan"))
    girl = node("Girl", rect((0.5, 0.5), pos=(95, 0), size=(220, 220)), sprite("StartupGirl"))
    heart = node("Heart", rect((0.5, 0.5), pos=(0, -110), size=(90, 90)),
                 text("♥", 80, "#FF3D7F", 4, "#FFFFFF", shadow=False))
    return {"root": {"components": [rect(size=(460, 260))], "children": [man, girl, heart]}}


# ---------------------------------------------------------------- the loading scene

def loading_canvas():
    sky = node("Sky", stretch(), panel("#7FD3FF"))
    ground = node("Ground", rect((0, 1), (1, 1), pos=(0, 0), size=(0, 640), pivot=(0.5, 1)), panel("#9BE27A"))
    sun = node("Sun", rect((1, 0), pos=(-170, 250), size=(230, 230)), panel("#FFE066", 115, 14, "#FFC928"))
    title = node("Title", rect((0.5, 0), pos=(0, 520), size=(1000, 260)),
                 text("Looline", 190, "#FFFFFF", 12, "#1F4E8C"))
    subtitle = node("Subtitle", rect((0.5, 0), pos=(0, 690), size=(1000, 100)),
                    text("画条线，送他们去厕所！", 58, "#1F4E8C", 0, shadow=False))
    icon_point = node("IconPoint", rect((0.5, 0), pos=(0, 980), size=(460, 260)), id="iconPoint")
    fill = node("Fill", stretch(8), panel(GREEN, 34, 0, gloss=0.3, type="Filled", fillMethod="Horizontal",
                                          fillAmount=0.0, raycast=False), id="bar")
    bar = node("LoadingBar", rect((0.5, 1), pos=(0, -330), size=(820, 84)),
               panel("#1F4E8C", 42, 6, "#FFFFFF", 8), children=[fill])
    caption = node("Caption", rect((0.5, 1), pos=(0, -230), size=(820, 90)),
                   text("加载中...", 56, "#FFFFFF", 5, "#2E7D32"))
    offline = node("NoInternet", rect((0.5, 1), pos=(0, -150), size=(640, 80)),
                   panel("#FF5A4ECC", 40, raycast=False),
                   children=[node("Icon", rect((0, 0.5), pos=(60, 0), size=(64, 64)), sprite("StartupNoInternet")),
                             node("Text", rect((0.5, 0.5), pos=(30, 0), size=(520, 80)),
                                  text("无网络连接", 46, "#FFFFFF", 0, shadow=False))],
               id="noInternet", active=False)
    group = node("Group", stretch(), {"type": "CanvasGroup"},
                 children=[sky, sun, ground, title, subtitle, icon_point, caption, bar, offline], id="group")
    debug = node("DebugConsole", stretch(), panel("#000000AA"), id="debug")
    return node("LoadingCanvas", {"type": "Canvas", "fields": {"sortingOrder": 1000}}, children=[group, debug],
                id="canvas")


def loading_scene():
    manager = node("LoadingStartManager", {"type": "LoadingStartManager", "fields": {
        "_group": {"ref": "group"}, "_mainLoading": {"ref": "canvas"}, "_imgLoading": {"ref": "bar"},
        "_timeLoading": 5.0, "noInternet": {"ref": "noInternet"}, "_ingameDebug": {"ref": "debug"},
        "_pointLoadIcon": {"ref": "iconPoint"}, "_point": {"ref": "effectPoint"}}},
        children=[loading_canvas(), node("EffectPoint", id="effectPoint", position=[0, 2])])
    roots = [node("PlayerDataManager", {"type": "PlayerDataManager"}),
             node("KorbaltSDK", {"type": "KorbaltSDK"}),
             node("SoundManager", {"type": "SoundManager"}),
             node("AssetSpawner", {"type": "AssetSpawner"}),
             node("CheckInternet", {"type": "CheckInternet", "fields": {"interval": 1.0}}),
             manager]
    return {"root": {"active": False, "children": roots}}


# ---------------------------------------------------------------- the game scene

def game_scene():
    roots = [node("PlayerDataManager", {"type": "PlayerDataManager"}),
             node("GameManager", {"type": "LevelConstraint", "fields": {
                 "_totalLevel": 90, "_totalLevelMode": 10, "_totalLevelBonus": 12}},
                  {"type": "GameManager", "fields": {"levelConstraint": {"ref": "gameManager"}}}, id="gameManager"),
             node("LevelController", {"type": "LevelController"}),
             node("EndGameListener", {"type": "EndGameListener", "fields": {
                 "showInterWin": {"ref": "interWin"}, "showInterLose": {"ref": "interLose"}}},
                  children=[node("InterWin", {"type": "ShowInterstitialController",
                                              "fields": {"_placement": "level_win"}}, id="interWin"),
                            node("InterLose", {"type": "ShowInterstitialController",
                                               "fields": {"_placement": "level_lose"}}, id="interLose")]),
             node("CameraHolder", {"type": "CameraController", "fields": {"_camera": {"ref": "camera"}}},
                  children=[node("Main Camera", id="camera")]),
             node("Background", {"type": "SpriteRenderer", "fields": {"sprite": "Background", "sortingLayer": -10}}),
             {"name": "UIRoot", "template": "UI/UIRoot"}]
    return {"root": {"active": False, "children": roots}}


def write(key, document):
    path = os.path.join(CONTENT, key + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    write("Scenes/Loading", loading_scene())
    write("Scenes/Game", game_scene())
    write("Icon/IconCharacter", icon())
    write("UI/Screen_2", settings())
    write("UI/Screen_11", stars_popup())
    write("UI/Screen_12", no_internet())
