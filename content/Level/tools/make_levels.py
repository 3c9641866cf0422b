#!/usr/bin/env python3
"""Writes the hand-made levels under content/Level from the short
descriptions below. Edit a level here and run: python3 content/Level/tools/make_levels.py

Coordinates are world units; the camera shows x -2.81..2.81, y -5..5.
A character's position is its feet; its body (the collider) is 0.45 higher.
Each hint line starts at a character's body and ends on its toilet."""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LEVEL = os.path.dirname(HERE)
PREFABS = os.path.join(os.path.dirname(LEVEL), "Prefabs")
BODY = 0.45


def nest(id_, template, at, **kw):
    node = {"id": id_, "template": template, "position": list(at)}
    node.update(kw)
    return node


def wall(id_, at, size):
    return nest(id_, "Prefabs/Wall", at, scale=list(size))


def hint(lines, visible=False):
    children = []
    for i, points in enumerate(lines):
        children.append({"id": "hint%d" % i, "name": "HintLine%d" % i, "components": [
            {"type": "LineRenderer", "fields": {"positions": [list(p) for p in points], "width": 0.12,
                                                "colors": ["#FFFFFF", "#FFFFFF"], "alphas": [1, 1],
                                                "orderInLayer": 5}}]})
    children.append({"id": "hand", "name": "Hand", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Hand", "orderInLayer": 20}},
        {"type": "HandTutorial", "fields": {"_hand": {"ref": "hand"}, "lineRenderer": {"ref": "hint0"},
                                            "isActiveHand": visible}}]})
    return {"id": "hint", "name": "Hint", "components": [{"type": "GameHint", "fields": {"isActiveHint": visible}}],
            "children": children}


def level(path, characters, props, lines, time=0.0, visible=False, mode=False):
    children = [nest("lineFalse", "Prefabs/LineFalse", (0, 0), name="LineFalse")]
    refs = []
    for gender, id_, at in characters:
        template = "Prefabs/" + gender + ("Mode" if mode else "")
        children.append(nest(id_, template, at, name=gender))
        refs.append({"ref": id_})
    children += props
    children.append(hint(lines, visible))
    root = {"components": [{"type": "LevelObj", "fields": {"characterList": refs, "timeLevelMode": time}}],
            "children": children}
    with open(os.path.join(LEVEL, path + ".json"), "w") as out:
        json.dump({"root": root}, out, indent=1)
        out.write("\n")


def body(at):
    return (at[0], at[1] + BODY)


M, G = "Men", "Girl"
TM, TG, TO = "Prefabs/ToiletMen", "Prefabs/ToiletGirl", "Prefabs/ToiletOther"

# 1. Tutorial: two straight lines, hint and hand shown.
level("Level_1", [(M, "men", (-1.2, -2)), (G, "girl", (1.2, -2))],
      [nest("tm", TM, (-1.2, 2)), nest("tg", TG, (1.2, 2))],
      [[body((-1.2, -2)), (-1.2, 0), (-1.2, 2)], [body((1.2, -2)), (1.2, 0), (1.2, 2)]], visible=True)

# 2. The toilets are swapped: straight lines would cross in the middle, so
#    the man takes the long way round the top.
level("Level_2", [(M, "men", (-1.5, -2)), (G, "girl", (1.5, -2))],
      [nest("tm", TM, (1.5, 2.5)), nest("tg", TG, (-1.5, 2.5))],
      [[body((-1.5, -2)), (-2.4, 0), (-2.4, 3.9), (1.5, 3.9), (1.5, 2.5)],
       [body((1.5, -2)), (0.0, 0.0), (-1.5, 2.5)]])

# 3. Wood: a wall in the man's way.
level("Level_3", [(M, "men", (-1.2, -3)), (G, "girl", (1.5, -3))],
      [nest("tm", TM, (-1.2, 3)), nest("tg", TG, (1.5, 3)), wall("w1", (-1.2, 0), (2.0, 0.4))],
      [[body((-1.2, -3)), (-2.5, -1.2), (-2.5, 1.2), (-1.2, 3)], [body((1.5, -3)), (1.5, 0), (1.5, 3)]])

