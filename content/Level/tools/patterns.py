"""Puzzle patterns for Normal and bonus levels. Each pattern places the
characters, their toilets and walls from a few parameters so that the lines a
hasty player draws meet; joint.py checks that they do and finds the lines
that do not. Hazards are added by the level's stage (see make_levels.py).

Layout limits: feet from y -3.6 (the bottom buttons) to 2.5, toilets up to
y 3.15 (the top buttons start at 3.8), x within 2.3 of the centre."""
import json
import math
import os

import joint as J
import planner as P

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "Prefabs")
TM, TG, TO = "Prefabs/ToiletMen", "Prefabs/ToiletGirl", "Prefabs/ToiletOther"
TOILET_OF = {"Men": TM, "Girl": TG}


def r2(p):
    return (round(p[0], 2), round(p[1], 2))


def nest(id_, template, at, **kw):
    node = {"id": id_, "template": template, "position": list(at)}
    node.update(kw)
    return node


def add_wall(scene, centre, size, name=None):
    i = len(scene.walls)
    scene.walls.append((centre[0], centre[1], size[0] / 2, size[1] / 2))
    node = nest("w%d" % i, "Prefabs/Wall", r2(centre), scale=[round(size[0], 2), round(size[1], 2)])
    if name:
        node["name"] = name
    scene.nodes.append(node)


def genders(rng, n):
    g = ["Men", "Girl"] if rng.random() < 0.5 else ["Girl", "Men"]
    if n == 3:
        g.append(rng.choice(["Men", "Girl"]))
        rng.shuffle(g)
    return g


def pair_xs(rng, spread=(2.4, 4.2)):
    while True:
        a, b = rng.uniform(-2.2, 2.2), rng.uniform(-2.2, 2.2)
        if spread[0] <= abs(a - b) <= spread[1]:
            return sorted((a, b))


# ---- patterns: each returns a Scene with characters, toilets and walls ----

def swap(rng, flip=False):
    """Toilets swapped across the screen: straight lines meet in the middle."""
    s = J.Scene()
    xs, ts = pair_xs(rng), pair_xs(rng, (2.0, 4.2))
    g = genders(rng, 2)
    ys = [rng.uniform(-3.5, -2.4) for _ in range(2)]
    ty = [rng.uniform(1.6, 3.1) for _ in range(2)]
    if flip:  # from the top down
        ys, ty = [rng.uniform(1.2, 2.4) for _ in range(2)], [rng.uniform(-3.3, -2.0) for _ in range(2)]
    s.chars = [(g[0], r2((xs[0], ys[0]))), (g[1], r2((xs[1], ys[1])))]
    s.toilets = [(TOILET_OF[g[0]], r2((ts[1], ty[1]))), (TOILET_OF[g[1]], r2((ts[0], ty[0])))]
    if rng.random() < 0.5:  # a short wall in the middle narrows the crossing
        add_wall(s, (rng.uniform(-0.3, 0.3), rng.uniform(-0.6, 0.6)), (rng.uniform(0.3, 1.0), 0.3))
    return s


def side(rng):
    """From one side to the other, the two lines cross on the way."""
    s = J.Scene()
    g = genders(rng, 2)
    ys = sorted([rng.uniform(-3.4, 2.4), rng.uniform(-3.4, 2.4)])
    ty = sorted([rng.uniform(-3.2, 3.0), rng.uniform(-3.2, 3.0)])
    if ys[1] - ys[0] < 1.6 or ty[1] - ty[0] < 1.6:
        return None
    if rng.random() < 0.5:
        ty.reverse()
    s.chars = [(g[0], r2((-2.1, ys[0]))), (g[1], r2((2.1, ys[1])))]
    s.toilets = [(TOILET_OF[g[0]], r2((2.05, ty[0]))), (TOILET_OF[g[1]], r2((-2.05, ty[1])))]
    return s


