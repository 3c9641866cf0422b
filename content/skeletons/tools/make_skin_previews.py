#!/usr/bin/env python3
"""Writes the preview sprite of every reward skin (content/sprites/skin_previews.json)
from the skins themselves, and names it in the shop catalog's "sprite" field.

A preview is the character's bust: the body, head, face, hair and hat
attachments of the skin, placed as the rig places them and scaled into the
sprite's unit box. The unlock bar of the win popup shows it.
Run `python3 content/skeletons/tools/make_skin_previews.py` after changing a skin.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(os.path.dirname(HERE))
SLOTS = ["back", "hairBack", "body", "head", "face", "hair", "accessory", "hat"]
HEAD_Y = 0.44  # the head bone above the torso bone


def points_of(shape):
    if "points" in shape:
        return shape["points"]
    c = shape.get("center", [0, 0])
    if "radius" in shape:
        r = shape["radius"]
        return [[c[0] - r, c[1] - r], [c[0] + r, c[1] + r]]
    if "radii" in shape:
        rx, ry = shape["radii"]
        r = max(rx, ry)
        return [[c[0] - r, c[1] - r], [c[0] + r, c[1] + r]]
    if "size" in shape:
        w, h = shape["size"]
        return [[c[0] - w / 2, c[1] - h / 2], [c[0] + w / 2, c[1] + h / 2]]
    return [c]


def moved(shape, dx, dy, k):
    s = json.loads(json.dumps(shape))
    tr = lambda p: [round((p[0] + dx) * k, 4), round((p[1] + dy) * k, 4)]
    if "points" in s:
        s["points"] = [tr(p) for p in s["points"]]
    if "center" in s:
        s["center"] = tr(s["center"])
    for key in ("radius", "width"):
        if key in s:
            s[key] = round(s[key] * k, 4)
    if "radii" in s:
        s["radii"] = [round(v * k, 4) for v in s["radii"]]
    if "size" in s:
        s["size"] = [round(v * k, 4) for v in s["size"]]
    if "outline" in s:
        s["outline"]["width"] = round(s["outline"]["width"] * k, 4)
    return s


def bust(rig, skin):
    bone_of = {slot["name"]: slot["bone"] for slot in rig["slots"]}
    shapes = []
    for slot in SLOTS:
        attachments = rig["skins"].get(skin, {}).get(slot) or rig["skins"].get("Skin/0_Basic", {}).get(slot)
        if not attachments:
            continue
        shape_list = attachments.get(slot) or next(iter(attachments.values()))
        dy = -HEAD_Y if bone_of.get(slot) == "torso" else 0.0
        shapes += [(s, dy) for s in shape_list]
    pts = [p for s, dy in shapes for p in ([q[0], q[1] + dy] for q in points_of(s))]
    lo_x, hi_x = min(p[0] for p in pts), max(p[0] for p in pts)
    lo_y = max(min(p[1] for p in pts), -HEAD_Y - 0.02)  # the bust stops at the waist
    hi_y = max(p[1] for p in pts)
    k = 0.96 / max(hi_x - lo_x, hi_y - lo_y)
    cx, cy = (lo_x + hi_x) / 2, (lo_y + hi_y) / 2
    return [moved(s, -cx, dy - cy, k) for s, dy in shapes]


def preview_name(skin):
    return "Preview_" + skin.split("/")[-1]


def main():
    rigs = {g: json.load(open(os.path.join(CONTENT, "skeletons", g + ".json"), encoding="utf-8"))
            for g in ("men", "girl")}
    shop_path = os.path.join(CONTENT, "catalogs", "shop.json")
    with open(shop_path, encoding="utf-8") as f:
        source = f.read()
    shop = json.loads(source)
    sprites = []
    for item in shop["shopData"]["SKIN"]:
        if item["unlockSkinType"] == "NONE":
            continue
        rig = rigs["men" if item["genderType"] == "MEN" else "girl"]
        item["sprite"] = preview_name(item["name"])
        sprites.append({"name": item["sprite"], "shapes": bust(rig, item["name"])})
    with open(os.path.join(CONTENT, "sprites", "skin_previews.json"), "w", encoding="utf-8") as f:
        json.dump({"sprites": sprites}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    # The catalog keeps its own layout: only the skins' "sprite" texts change.
    for item in shop["shopData"]["SKIN"]:
        if item["unlockSkinType"] == "NONE":
            continue
        pattern = re.compile(r'(\{"id": %d, "name": "%s", "sprite": )"[^"]*"' % (item["id"], re.escape(item["name"])))
        source, count = pattern.subn(r'\1"%s"' % item["sprite"], source, count=1)
        if count != 1:
            raise SystemExit("%s: skin %d is not written as one line; set its sprite by hand" % (shop_path, item["id"]))
    with open(shop_path, "w", encoding="utf-8") as f:
        f.write(source)


if __name__ == "__main__":
    main()
