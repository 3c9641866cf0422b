"""Checks a designed level once more the way the judge sees it: the hasty
lines must lose for every way of giving the walkers toilets they may use
(two men may swap theirs; a toilet for anybody takes either), the hint keeps
0.2 from every wall, and a volcano's lane meets nothing but its stop."""
import itertools

import joint as J
import planner as P

ACCEPTS = {"Prefabs/ToiletMen": {"Men"}, "Prefabs/ToiletGirl": {"Girl"}, "Prefabs/ToiletOther": {"Men", "Girl"}}


def assignments(scene):
    """Every way of giving each walker a toilet of its own kind, the hint's first."""
    n = len(scene.chars)
    for order in itertools.permutations(range(n)):
        if all(scene.chars[i][0] in ACCEPTS[scene.toilets[order[i]][0]] for i in range(n)):
            yield order


def reassigned(scene, order):
    s = J.Scene()
    s.chars, s.walls, s.traps, s.reach, s.nodes = scene.chars, scene.walls, scene.traps, scene.reach, scene.nodes
    s.lure = scene.lure
    s.toilets = [scene.toilets[k] for k in order]
    return s


def hasty_lines_lose(scene, careful=True):
    """Straight, shortest and (when asked) trap-shy shortest lines all bring
    walkers together or cannot be drawn, for every assignment of toilets."""
    for order in assignments(scene):
        s = reassigned(scene, order)
        n = len(s.chars)
        if not any(J.straight_blocked(s, i) for i in range(n)):
            walks = [J.walk_of(s, i, [s.body(i), J.goal_point(s, i)]) for i in range(n)]
            if all(w is not None for w in walks) and not J.loses(s, walks):
                return False
        for traps in ((False, True) if careful else (False,)):
            lines = J.greedy_lines(s, traps)
            if any(l is None for l in lines):
                continue
            walks = [J.walk_of(s, i, l) for i, l in enumerate(lines)]
            if any(w is None for w in walks):
                continue
            if not J.loses(s, walks):
                return False
    return True


FRAME = (-2.35, -3.7, 2.35, 3.25)  # the edges of the ground a finger can reach


def frame_point(p, edge):
    """Where p meets one edge of the frame (0 bottom, 1 right, 2 top, 3 left)."""
    x0, y0, x1, y1 = FRAME
    return [(p[0], y0), (x1, p[1]), (p[0], y1), (x0, p[1])][edge]


def corners_between(a, b, step):
    """The frame's corners passed going from edge a to edge b, one way round."""
    x0, y0, x1, y1 = FRAME
    after = [(x1, y0), (x1, y1), (x0, y1), (x0, y0)]  # the corner after each edge, going round anticlockwise
    out, edge = [], a
    while edge != b:
        out.append(after[edge] if step > 0 else after[(edge - 1) % 4])
        edge = (edge + step) % 4
    return out


def outer_routes(scene, i):
    """Walker i's lines out to an edge of the screen, along the edges either
    way round, and in to its toilet, where no wall closes that way: the
    trick that wins when the others take the middle."""
    grid = J.Grid(scene.finger_test(i, traps=False, own_clear=0.15))
    start, goal = scene.body(i), J.goal_point(scene, i)
    for out in range(4):
        for back in range(4):
            for step in ((1, -1) if out != back else (1,)):
                line = [start, frame_point(start, out)] + corners_between(out, back, step) + \
                    [frame_point(goal, back)]
                if not all(grid.seg_ok(a, b) for a, b in zip(line, line[1:])):
                    continue
                last = grid.path(line[-1], goal)
                if last is not None:
                    yield line + last[1:]


def single_changes(scene, i, rng, any_line):
    """Walker i's other lines: round the edge, and (any_line) the planner's detours."""
    yield from outer_routes(scene, i)
    if any_line:
        _, lines, detours, _ = J.candidate_lines(scene, i, rng, count=30)
        yield from lines
        yield from detours


def one_change_loses(scene, rng, any_line=True):
    """With three walkers, going round the edge does not win while the
    others keep their shortest lines (round the walls, or also clear of the
    traps), nor (any_line) does any other line of one walker alone: then
    at least two walkers have to be thought about."""
    for order in assignments(scene):
        s = reassigned(scene, order)
        rests = [J.greedy_lines(s, traps) for traps in (False, True)]
        for i in range(len(s.chars)):
            for line in single_changes(s, i, rng, any_line):
                walk = J.walk_of(s, i, line)
                if walk is None:
                    continue
                for rest in rests:
                    if any(l is None for l in rest):
                        continue
                    walks = [J.walk_of(s, k, l) for k, l in enumerate(rest)]
                    walks[i] = walk
                    # bodies touch at 0.7: a pair this close meets in the game
                    if all(w is not None for w in walks) and not J.loses(s, walks, 0.6):
                        return False
    return True


def segment_box_distance(a, b, box):
    steps = max(1, int(P.dist(a, b) / 0.01))
    return min(P.box_distance((a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps), box)
               for k in range(steps + 1))


def hint_clear_of_walls(scene, lines, gap=0.21):
    return all(segment_box_distance(a, b, w) >= gap for line in lines for a, b in zip(line, line[1:])
               for w in scene.walls)


def lanes_clear(scene, prints):
    """No footprint but the volcano's own walls in a bullet's lane."""
    lanes = [shape for kind, shape in scene.traps if kind in ("box", "lane") and shape[3] == 0.15]
    for lane in lanes:
        box = (lane[0], lane[1], lane[2], 0.2)
        for kind, p in prints:
            if kind == "wall":
                continue
            if abs(box[0] - p[0]) < box[2] + p[2] and abs(box[1] - p[1]) < box[3] + p[3] and p != lane:
                return False
    return True


def valid(scene, lines, prints, bonus):
    return hint_clear_of_walls(scene, lines) and lanes_clear(scene, prints) and movers_apart(scene, prints) and \
        hasty_lines_lose(scene, careful=not bonus)


MOVERS = {"Prefabs/Bee": (0.3, 0.3), "Prefabs/Car": (0.45, 0.25)}


def movers_apart(scene, prints, gap=0.12):
    """A bee or a car where it starts is clear of everything else."""
    movers = []
    for node in scene.nodes:
        half = MOVERS.get(node.get("template"))
        if half:
            at = node["position"]
            movers.append((at[0], at[1], half[0], half[1]))
    for i, box in enumerate(movers):
        at = box[:2]
        others = [("mover", m) for m in movers[i + 1:]]
        for kind, p in prints + others:
            if kind == "trap" and abs(p[0] - at[0]) < 1e-6 and abs(p[1] - at[1]) < 1e-6:
                continue
            if abs(box[0] - p[0]) < box[2] + p[2] + gap and abs(box[1] - p[1]) < box[3] + p[3] + gap:
                return False
    return True