def gap(rng, swapped=False):
    """A wall from side to side with one gap that both greedy lines use."""
    s = J.Scene()
    g = genders(rng, 2)
    y = rng.uniform(-0.8, 0.6)
    gx = rng.uniform(-1.2, 1.2)
    width = rng.uniform(1.0, 1.4)
    left, right = gx - width / 2, gx + width / 2
    if left + 2.9 > 0.3:
        add_wall(s, ((left - 2.9) / 2, y), (left + 2.9, 0.3))
    if 2.9 - right > 0.3:
        add_wall(s, ((right + 2.9) / 2, y), (2.9 - right, 0.3))
    xs, ts = pair_xs(rng, (1.6, 4.2)), pair_xs(rng, (1.6, 4.2))
    s.chars = [(g[0], r2((xs[0], rng.uniform(-3.5, -2.6)))), (g[1], r2((xs[1], rng.uniform(-3.5, -2.6))))]
    ts = ts[::-1] if swapped else ts
    s.toilets = [(TOILET_OF[g[0]], r2((ts[0], rng.uniform(1.9, 3.1)))),
                 (TOILET_OF[g[1]], r2((ts[1], rng.uniform(1.9, 3.1))))]
    return s


def passage(rng):
    """One walker up, the other down, through one narrow passage: who goes first?"""
    s = J.Scene()
    g = genders(rng, 2)
    y = rng.uniform(-0.6, 0.4)
    gx = rng.uniform(-0.9, 0.9)
    width = rng.uniform(1.1, 1.5)
    left, right = gx - width / 2, gx + width / 2
    add_wall(s, ((left - 2.9) / 2, y), (left + 2.9, 0.3))
    add_wall(s, ((right + 2.9) / 2, y), (2.9 - right, 0.3))
    a = (rng.uniform(-2.1, 2.1), rng.uniform(-3.5, -2.6))
    b = (rng.uniform(-2.1, 2.1), rng.uniform(1.4, 2.4))
    ta = (rng.uniform(-2.1, 2.1), rng.uniform(2.2, 3.1))
    tb = (rng.uniform(-2.1, 2.1), rng.uniform(-3.3, -2.2))
    if P.dist(a, tb) < 1.3 or P.dist(b, ta) < 1.3:
        return None
    s.chars = [(g[0], r2(a)), (g[1], r2(b))]
    s.toilets = [(TOILET_OF[g[0]], r2(ta)), (TOILET_OF[g[1]], r2(tb))]
    return s


def central_wall(rng):
    """Swapped toilets behind a central wall: the lines cross above or below it."""
    s = J.Scene()
    g = genders(rng, 2)
    h = rng.uniform(2.2, 3.4)
    cy = rng.uniform(-0.9, 0.3)
    add_wall(s, (0, cy), (0.35, h))
    ya, yb = rng.uniform(-3.4, -1.0), rng.uniform(-3.4, -1.0)
    s.chars = [(g[0], r2((-rng.uniform(1.0, 2.1), ya))), (g[1], r2((rng.uniform(1.0, 2.1), yb)))]
    ty = rng.uniform(cy + h / 2 + 0.5, 3.1) if rng.random() < 0.7 else None
    if ty is None or ty > 3.1:
        ty = rng.uniform(1.8, 3.1)
    s.toilets = [(TOILET_OF[g[0]], r2((rng.uniform(0.8, 2.1), rng.uniform(1.8, 3.1)))),
                 (TOILET_OF[g[1]], r2((-rng.uniform(0.8, 2.1), rng.uniform(1.8, 3.1))))]
    return s


def three(rng):
    """Three walkers: two swap toilets while the third goes the other way
    across their crossing, so every detour has to miss two walkers."""
    s = J.Scene()
    g = genders(rng, 3)
    xs = [-1.8 + rng.uniform(-0.3, 0.2), rng.uniform(-0.4, 0.4), 1.8 + rng.uniform(-0.2, 0.3)]
    ts = [-1.8 + rng.uniform(-0.3, 0.2), rng.uniform(-0.4, 0.4), 1.8 + rng.uniform(-0.2, 0.3)]
    pair = rng.choice([(0, 1), (1, 2), (0, 2)])
    order = [0, 1, 2]
    order[pair[0]], order[pair[1]] = pair[1], pair[0]
    lone = ({0, 1, 2} - set(pair)).pop()
    for i in range(3):
        if i == lone and rng.random() < 0.6:  # the third comes down from the top
            s.chars.append((g[i], r2((xs[i], rng.uniform(1.4, 2.4)))))
            s.toilets.append((TOILET_OF[g[i]], r2((ts[order[i]], rng.uniform(-3.3, -2.4)))))
        else:
            s.chars.append((g[i], r2((xs[i], rng.uniform(-3.5, -2.6)))))
            s.toilets.append((TOILET_OF[g[i]], r2((ts[order[i]], rng.uniform(2.0, 3.1)))))
    if rng.random() < 0.4:
        add_wall(s, (rng.uniform(-1.0, 1.0), rng.uniform(-0.5, 0.5)), (rng.uniform(0.6, 1.2), 0.3))
    return s


