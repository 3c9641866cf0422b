"""Geometry for the level generator: finds hint lines that a player could
draw (clear of walls, traps, monsters' reach and the other toilets) and
replays a Normal level's walk to check the two characters never touch.

Coordinates are world units. A finger point p is where the line is drawn;
the character walking that line has its feet on p and its body (a circle of
radius BODY_R) at p + (0, BODY)."""
import heapq
import math

BODY = 0.45
BODY_R = 0.35
MARGIN = 0.14
XMIN, XMAX, YMIN, YMAX = -2.55, 2.55, -4.4, 4.4
GRID = 0.1
TOILET_HALF = (0.39, 0.45)  # the toilet's box: 2.6 x 3.0 at scale 0.3
ARRIVAL_RAISE = 0.4
ARRIVAL_R = 0.36
WALK_SECONDS = 2.0
SAMPLE = 0.25  # finger samples along a hint, as the content test draws it


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def box_distance(p, box):
    """Distance from p to an axis-aligned box (cx, cy, half_w, half_h); 0 inside."""
    cx, cy, hw, hh = box
    dx = max(abs(p[0] - cx) - hw, 0.0)
    dy = max(abs(p[1] - cy) - hh, 0.0)
    return math.hypot(dx, dy)


class Field:
    """What one character's line must keep clear of."""

    def __init__(self):
        self.walls = []        # boxes the line may not cross
        self.traps = []        # ("box", box) or ("circle", (x, y, r)) the body may not touch
        self.keep_out = []     # circles (x, y, r) the body may not enter (monster reach, other toilets)
        self.finger_out = []   # boxes the finger may not pass over (other toilets)

    def finger_ok(self, p):
        if not (XMIN <= p[0] <= XMAX and YMIN <= p[1] <= YMAX):
            return False
        for wall in self.walls:
            if box_distance(p, wall) < 0.12:
                return False
        for box in self.finger_out:
            if box_distance(p, box) < 0.1:
                return False
        return self.body_ok(p)

    def body_ok(self, p):
        body = (p[0], p[1] + BODY)
        for kind, shape in self.traps:
            if kind == "box":
                if box_distance(body, shape) < BODY_R + MARGIN:
                    return False
            elif dist(body, shape[:2]) < BODY_R + shape[2] + MARGIN:
                return False
        for x, y, r in self.keep_out:
            if dist(body, (x, y)) < BODY_R + r + MARGIN:
                return False
        return True

    def segment_ok(self, a, b, check=None):
        check = check or self.finger_ok
        steps = max(1, int(dist(a, b) / 0.04))
        return all(check((a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps))
                   for k in range(steps + 1))


def segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    span = dx * dx + dy * dy
    t = 0.0 if span == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / span))
    return dist(p, (a[0] + dx * t, a[1] + dy * t))


def in_toilet(p, toilet, shrink=0.0):
    return abs(p[0] - toilet[0]) <= TOILET_HALF[0] - shrink and abs(p[1] - toilet[1]) <= TOILET_HALF[1] - shrink


def plan(field, start, goal_test, goal_point):
    """Shortest 8-way grid path from start to a cell passing goal_test, then
    pulled straight where the field allows; None when there is none."""
    def cell(p):
        return (round((p[0] - XMIN) / GRID), round((p[1] - YMIN) / GRID))

    def point(c):
        return (XMIN + c[0] * GRID, YMIN + c[1] * GRID)

    s = cell(start)
    frontier = [(0.0, s)]
    came = {s: None}
    cost = {s: 0.0}
    end = None
    while frontier:
        _, c = heapq.heappop(frontier)
        if goal_test(point(c)):
            end = c
            break
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if not dx and not dy:
                    continue
                n = (c[0] + dx, c[1] + dy)
                step = math.hypot(dx, dy) * GRID
                if n in cost and cost[n] <= cost[c] + step:
                    continue
                if not field.finger_ok(point(n)):
                    continue
                cost[n] = cost[c] + step
                came[n] = c
                heapq.heappush(frontier, (cost[n] + dist(point(n), goal_point), n))
    if end is None:
        return None
    cells = []
    while end is not None:
        cells.append(point(end))
        end = came[end]
    cells.reverse()
    cells[0] = start
    return pull(field, cells, goal_point)


def pull(field, cells, goal_point):
    path = [cells[0]]
    i = 0
    while i < len(cells) - 1:
        j = len(cells) - 1
        while j > i + 1 and not field.segment_ok(cells[i], cells[j]):
            j -= 1
        path.append(cells[j])
        i = j
    last = path[-1]
    if field.segment_ok(last, goal_point):
        path.append(goal_point)
    return [(round(x, 2), round(y, 2)) for x, y in path]


def samples(hint):
    points = []
    for a, b in zip(hint, hint[1:]):
        parts = max(1, int(dist(a, b) / SAMPLE))
        for k in range(1, parts + 1):
            points.append((a[0] + (b[0] - a[0]) * k / parts, a[1] + (b[1] - a[1]) * k / parts))
    return points


def walked(feet, hint, toilet):
    """The points a Normal character walks for this hint: the kept finger
    samples up to the first one over its toilet, then the toilet's top."""
    kept = []
    finger = [hint[0]]
    for p in samples(hint):
        if in_toilet(p, toilet):
            top = (toilet[0], toilet[1] + ARRIVAL_RAISE)
            if not kept or dist(top, kept[-1]) >= 0.1:
                kept.append(top)
            return [feet] + kept
        if dist(p, finger[-1]) > 0.1:
            finger.append(p)
            if not kept or dist(p, kept[-1]) >= 0.1:
                kept.append(p)
    return None  # never reached the toilet


def at(path, fraction):
    lengths = [dist(a, b) for a, b in zip(path, path[1:])]
    total = sum(lengths)
    want = fraction * total
    for (a, b), length in zip(zip(path, path[1:]), lengths):
        if want <= length and length > 0:
            t = want / length
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        want -= length
    return path[-1]


def closest_approach(paths, steps=400):
    """Least distance between any two walkers that start together and take
    the same time, whatever their lengths."""
    best = float("inf")
    for k in range(steps + 1):
        spots = [at(p, k / steps) for p in paths]
        for i in range(len(spots)):
            for j in range(i + 1, len(spots)):
                best = min(best, dist(spots[i], spots[j]))
    return best


def length(path):
    return sum(dist(a, b) for a, b in zip(path, path[1:]))