# 4. One toilet for anybody, and spikes between the two lanes.
level("Level_4", [(M, "men", (-1.5, -3)), (G, "girl", (1.5, -3))],
      [nest("to", TO, (-1.5, 3)), nest("tg", TG, (1.5, 3)), nest("spike", "Prefabs/Spike", (0, 0))],
      [[body((-1.5, -3)), (-1.5, 0), (-1.5, 3)], [body((1.5, -3)), (1.5, 0), (1.5, 3)]])

# 5. A volcano fires left into a short wall; the girl goes round the wall's far side.
level("Level_5", [(M, "men", (-1.6, -3)), (G, "girl", (1.8, -3))],
      [nest("tm", TM, (-1.6, 3)), nest("tg", TG, (1.8, 3)), nest("volcano", "Prefabs/Volcano", (2.3, 0)),
       wall("stop", (1.0, 0), (0.3, 1.2))],
      [[body((-1.6, -3)), (-1.6, 0), (-1.6, 3)], [body((1.8, -3)), (0.2, -1.0), (0.2, 1.5), (1.8, 3)]])

# 6. A bee and a car patrol the middle; keep to the edges.
level("Level_6", [(M, "men", (-2.1, -3)), (G, "girl", (2.1, -3))],
      [nest("tm", TM, (-2.1, 3)), nest("tg", TG, (2.1, 3)), nest("bee", "Prefabs/Bee", (-0.8, 1.2)),
       nest("car", "Prefabs/Car", (0.9, -1.0), scale=[1, 1])],
      [[body((-2.1, -3)), (-2.1, 0), (-2.1, 3)], [body((2.1, -3)), (2.1, 0), (2.1, 3)]])

# 7. A monster sleeps in the middle; do not walk into its reach.
level("Level_7", [(M, "men", (-2.2, -3)), (G, "girl", (2.2, -3))],
      [nest("tm", TM, (-2.2, 3)), nest("tg", TG, (2.2, 3)), nest("monster", "Prefabs/Monster", (0, 0))],
      [[body((-2.2, -3)), (-2.2, 0), (-2.2, 3)], [body((2.2, -3)), (2.2, 0), (2.2, 3)]])

# 8. The man shoves a rock up and to the right, into the wall in the middle.
level("Level_8", [(M, "men", (-1.2, -3.2)), (G, "girl", (1.6, -3.2))],
      [nest("tm", TM, (-1.2, 3)), nest("tg", TG, (1.6, 3)), wall("divider", (0, 1.0), (0.4, 3.0)),
       nest("rock", "Prefabs/Rock", (-0.9, -1.2))],
      [[body((-1.2, -3.2)), (-1.2, 0), (-1.2, 3)], [body((1.6, -3.2)), (1.6, 0), (1.6, 3)]])

# 9. Coins on the way and a chest on the girl's lane.
level("Level_9", [(M, "men", (-1.4, -3)), (G, "girl", (1.4, -3))],
      [nest("tm", TM, (-1.4, 3)), nest("tg", TG, (1.4, 3)),
       nest("c1", "Prefabs/CoinBonus", (-1.4, -0.5)), nest("c2", "Prefabs/CoinBonus", (-1.4, 1.0)),
       nest("c3", "Prefabs/CoinBonus", (1.4, -0.5)), nest("chest", "Prefabs/Chest", (1.4, 1.0))],
      [[body((-1.4, -3)), (-1.4, 0), (-1.4, 3)], [body((1.4, -3)), (1.4, 0), (1.4, 3)]])