def three_cross(rng):
    """Three walkers, two of them men: the girl's diagonal crosses both men's
    ways, whichever men's toilet each man takes. She has to pass one man's
    crossing before he comes and the other's after he has gone."""
    s = J.Scene()
    side = 1 if rng.random() < 0.5 else -1  # the girl starts on this side's far corner

    def at(x, y):
        return r2((-side * x, y))
    s.chars = [("Girl", at(rng.uniform(1.5, 2.1), rng.uniform(-3.5, -2.6))),
               ("Men", at(-rng.uniform(0.7, 2.1), rng.uniform(-3.5, -2.6))),
               ("Men", at(-rng.uniform(1.0, 2.1), rng.uniform(-1.4, 0.2)))]
    s.toilets = [(TG, at(-rng.uniform(1.2, 2.1), rng.uniform(2.0, 3.1))),
                 (TM, at(rng.uniform(0.6, 2.1), rng.uniform(1.9, 3.1))),
                 (TM, at(rng.uniform(1.2, 2.1), rng.uniform(-0.4, 1.2)))]
    if rng.random() < 0.5:
        add_wall(s, (rng.uniform(-0.6, 0.6), rng.uniform(-0.4, 0.6)), (rng.uniform(0.6, 1.1), 0.3))
    return s


def band_with_opening(s, y, left, right, stop=None):
    """A wall from side to side at height y, open from `left` to `right`;
    `stop` names the piece on that side ("left" or "right") as a volcano's stop."""
    if left + 2.9 > 0.3:
        add_wall(s, ((left - 2.9) / 2, y), (left + 2.9, 0.3), "VolcanoStop" if stop == "left" else None)
    if 2.9 - right > 0.3:
        add_wall(s, ((right + 2.9) / 2, y), (2.9 - right, 0.3), "VolcanoStop" if stop == "right" else None)


def mirrored_pair(rng, s, gx, swapped=True):
    """Walkers below and toilets above, mirrored about x = gx (with a little
    play), so the shortest lines reach the middle at the same moment."""
    g = genders(rng, 2)
    d, dt = rng.uniform(0.9, 1.7), rng.uniform(0.9, 1.7)
    y0, yt = rng.uniform(-3.5, -2.7), rng.uniform(2.1, 3.05)
    xs = [gx - d + rng.uniform(-0.1, 0.1), gx + d + rng.uniform(-0.1, 0.1)]
    ts = [gx - dt + rng.uniform(-0.1, 0.1), gx + dt + rng.uniform(-0.1, 0.1)]
    if max(abs(x) for x in xs + ts) > 2.25:
        return False
    if swapped:
        ts.reverse()
    s.chars = [(g[0], r2((xs[0], y0 + rng.uniform(-0.1, 0.1)))), (g[1], r2((xs[1], y0 + rng.uniform(-0.1, 0.1))))]
    s.toilets = [(TOILET_OF[g[0]], r2((ts[0], yt + rng.uniform(-0.1, 0.1)))),
                 (TOILET_OF[g[1]], r2((ts[1], yt + rng.uniform(-0.1, 0.1))))]
    return True


def gap_wait(rng):
    """One gap in a wall from side to side, and toilets diagonally across
    it: both shortest lines reach the gap at the same moment and meet in
    it. One walker has to get there later (a detour before the gap) or
    sooner (a detour after it)."""
    s = J.Scene()
    y, gx, width = rng.uniform(-0.9, 0.5), rng.uniform(-0.5, 0.5), rng.uniform(1.1, 1.4)
    band_with_opening(s, y, gx - width / 2, gx + width / 2)
    return s if mirrored_pair(rng, s, gx) else None


