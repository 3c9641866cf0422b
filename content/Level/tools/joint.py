"""Plans the lines of a Normal level together.

Every walk lasts 2 s whatever its length, so a line's shape sets when its
walker passes each point. A layout is a puzzle when the lines a hasty player
draws (straight, or the shortest way round the walls, or that way kept clear
of every trap's reach, each character on its own) bring two walkers together,
and some other set of lines keeps them apart. This module finds both: the
greedy lines, which must collide, and a set of detours that does not, robust
to a shaky finger.

Coordinates are world units. A finger point p is where the line is drawn;
the walker has its feet on p and its body (radius BODY_R) at p + (0, BODY)."""
import heapq
import math
import random

import planner as P

BODY, BODY_R = P.BODY, P.BODY_R
TOUCH = 2 * BODY_R            # two bodies closer than this touch
SAFE_GAP = 1.0                # the hint keeps the walkers at least this far apart
SURE_HIT = 0.45               # a greedy pair comes at least this close
WALL_CLEAR = 0.25             # hint lines keep this far from walls
XMIN, XMAX, YMIN, YMAX = -2.5, 2.5, -3.8, 3.4
GRID = 0.1
STEPS = 120                   # time samples of a walk


class Grid:
    """Where one finger may go, precomputed on a 0.1 grid."""

    def __init__(self, ok):
        self.nx = int(round((XMAX - XMIN) / GRID)) + 1
        self.ny = int(round((YMAX - YMIN) / GRID)) + 1
        self.free = [[ok((XMIN + i * GRID, YMIN + j * GRID)) for j in range(self.ny)] for i in range(self.nx)]

    def cell(self, p):
        return (int(round((p[0] - XMIN) / GRID)), int(round((p[1] - YMIN) / GRID)))

    def point(self, c):
        return (XMIN + c[0] * GRID, YMIN + c[1] * GRID)

    def ok(self, p):
        i, j = self.cell(p)
        return 0 <= i < self.nx and 0 <= j < self.ny and self.free[i][j]

    def seg_ok(self, a, b):
        steps = max(1, int(P.dist(a, b) / 0.05))
        return all(self.ok((a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps))
                   for k in range(steps + 1))

    def path(self, start, goal):
        """Shortest 8-way path from start to goal, pulled straight; None if none."""
        s, g = self.cell(start), self.cell(goal)
        frontier, cost, came = [(0.0, s)], {s: 0.0}, {s: None}
        while frontier:
            _, c = heapq.heappop(frontier)
            if c == g:
                break
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if not dx and not dy:
                        continue
                    n = (c[0] + dx, c[1] + dy)
                    if not (0 <= n[0] < self.nx and 0 <= n[1] < self.ny) or not self.free[n[0]][n[1]]:
                        if n != g:
                            continue
                    step = math.hypot(dx, dy) * GRID
                    if n in cost and cost[n] <= cost[c] + step:
                        continue
                    cost[n] = cost[c] + step
                    came[n] = c
                    heapq.heappush(frontier, (cost[n] + P.dist(self.point(n), self.point(g)) * 1.0001, n))
        if g not in came:
            return None
        cells = []
        c = g
        while c is not None:
            cells.append(self.point(c))
            c = came[c]
        cells.reverse()
        cells[0], cells[-1] = start, goal
        out, i = [cells[0]], 0
        while i < len(cells) - 1:
            j = len(cells) - 1
            while j > i + 1 and not self.seg_ok(cells[i], cells[j]):
                j -= 1
            out.append(cells[j])
            i = j
        return [(round(x, 2), round(y, 2)) for x, y in out]


