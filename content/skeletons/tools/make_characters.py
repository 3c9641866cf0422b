#!/usr/bin/env python3
"""Writes the character rigs (men.json, girl.json, hand.json, chest.json).

The skins share most of their parts, so they are composed here rather than
typed out twenty times; edit this file and run it again instead of editing
the generated JSON by hand.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)
INK = "#3b2a3a"
LINE = 0.012
SKIN_TONE = "#ffd8b8"


def outline(shape, width=LINE):
    shape["outline"] = {"width": width, "color": INK}
    return shape


def circle(c, r, color, line=True):
    s = {"type": "circle", "center": list(c), "radius": r, "color": color}
    return outline(s) if line else s


def ellipse(c, radii, color, rot=0, line=True):
    s = {"type": "ellipse", "center": list(c), "radii": list(radii), "color": color}
    if rot:
        s["rotation"] = rot
    return outline(s) if line else s


def rect(c, size, color, radius=0.0, rot=0, line=True):
    s = {"type": "rect", "center": list(c), "size": list(size), "radius": radius, "color": color}
    if rot:
        s["rotation"] = rot
    return outline(s) if line else s


def poly(points, color, line=True):
    s = {"type": "polygon", "points": [list(p) for p in points], "color": color}
    return outline(s) if line else s


def stroke(points, color, width, closed=False):
    return {"type": "polyline", "points": [list(p) for p in points], "color": color, "width": width,
            "closed": closed}


# [SECTION] Rig shared by the man and the girl: feet at y 0, head top near 1.

BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 0.40},
    {"name": "torso", "parent": "hip", "length": 0.30},
    {"name": "head", "parent": "torso", "y": 0.44, "length": 0.30},
    {"name": "armL", "parent": "torso", "x": -0.125, "y": 0.26, "rotation": -8, "length": 0.25},
    {"name": "armR", "parent": "torso", "x": 0.125, "y": 0.26, "rotation": 8, "length": 0.25},
    {"name": "legL", "parent": "hip", "x": -0.065, "length": 0.40},
    {"name": "legR", "parent": "hip", "x": 0.065, "length": 0.40},
]

SLOTS = [
    {"name": "back", "bone": "torso"},
    {"name": "hairBack", "bone": "head"},
    {"name": "armL", "bone": "armL"},
    {"name": "legL", "bone": "legL"},
    {"name": "legR", "bone": "legR"},
    {"name": "body", "bone": "torso"},
    {"name": "head", "bone": "head"},
    {"name": "face", "bone": "head"},
    {"name": "hair", "bone": "head"},
    {"name": "accessory", "bone": "head"},
    {"name": "hat", "bone": "head"},
    {"name": "armR", "bone": "armR"},
    {"name": "stars", "bone": "head", "attachment": None},
]


def arm(sleeve, hand=SKIN_TONE, sleeve_len=0.12):
    # Hangs down from the shoulder; the sleeve covers the top.
    return [rect((0, -0.12), (0.075, 0.25), hand, 0.037),
            circle((0, -0.235), 0.045, hand),
            rect((0, -sleeve_len / 2 + 0.01), (0.095, sleeve_len), sleeve, 0.04)]


def leg(trousers, shoe, bare_from=None, sock=None):
    parts = []
    if bare_from is not None:
        parts.append(rect((0, -0.17), (0.08, 0.34), SKIN_TONE, 0.035))
        parts.append(rect((0, -bare_from / 2), (0.09, bare_from), trousers, 0.03))
    else:
        parts.append(rect((0, -0.17), (0.09, 0.34), trousers, 0.035))
    if sock:
        parts.append(rect((0, -0.33), (0.082, 0.06), sock, 0.02))
    parts.append(ellipse((0.025, -0.375), (0.07, 0.04), shoe))
    return parts


def shirt(color, trim=None, belt=None):
    parts = [rect((0, 0.14), (0.27, 0.32), color, 0.09)]
    if belt:
        parts.append(rect((0, 0.02), (0.27, 0.05), belt, 0.02))
    if trim:
        parts.append(poly([(-0.05, 0.30), (0.05, 0.30), (0, 0.22)], trim))
    return parts


def dress(color, trim=None):
    parts = [poly([(-0.10, 0.30), (0.10, 0.30), (0.20, -0.06), (-0.20, -0.06)], color),
             rect((0, 0.22), (0.22, 0.16), color, 0.07, line=False)]
    if trim:
        parts.append(stroke([(-0.19, -0.035), (0.19, -0.035)], trim, 0.025))
    return parts


def head():
    return [circle((0, 0), 0.165, SKIN_TONE),
            ellipse((-0.165, -0.01), (0.03, 0.04), SKIN_TONE),
            ellipse((0.165, -0.01), (0.03, 0.04), SKIN_TONE)]


def face(girl, mood="calm"):
    parts = []
    eye_y = 0.01
    if mood == "dizzy":
        for x in (-0.06, 0.06):
            parts.append(stroke([(x - 0.025, eye_y - 0.025), (x + 0.025, eye_y + 0.025)], INK, 0.016))
            parts.append(stroke([(x - 0.025, eye_y + 0.025), (x + 0.025, eye_y - 0.025)], INK, 0.016))
        parts.append(ellipse((0, -0.075), (0.03, 0.025), "#7a2a3a", line=False))
    elif mood == "happy":
        for x in (-0.06, 0.06):
            parts.append(stroke([(x - 0.03, eye_y - 0.005), (x, eye_y + 0.025), (x + 0.03, eye_y - 0.005)],
                                INK, 0.016))
        parts.append(poly([(-0.06, -0.05), (0.06, -0.05), (0.04, -0.095), (0, -0.11), (-0.04, -0.095)],
                          "#c2384f"))
    else:
        for x in (-0.06, 0.06):
            parts.append(ellipse((x, eye_y), (0.022, 0.03), INK, line=False))
            parts.append(circle((x + 0.007, eye_y + 0.01), 0.008, "#ffffff", line=False))
        parts.append(stroke([(-0.04, -0.065), (0, -0.085), (0.04, -0.065)], INK, 0.014))
    if girl and mood != "dizzy":
        for x, d in ((-0.06, -1), (0.06, 1)):
            parts.append(stroke([(x + d * 0.019, eye_y + 0.012), (x + d * 0.04, eye_y + 0.016)], INK, 0.009))
    parts.append(ellipse((-0.11, -0.045), (0.028, 0.017), "#ff9aa8", line=False))
    parts.append(ellipse((0.11, -0.045), (0.028, 0.017), "#ff9aa8", line=False))
    return parts


def stars():
    parts = []
    for cx, cy in ((-0.14, 0.22), (0.0, 0.26), (0.14, 0.22)):
        pts = []
        for i in range(10):
            r = 0.035 if i % 2 == 0 else 0.015
            a = math.pi / 2 + i * math.pi / 5
            pts.append((round(cx + r * math.cos(a), 4), round(cy + r * math.sin(a), 4)))
        parts.append(poly(pts, "#ffd84a", line=False))
    return parts


# [SECTION] Hair, hats and accessories (head bone space, head radius 0.165)

def hair_short(color):
    return [poly([(-0.17, 0.02), (-0.16, 0.10), (-0.10, 0.16), (0.0, 0.18), (0.10, 0.16), (0.16, 0.10),
                  (0.17, 0.02), (0.12, 0.08), (0.04, 0.10), (-0.06, 0.07), (-0.12, 0.09)], color)]


def hair_spiky(color):
    return [poly([(-0.17, 0.03), (-0.19, 0.14), (-0.10, 0.15), (-0.09, 0.24), (-0.01, 0.17), (0.05, 0.25),
                  (0.09, 0.16), (0.18, 0.17), (0.17, 0.03), (0.10, 0.09), (-0.10, 0.09)], color)]


def hair_mohawk(color):
    return [poly([(-0.04, 0.15), (-0.06, 0.28), (0.0, 0.22), (0.03, 0.30), (0.06, 0.21), (0.10, 0.26),
                  (0.07, 0.14)], color)]


def hair_long_front(color):
    return [poly([(-0.18, -0.02), (-0.17, 0.10), (-0.10, 0.17), (0.0, 0.185), (0.10, 0.17), (0.17, 0.10),
                  (0.18, -0.02), (0.13, 0.09), (0.02, 0.12), (-0.04, 0.07), (-0.13, 0.09)], color)]


def hair_long_back(color):
    return [rect((0, -0.06), (0.40, 0.36), color, 0.15)]


def hair_ponytail_back(color):
    return [ellipse((0.19, 0.02), (0.07, 0.13), color, rot=-20)]


def hair_buns_back(color):
    return [circle((-0.16, 0.13), 0.065, color), circle((0.16, 0.13), 0.065, color)]


def bow(color, at=(0.10, 0.16)):
    x, y = at
    return [poly([(x, y), (x - 0.06, y + 0.04), (x - 0.06, y - 0.04)], color),
            poly([(x, y), (x + 0.06, y + 0.04), (x + 0.06, y - 0.04)], color),
            circle((x, y), 0.018, color)]


def christmas_hat():
    return [poly([(-0.16, 0.11), (0.16, 0.11), (0.07, 0.27), (0.20, 0.30), (-0.03, 0.31)], "#e23a3a"),
            rect((0, 0.11), (0.36, 0.06), "#ffffff", 0.03),
            circle((0.21, 0.30), 0.04, "#ffffff")]


def cap(color, brim):
    return [poly([(-0.165, 0.08), (-0.14, 0.16), (-0.06, 0.20), (0.06, 0.20), (0.14, 0.16), (0.165, 0.08)],
                 color),
            ellipse((0.15, 0.085), (0.11, 0.025), brim)]


def cowboy_hat():
    return [ellipse((0, 0.12), (0.27, 0.045), "#a0643a"),
            rect((0, 0.19), (0.22, 0.13), "#a0643a", 0.05),
            rect((0, 0.15), (0.22, 0.03), "#5b3a22", 0.0)]


def police_cap():
    return [rect((0, 0.16), (0.30, 0.09), "#2b3f8c", 0.03),
            ellipse((0, 0.115), (0.19, 0.03), "#1b1f3a"),
            circle((0, 0.165), 0.022, "#ffd84a")]


def chef_hat():
    return [rect((0, 0.15), (0.26, 0.07), "#ffffff", 0.02),
            circle((-0.08, 0.25), 0.07, "#ffffff"), circle((0.08, 0.25), 0.07, "#ffffff"),
            circle((0, 0.29), 0.08, "#ffffff")]


def crown(color="#ffcc33"):
    return [poly([(-0.13, 0.13), (0.13, 0.13), (0.15, 0.27), (0.075, 0.20), (0, 0.29), (-0.075, 0.20),
                  (-0.15, 0.27)], color),
            circle((0, 0.18), 0.02, "#e2335a", line=False)]


def tiara():
    return [poly([(-0.10, 0.15), (0.10, 0.15), (0.07, 0.22), (0.035, 0.18), (0, 0.24), (-0.035, 0.18),
                  (-0.07, 0.22)], "#ffe066"),
            circle((0, 0.19), 0.015, "#5ad1ff", line=False)]


def witch_hat():
    return [ellipse((0, 0.13), (0.26, 0.04), "#3a2a5a"),
            poly([(-0.13, 0.14), (0.13, 0.14), (0.06, 0.30), (0.16, 0.40), (-0.02, 0.33)], "#3a2a5a"),
            rect((0, 0.16), (0.25, 0.035), "#9c5ad1", 0.0)]


def nurse_cap():
    return [poly([(-0.12, 0.14), (0.12, 0.14), (0.09, 0.22), (-0.09, 0.22)], "#ffffff"),
            rect((0, 0.18), (0.05, 0.015), "#e23a3a", 0, line=False),
            rect((0, 0.18), (0.015, 0.05), "#e23a3a", 0, line=False)]


def bunny_ears():
    return [ellipse((-0.07, 0.27), (0.035, 0.11), "#ffffff", rot=10),
            ellipse((0.07, 0.27), (0.035, 0.11), "#ffffff", rot=-10),
            ellipse((-0.07, 0.27), (0.015, 0.075), "#ffb3c6", rot=10, line=False),
            ellipse((0.07, 0.27), (0.015, 0.075), "#ffb3c6", rot=-10, line=False),
            stroke([(-0.15, 0.12), (-0.07, 0.17), (0.07, 0.17), (0.15, 0.12)], "#ff5fa2", 0.025)]


def flower_crown():
    parts = [stroke([(-0.16, 0.10), (-0.08, 0.16), (0.08, 0.16), (0.16, 0.10)], "#4caf50", 0.02)]
    for x, y, c in ((-0.12, 0.13, "#ff6fa8"), (-0.04, 0.16, "#ffd84a"), (0.04, 0.16, "#ff6fa8"),
                    (0.12, 0.13, "#8fd3ff")):
        parts.append(circle((x, y), 0.028, c))
        parts.append(circle((x, y), 0.011, "#fff4c2", line=False))
    return parts


def glasses(frame="#222222", lens="#9fd8ff", sun=False):
    fill = "#222233" if sun else lens
    return [circle((-0.06, 0.01), 0.04, fill), circle((0.06, 0.01), 0.04, fill),
            stroke([(-0.02, 0.015), (0.02, 0.015)], frame, 0.012)]


def beard(color):
    return [poly([(-0.15, -0.02), (-0.12, -0.12), (-0.05, -0.18), (0.05, -0.18), (0.12, -0.12), (0.15, -0.02),
                  (0.07, -0.06), (0.0, -0.095), (-0.07, -0.06)], color)]


def cape(color):
    return [poly([(-0.12, 0.30), (0.12, 0.30), (0.26, -0.22), (0.13, -0.19), (0, -0.23), (-0.13, -0.19),
                  (-0.26, -0.22)], color)]


def backpack(color):
    return [rect((-0.15, 0.12), (0.08, 0.22), color, 0.03)]


# [SECTION] Looks

def look(girl, body, sleeve, legs, hair=None, hair_back=None, hat=None, accessory=None, back=None):
    skin = {
        "head": {"head": head()},
        "face": {"face": face(girl), "faceHappy": face(girl, "happy"), "faceDizzy": face(girl, "dizzy")},
        "stars": {"stars": stars()},
        "body": {"body": body},
        "armL": {"armL": arm(sleeve)},
        "armR": {"armR": arm(sleeve)},
        "legL": {"legL": legs},
        "legR": {"legR": legs},
    }
    for slot, parts in (("hair", hair), ("hairBack", hair_back), ("hat", hat), ("accessory", accessory),
                        ("back", back)):
        if parts:
            skin[slot] = {slot: parts}
    return skin


def man_looks():
    basic = look(False, shirt("#3d8bfd", trim="#ffffff"), "#3d8bfd", leg("#2b3f8c", "#5b3a22"),
                 hair=hair_short("#6b3f22"))
    return {
        "default": basic,
        "Skin/0_Basic": basic,
        "Skin/1_Men": look(False, shirt("#e53935", trim="#ffcdd2"), "#e53935", leg("#37474f", "#222222"),
                           hair=hair_spiky("#222222")),
        "Skin/2_Men": look(False, shirt("#43a047"), "#43a047", leg("#795548", "#eeeeee"),
                           hair=hair_short("#3e2723"), hat=cap("#ff9800", "#e65100")),
        "Skin/3_Men": look(False, shirt("#f5deb3", belt="#5b3a22"), "#a0643a", leg("#1e5aa8", "#5b3a22"),
                           hair=hair_short("#8d5a2b"), hat=cowboy_hat()),
        "Skin/4_Men": look(False, shirt("#ffffff", trim="#64b5f6"), "#ffffff", leg("#546e7a", "#222222"),
                           hair=hair_short("#9e9e9e"), accessory=glasses()),
        "Skin/5_Men": look(False, shirt("#2b3f8c", belt="#1b1f3a", trim="#ffd84a"), "#2b3f8c",
                           leg("#1b1f3a", "#111111"), hair=hair_short("#3e2723"), hat=police_cap()),
        "Skin/6_Men": look(False, shirt("#fafafa", trim="#e53935"), "#fafafa", leg("#424242", "#222222"),
                           hair=hair_short("#6b3f22"), hat=chef_hat(), accessory=[
                               stroke([(-0.05, -0.045), (0, -0.035), (0.05, -0.045)], "#3e2723", 0.02)]),
        "Skin/7_Men": look(False, shirt("#1565c0", trim="#ffd84a", belt="#ffd84a"), "#1565c0",
                           leg("#e53935", "#e53935"), hair=hair_spiky("#111111"), back=cape("#e53935")),
        "Skin/8_Men": look(False, shirt("#212121", trim="#b0bec5"), "#212121", leg("#4a148c", "#111111"),
                           hair=hair_mohawk("#ab47bc"), accessory=glasses(sun=True)),
        "Skin/9_Men": look(False, shirt("#6a1b9a", trim="#ffcc33", belt="#ffcc33"), "#6a1b9a",
                           leg("#4a148c", "#ffcc33"), hair=hair_short("#bdbdbd"), hat=crown(),
                           accessory=beard("#bdbdbd"), back=cape("#b71c1c")),
        "Hat_Skin/Hat_Christmas": {"hat": {"hat": christmas_hat()}},
    }


def girl_legs(shoe, sock=None):
    parts = [rect((0, -0.19), (0.075, 0.33), SKIN_TONE, 0.035)]
    if sock:
        parts.append(rect((0, -0.33), (0.08, 0.06), sock, 0.02))
    parts.append(ellipse((0.025, -0.375), (0.065, 0.038), shoe))
    return parts


def girl_looks():
    basic = look(True, dress("#ff6fa8", trim="#ffffff"), "#ff6fa8", girl_legs("#c2185b"),
                 hair=hair_long_front("#a0522d") + bow("#e53935"), hair_back=hair_long_back("#a0522d"))
    return {
        "default": basic,
        "Skin/0_Basic": basic,
        "Skin/1_Girl": look(True, dress("#ffd54f", trim="#ff8f00"), "#ffd54f", girl_legs("#ff8f00"),
                            hair=hair_long_front("#f4d06f"), hair_back=hair_ponytail_back("#f4d06f")),
        "Skin/2_Girl": look(True, dress("#9c5ad1", trim="#e1bee7"), "#9c5ad1", girl_legs("#4a148c"),
                            hair=hair_long_front("#222222") + [stroke([(-0.15, 0.10), (0, 0.17), (0.15, 0.10)],
                                                                      "#ff4081", 0.025)],
                            hair_back=hair_long_back("#222222")),
        "Skin/3_Girl": look(True, dress("#ffffff", trim="#e53935"), "#ffffff", girl_legs("#eeeeee", "#ffffff"),
                            hair=hair_long_front("#6b3f22"), hair_back=hair_buns_back("#6b3f22"), hat=nurse_cap()),
        "Skin/4_Girl": look(True, dress("#f8bbd0", trim="#ffe066"), "#f8bbd0", girl_legs("#ffe066"),
                            hair=hair_long_front("#ffe08a"), hair_back=hair_long_back("#ffe08a"), hat=tiara()),
        "Skin/5_Girl": look(True, dress("#37304a", trim="#9c5ad1"), "#37304a", girl_legs("#111111", "#9c5ad1"),
                            hair=hair_long_front("#ff7043"), hair_back=hair_long_back("#ff7043"), hat=witch_hat()),
        "Skin/6_Girl": look(True, shirt("#26a69a", trim="#ffffff") + [rect((0, -0.02), (0.27, 0.08), "#00796b",
                                                                          0.02)],
                            "#26a69a", girl_legs("#ffffff", "#ffffff"), hair=hair_long_front("#3e2723"),
                            hair_back=hair_ponytail_back("#3e2723"), hat=cap("#ffffff", "#26a69a")),
        "Skin/7_Girl": look(True, dress("#e53935", trim="#212121"), "#e53935", girl_legs("#212121"),
                            hair=hair_long_front("#111111") + bow("#212121"), hair_back=hair_long_back("#111111"),
                            accessory=glasses(sun=True)),
        "Skin/8_Girl": look(True, dress("#42a5f5", trim="#ffffff"), "#42a5f5", girl_legs("#ffffff", "#ffb3c6"),
                            hair=hair_long_front("#d7a86e"), hair_back=hair_buns_back("#d7a86e"), hat=bunny_ears()),
        "Skin/9_Girl": look(True, dress("#66bb6a", trim="#fff176"), "#66bb6a", girl_legs("#2e7d32"),
                            hair=hair_long_front("#8d5a2b"), hair_back=hair_long_back("#8d5a2b"),
                            hat=flower_crown()),
        "Hat_Skin/Christmas": {"hat": {"hat": christmas_hat()}},
    }


# [SECTION] Animations (rotations add to the setup pose, degrees)

def character_animations():
    s = "smooth"
    return {
        "Idle": {"duration": 1.6, "loop": True, "bones": {
            "torso": {"scale": [[0, 1, 1, s], [0.8, 1.015, 1.04, s], [1.6, 1, 1]]},
            "head": {"translate": [[0, 0, 0, s], [0.8, 0, 0.012, s], [1.6, 0, 0]],
                     "rotate": [[0, 0, s], [0.8, 2, s], [1.6, 0]]},
            "armL": {"rotate": [[0, 0, s], [0.8, -4, s], [1.6, 0]]},
            "armR": {"rotate": [[0, 0, s], [0.8, 4, s], [1.6, 0]]}}},
        "Run": {"duration": 0.5, "loop": True, "bones": {
            "hip": {"translate": [[0, 0, 0, s], [0.125, 0, 0.035, s], [0.25, 0, 0, s], [0.375, 0, 0.035, s],
                                  [0.5, 0, 0]]},
            "torso": {"rotate": [[0, -6]]},
            "head": {"rotate": [[0, 3, s], [0.25, -2, s], [0.5, 3]]},
            "legL": {"rotate": [[0, 35, s], [0.25, -35, s], [0.5, 35]]},
            "legR": {"rotate": [[0, -35, s], [0.25, 35, s], [0.5, -35]]},
            "armL": {"rotate": [[0, -40, s], [0.25, 40, s], [0.5, -40]]},
            "armR": {"rotate": [[0, 40, s], [0.25, -40, s], [0.5, 40]]}}},
        "Win": {"duration": 0.8, "loop": True, "bones": {
            "hip": {"translate": [[0, 0, 0, s], [0.2, 0, 0.09, s], [0.4, 0, 0, s], [0.8, 0, 0]]},
            "armL": {"rotate": [[0, -150, s], [0.2, -165, s], [0.4, -150, s], [0.8, -150]]},
            "armR": {"rotate": [[0, 150, s], [0.2, 165, s], [0.4, 150, s], [0.8, 150]]},
            "legL": {"rotate": [[0, 0, s], [0.2, -12, s], [0.4, 0]]},
            "legR": {"rotate": [[0, 0, s], [0.2, 12, s], [0.4, 0]]},
            "head": {"rotate": [[0, 0, s], [0.2, 5, s], [0.4, 0, s], [0.6, -5, s], [0.8, 0]]}},
            "slots": {"face": {"attachment": [[0, "faceHappy"]]}}},
        "Die": {"duration": 0.6, "loop": False, "bones": {
            "hip": {"translate": [[0, 0, 0, s], [0.35, 0, -0.3]]},
            "torso": {"rotate": [[0, 0, s], [0.35, -14, s], [0.6, -10]]},
            "head": {"rotate": [[0, 0, s], [0.35, 18, s], [0.6, 12]]},
            "legL": {"rotate": [[0, 0, s], [0.35, 80]]},
            "legR": {"rotate": [[0, 0, s], [0.35, 70]]},
            "armL": {"rotate": [[0, 0, s], [0.35, -60, s], [0.6, -50]]},
            "armR": {"rotate": [[0, 0, s], [0.35, 60, s], [0.6, 50]]}},
            "slots": {"face": {"attachment": [[0, "faceDizzy"]]},
                      "stars": {"attachment": [[0, None], [0.3, "stars"]],
                                "color": [[0, "#ffffff00"], [0.3, "#ffffff00", s], [0.6, "#ffffffff"]]}}},
    }


# [SECTION] The hand figure worn by the man's "default" skin

def hand_rig():
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": 0.30},
             {"name": "palm", "parent": "hip", "length": 0.4},
             {"name": "thumb", "parent": "palm", "x": -0.17, "y": 0.20, "rotation": 30, "length": 0.16},
             {"name": "legL", "parent": "hip", "x": -0.07, "length": 0.3},
             {"name": "legR", "parent": "hip", "x": 0.07, "length": 0.3}]
    slots = [{"name": "legL", "bone": "legL"}, {"name": "legR", "bone": "legR"},
             {"name": "thumb", "bone": "thumb"}, {"name": "palm", "bone": "palm"},
             {"name": "face", "bone": "palm"}, {"name": "stars", "bone": "palm", "attachment": None}]
    glove = "#fff3e0"
    hand_face = {"face": [p for p in face(False)], "faceHappy": face(False, "happy"),
                 "faceDizzy": face(False, "dizzy")}
    for parts in hand_face.values():
        for p in parts:
            if "center" in p:
                p["center"][1] += 0.14
            if "points" in p:
                p["points"] = [[x, y + 0.14] for x, y in p["points"]]
    fingers = [rect((x, 0.42), (0.085, 0.22), glove, 0.042) for x in (-0.11, -0.035, 0.04, 0.115)]
    skin = {
        "legL": {"legL": leg("#5b3a22", "#e53935")},
        "legR": {"legR": leg("#5b3a22", "#e53935")},
        "thumb": {"thumb": [rect((0, 0.07), (0.085, 0.18), glove, 0.042)]},
        "palm": {"palm": fingers + [rect((0, 0.16), (0.32, 0.34), glove, 0.12),
                                    rect((0, 0.0), (0.26, 0.06), "#e53935", 0.03)]},
        "face": hand_face,
        "stars": {"stars": [{**p, "points": [[x, y + 0.2] for x, y in p["points"]]} for p in stars()]},
    }
    s = "smooth"
    anims = character_animations()
    for a in anims.values():
        a["bones"] = {k: v for k, v in a["bones"].items() if k in ("hip", "legL", "legR")}
    anims["Idle"]["bones"]["palm"] = {"scale": [[0, 1, 1, s], [0.8, 1.03, 0.97, s], [1.6, 1, 1]]}
    anims["Run"]["bones"]["palm"] = {"rotate": [[0, -8, s], [0.25, -4, s], [0.5, -8]]}
    anims["Win"]["bones"]["thumb"] = {"rotate": [[0, 0, s], [0.2, 25, s], [0.4, 0]]}
    anims["Die"]["bones"]["palm"] = {"rotate": [[0, 0, s], [0.35, -20, s], [0.6, -15]]}
    return {"bones": bones, "slots": slots, "skins": {"default": skin}, "animations": anims}


# [SECTION] Chest

def chest_rig():
    wood, dark, gold = "#c77a3a", "#8a4f22", "#ffcc33"
    bones = [{"name": "root"}, {"name": "lid", "parent": "root", "x": -0.22, "y": 0.28}]
    slots = [{"name": "glow", "bone": "root", "attachment": None}, {"name": "base", "bone": "root"},
             {"name": "coins", "bone": "root", "attachment": None}, {"name": "lid", "bone": "lid"}]
    skin = {
        "glow": {"glow": [ellipse((0, 0.36), (0.30, 0.22), "#fff59d", line=False)]},
        "base": {"base": [rect((0, 0.14), (0.44, 0.28), wood, 0.03), rect((0, 0.14), (0.44, 0.05), dark, 0),
                          rect((0, 0.22), (0.07, 0.09), gold, 0.015)]},
        "coins": {"coins": [circle((x, 0.30), 0.045, gold) for x in (-0.1, 0.0, 0.1)]},
        "lid": {"lid": [rect((0.22, 0.06), (0.46, 0.13), wood, 0.05), rect((0.22, 0.03), (0.46, 0.035), dark, 0),
                        rect((0.22, 0.0), (0.07, 0.05), gold, 0.01)]},
    }
    s = "smooth"
    anims = {
        "Closed": {"duration": 2.0, "loop": True, "bones": {
            "lid": {"rotate": [[0, 0], [1.6, 0, s], [1.7, 4, s], [1.8, 0, s], [1.9, 3, s], [2.0, 0]]}}},
        "Open": {"duration": 0.5, "loop": False, "bones": {"lid": {"rotate": [[0, 0, s], [0.35, 100, s], [0.5, 92]]}},
                 "slots": {"coins": {"attachment": [[0, None], [0.15, "coins"]]},
                           "glow": {"attachment": [[0, None], [0.15, "glow"]],
                                    "color": [[0, "#ffffff00"], [0.15, "#ffffff00", s], [0.5, "#ffffffcc"]]}}},
    }
    return {"bones": bones, "slots": slots, "skins": {"default": skin}, "animations": anims}


def write(name, rig):
    rig = {"comment": "Generated by tools/make_characters.py; edit that script instead.", **rig}
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(rig, f, indent=1, separators=(",", ":"))
        f.write("\n")


def main():
    write("men.json", {"bones": BONES, "slots": SLOTS, "skins": man_looks(), "animations": character_animations()})
    write("girl.json", {"bones": BONES, "slots": SLOTS, "skins": girl_looks(),
                        "animations": character_animations()})
    write("hand.json", hand_rig())
    write("chest.json", chest_rig())


if __name__ == "__main__":
    main()