def volcano_gate(rng, width=None):
    """The only gap in a wall from side to side is a volcano's lane: it sits
    in the wall and fires across the gap into the wall's other piece. Going
    round the lane is impossible, so both walkers cross it, one after the
    other, and the greedy lines meet in the gap."""
    s = J.Scene()
    y, gx, width = rng.uniform(-0.9, 0.4), rng.uniform(-0.4, 0.4), width or rng.uniform(1.3, 1.6)
    side = rng.choice([-1, 1])  # the volcano's side of the gap
    left, right = gx - width / 2, gx + width / 2
    if side > 0:  # the volcano fills the wall from `right`, firing left
        vx = right + 0.4
        band_with_opening(s, y, left, vx + 0.4, stop="left")
    else:
        vx = left - 0.4
        band_with_opening(s, y, vx - 0.4, right, stop="right")
    s.walls.append((vx, y, 0.4, 0.4))
    s.traps.append(("lane", (gx, y, width / 2, 0.15)))
    s.nodes.append(volcano_node("volcano%d" % len(s.nodes), r2((vx, y)), "Left" if side > 0 else "Right"))
    return s if mirrored_pair(rng, s, gx, swapped=rng.random() < 0.8) else None


def monster_gate(rng):
    """A monster asleep in the only opening of a wall from side to side.
    Its reach fills the opening, so no way round it exists: a walker goes
    past it near the wall, and the monster wakes and follows the last one
    to come near, until somebody reaches a toilet. Who passes first, and
    which side, decides whether it catches anyone."""
    s = J.Scene()
    s.lure = True
    y, gx, half = rng.uniform(-0.3, 0.5), rng.uniform(-0.4, 0.4), rng.uniform(1.35, 1.6)
    band_with_opening(s, y, gx - half, gx + half)
    m = r2((gx + rng.uniform(-0.15, 0.15), y + rng.uniform(-0.15, 0.15)))
    s.reach.append((m[0], m[1], 1.5))
    s.traps.append(("circle", (m[0], m[1], 0.35)))
    s.nodes.append(nest("monster%d" % len(s.nodes), "Prefabs/Monster", m))
    return s if mirrored_pair(rng, s, gx, swapped=rng.random() < 0.6) else None


def gap_pair(rng):
    """Two gaps in a wall from side to side, walkers mirrored about the one
    in the middle: both shortest lines take it and meet there. One walker
    has to take the other gap, by the edge, or come to the middle later."""
    s = J.Scene()
    y, gx = rng.uniform(-0.8, 0.4), rng.uniform(-0.45, 0.45)
    width, far = rng.uniform(1.0, 1.25), rng.uniform(0.8, 1.0)
    edge = rng.choice([-1, 1])  # the side of the second gap
    inner = gx + edge * width / 2
    outer_gap = edge * rng.uniform(1.85, 2.1)
    lo, hi = sorted((inner, outer_gap - edge * far / 2))
    if hi - lo < 0.5:
        return None
    add_wall(s, ((lo + hi) / 2, y), (hi - lo, 0.3))
    rest = outer_gap + edge * far / 2
    if 2.9 - abs(rest) > 0.3:
        add_wall(s, ((rest + edge * 2.9) / 2, y), (2.9 - abs(rest), 0.3))
    other = gx - edge * width / 2
    if 2.9 - abs(other) > 0.3:
        add_wall(s, ((other - edge * 2.9) / 2, y), (2.9 - abs(other), 0.3))
    return s if mirrored_pair(rng, s, gx, swapped=rng.random() < 0.6) else None