class Scene:
    """One Normal level's geometry: characters, their toilets, walls, what kills."""

    def __init__(self):
        self.chars = []      # (gender, feet)
        self.toilets = []    # (template, centre); toilet i is character i's
        self.walls = []      # boxes (cx, cy, hw, hh)
        self.traps = []      # ("box", box) | ("circle", (x, y, r)): whole swept areas
        self.reach = []      # circles (x, y, r) a body must not enter (monster reach)
        self.nodes = []      # extra level children
        # A hint may cross a volcano's lane (kind "lane": the bullet is
        # somewhere else most of the time, and the judge sweeps the moment)
        # and, when `lure` is set, walk into a monster's reach: the monster
        # wakes and gives chase, and monster_ok says whether it catches anyone.
        self.lure = False
        self.rocks = []       # rocks (x, y) a walker shoves into a volcano's mouth
        self.plug_lanes = []  # per rock, the box of the lane it must stop in
        self.plug_mouths = []  # per rock, where its volcano's shots appear

    def body(self, i):
        f = self.chars[i][1]
        return (f[0], f[1] + BODY)

    def finger_test(self, i, traps=True, own_clear=WALL_CLEAR, hint=False):
        others = [t for k, (_, t) in enumerate(self.toilets) if k != i]
        mates = [self.chars[k][1] for k in range(len(self.chars)) if k != i]

        def ok(p):
            for w in self.walls:
                if P.box_distance(p, w) < own_clear:
                    return False
            for t in others:
                if P.box_distance(p, (t[0], t[1], 0.39, 0.45)) < 0.2:
                    return False
                if P.dist((p[0], p[1] + BODY), (t[0], t[1] + 0.4)) < BODY_R + 0.36 + 0.1:
                    return False
            if not traps:
                return True
            b = (p[0], p[1] + BODY)
            for kind, shape in self.traps:
                if kind == "lane" and hint:
                    continue
                if kind in ("box", "lane"):
                    if P.box_distance(b, shape) < BODY_R + 0.12:
                        return False
                elif P.dist(b, shape[:2]) < BODY_R + shape[2] + (0.3 if hint and self.lure else 0.12):
                    return False
            if not (hint and self.lure):
                for x, y, r in self.reach:
                    if P.dist(b, (x, y)) < BODY_R + r + 0.12:
                        return False
            return True
        return ok


def walk_of(scene, i, line):
    """The feet positions of walker i for a drawn line, at STEPS+1 moments."""
    toilet = scene.toilets[i][1]
    path = P.walked(scene.chars[i][1], line, toilet)
    if path is None:
        return None
    return resample(path)


def resample(path):
    lengths = [P.dist(a, b) for a, b in zip(path, path[1:])]
    total = sum(lengths)
    out, seg, done = [], 0, 0.0
    for k in range(STEPS + 1):
        want = total * k / STEPS
        while seg < len(lengths) - 1 and done + lengths[seg] < want:
            done += lengths[seg]
            seg += 1
        a, b = path[seg], path[seg + 1]
        t = 0.0 if lengths[seg] == 0 else min(1.0, max(0.0, (want - done) / lengths[seg]))
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def separation(walks):
    best = float("inf")
    for i in range(len(walks)):
        for j in range(i + 1, len(walks)):
            a, b = walks[i], walks[j]
            for k in range(STEPS + 1):
                d = (a[k][0] - b[k][0]) ** 2 + (a[k][1] - b[k][1]) ** 2
                if d < best:
                    best = d
    return math.sqrt(best)


MONSTER_SPEED = 1.2  # the prefab's, units per second
ARRIVAL = P.ARRIVAL_R + BODY_R  # a body this close to the toilet's trigger has arrived


def monster_ok(scene, walks, margin):
    """Plays the monsters against the walks: a monster sleeps until a body
    enters its reach, then goes for the feet of the last walker to enter
    at its speed, and stops when any walker reaches its toilet. False when
    a monster's body comes within `margin` of touching a walker's."""
    if not scene.reach:
        return True
    dt = P.WALK_SECONDS / STEPS
    toilets = [(t[0], t[1] + P.ARRIVAL_RAISE) for _, t in scene.toilets]
    for mx, my, r in scene.reach:
        at, target, moving = (mx, my), None, False
        inside = [False] * len(walks)
        arrived = [False] * len(walks)
        for k in range(STEPS + 1):
            for i, w in enumerate(walks):
                b = (w[k][0], w[k][1] + BODY)
                now = P.dist(b, at) < r + BODY_R
                if now and not inside[i]:
                    target, moving = i, True
                inside[i] = now
                if not arrived[i] and P.dist(b, toilets[i]) < ARRIVAL:
                    arrived[i], moving = True, False
                if P.dist(b, at) < 2 * BODY_R + margin:
                    return False
            if moving and target is not None:
                goal = walks[target][k]
                d = P.dist(goal, at)
                step = min(d, MONSTER_SPEED * dt)
                if d > 0:
                    at = (at[0] + (goal[0] - at[0]) * step / d, at[1] + (goal[1] - at[1]) * step / d)
    return True


