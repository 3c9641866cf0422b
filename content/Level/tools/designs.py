"""Normal levels 11-90 and bonus levels 1-12, laid out from the puzzle
patterns of patterns.py along a curve of stages (below). A level is kept
only when the greedy lines of joint.py meet, joint lines exist that keep the
walkers apart and survive a shaky finger, and the layout rules hold; the
engine then proves each level with --solve (and the judge with
--check-levels). The chosen pattern and figures of every level are written
to designs.json, which docs/levels.md summarises."""
import json
import os
import random
import sys

import joint as J
import rules
import patterns as T
import planner as P

HERE = os.path.dirname(os.path.abspath(__file__))

# (first level, patterns, hazards, toilet for anybody): a mechanic is met
# alone first, then joins the others.
BASIC = ["swap", "gap", "side", "central_wall", "passage", "swap_down", "gap_swap"]
STAGES = [
    (11, BASIC, [], False),
    (16, BASIC, [], True),
    (21, BASIC, ["spike"], False),
    (28, BASIC, ["volcano"], False),
    (35, BASIC, ["bee"], False),
    (42, BASIC, ["car"], False),
    (49, BASIC, ["monster"], False),
    (57, ["three_cross"], [], False),
    (64, BASIC + ["three"], ["spike", "volcano", "bee", "car", "monster"], True),
]


# Levels laid out from one chosen pattern rather than their stage's list:
# (pattern, the hazards to add or None for the stage's, a toilet for anybody
# or None for the stage's). Bonus levels need not defeat the careful
# baseline, so their patterns are the ones that are no plain swap.
CHOSEN = {
    "normal:11": ("gap", [], False),
    "normal:12": ("gap_wait", [], False),
    "normal:13": ("chamber", [], False),
    "normal:14": ("passage", [], False),
    "normal:15": ("side", [], False),
    "normal:17": ("gap_wait", [], True),
    "normal:19": ("passage", [], True),
    "normal:28": ("volcano_gate", [], False),
    "normal:29": ("volcano_gate", [], True),
    "normal:30": ("volcano_gate", [], False),
    "normal:40": ("gap_wait", ["bee"], False),
    "normal:45": ("gap_wait", ["car"], False),
    "normal:49": ("monster_gate", [], False),
    "normal:50": ("swap_down", ["monster"], False),
    "normal:55": ("chamber", ["monster"], False),
    "normal:70": ("chamber", ["spike"], True),
    "normal:66": ("volcano_gate", [], True),
    "normal:72": ("gap_pair", ["monster", "spike"], True),
    "normal:75": ("volcano_gate", ["monster"], True),
    "normal:81": ("swap_down", ["bee", "spike"], True),
    "normal:84": ("chamber", ["volcano"], True),
    "normal:87": ("monster_gate", ["car"], True),
    "normal:18": ("gap_pair", [], True),
    "normal:20": ("gap", [], True),
    # spikes
    "normal:21": ("passage", ["spike"], False),
    "normal:22": ("gap_pair", ["spike"], False),
    "normal:23": ("central_wall", ["spike"], False),
    "normal:25": ("side", ["spike"], False),
    "normal:26": ("gap_wait", ["spike", "spike"], False),
    "normal:27": ("gap_pair", ["spike", "spike", "spike"], False),
    # volcanoes
    "normal:30": ("gap_wait", ["volcano"], False),
    "normal:31": ("passage", ["volcano"], False),
    "normal:32": ("gap_pair", ["volcano"], False),
    "normal:34": ("central_wall", ["volcano", "volcano"], False),
    # bees
    "normal:35": ("side", ["bee"], False),
    "normal:36": ("passage", ["bee"], False),
    "normal:37": ("gap_pair", ["bee"], False),
    "normal:38": ("central_wall", ["bee", "bee"], False),
    "normal:39": ("volcano_gate", ["bee"], False),
    "normal:41": ("gap_swap", ["bee", "bee"], False),
    # cars
    "normal:42": ("gap", ["car"], False),
    "normal:43": ("gap_swap", ["car"], False),
    "normal:44": ("gap_pair", ["car"], False),
    "normal:46": ("central_wall", ["car", "car"], False),
    "normal:47": ("central_wall", ["car", "bee"], False),
    "normal:48": ("gap_swap", ["car", "spike"], False),
    # monsters beside the ways
    "normal:51": ("passage", ["monster"], False),
    "normal:52": ("gap_pair", ["monster"], False),
    "normal:53": ("gap", ["monster"], False),
    "normal:54": ("central_wall", ["monster"], False),
    "normal:56": ("gap_wait", ["monster"], False),
    # three walkers, the way round the edge closed
    "normal:57": ("three_gate", [], False),
    "normal:58": ("three_passage", [], False),
    "normal:59": ("three_gate_monster", ["spike"], False),
    "normal:60": ("three_gate_monster", [], False),
    "normal:61": ("three_gate", ["spike"], False),
    "normal:62": ("three_passage", ["spike"], False),
    "normal:63": ("three_gate", ["volcano"], False),
    # everything mixed
    "normal:64": ("passage", ["car"], True),
    "normal:65": ("gap_wait", ["spike"], True),
    "normal:67": ("three_gate", ["spike"], True),
    "normal:68": ("central_wall", ["bee", "spike"], True),
    "normal:69": ("gap_wait", ["spike", "car"], True),
    "normal:71": ("side", ["volcano"], True),
    "normal:73": ("gap", ["car", "spike"], True),
    "normal:74": ("three_gate", ["bee"], True),
    "normal:77": ("passage", ["bee", "spike"], True),
    "normal:78": ("gap_pair", ["volcano", "spike"], True),
    "normal:79": ("three_gate_monster", [], True),
    "normal:80": ("gap", ["spike"], True),
    "normal:82": ("central_wall", ["car", "spike"], True),
    "normal:83": ("gap_wait", ["bee", "spike"], True),
    "normal:85": ("gap", ["bee"], True),
    "normal:86": ("three_gate", ["volcano"], True),
    "normal:88": ("gap_pair", ["bee", "car", "spike"], True),
    "normal:89": ("central_wall", ["bee", "car", "volcano"], True),
    "normal:90": ("gap_swap", ["bee"], True),
}
# Levels make_levels.py lays out by hand among the designed ones (the rock corridors).
HAND_MADE = {"normal:33", "normal:76"}
BONUS_PATTERNS = ["gap_wait", "central_wall", "passage", "monster_gate", "three", "volcano_gate",
                  "gap_pair", "side", "three_cross", "chamber", "gap_swap", "three_gate"]