def three_through(rng, up=(True, True, True), gaps=1, opening=(0.9, 1.1)):
    """Three walkers and a wall from side to side that closes the way round
    the edge: every line goes through its gaps (one or two), so three walks
    have to be fitted through them one after another. The walkers and the
    toilets stand about as far from the gap as each other, so the shortest
    lines all reach it at one moment. `up` tells who goes up; the one who
    comes down starts above, where no toilet is."""
    s = J.Scene()
    y = rng.uniform(-0.5, 0.1)
    if gaps == 1:
        gx, width = rng.uniform(-0.4, 0.4), rng.uniform(*opening)
        band_with_opening(s, y, gx - width / 2, gx + width / 2)
    else:
        a, b = rng.uniform(-1.5, -0.9), rng.uniform(0.9, 1.5)
        width = rng.uniform(0.95, 1.2)
        add_wall(s, ((a - width / 2 - 2.9) / 2, y), (a - width / 2 + 2.9, 0.3))
        add_wall(s, ((a + b) / 2, y), (b - a - width, 0.3))
        add_wall(s, ((b + width / 2 + 2.9) / 2, y), (2.9 - b - width / 2, 0.3))
        gx = (a + b) / 2
    g = genders(rng, 3)
    below, above = rng.uniform(2.7, min(3.2, y + 3.5)), rng.uniform(2.2, 3.0 - y)
    spread = [math.radians(a) for a in (rng.uniform(128, 138), rng.uniform(85, 95), rng.uniform(42, 52))]
    # nobody's toilet is in its own column; one who comes down keeps its
    # column, so that no toilet above stands where it starts
    orders = [o for o in ((1, 2, 0), (2, 0, 1), (2, 1, 0), (1, 0, 2), (0, 2, 1))
              if all((o[i] == i) != up[i] for i in range(3))]
    order = rng.choice(orders)

    def spot(angle, r, sign):
        return r2((gx + r * math.cos(angle), y + sign * r * math.sin(angle)))
    for i in range(3):
        if up[i]:
            s.chars.append((g[i], spot(spread[i], below, -1)))
            s.toilets.append((TOILET_OF[g[i]], spot(spread[order[i]], above, 1)))
        else:
            s.chars.append((g[i], spot(spread[i], min(above, 2.4 - y), 1)))
            s.toilets.append((TOILET_OF[g[i]], spot(spread[i], below - 0.2, -1)))
    return s


def three_gate(rng):
    """Three walkers below a wall with one gap, three toilets above in
    another order: they pass the gap one by one."""
    return three_through(rng)


def three_passage(rng):
    """Three walkers and one gap: two go up while the third comes down."""
    up = [True, True, True]
    up[rng.randrange(3)] = False
    return three_through(rng, tuple(up))


def three_gaps(rng):
    """Three walkers and a wall with two gaps: two of them share one."""
    return three_through(rng, gaps=2)


def three_gate_monster(rng):
    """Three walkers under a wall whose one opening a monster sleeps in:
    whoever goes past it last is chased, so the order decides."""
    s = three_through(rng, opening=(2.4, 2.9))
    if s is None:
        return None
    wall = s.walls[0]
    gx = wall[0] + wall[2] + (s.walls[1][0] - s.walls[1][2] - wall[0] - wall[2]) / 2
    s.lure = True
    m = r2((gx, wall[1]))
    s.reach.append((m[0], m[1], 1.5))
    s.traps.append(("circle", (m[0], m[1], 0.35)))
    s.nodes.append(nest("monster%d" % len(s.nodes), "Prefabs/Monster", m))
    return s


def chamber(rng):
    """Two walls from side to side, their gaps at opposite ends, and a room
    between them: one walker goes up through both gaps while the other comes
    down, so both cross the room along the same diagonal at once. One of
    them steps aside into a corner of the room and lets the other by."""
    s = J.Scene()
    low = rng.uniform(-1.7, -1.0)
    high = low + rng.uniform(2.0, 2.5)
    side = rng.choice([-1, 1])  # the lower gap's end
    width = rng.uniform(1.0, 1.2)
    lower, upper = side * rng.uniform(1.1, 1.5), -side * rng.uniform(1.1, 1.5)
    band_with_opening(s, low, lower - width / 2, lower + width / 2)
    band_with_opening(s, high, upper - width / 2, upper + width / 2)
    g = genders(rng, 2)
    up = (rng.uniform(-2.1, 2.1), rng.uniform(-3.5, max(-3.5, low - 1.6)))
    down = (rng.uniform(-2.1, 2.1), rng.uniform(high + 0.5, 2.45))
    up_to = (rng.uniform(-2.1, 2.1), rng.uniform(max(high + 0.9, 2.2), 3.1))
    down_to = (rng.uniform(-2.1, 2.1), rng.uniform(-3.3, low - 1.0))
    if down[1] < high + 0.5 or up_to[1] > 3.1 or down_to[1] > low - 1.0:
        return None
    if P.dist(up, down_to) < 1.4 or P.dist(down, up_to) < 1.4:
        return None
    s.chars = [(g[0], r2(up)), (g[1], r2(down))]
    s.toilets = [(TOILET_OF[g[0]], r2(up_to)), (TOILET_OF[g[1]], r2(down_to))]
    return s


