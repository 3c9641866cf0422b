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


# ---- generated levels ---------------------------------------------------------------
# Levels 11..90, timed 3..10 and bonus 2..12 are laid out from a seed per
# level: the layout kind, walls and the mechanics of the level's stage are
# placed at random, the hint lines are found by planner.py, and a layout is
# kept only when both walks stay clear of each other and of every hazard and
# at least one line has to bend (the straight one would be blocked or the
# toilets are swapped). Edit the stages below, not the files.
import random
import sys

sys.path.insert(0, HERE)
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

    def field(self, toilets, own):
        f = P.Field()
        f.walls = list(self.walls)
        f.traps = list(self.traps)
        f.keep_out = list(self.keep_out)
        for i, (_, t) in enumerate(toilets):
            if i != own:
                f.keep_out.append((t[0], t[1] + P.ARRIVAL_RAISE, P.ARRIVAL_R))
                f.finger_out.append((t[0], t[1], P.TOILET_HALF[0], P.TOILET_HALF[1]))
        return f

    def clear_of(self, p, gap):
        return all(P.box_distance(p, w) >= gap for w in self.walls)


def volcano(id_, at, facing):
    node = json.load(open(os.path.join(PREFABS, "Volcano.json")))["root"]
    node = json.loads(json.dumps(node).replace('"id": "spawn"', '"id": "%s_spawn"' % id_)
                      .replace('{"ref": "spawn"}', '{"ref": "%s_spawn"}' % id_))
    node["id"], node["name"], node["position"] = id_, "Volcano", list(at)
    for c in node["components"]:
        if c["type"] == "Volcano":
            c["fields"]["directionType"] = facing
    node["children"][0]["position"] = [-0.7 if facing == "Left" else 0.7, 0]
    return node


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
        lay.nodes.append(volcano(id_, (vx, y), facing))


def place_walls(count, lay, rng, spots):
    for i in range(count):
        for _ in range(40):
            if rng.random() < 0.6:
                size = (round(rng.uniform(1.2, 3.0), 1), 0.35)
            else:
                size = (0.35, round(rng.uniform(1.2, 2.6), 1))
            centre = (round(rng.uniform(-2.0, 2.0), 2), round(rng.uniform(-1.8, 1.8), 2))
            box = (centre[0], centre[1], size[0] / 2, size[1] / 2)
            if all(P.box_distance(s, box) > 0.9 for s in spots):
                lay.add_wall("w%d" % i, centre, size)
                break


def off_lines(p, hints, gap):
    return all(P.segment_distance(p, a, b) > gap for h in hints for a, b in zip(h, h[1:]))


def place_pickups(kinds, lay, walks, rng, keep_clear, hints):
    """On a walk, where the character's body passes, but away from anything
    pressed: a pickup over a character would take the press. A rock also
    keeps off the drawn lines, whose colliders would shove it into a wall
    where it stops as wood across the line still being drawn."""
    for i, kind in enumerate(kinds):
        path = walks[i % len(walks)]
        for _ in range(60):
            spot = P.at(path, rng.uniform(0.25, 0.75))
            body_at = (round(spot[0], 2), round(spot[1] + P.BODY, 2))
            if all(P.dist(body_at, p) > 1.0 for p in keep_clear) and (kind != "rock" or
                                                                      off_lines(body_at, hints, 0.42)):
                break
        else:
            continue
        template = {"coin": "Prefabs/CoinBonus", "gift": "Prefabs/Gift", "chest": "Prefabs/Chest",
                    "rock": "Prefabs/Rock"}[kind]
        lay.nodes.append(nest("%s%d" % (kind, i), template, body_at))