for n, name in enumerate(BONUS_PATTERNS, 1):
    CHOSEN["bonus:%d" % n] = (name, [], False)


def stage_of(n):
    return [s for s in STAGES if s[0] <= n][-1]


def hazard_count(n, rng):
    """A sawtooth: every fifth level is a breather with at most one hazard."""
    first, _, pool, _ = stage_of(n)
    if not pool:
        return 0
    if n % 5 == 0:
        return rng.randint(0, 1)
    climb = 1 + (n - first) // 3
    if n >= 64:
        climb = 1 + (n - 64) // 9 + (n % 5 >= 3)
    return min(3, climb)


def footprints(scene):
    """Boxes (cx, cy, hw, hh) of everything placed, for the overlap rule."""
    out = []
    for g, f in scene.chars:
        out.append(("char", (f[0], f[1] + 0.5, 0.38, 0.55)))
    for _, t in scene.toilets:
        out.append(("toilet", (t[0], t[1], 0.39, 0.45)))
    for w in scene.walls:
        out.append(("wall", w))
    for x, y in scene.rocks:
        out.append(("rock", (x, y, J.ROCK_R, J.ROCK_R)))
    for kind, shape in scene.traps:
        if kind == "box" and shape[2] <= 0.45:
            out.append(("trap", shape))
        elif kind == "circle":
            out.append(("trap", (shape[0], shape[1], shape[2], shape[2])))
    return out


def boxes_apart(a, b, gap):
    return abs(a[0] - b[0]) >= a[2] + b[2] + gap or abs(a[1] - b[1]) >= a[3] + b[3] + gap