PATTERNS = {"swap": swap, "swap_down": lambda rng: swap(rng, flip=True), "side": side, "gap": gap,
            "gap_swap": lambda rng: gap(rng, swapped=True), "passage": passage,
            "central_wall": central_wall, "three": three,
            "three_cross": three_cross, "gap_wait": gap_wait, "volcano_gate": volcano_gate,
            "monster_gate": monster_gate, "gap_pair": gap_pair, "three_gate": three_gate,
            "three_passage": three_passage, "chamber": chamber, "three_gaps": three_gaps, "three_gate_monster": three_gate_monster}


# ---- hazards ----

def volcano_node(id_, at, facing):
    node = json.load(open(os.path.join(PREFABS, "Volcano.json")))["root"]
    node = json.loads(json.dumps(node).replace('"id": "spawn"', '"id": "%s_spawn"' % id_)
                      .replace('{"ref": "spawn"}', '{"ref": "%s_spawn"}' % id_))
    node["id"], node["name"], node["position"] = id_, "Volcano", list(at)
    for c in node["components"]:
        if c["type"] == "Volcano":
            c["fields"]["directionType"] = facing
    node["children"][0]["position"] = [-0.7 if facing == "Left" else 0.7, 0]
    return node


def add_hazard(scene, kind, rng, near=None):
    """Places one hazard, near a point of the greedy lines when given."""
    n = len(scene.nodes)
    id_ = "%s%d" % (kind, n)
    if near is None:
        x, y = rng.uniform(-1.8, 1.8), rng.uniform(-1.8, 1.6)
    else:
        x, y = near[0] + rng.uniform(-0.6, 0.6), near[1] + rng.uniform(-0.6, 0.6)
    x, y = max(-2.0, min(2.0, x)), max(-2.2, min(2.2, y))
    if kind == "spike":
        scene.traps.append(("box", (x, y, 0.4, 0.4)))
        scene.nodes.append(nest(id_, "Prefabs/Spike", r2((x, y))))
    elif kind == "bee":
        to = x - 2 if x > 0 else x + 2
        scene.traps.append(("box", ((x + to) / 2, y, 1.0 + 0.3, 0.3)))
        scene.nodes.append(nest(id_, "Prefabs/Bee", r2((x, y))))
    elif kind == "car":
        x = rng.choice([-1.7, 1.7]) + rng.uniform(-0.2, 0.2)
        to = x - 3 if x > 0 else x + 3
        scene.traps.append(("box", ((x + to) / 2, y, 1.5 + 0.45, 0.25)))
        scene.nodes.append(nest(id_, "Prefabs/Car", r2((x, y)), scale=[1, 1]))
    elif kind == "monster":
        x = rng.choice([-1.0, 1.0]) * rng.uniform(1.4, 2.0)
        scene.reach.append((x, y, 1.5))
        scene.traps.append(("circle", (x, y, 0.35)))
        scene.nodes.append(nest(id_, "Prefabs/Monster", r2((x, y))))
    elif kind == "volcano":  # on a side, firing across into a short wall
        side_ = rng.choice([-1, 1])
        vx = 2.35 * side_
        stop = vx - side_ * rng.uniform(1.4, 2.4)
        facing = "Left" if side_ > 0 else "Right"
        scene.walls.append((vx, y, 0.4, 0.4))
        lo, hi = sorted((vx - 0.7 * side_, stop + 0.15 * side_))
        # neither its lane nor the volcano itself may touch a wall already placed
        if any(P.box_distance(((lo + hi) / 2, y), (w[0], w[1], w[2] + (hi - lo) / 2, w[3] + 0.2)) == 0 or
               P.box_distance((vx, y), (w[0], w[1], w[2] + 0.45, w[3] + 0.45)) == 0
               for w in scene.walls[:-1]):
            scene.walls.pop()
            return False
        add_wall(scene, (stop, y), (0.3, 1.0), name="VolcanoStop")
        scene.traps.append(("box", ((lo + hi) / 2, y, (hi - lo) / 2, 0.15)))
        scene.nodes.append(volcano_node(id_, r2((vx, y)), facing))
    return True