def spots_for(kind, rng):
    """Feet of the man and the girl and their toilets for a layout kind."""
    def xs():
        while True:
            a, b = rng.uniform(-2.2, 2.2), rng.uniform(-2.2, 2.2)
            if abs(a - b) > 1.6:
                return sorted((a, b))
    if kind in ("up", "swap", "down"):
        s = xs()
        t = xs()
        sy = [rng.uniform(-3.9, -2.6) for _ in range(2)]
        ty = [rng.uniform(2.2, 3.7) for _ in range(2)]
        if kind == "down":
            sy, ty = [-v + 0.6 for v in ty], [-v for v in sy]
        starts = [(s[0], sy[0]), (s[1], sy[1])]
        toilets = [(t[0], ty[0]), (t[1], ty[1])]
        if kind == "swap":
            toilets.reverse()
    else:  # "side": across the screen, one from each side
        ys = sorted([rng.uniform(-3.5, 3.0), rng.uniform(-3.5, 3.0)])
        if ys[1] - ys[0] < 1.5:
            ys[1] = ys[0] + 1.5
        ty = sorted([rng.uniform(-3.5, 3.0), rng.uniform(-3.5, 3.0)])
        if ty[1] - ty[0] < 1.5:
            ty[1] = ty[0] + 1.5
        starts = [(-2.2, ys[0]), (2.2, ys[1])]
        toilets = [(2.1, ty[0]), (-2.1, ty[1])]
    if rng.random() < 0.5:  # the girl takes the first spot
        starts.reverse()
        toilets.reverse()
    r2 = lambda p: (round(p[0], 2), round(p[1], 2))
    return [r2(p) for p in starts], [r2(p) for p in toilets]


def standing_safe(lay, points):
    f = P.Field()
    f.traps, f.keep_out = lay.traps, lay.keep_out
    return all(f.body_ok(p) and lay.clear_of(p, 0.5) and lay.clear_of((p[0], p[1] + BODY), 0.5) for p in points)


def plan_pair(lay, starts, toilets):
    hints, walks = [], []
    named = [("m", toilets[0]), ("g", toilets[1])]
    for i in range(2):
        f = lay.field(named, i)
        t = toilets[i]
        hint = P.plan(f, body(starts[i]), lambda p, t=t: P.in_toilet(p, t, 0.12), t)
        if hint is None:
            return None
        walk = P.walked(starts[i], hint, t)
        if walk is None or not all(f.segment_ok(a, b, f.body_ok) for a, b in zip(walk, walk[1:])):
            return None
        hints.append(hint)
        walks.append(walk)
    if P.closest_approach(walks) < 0.9:
        return None
    return hints, walks


def bends(hints, starts, toilets):
    straight = [P.dist(body(s), t) for s, t in zip(starts, toilets)]
    return max(P.length(h) / d for h, d in zip(hints, straight)) > 1.12


STAGES = [  # (first level, mechanics that may appear from there)
    (11, []), (14, ["other"]), (18, ["spike"]), (26, ["volcano"]), (34, ["bee"]),
    (42, ["car"]), (50, ["monster"]), (58, ["rock"]),
]