ROCK_R = 0.35       # the rock's trigger
ROCK_SHOVE = 3.0    # units a second a walker's touch adds (the impulse on a rock of mass 1)
ROCK_STOP = 0.3     # half the box a stopped rock leaves behind, which stops bullets


def rock_path(scene, walks):
    """Where each rock ends and when: a walker's body touching it shoves it
    away from the walker's feet, and it slides until it touches a wall (or
    a volcano), where it stops for good. (x, y, seconds) per rock, seconds
    None while it still slides at the end of the walk."""
    dt = P.WALK_SECONDS / STEPS
    out = []
    for rx, ry in scene.rocks:
        at, v, touching, stopped = (rx, ry), (0.0, 0.0), [False] * len(walks), None
        for k in range(STEPS + 1):
            if stopped is not None:
                break
            for i, w in enumerate(walks):
                b = (w[k][0], w[k][1] + BODY)
                now = P.dist(b, at) < BODY_R + ROCK_R
                if now and not touching[i]:
                    d = P.dist(at, w[k])
                    if d > 0:
                        v = (v[0] + ROCK_SHOVE * (at[0] - w[k][0]) / d, v[1] + ROCK_SHOVE * (at[1] - w[k][1]) / d)
                touching[i] = now
            at = (at[0] + v[0] * dt, at[1] + v[1] * dt)
            if any(P.box_distance(at, wall) < ROCK_R for wall in scene.walls):
                stopped = k * dt
        out.append((at[0], at[1], stopped))
    return out


def early_plug(scene, walks):
    """The moment the last rock stops in its volcano's mouth, across the
    bullets' way, or None when one misses or stops too late to matter (a
    shot fired before it would still cross the gap)."""
    last = 0.0
    for (x, y, when), lane in zip(rock_path(scene, walks), scene.plug_lanes):
        if when is None or when > 1.2:
            return None
        if abs(x - lane[0]) > lane[2] or abs(y - lane[1]) > lane[3]:
            return None
        last = max(last, when)
    return last


def plugs(scene, walks):
    """The rocks plug their volcanoes before the walkers cross the lanes."""
    when = early_plug(scene, walks)
    if when is None:
        return False
    dt = P.WALK_SECONDS / STEPS
    lanes = [lane for kind, lane in scene.traps if kind == "lane"]
    for lane, mouth in zip(lanes, scene.plug_mouths):
        for w in walks:
            for k, p in enumerate(w):
                b = (p[0], p[1] + BODY)
                # a shot fired just before the plug is here this much later (2 units a second);
                # the ones fired earlier are the release moment's business
                last = when + min(0.3, abs(b[0] - mouth[0]) / 2.0)
                if P.box_distance(b, lane) < BODY_R + 0.2 and k * dt < last:
                    return False
    return True


def loses(scene, walks, hit=SURE_HIT):
    """The walkers of a hasty player surely lose: two of them meet or a
    monster catches one."""
    return separation(walks) <= hit or not monster_ok(scene, walks, -0.1)


def goal_point(scene, i):
    t = scene.toilets[i][1]
    return (t[0], t[1])


def greedy_lines(scene, traps):
    """Each character's shortest line to its toilet, planned alone."""
    lines = []
    for i in range(len(scene.chars)):
        grid = Grid(scene.finger_test(i, traps=traps, own_clear=0.15))
        line = grid.path(scene.body(i), goal_point(scene, i))
        lines.append(line)
    return lines


def straight_blocked(scene, i):
    a, b = scene.body(i), goal_point(scene, i)
    steps = max(1, int(P.dist(a, b) / 0.03))
    for k in range(steps + 1):
        p = (a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps)
        if any(P.box_distance(p, w) == 0.0 for w in scene.walls):
            return True
    return False