def layout_ok(scene):
    for g, f in scene.chars:
        if not (-2.3 <= f[0] <= 2.3 and -3.6 <= f[1] <= 2.5):
            return False
    for _, t in scene.toilets:
        if not (-2.3 <= t[0] <= 2.3 and -3.4 <= t[1] <= 3.15):
            return False
    prints = footprints(scene)
    for i in range(len(prints)):
        for j in range(i + 1, len(prints)):
            if prints[i][0] == "wall" and prints[j][0] == "wall":
                continue
            if not boxes_apart(prints[i][1], prints[j][1], 0.12):
                return False
    # where the walkers stand, at the start and at their toilets, nothing may reach them
    standing = [f for _, f in scene.chars] + [(t[0], t[1] + 0.4) for _, t in scene.toilets]
    for p in standing:
        b = (p[0], p[1] + J.BODY)
        for kind, shape in scene.traps:
            if kind in ("box", "lane") and P.box_distance(b, shape) < J.BODY_R + 0.25:
                return False
            if kind == "circle" and P.dist(b, shape[:2]) < J.BODY_R + shape[2] + 0.25:
                return False
        for x, y, r in scene.reach:
            if P.dist(b, (x, y)) < J.BODY_R + r + 0.2:
                return False
    return True


def signature(scene, info):
    """What makes two levels look alike: their pattern and hazards, and
    where the walkers and toilets stand."""
    points = sorted([("c", f) for _, f in scene.chars] + [("t", t) for _, t in scene.toilets])
    return (info["pattern"], tuple(sorted(info["hazards"])), points)


def near_copy(sig, others):
    kind, hazards, points = sig
    mirrored = [(k, (-p[0], p[1])) for k, p in points]
    for other_kind, other_hazards, other in others:
        if len(other) != len(points) or (other_kind, other_hazards) != (kind, hazards):
            continue
        for s in (points, mirrored):
            worst = max(min(P.dist(p, q) for k2, q in other if k2 == k) for k, p in s)
            if worst < 0.6:
                return True
    return False


def any_toilet(scene):
    """Turns one toilet into a toilet for anybody, where the other walker is
    nearer to it than to its own: that walker must leave it alone."""
    for i in range(len(scene.toilets)):
        for j in range(len(scene.chars)):
            if j == i:
                continue
            mine = P.dist(scene.chars[j][1], scene.toilets[j][1])
            theirs = P.dist(scene.chars[j][1], scene.toilets[i][1])
            if theirs < mine:
                scene.toilets[i] = (T.TO, scene.toilets[i][1])
                return True
    return False