def mechanics_for(n, rng):
    pool, newest = [], None
    for first, extra in STAGES:
        if n >= first:
            pool += extra
            if extra and n < first + 4:
                newest = extra[0]
    count = min(len(pool), 1 + (n - 11) // 25 + rng.randint(0, 1)) if pool else 0
    chosen = set(rng.sample(pool, count)) if count else set()
    if newest:
        chosen.add(newest)
    return chosen


def normal_level(n, bonus=False):
    rng = random.Random(1000 + n if not bonus else 5000 + n)
    for attempt in range(4000):
        kind = rng.choice(["up", "up", "swap", "down", "side"] if n > 12 or bonus else ["up", "swap"])
        starts, toilets = spots_for(kind, rng)
        lay = Layout()
        chosen = set() if bonus else mechanics_for(n, rng)
        walls = 1 + (n - 11) // 22 + rng.randint(0, 1) if not bonus else rng.randint(0, 2)
        place_walls(walls, lay, rng, starts + toilets + [body(s) for s in starts])
        hazards = [k for k in sorted(chosen) if k in ("spike", "bee", "car", "monster", "volcano")]
        for i, k in enumerate(hazards):
            place_hazard(k, i, lay, rng)
        if bonus and n >= 6:
            place_hazard("spike", 9, lay, rng)
        arrivals = [(t[0] + 0.1, t[1] + 0.5) for t in toilets]
        if not standing_safe(lay, starts + arrivals):
            continue
        toilet_kinds = [TM, TG]
        if "other" in chosen and rng.random() < 0.7:
            toilet_kinds[rng.randint(0, 1)] = TO
        planned = plan_pair(lay, starts, toilets)
        if planned is None:
            continue
        hints, walks = planned
        if not bonus and not (kind == "swap" or bends(hints, starts, toilets)):
            continue
        pickups = []
        if bonus:
            pickups = ["coin"] * rng.randint(4, 7) + [rng.choice(["chest", "gift"])]
            place_coin_runs(lay, walks, rng)
            pickups = pickups[-1:]
        else:
            if "rock" in chosen:
                pickups.append("rock")
            if n % 7 == 3:
                pickups.append("coin")
            if n % 11 == 5:
                pickups.append(rng.choice(["gift", "chest"]))
        place_pickups(pickups, lay, walks, rng, [body(p) for p in starts] + toilets, hints)
        props = [nest("tm", toilet_kinds[0], toilets[0]), nest("tg", toilet_kinds[1], toilets[1])] + lay.nodes
        path = ("LevelBonus/LevelBonus_%d" if bonus else "Level_%d") % n
        level(path, [(M, "men", starts[0]), (G, "girl", starts[1])], props, hints)
        return kind, sorted(chosen), attempt
    raise SystemExit("no layout found for level %d" % n)


def place_coin_runs(lay, walks, rng):
    for w, path in enumerate(walks):
        count = rng.randint(2, 4)
        for k in range(count):
            spot = P.at(path, 0.2 + 0.6 * k / max(1, count - 1))
            lay.nodes.append(nest("coin%d_%d" % (w, k), "Prefabs/CoinBonus",
                                  (round(spot[0], 2), round(spot[1] + BODY, 2))))


for number in range(11, 91):
    normal_level(number)
for number in range(2, 13):
    normal_level(number, bonus=True)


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


MAZES = {  # bands bottom to top: ("gap", x) | ("door", x, switch) | ("teleport", a, b); extra hazards
    3: ([("gap", 1.6), ("gap", -1.6)], []),
    4: ([("door", -1.4, (1.6, -2.6)), ("gap", 1.5)], []),
    5: ([("teleport", (1.8, -2.4), (-1.8, 0.6)), ("gap", 1.4)], []),
    6: ([("gap", -1.7), ("gap", 1.7)], ["spike"]),
    7: ([("door", 1.5, (-1.9, -3.4)), ("teleport", (-1.8, 0.0), (1.7, 2.2))], []),
    8: ([("gap", 0.0), ("door", -1.7, (1.9, -0.3))], ["bee"]),
    9: ([("gap", -1.8), ("teleport", (1.8, -0.6), (-1.6, 1.4)), ("gap", 1.6)], []),
    10: ([("door", 0.0, (-2.0, -3.3)), ("teleport", (1.9, -1.0), (-1.9, 1.1)), ("gap", 1.8)], ["spike"]),
}


def mode_level(n):
    bands, hazards = MAZES[n]
    rng = random.Random(9000 + n)
    gender = M if n % 2 else G
    ys = {2: [-1.4, 1.6], 3: [-2.2, 0.3, 2.5]}[len(bands)]
    for attempt in range(500):
        lay = Layout()
        start = (round(rng.uniform(-1.5, 1.5), 2), -3.9)
        toilet = (round(rng.uniform(-1.8, 1.8), 2), 3.6)
        stages, doors, teleports = [], [], []
        for i, (b, y) in enumerate(zip(bands, ys)):
            if b[0] == "gap":
                band(lay, i, y, b[1])
                stages.append(("point", (b[1], y + 0.8)))
            elif b[0] == "door":
                band(lay, i, y, b[1])
                doors.append((b[1], y))
                sw = b[2]
                stages.append(("switch", sw))
                stages.append(("point", (b[1], y + 0.8)))
            else:
                band(lay, i, y, None)
                a, dest = b[1], b[2]
                teleports.append((a, dest))
                stages.append(("teleport", a, dest))
        for i, k in enumerate(hazards):
            place_hazard(k, i, lay, rng)
        switch_at = next((s[1] for s in stages if s[0] == "switch"), None)
        standing = [start] + [s[1] for s in stages if s[0] != "teleport"] + [t[1] for t in teleports]
        if not standing_safe_mode(lay, standing, doors):
            continue
        legs = plan_legs(lay, start, stages, toilet, doors, teleports)
        if legs is None:
            continue
        props = [nest("tm" if gender == M else "tg", TM if gender == M else TG, toilet)]
        for i, (d, y) in enumerate(doors):
            props += door_pair(i, switch_at, (d, y))
        for i, (a, dest) in enumerate(teleports):
            props += [teleport("ta%d" % i, "TeleportA%d" % i, "tb%d" % i, a),
                      teleport("tb%d" % i, "TeleportB%d" % i, "ta%d" % i, dest)]
        seconds = 20 + 6 * len(legs)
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
        f.walls = lay.walls + ([] if open_doors else door_boxes)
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