def baselines_fail(scene):
    """True when straight lines, the shortest lines and the trap-shy
    shortest lines all bring two walkers together (or cannot be drawn)."""
    report = {}
    # (a) straight
    if any(straight_blocked(scene, i) for i in range(len(scene.chars))):
        report["a"] = "blocked"
    else:
        walks = [walk_of(scene, i, [scene.body(i), goal_point(scene, i)]) for i in range(len(scene.chars))]
        if any(w is None for w in walks):
            report["a"] = "missed"
        else:
            if not loses(scene, walks):
                return None
            report["a"] = round(separation(walks), 2)
    for key, traps in (("b", False), ("c", True)):
        lines = greedy_lines(scene, traps)
        if any(l is None for l in lines):
            if key == "b":
                return None  # the walls alone must leave a way
            report[key] = "none"
            continue
        walks = [walk_of(scene, i, l) for i, l in enumerate(lines)]
        if any(w is None for w in walks):
            return None
        if not loses(scene, walks):
            return None
        report[key] = round(separation(walks), 2)
    return report


def candidate_lines(scene, i, rng, count=60):
    """Lines for character i: the shortest clear one and detours through a via point or two."""
    grid = Grid(scene.finger_test(i, hint=True))
    start, goal = scene.body(i), goal_point(scene, i)
    out = []
    base = grid.path(start, goal)
    if base is None:
        return grid, [], [], []
    out.append(base)
    cache = {}

    def leg(a, b):
        key = (a, b)
        if key not in cache:
            cache[key] = [a, b] if grid.seg_ok(a, b) else grid.path(a, b)
        return cache[key]

    vias = []
    for _ in range(count * 3):
        v = (round(rng.uniform(XMIN + 0.2, XMAX - 0.2), 1), round(rng.uniform(YMIN + 0.3, YMAX - 0.3), 1))
        if grid.ok(v):
            vias.append(v)
    detours = []  # the via point kept: a line that waits or hurries on purpose
    for n, v in enumerate(vias[:count]):
        a = leg(start, v)
        b = leg(v, goal)
        if a and b:
            out.append(simplify(grid, a + b[1:]))
            detours.append(simplify(grid, a) + simplify(grid, b)[1:])
        if n % 3 == 0 and n + 1 < len(vias):
            w = vias[n + 1]
            c, d = leg(v, w), leg(w, goal)
            if a and c and d:
                out.append(simplify(grid, a + c[1:] + d[1:]))
    return grid, out, detours, shove_lines(scene, i, grid, leg, start, goal, rng)


def shove_lines(scene, i, grid, leg, start, goal, rng):
    """Lines that run through a rock from one side, so that the rock is
    shoved where the level needs it, early in the walk; after the shove
    some go straight on and some bend, to come later to the gap."""
    out = []
    afters = []
    while scene.rocks and len(afters) < 8:
        w = (round(rng.uniform(XMIN + 0.2, XMAX - 0.2), 1), round(rng.uniform(YMIN + 0.3, YMAX - 0.3), 1))
        if grid.ok(w):
            afters.append(w)
    for rx, ry in scene.rocks:
        for a in range(0, 360, 10):
            for r in (1.3, 1.6, 2.0):
                v = (round(rx - r * math.cos(math.radians(a)), 2), round(ry - r * math.sin(math.radians(a)), 2))
                through = (round(rx - 0.35 * math.cos(math.radians(a)), 2),
                           round(ry - 0.35 * math.sin(math.radians(a)) - BODY, 2))
                if not (grid.ok(v) and grid.ok(through) and grid.seg_ok(v, through)):
                    continue
                a_leg = leg(start, v)
                if not a_leg:
                    continue
                for w in [None] + afters:
                    b_leg = leg(through, goal) if w is None else leg(through, w)
                    c_leg = [w] if w is None else leg(w, goal)
                    if not b_leg or not c_leg:
                        continue
                    line = simplify(grid, a_leg) + simplify(grid, b_leg) + (simplify(grid, c_leg)[1:] if w else [])
                    walk = walk_of(scene, i, line)
                    if walk is None or early_plug(scene, [walk]) is None:
                        break  # the shove itself missed: no bend after it helps
                    out.append(line)
    return out


def simplify(grid, line):
    out = [line[0]]
    for p in line[1:]:
        if P.dist(p, out[-1]) > 0.05:
            out.append(p)
    i, res = 0, [out[0]]
    while i < len(out) - 1:
        j = len(out) - 1
        while j > i + 1 and not grid.seg_ok(out[i], out[j]):
            j -= 1
        res.append(out[j])
        i = j
    return res


