#!/usr/bin/env python3
"""Writes the levels under content/Level: the hand-made ones from the short
descriptions below, the rest laid out from a seed per level (see "generated
levels"); planner.py finds their hint lines. Edit a level here and run: python3 content/Level/tools/make_levels.py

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


def wall(id_, at, size, **kw):
    return nest(id_, "Prefabs/Wall", at, scale=list(size), **kw)


def lines_node(id_, name, lines, active=True):
    children = []
    for i, points in enumerate(lines):
        children.append({"id": "%s%d" % (id_, i), "name": "%sLine%d" % (name, i), "components": [
            {"type": "LineRenderer", "fields": {"positions": [list(p) for p in points], "width": 0.12,
                                                "colors": ["#FFFFFF", "#FFFFFF"], "alphas": [1, 1],
                                                "orderInLayer": 5}}]})
    node = {"id": id_, "name": name, "children": children}
    if not active:
        node["active"] = False
    return node


def hint(lines, visible=False):
    children = lines_node("hint", "Hint", lines)["children"]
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
      [[body((-1.5, -2)), (-2.4, 0), (-2.4, 3.4), (1.5, 3.4), (1.5, 2.5)],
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
       wall("stop", (1.0, 0), (0.3, 1.2), name="VolcanoStop")],
      [[body((-1.6, -3)), (-1.6, 0), (-1.6, 3)], [body((1.8, -3)), (0.2, -1.0), (0.2, 1.5), (1.8, 3)]])

def short_car(id_, at, distance):
    """A car whose drive is cut to `distance`, so it keeps to the middle."""
    node = json.load(open(os.path.join(PREFABS, "Car.json")))["root"]
    for c in node["components"]:
        if c["type"] == "MoveCar":
            c["fields"]["moveDistance"] = distance
    node.update({"id": id_, "name": "Car", "position": list(at)})
    return node


# 6. A bee and a car patrol the middle; keep to the edges.
level("Level_6", [(M, "men", (-2.1, -3)), (G, "girl", (2.1, -3))],
      [nest("tm", TM, (-2.1, 3)), nest("tg", TG, (2.1, 3)), nest("bee", "Prefabs/Bee", (-1.0, 1.2)),
       short_car("car", (0.75, -1.0), 1.5)],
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


# A timed level allows about 1.45 times what a person needs to follow its
# hint (drawing at 5 units a second, 0.6 s to find the runner before each
# leg; the level judge's figures, kept in clocks.json by measure_clocks.py),
# which leaves a few seconds to look at the maze first. Where the level
# names a slow route (a decoy taken), the clock also ends half a second
# before that route can arrive, so the decoy always loses. The clock
# reports its time-out a second before it shows 00:00, hence the extra
# second.
CLOCK_RATIO = 1.45
# The first timed level is where a player meets the clock and a teleport:
# played by hand with a 2 s look it was won with a quarter second to spare
# at 1.45, so it gets the most the judge allows.
RATIO_OF = {1: 1.59}
LEAST_RATIO, MOST_RATIO = 1.25, 1.6
SLOW_MARGIN = 0.5
CLOCKS = os.path.join(HERE, "clocks.json")


def clock(n):
    times = json.load(open(CLOCKS)).get(str(n)) if os.path.exists(CLOCKS) else None
    if not times:
        return 60.0  # to be measured: long enough for every route to arrive
    own, slow = times["hint"], times.get("slow")
    allowed = RATIO_OF.get(n, CLOCK_RATIO) * own
    if slow:
        allowed = min(allowed, slow - SLOW_MARGIN)
    if allowed < LEAST_RATIO * own:
        raise SystemExit("timed level %d: its slow route (%.2f s) is too near its hint (%.2f s) for a fair clock"
                         % (n, slow, own))
    return round(allowed + 1.0, 1)



def teleport(id_, name, other, at, color=None):
    look = {"sprite": "Teleport", "orderInLayer": 1}
    if color:
        look["color"] = color
    return {"id": id_, "name": name, "tag": "Teleport", "position": list(at), "components": [
        {"type": "SpriteRenderer", "fields": look},
        {"type": "CircleCollider", "fields": {"radius": 0.4, "isTrigger": True}},
        {"type": "Teleport", "fields": {"destination": {"ref": other}}}]}


# Timed levels hold one runner: every Mode character starts a leg on every
# released line, so a second one would re-walk its last leg whenever the
# first is drawn.
# Timed 1: a wall from side to side; a teleport carries the man across.
#   Each leg is drawn on its own: to the teleport, then from its far end home.
level("LevelMode/LevelMode_1", [(M, "men", (-1.5, -3))],
      [nest("tm", TM, (-1.5, 3.0)), wall("across", (0, 0), (5.8, 0.4)),
       teleport("ma", "TeleportA", "mb", (-1.5, -1.2)), teleport("mb", "TeleportB", "ma", (-1.5, 1.4))],
      [[body((-1.5, -3)), (-1.5, -2.0), (-1.5, -1.2)], [body((-1.5, 1.4)), (-1.5, 2.4), (-1.5, 3.0)]],
      time=clock(1), mode=True)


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
      [nest("tm", TM, (-0.85, 2.3)),
       wall("left", (-2.05, 0), (1.5, 0.4)), wall("right", (1.2, 0), (3.2, 0.4))]
      + switch_and_door((-2.2, -1.6), (-0.85, 0), (0.9, 0.4)),
      [[body((-1.0, -3)), (-1.6, -2.3), (-2.2, -1.6)], [body((-2.2, -1.6)), (-0.85, -0.8), (-0.85, 1.5), (-0.85, 2.3)]],
      time=clock(2), mode=True)

# ---- designed levels ----------------------------------------------------------------
# Normal levels 11..90 and bonus levels 1..12 are puzzles laid out by
# designs.py; timed levels 3..10 are the mazes below.
import random
import sys

sys.path.insert(0, HERE)
import patterns as T  # noqa: E402
import planner as P  # noqa: E402


class Layout:
    def __init__(self):
        self.walls = []      # boxes (cx, cy, hw, hh)
        self.traps = []      # planner trap shapes
        self.keep_out = []   # circles the body may not enter
        self.nodes = []      # level children
        self.standing = []   # feet positions that must stay safe for the whole run

    def add_wall(self, id_, centre, size):
        self.walls.append((centre[0], centre[1], size[0] / 2, size[1] / 2))
        self.nodes.append(wall(id_, centre, size))

    def clear_of(self, p, gap):
        return all(P.box_distance(p, w) >= gap for w in self.walls)


def place_hazard(kind, i, lay, rng):
    x, y = round(rng.uniform(-1.8, 1.8), 2), round(rng.uniform(-1.6, 1.8), 2)
    id_ = "%s%d" % (kind, i)
    if kind == "spike":
        lay.traps.append(("box", (x, y, 0.4, 0.4)))
        lay.nodes.append(nest(id_, "Prefabs/Spike", (x, y)))
    elif kind == "bee":  # the prefab flies 2 along x, away from the centre line first
        to = x - 2 if x > 0 else x + 2
        lay.traps.append(("box", ((x + to) / 2, y, 1.0 + 0.3, 0.3)))
        lay.nodes.append(nest(id_, "Prefabs/Bee", (x, y)))
    elif kind == "car":  # drives 3 along x
        x = round(rng.choice([-1.6, 1.6]) + rng.uniform(-0.3, 0.3), 2)
        to = x - 3 if x > 0 else x + 3
        lay.traps.append(("box", ((x + to) / 2, y, 1.5 + 0.45, 0.25)))
        lay.nodes.append(nest(id_, "Prefabs/Car", (x, y), scale=[1, 1]))
    elif kind == "monster":
        x = round(rng.uniform(-0.6, 0.6), 2)
        lay.keep_out.append((x, y, 1.5))
        lay.nodes.append(nest(id_, "Prefabs/Monster", (x, y)))
    elif kind == "volcano":  # on a side, firing inwards into a short wall
        side = rng.choice([-1, 1])
        vx, stop = 2.35 * side, 2.35 * side - 1.45 * side
        facing = "Left" if side > 0 else "Right"
        lay.walls.append((vx, y, 0.4, 0.4))
        lay.add_wall(id_ + "_stop", (stop, y), (0.3, 1.0))
        lo, hi = sorted((vx - 0.7 * side, stop + 0.15 * side))
        lay.traps.append(("box", ((lo + hi) / 2, y, (hi - lo) / 2, 0.15)))
        lay.nodes.append(T.volcano_node(id_, (vx, y), facing))


import designs  # noqa: E402

# ONLY=timed rewrites the timed levels alone; LEVELS=normal:12,bonus:3
# designs those levels again and leaves the other designed levels as they are.
if os.environ.get("LEVELS"):
    designs.build_some(level, os.environ["LEVELS"].split(","))
elif os.environ.get("ONLY") != "timed":
    designs.build_all(level, M, G)

# ---- rock corridors: levels 33 and 76 ----------------------------------------------
# Laid out by hand (rock_corridor.py): the rock is the tool only where its
# shove, the slow shots and the walk down the corridor are timed together,
# which the generator does not plan.
import rock_corridor  # noqa: E402

ROCK_CORRIDORS = {
    # the man walks down the corridor, the girl shoves the rock
    "normal:33": dict(walker=M, shover=G),
    # mirrored, the two the other way round, and the rock's shover may use either toilet
    "normal:76": dict(walker=G, shover=M, mirror=True, shover_toilet=TO, rock_y=-0.4,
                      shover_line=[(1.3, -0.4), (0.25, -0.35), (0.0, 0.55), (-1.0, 0.6), (-1.5, -2.5),
                                   (-2.2, -1.0), (-1.7, 0.6)],
                      walker_line=[(-1.4, 3.0), (0.0, 3.2), (0.2, -0.5), (0.9, -0.5), (1.25, -1.6)]),
}
ROCK_LAYOUTS = {"normal:33": rock_corridor.layout, "normal:76": rock_corridor.crossing}
if os.environ.get("ONLY") != "timed":
    wanted = os.environ.get("LEVELS", "").split(",") if os.environ.get("LEVELS") else list(ROCK_CORRIDORS)
    corridor_infos = json.load(open(os.path.join(HERE, "designs.json")))
    for key in (k for k in wanted if k in ROCK_CORRIDORS):
        characters, props, lines, info = ROCK_LAYOUTS[key](**ROCK_CORRIDORS[key])
        level("Level_%s" % key.split(":")[1], characters, props, lines)
        corridor_infos[key] = info
    with open(os.path.join(HERE, "designs.json"), "w") as out:
        json.dump(corridor_infos, out, indent=1, sort_keys=True)
        out.write("\n")


# ---- timed maze levels ----------------------------------------------------------------
# One runner climbs through bands of wall. A band is crossed through its gap,
# through a door that its switch opens, or by a teleport when it has no gap.
# Each stage is one leg the player draws; the clock allows for every leg.

def band(lay, i, y, gap, gap_width=1.3):
    """A wall across the screen at y, open from gap - w/2 to gap + w/2 (no gap: None)."""
    edges = [-2.9, 2.9]
    if gap is None:
        lay.add_wall("band%d" % i, (0, y), (5.8, 0.35))
        return
    left, right = gap - gap_width / 2, gap + gap_width / 2
    if left - edges[0] > 0.2:
        lay.add_wall("band%d_l" % i, ((edges[0] + left) / 2, y), (left - edges[0], 0.35))
    if edges[1] - right > 0.2:
        lay.add_wall("band%d_r" % i, ((right + edges[1]) / 2, y), (edges[1] - right, 0.35))


MAZES = {  # bands bottom to top: ("gap", x) | ("door", x, switch x) | ("teleport", x below, x above)
    # | ("teleport", x below, x above, decoy x below, decoy x at the bottom); extra hazards.
    # Every maze has a door or a teleport, so no single line reaches the
    # toilet: the runner is drawn leg by leg against the clock. A decoy is a
    # second pair, nearer the runner, whose far end is back at the bottom:
    # taking it costs two legs the clock has no room for. Each pair has a
    # colour of its own, so the player can tell which pads belong together.
    3: ([("door", 1.5, -1.7), ("gap", -1.5)], []),
    4: ([("gap", 1.6), ("door", -1.4, 1.8)], []),
    5: ([("teleport", 1.8, -1.8, -1.3, -2.1), ("gap", 1.4)], []),
    6: ([("gap", -1.7), ("teleport", 1.7, -1.6)], ["spike"]),
    7: ([("door", 1.5, -1.9), ("teleport", -1.8, 1.7)], []),
    8: ([("gap", 0.0), ("door", -1.7, 1.9)], ["bee"]),
    9: ([("gap", -1.8), ("teleport", 1.8, -1.6, -0.2, 2.1), ("gap", 1.6)], []),
    10: ([("door", 0.0, -2.0), ("teleport", 1.9, -1.9), ("gap", 1.8)], ["spike"]),
}
def mode_level(n):
    bands, hazards = MAZES[n]
    rng = random.Random(9000 + n)
    gender = M if n % 2 else G
    ys = {2: [-1.2, 1.3], 3: [-2.0, -0.2, 1.5]}[len(bands)]
    for attempt in range(500):
        lay = Layout()
        # clear of the buttons at the bottom and the timer at the top
        start = (round(rng.uniform(-1.5, 1.5), 2), -3.3)
        toilet = (round(rng.uniform(-1.8, 1.8), 2), 2.35)
        stages, doors, teleports, decoys = [], [], [], []
        for i, (b, y) in enumerate(zip(bands, ys)):
            # a gap or an open door needs no leg of its own: the next leg runs through it
            if b[0] == "gap":
                band(lay, i, y, b[1])
            elif b[0] == "door":
                band(lay, i, y, b[1])
                doors.append((b[1], y))
                stages.append(("switch", (b[2], y - 0.85)))
            else:
                band(lay, i, y, None)
                a, dest = (b[1], y - 0.85), (b[2], y + 0.7)
                teleports.append((a, dest))
                stages.append(("teleport", a, dest))
                if len(b) > 3:  # the decoy's far end lies on the bottom row, below every band
                    decoys.append(((b[3], y - 0.85), (b[4], -3.2)))
        for i, k in enumerate(hazards):
            place_hazard(k, i, lay, rng)
        switch_at = next((s[1] for s in stages if s[0] == "switch"), None)
        standing = [start] + [s[1] for s in stages if s[0] != "teleport"] + [t[1] for t in teleports + decoys]
        if not standing_safe_mode(lay, standing, doors):
            continue
        if any(not lay.clear_of(p, 0.3) for p in [start, (toilet[0], toilet[1] - 0.3)]):
            continue
        props_at = [s[1] for s in stages if s[0] == "switch"] + [p for pair in teleports + decoys for p in pair]
        if any(P.dist(p, toilet) < 1.1 or P.dist(p, start) < 0.9 for p in props_at):
            continue
        if decoys and any(P.dist(p, q) < 1.0 for i, p in enumerate(props_at) for q in props_at[i + 1:]):
            continue
        legs = plan_legs(lay, start, stages, toilet, doors, teleports + decoys)
        if legs is None:
            continue
        # The slow route takes the decoy first, then the right pair.
        slow = None
        if decoys:
            k = next(i for i, st in enumerate(stages) if st[0] == "teleport")
            slow = plan_legs(lay, start, stages[:k] + [("teleport",) + decoys[0]] + stages[k:], toilet, doors,
                             teleports + decoys)
            if slow is None:
                continue
        props = [nest("tm" if gender == M else "tg", TM if gender == M else TG, toilet)]
        for i, (d, y) in enumerate(doors):
            props += door_pair(i, switch_at, (d, y))
        for i, (a, dest) in enumerate(teleports):
            color = "#8FE3FF" if decoys else None
            props += [teleport("ta%d" % i, "TeleportA%d" % i, "tb%d" % i, a, color),
                      teleport("tb%d" % i, "TeleportB%d" % i, "ta%d" % i, dest, color)]
        for i, (a, dest) in enumerate(decoys):
            props += [teleport("da%d" % i, "DecoyA%d" % i, "db%d" % i, a, "#FFB36B"),
                      teleport("db%d" % i, "DecoyB%d" % i, "da%d" % i, dest, "#FFB36B")]
        seconds = clock(n)
        if slow:
            props.append(lines_node("slowRoute", "SlowRoute", slow, active=False))
        level("LevelMode/LevelMode_%d" % n, [(gender, "men" if gender == M else "girl", start)],
              props + lay.nodes, legs, time=float(seconds), mode=True)
        return len(legs)
    raise SystemExit("no layout found for timed level %d" % n)


def door_pair(i, switch_at, door_at):
    nodes = switch_and_door(switch_at, door_at, (1.3, 0.35))
    text = json.dumps(nodes).replace('"id": "switch"', '"id": "switch%d"' % i) \
        .replace('"id": "door"', '"id": "door%d"' % i).replace('{"ref": "door"}', '{"ref": "door%d"}' % i)
    return json.loads(text)


def standing_safe_mode(lay, points, doors):
    f = P.Field()
    f.traps, f.keep_out = lay.traps, lay.keep_out
    return all(f.body_ok(p) for p in points)


def plan_legs(lay, start, stages, toilet, doors, teleports):
    feet, legs, open_doors = start, [], False
    door_boxes = [(d, y, 0.65, 0.175) for d, y in doors]
    pads = [p for pair in teleports for p in pair]
    for stage in stages + [("toilet",)]:
        f = P.Field()
        # the planner keeps 0.12 from walls; the hint must keep 0.2
        f.walls = [(x, y, w + 0.1, h + 0.1) for x, y, w, h in lay.walls + ([] if open_doors else door_boxes)]
        f.traps, f.keep_out = lay.traps, list(lay.keep_out)
        target = toilet if stage[0] == "toilet" else stage[1]
        f.keep_out += [(p[0], p[1], 0.4) for p in pads if p != target and P.dist(p, feet) > 0.3]
        if stage[0] == "toilet":
            goal = lambda p: P.in_toilet(p, toilet, 0.12)
        else:
            goal = lambda p, t=target: P.dist(p, t) < 0.12
        hint = P.plan(f, body(feet), goal, target)
        if hint is None:
            return None
        legs.append(hint)
        if stage[0] == "switch":
            open_doors = True
        feet = stage[2] if stage[0] == "teleport" else target
    return legs


for number in range(3, 11):
    mode_level(number)
