#!/usr/bin/env python3
"""Writes content/sprites/shop.json: the toilets for sale that have no look
of their own in toilets.json, the pieces of the toilets the collection
builds, and the faces of the shop's tabs, tiles and buttons.

Toilets follow the shape of toilets.json (about 2.6 x 3 units, pivot in the
middle of the bowl). A build toilet is cut into pieces that share one frame
(an invisible rectangle as their first shape), so pictures of the same size
stacked at the same place assemble into the whole toilet.
Run `python3 content/sprites/tools/make_shop_art.py` after editing.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.dirname(HERE)

SHADOW = "#00000030"
GLINT = "#FFFFFF66"
# Every build piece carries this frame, so all pieces of a toilet are one size.
FRAME = {"type": "rect", "center": [0.0, 0.04], "size": [2.9, 3.32], "color": "#00000000"}


def outline(colour, width=0.09):
    return {"color": colour, "width": width}


def star(cx, cy, r_out, r_in, colour, points=5, ink=None):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(90 + i * 180 / points)
        pts.append([round(cx + r * math.cos(a), 3), round(cy + r * math.sin(a), 3)])
    s = {"type": "polygon", "points": pts, "color": colour}
    if ink:
        s["outline"] = outline(ink, 0.04)
    return s


def heart(cx, cy, size, colour, ink=None):
    pts = []
    for i in range(32):
        t = 2 * math.pi * i / 32
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append([round(cx + x * size / 32, 3), round(cy + y * size / 32, 3)])
    s = {"type": "polygon", "points": pts, "color": colour}
    if ink:
        s["outline"] = outline(ink, 0.04)
    return s


def crown(cx, cy, w, h, colour, ink):
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    pts = [[x0, y0], [x1, y0], [x1, y1], [cx + w / 4, cy], [cx, y1], [cx - w / 4, cy], [x0, y1]]
    return [{"type": "polygon", "points": [[round(x, 3), round(y, 3)] for x, y in pts], "color": colour,
             "outline": outline(ink, 0.04)},
            {"type": "circle", "center": [cx, cy - h * 0.18], "radius": h * 0.12, "color": "#E53935"}]


def snowflake(cx, cy, r, colour):
    shapes = []
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        shapes.append({"type": "polyline", "points": [[round(cx - dx, 3), round(cy - dy, 3)],
                                                      [round(cx + dx, 3), round(cy + dy, 3)]],
                       "width": 0.07, "color": colour})
    shapes.append({"type": "circle", "center": [cx, cy], "radius": r * 0.22, "color": colour})
    return shapes


# ------------------------------------------------------------------ the parts of a toilet


def base(body, ink):
    return [{"type": "ellipse", "center": [0.0, -1.47], "radii": [0.9, 0.105], "color": SHADOW},
            {"type": "polygon", "points": [[-0.39, -0.84], [0.39, -0.84], [0.54, -1.44], [-0.54, -1.44]],
             "color": body, "outline": outline(ink)}]


def bowl(body, ink):
    return [{"type": "polygon", "points": [[-1.2, -0.12], [1.2, -0.12], [1.08, -0.42], [0.81, -0.75],
                                           [0.36, -0.93], [-0.36, -0.93], [-0.81, -0.75], [-1.08, -0.42]],
             "color": body, "outline": outline(ink)},
            {"type": "polyline", "points": [[-0.9, -0.36], [-0.6, -0.66]], "color": GLINT, "width": 0.09}]


def seat(rim, water, ink):
    return [{"type": "ellipse", "center": [0.0, -0.09], "radii": [1.29, 0.3], "color": rim,
             "outline": outline(ink, 0.075)},
            {"type": "ellipse", "center": [0.0, -0.06], "radii": [0.93, 0.18], "color": water},
            {"type": "ellipse", "center": [-0.3, -0.015], "radii": [0.3, 0.06], "color": GLINT}]


def tank(body, ink, radius=0.21, height=1.26):
    cy = 0.12 + height / 2
    return [{"type": "rect", "center": [0.0, round(cy, 3)], "size": [1.86, height], "color": body,
             "radius": radius, "outline": outline(ink)},
            {"type": "rect", "center": [-0.72, round(cy + 0.06, 3)], "size": [0.12, round(height * 0.62, 3)],
             "color": "#FFFFFF55", "radius": 0.06}]


def lid(colour, button, ink, y=1.44):
    return [{"type": "rect", "center": [0.0, y], "size": [2.1, 0.21], "color": colour, "radius": 0.09,
             "outline": outline(ink, 0.075)},
            {"type": "circle", "center": [0.69, y - 0.24], "radius": 0.09, "color": button,
             "outline": outline(ink, 0.045)}]


def badge(ink, inner):
    return [{"type": "circle", "center": [0.0, 0.69], "radius": 0.33, "color": "#FFFFFFDD",
             "outline": outline(ink, 0.045)}] + inner


# ------------------------------------------------------------------ toilets for sale


def toilet_men_8():
    # A racing toilet: charcoal with a yellow stripe, a gold star and a gold seat.
    ink, body = "#1C262B", "#455A64"
    stripe = [{"type": "rect", "center": [0.0, 0.75], "size": [1.86, 0.3], "color": "#FFD600"},
              {"type": "rect", "center": [0.0, 0.57], "size": [1.86, 0.06], "color": "#1C262B"},
              {"type": "rect", "center": [0.0, 0.93], "size": [1.86, 0.06], "color": "#1C262B"}]
    return (base(body, ink) + tank(body, ink, radius=0.45) + stripe + lid("#FFD600", "#FF5252", ink)
            + badge(ink, [star(0.0, 0.69, 0.26, 0.11, "#FFB300", ink="#8A5A00")])
            + bowl(body, ink) + seat("#FFD600", "#263238", ink))


def toilet_girl_8():
    # A peach toilet with a scalloped lid and a pink heart.
    ink, body = "#A1522B", "#FFB74D"
    scallops = [{"type": "circle", "center": [round(-0.9 + 0.3 * i, 3), 1.52], "radius": 0.15, "color": "#FFE0B2",
                 "outline": outline(ink, 0.045)} for i in range(7)]
    dots = [{"type": "circle", "center": [x, y], "radius": 0.07, "color": "#FFFFFFAA"}
            for x, y in ((-0.55, 1.05), (0.55, 1.05), (-0.55, 0.4), (0.55, 0.4))]
    return (base(body, ink) + tank(body, ink) + dots + scallops + lid("#FFE0B2", "#F06292", ink)
            + badge(ink, [heart(0.0, 0.66, 0.5, "#F06292", ink="#AD1457")])
            + bowl(body, ink) + seat("#FFF3E0", "#F48FB1", ink))


# ------------------------------------------------------------------ toilets to build

BUILDS = {
    1: {"body": "#FFC928", "ink": "#8A5A00", "rim": "#FFF3C4", "water": "#4FC3F7", "lid": "#FFE57F",
        "button": "#E53935", "emblem": lambda ink: crown(0.0, 0.7, 0.4, 0.32, "#FFB300", ink)},
    2: {"body": "#B3E5FC", "ink": "#01579B", "rim": "#FFFFFF", "water": "#0288D1", "lid": "#E1F5FE",
        "button": "#4FC3F7", "emblem": lambda ink: snowflake(0.0, 0.69, 0.22, "#0288D1")},
    3: {"body": "#F8BBD0", "ink": "#AD1457", "rim": "#FFFFFF", "water": "#BA68C8", "lid": "#FCE4EC",
        "button": "#8E24AA", "emblem": lambda ink: [heart(0.0, 0.66, 0.5, "#EC407A", ink=ink)]},
}


def build_pieces(index):
    p = BUILDS[index]
    ink = p["ink"]
    stripes = []
    if index == 3:  # candy stripes on the tank
        stripes = [{"type": "rect", "center": [x, 0.75], "size": [0.16, 1.1], "color": "#FFFFFF99", "radius": 0.05}
                   for x in (-0.45, 0.45)]
    pieces = [
        base(p["body"], ink),
        bowl(p["body"], ink),
        seat(p["rim"], p["water"], ink),
        tank(p["body"], ink) + stripes,
        lid(p["lid"], p["button"], ink) + badge(ink, p["emblem"](ink)),
    ]
    # The build buttons show each piece alone, at its own size.
    return ([{"name": "Build_%d_%d" % (index, n + 1), "shapes": [FRAME] + shapes} for n, shapes in enumerate(pieces)]
            + [{"name": "BuildIcon_%d_%d" % (index, n + 1), "shapes": shapes} for n, shapes in enumerate(pieces)])


# ------------------------------------------------------------------ shop faces


def panel(name, face, rim, gloss=None):
    # Authored in canvas pixels: drawn at any size, the 48 px corners keep their shape.
    shapes = [{"type": "rect", "center": [0, 0], "size": [200, 200], "radius": 44, "color": rim},
              {"type": "rect", "center": [0, 0], "size": [184, 184], "radius": 36, "color": face}]
    if gloss:
        shapes.append({"type": "rect", "center": [0, 40], "size": [168, 60], "radius": 28, "color": gloss})
    return {"name": name, "slice": 48, "shapes": shapes}


def faces():
    return [
        panel("ShopTabOn", "#FF8FC7", "#D85A9A", "#FFFFFF40"),
        panel("ShopTabOff", "#E8D5C4", "#B89C84"),
        panel("ShopTileUse", "#FFFFFF", "#FFC98A"),
        panel("ShopTileUsed", "#E6FFE9", "#5BD86B"),
        panel("ShopBtnUse", "#FFA63D", "#D5731A", "#FFFFFF40"),
        panel("ShopBtnUsed", "#5BD86B", "#2F9E47", "#FFFFFF40"),
        {"name": "ShopIconClose", "shapes": [
            {"type": "rect", "center": [0, 0], "size": [0.9, 0.2], "radius": 0.1, "rotation": 45, "color": "#FFFFFF"},
            {"type": "rect", "center": [0, 0], "size": [0.9, 0.2], "radius": 0.1, "rotation": -45, "color": "#FFFFFF"}]},
        {"name": "ShopArrowLeft", "shapes": [
            {"type": "polygon", "points": [[-0.42, 0], [0.1, 0.44], [0.1, 0.18], [0.42, 0.18], [0.42, -0.18],
                                           [0.1, -0.18], [0.1, -0.44]], "color": "#FFFFFF"}]},
        {"name": "ShopArrowRight", "shapes": [
            {"type": "polygon", "points": [[0.42, 0], [-0.1, 0.44], [-0.1, 0.18], [-0.42, 0.18], [-0.42, -0.18],
                                           [-0.1, -0.18], [-0.1, -0.44]], "color": "#FFFFFF"}]},
        {"name": "BuildPlus", "shapes": [
            {"type": "circle", "center": [0, 0], "radius": 0.5, "color": "#5BD86B", "outline": outline("#FFFFFF", 0.08)},
            {"type": "rect", "center": [0, 0], "size": [0.56, 0.16], "radius": 0.06, "color": "#FFFFFF"},
            {"type": "rect", "center": [0, 0], "size": [0.16, 0.56], "radius": 0.06, "color": "#FFFFFF"}]},
    ]


def main():
    sprites = [{"name": "Toilet_Men_8", "shapes": toilet_men_8()},
               {"name": "Toilet_Girl_8", "shapes": toilet_girl_8()}]
    for index in sorted(BUILDS):
        sprites += build_pieces(index)
    sprites += faces()
    with open(os.path.join(SPRITES, "shop.json"), "w", encoding="utf-8") as f:
        json.dump({"sprites": sprites}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