def jitter_rate(scene, lines, grids, rng, tries=24):
    wins = 0
    for _ in range(tries):
        walks = []
        ok = True
        for i, line in enumerate(lines):
            moved = [line[0]] + [(p[0] + rng.uniform(-0.15, 0.15), p[1] + rng.uniform(-0.15, 0.15))
                                 for p in line[1:-1]] + [line[-1]]
            loose = Grid.__new__(Grid)
            if not all(clear_of_walls(scene, a, b) for a, b in zip(moved, moved[1:])):
                ok = False
                break
            w = walk_of(scene, i, moved)
            if w is None or not body_safe(scene, w):
                ok = False
                break
            walks.append(w)
        if ok and separation(walks) > TOUCH + 0.1 and monster_ok(scene, walks, 0.05):
            wins += 1
    return wins / tries


def clear_of_walls(scene, a, b):
    steps = max(1, int(P.dist(a, b) / 0.03))
    for k in range(steps + 1):
        p = (a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps)
        if any(P.box_distance(p, w) < 0.02 for w in scene.walls):
            return False
    return True


def body_safe(scene, walk):
    for p in walk[2:]:
        b = (p[0], p[1] + BODY)
        for kind, shape in scene.traps:
            if kind == "lane":
                continue
            if kind == "box":
                if P.box_distance(b, shape) < BODY_R:
                    return False
            elif P.dist(b, shape[:2]) < BODY_R + shape[2]:
                return False
        for x, y, r in ([] if scene.lure else scene.reach):
            if P.dist(b, (x, y)) < BODY_R + r:
                return False
    return True


def solve(scene, rng):
    """Lines that keep every walker apart, shortest first; None when none is robust."""
    pools, grids = [], []
    for i in range(len(scene.chars)):
        grid, lines, detours, shoves = candidate_lines(scene, i, rng)
        pool = []
        for kind, limit in ((lines, 45), (detours, 40), (shoves, 80)):
            walks = []
            for l in kind:
                w = walk_of(scene, i, l)
                if w is not None and l not in [p[1] for p in pool]:
                    walks.append((P.length(l), l, w))
            walks.sort(key=lambda t: t[0])
            pool += walks[:limit]
        if not pool:
            return None
        pools.append(pool)
        grids.append(grid)
    # walkers meet in pairs: rate every pair of candidates once
    seps = {}
    for i in range(len(pools)):
        for j in range(i + 1, len(pools)):
            for a, ca in enumerate(pools[i]):
                for b, cb in enumerate(pools[j]):
                    seps[(i, a, j, b)] = separation([ca[2], cb[2]])
    ranked = []
    if len(pools) == 2:
        for (i, a, j, b), sep in seps.items():
            if sep >= SAFE_GAP:
                combo = (pools[0][a], pools[1][b])
                ranked.append((combo[0][0] + combo[1][0] - 0.8 * min(sep, 1.4), combo, sep))
    else:
        for a in range(len(pools[0])):
            for b in range(len(pools[1])):
                ab = seps[(0, a, 1, b)]
                if ab < SAFE_GAP:
                    continue
                for c in range(len(pools[2])):
                    sep = min(ab, seps[(0, a, 2, c)], seps[(1, b, 2, c)])
                    if sep >= SAFE_GAP:
                        combo = (pools[0][a], pools[1][b], pools[2][c])
                        ranked.append((sum(x[0] for x in combo) - 0.8 * min(sep, 1.4), combo, sep))
    ranked.sort(key=lambda t: t[0])
    if scene.lure:  # the monster must catch nobody, with room to spare
        ranked = [r for r in ranked if monster_ok(scene, [c[2] for c in r[1]], 0.3)]
    if scene.rocks:  # a walker shoves the rock into the volcano's mouth, early
        ranked = [r for r in ranked if plugs(scene, [c[2] for c in r[1]])]
    for _, combo, s in ranked[:12]:
        lines = [c[1] for c in combo]
        rate = jitter_rate(scene, lines, grids, rng)
        if rate >= 0.8:
            return lines, s, rate
    return None