def design(n, bonus, taken, salt=0, relax=0):
    rng = random.Random((7000 if bonus else 3000) + n + 100000 * salt + 1000 * relax)
    first, pats, pool, other = stage_of(n) if not bonus else (0, ["swap", "gap", "side", "gap_swap"], [], False)
    chosen = CHOSEN.get(("bonus:%d" if bonus else "normal:%d") % n)
    if chosen:
        pats = [chosen[0]]
        other = other if chosen[2] is None else chosen[2]
    for attempt in range(700):
        if attempt == 250 and pool and relax < 6:
            return None  # hard to place: let the caller try with a hazard less
        name = pats[(n * 5 + attempt // 4) % len(pats)]
        scene = T.PATTERNS[name](rng)
        if scene is None or not layout_ok(scene):
            continue
        greedy = J.greedy_lines(scene, False)
        if any(g is None for g in greedy):
            continue
        hazards = []
        count = 0 if bonus else max(0, hazard_count(n, rng) - relax // 2)
        if chosen and chosen[1] is not None:
            count = len(chosen[1][:max(0, len(chosen[1]) - relax // 2)])
        if count:
            if chosen and chosen[1] is not None:
                kinds = list(chosen[1][:count])
            else:
                newest = pool[-1] if n < 64 else None
                kinds = [newest or rng.choice(pool)] + [rng.choice(pool) for _ in range(count - 1)]
            # a monster's reach covers a third of the screen: one is enough
            kinds = [k for i, k in enumerate(kinds) if k != "monster" or "monster" not in kinds[:i]]
            # and two volcano lanes leave little ground between them
            kinds = [k for i, k in enumerate(kinds) if k != "volcano" or kinds[:i].count("volcano") < 2]
            ok = True
            for kind in kinds:
                line = rng.choice(greedy)
                spot = P.at(line, rng.uniform(0.25, 0.75))
                if not T.add_hazard(scene, kind, rng, near=spot):
                    ok = False
                hazards.append(kind)
            if not ok or not layout_ok(scene):
                continue
        if other and (not bonus) and not any_toilet(scene):
            continue
        report = J.baselines_fail(scene)
        if report is None:
            continue
        # two walkers of a kind may swap toilets: every such assignment has
        # to fail too, or the puzzle's crossing is undone by the swap
        if len(scene.chars) > 2 and not rules.hasty_lines_lose(scene, careful=bool(pool)):
            continue
        # three walkers: going round the edge does not win, and where the
        # layout allows, changing any one line alone is not enough
        strict = attempt < 120 and name != "three_gaps"
        if len(scene.chars) > 2 and not bonus and not rules.one_change_loses(scene, rng, strict):
            continue
        solved = J.solve(scene, rng)
        if solved is None:
            continue
        lines, gap, rate = solved
        extra = sum(P.length(l) for l in lines) / sum(P.length(g) for g in greedy)
        info = {"pattern": name, "hazards": hazards, "any": any(t == T.TO for t, _ in scene.toilets),
                "characters": len(scene.chars), "walls": len(scene.walls), "baselines": report,
                "gap": round(gap, 2), "jitter": round(rate, 2), "detour": round(extra, 2), "attempt": attempt}
        return scene, lines, info
    return None


def coin_runs(scene, lines, rng):
    """Coins where the bonus walkers pass, clear of everything else."""
    prints = footprints(scene)
    for i, line in enumerate(lines):
        walk = P.walked(scene.chars[i][1], line, scene.toilets[i][1])
        count = rng.randint(2, 4)
        for k in range(count):
            spot = P.at(walk, 0.25 + 0.5 * k / max(1, count - 1))
            body = (round(spot[0], 2), round(spot[1] + J.BODY, 2))
            box = (body[0], body[1], 0.3, 0.3)
            if all(boxes_apart(box, p[1], 0.1) for p in prints):
                prints.append(("coin", box))
                scene.nodes.append(T.nest("coin%d_%d" % (i, k), "Prefabs/CoinBonus", body))
    walk = P.walked(scene.chars[0][1], lines[0], scene.toilets[0][1])
    spot = P.at(walk, 0.5)
    body = (round(spot[0] + 0.0, 2), round(spot[1] + J.BODY, 2))
    box = (body[0], body[1], 0.4, 0.35)
    if all(boxes_apart(box, p[1], 0.1) for p in prints):
        scene.nodes.append(T.nest("chest", rng.choice(["Prefabs/Chest", "Prefabs/Gift"]), body))


def write(level, scene, lines, path):
    volcano_rows = [n["position"][1] for n in scene.nodes if n.get("name") == "Volcano"]
    for node in scene.nodes:  # the judge knows a volcano's stop by its name
        if node.get("template") == "Prefabs/Wall" and node.get("scale") == [0.3, 1.0] and \
                any(abs(node["position"][1] - y) < 0.011 for y in volcano_rows):
            node["name"] = "VolcanoStop"
    ids, chars = {}, []
    for g, f in scene.chars:
        base = "men" if g == "Men" else "girl"
        ids[base] = ids.get(base, 0) + 1
        chars.append((g, base if ids[base] == 1 else "%s%d" % (base, ids[base]), f))
    props = [T.nest("t%d" % i, t, at) for i, (t, at) in enumerate(scene.toilets)] + scene.nodes
    level(path, chars, props, lines)


CACHE = os.path.expanduser("~/.cache/looline-levels")
# The seed each level starts from; refine.py moves a level the judge refuses on to its next seed.
SEEDS = os.path.join(HERE, "seeds.json")
# Bump when design() changes what it makes; the other scripts are hashed.
DESIGN_VERSION = "2"


def code_hash():
    import hashlib
    h = hashlib.sha1()
    h.update(DESIGN_VERSION.encode())
    for name in ("patterns.py", "joint.py", "planner.py"):
        h.update(open(os.path.join(HERE, name), "rb").read())
    return h.hexdigest()[:16]


def design_job(job):
    """One level, remembered under ~/.cache while the scripts are unchanged."""
    import pickle
    import hashlib
    chosen = CHOSEN.get(("bonus:%d" if job[1] else "normal:%d") % job[0])
    mark = "-" + hashlib.sha1(repr(chosen).encode()).hexdigest()[:8] if chosen else ""
    path = os.path.join(CACHE, "%s-%s-%d-%d%s.pickle" % (code_hash(), "bonus" if job[1] else "normal", job[0], job[2],
                                                          mark))
    if os.path.exists(path):
        return pickle.load(open(path, "rb"))
    result = design_fresh(job)
    os.makedirs(CACHE, exist_ok=True)
    with open(path, "wb") as out:
        pickle.dump(result, out)
    return result


def design_fresh(job):
    n, bonus, salt = job
    relax = 0
    found = design(n, bonus, [], salt)
    while found is None:  # another seed; every second one with a hazard less
        relax += 1
        if relax > 8:
            raise SystemExit("no layout found for %s level %d" % ("bonus" if bonus else "normal", n))
        found = design(n, bonus, [], salt, relax)
    scene, lines, info = found
    info["salt"], info["relax"] = salt, relax
    print("designed", "bonus" if bonus else "normal", n, file=sys.stderr, flush=True)
    if bonus:
        coin_runs(scene, lines, random.Random(n))
    return job, scene, lines, info


def build_all(level, M, G):
    """Designs the levels on several cores, then takes them in order and
    designs again (with another seed) any level that copies an earlier one."""
    from multiprocessing import Pool
    seeds = json.load(open(SEEDS)) if os.path.exists(SEEDS) else {}
    jobs = [(n, False, seeds.get("normal:%d" % n, 0)) for n in range(11, 91) if "normal:%d" % n not in HAND_MADE] + \
        [(n, True, seeds.get("bonus:%d" % n, 0)) for n in range(1, 13)]
    with Pool(int(os.environ.get("LEVEL_JOBS", "6"))) as pool:
        done = pool.map(design_job, jobs)
        # a level too like an earlier one is designed again with the next
        # seed, all such levels at once, until none is left
        tries = {}
        while True:
            taken, again = [], []
            for k, ((n, bonus, salt), scene, lines, info) in enumerate(done):
                if near_copy(signature(scene, info), taken) or \
                        (tries.get(k, 0) < 6 and not rules.valid(scene, lines, footprints(scene), bonus)):
                    again.append(k)
                    tries[k] = tries.get(k, 0) + 1
                else:  # after six seeds a level the rules still refuse is left to the judge
                    taken.append(signature(scene, info))
            if not again:
                break
            redone = pool.map(design_job, [(done[k][0][0], done[k][0][1], done[k][3]["salt"] + 1)
                                           for k in again])
            for k, result in zip(again, redone):
                done[k] = result
    infos = {}
    for (n, bonus, salt), scene, lines, info in done:
        key = ("bonus:%d" if bonus else "normal:%d") % n
        write(level, scene, lines, ("LevelBonus/LevelBonus_%d" if bonus else "Level_%d") % n)
        infos[key] = info
        print(key, info, flush=True)
    with open(os.path.join(HERE, "designs.json"), "w") as out:
        json.dump(infos, out, indent=1, sort_keys=True)
        out.write("\n")


def build_some(level, keys):
    """Designs only the named levels ("normal:12", "bonus:3") and leaves
    every other level as it is: the shipped levels stay what the judge has
    passed, whatever the scripts make of them today. A design the rules
    refuse moves on to its next seed, which seeds.json keeps."""
    from multiprocessing import Pool
    keys = [k for k in keys if k not in HAND_MADE]
    seeds = json.load(open(SEEDS)) if os.path.exists(SEEDS) else {}
    infos = json.load(open(os.path.join(HERE, "designs.json")))

    def job(key, salt):
        kind, n = key.split(":")
        return (int(n), kind == "bonus", salt)
    with Pool(int(os.environ.get("LEVEL_JOBS", "6"))) as pool:
        done = dict(zip(keys, pool.map(design_job, [job(k, seeds.get(k, 0)) for k in keys])))
        for _ in range(6):
            again = [k for k, (j, scene, lines, info) in done.items()
                     if not rules.valid(scene, lines, footprints(scene), j[1])]
            if not again:
                break
            redone = pool.map(design_job, [job(k, done[k][3]["salt"] + 1) for k in again])
            done.update(zip(again, redone))
    for key in keys:
        (n, bonus, salt), scene, lines, info = done[key]
        write(level, scene, lines, ("LevelBonus/LevelBonus_%d" if bonus else "Level_%d") % n)
        infos[key] = info
        if info["salt"]:
            seeds[key] = info["salt"]
        print(key, info, flush=True)
    with open(os.path.join(HERE, "designs.json"), "w") as out:
        json.dump(infos, out, indent=1, sort_keys=True)
        out.write("\n")
    with open(SEEDS, "w") as out:
        json.dump(dict(sorted(seeds.items())), out, indent=1)
        out.write("\n")