# 10. A gift behind a wall: only the man's detour picks it up.
level("Level_10", [(M, "men", (-1.0, -3)), (G, "girl", (1.6, -3))],
      [nest("tm", TM, (-1.0, 3)), nest("tg", TG, (1.6, 3)), wall("w", (-1.0, 0), (1.6, 0.4)),
       nest("gift", "Prefabs/Gift", (-2.3, 0)), nest("spike", "Prefabs/Spike", (0.4, 2.0))],
      [[body((-1.0, -3)), (-2.3, -1.0), (-2.3, 1.0), (-1.0, 3)], [body((1.6, -3)), (1.6, 0), (1.6, 3)]])


def teleport(id_, name, other, at):
    return {"id": id_, "name": name, "tag": "Teleport", "position": list(at), "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Teleport", "orderInLayer": 1}},
        {"type": "CircleCollider", "fields": {"radius": 0.4, "isTrigger": True}},
        {"type": "Teleport", "fields": {"destination": {"ref": other}}}]}


# Timed levels hold one runner: every Mode character starts a leg on every
# released line, so a second one would re-walk its last leg whenever the
# first is drawn.
# Timed 1: a wall from side to side; a teleport carries the man across.
#   Each leg is drawn on its own: to the teleport, then from its far end home.
level("LevelMode/LevelMode_1", [(M, "men", (-1.5, -3))],
      [nest("tm", TM, (-1.5, 3.2)), wall("across", (0, 0), (5.8, 0.4)),
       teleport("ma", "TeleportA", "mb", (-1.5, -1.2)), teleport("mb", "TeleportB", "ma", (-1.5, 1.4))],
      [[body((-1.5, -3)), (-1.5, -2.0), (-1.5, -1.2)], [body((-1.5, 1.4)), (-1.5, 2.4), (-1.5, 3.2)]],
      time=40.0, mode=True)


def switch_and_door(at, door_at, door_scale):
    return [{"id": "switch", "name": "Switch", "position": list(at), "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Switch", "orderInLayer": 1}},
        {"type": "CircleCollider", "fields": {"radius": 0.35, "isTrigger": True}},
        {"type": "Switch", "fields": {"door": {"ref": "door"}, "spriteActive": "SwitchActive", "genderType": "OTHER"}}]},
        {"id": "door", "name": "Door", "tag": "Wood", "layer": "Obstacle", "position": list(door_at),
         "scale": list(door_scale), "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Door", "orderInLayer": 1}},
                                                   {"type": "BoxCollider", "fields": {"size": [1, 1]}}]}]


# Timed 2: the way up is shut by a door; step on the switch first.
level("LevelMode/LevelMode_2", [(M, "men", (-1.0, -3))],
      [nest("tm", TM, (-0.85, 3.0)),
       wall("left", (-2.05, 0), (1.5, 0.4)), wall("right", (1.2, 0), (3.2, 0.4))]
      + switch_and_door((-2.2, -1.6), (-0.85, 0), (0.9, 0.4)),
      [[body((-1.0, -3)), (-1.6, -2.3), (-2.2, -1.6)], [body((-2.2, -1.6)), (-0.85, -0.8), (-0.85, 1.5), (-0.85, 3.0)]],
      time=40.0, mode=True)

# Bonus 1: a run of coins for each and a chest at the end.
level("LevelBonus/LevelBonus_1", [(M, "men", (-1.4, -3.5)), (G, "girl", (1.4, -3.5))],
      [nest("tm", TM, (-1.4, 3.5)), nest("tg", TG, (1.4, 3.5))]
      + [nest("cm%d" % i, "Prefabs/CoinBonus", (-1.4, -2.0 + 1.2 * i)) for i in range(4)]
      + [nest("cg%d" % i, "Prefabs/CoinBonus", (1.4, -2.0 + 1.2 * i)) for i in range(3)]
      + [nest("chest", "Prefabs/Chest", (1.4, 1.9))],
      [[body((-1.4, -3.5)), (-1.4, 0), (-1.4, 3.5)], [body((1.4, -3.5)), (1.4, 0), (1.4, 3.5)]])
