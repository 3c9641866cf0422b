#!/usr/bin/env python3
"""Plays a shipped level in the engine with the lines a hasty player would
draw instead of its hint: (a) straight lines, (b) the shortest lines round
the walls, (c) the shortest lines round the walls and every trap's reach,
each planned alone. Each must lose; the hint must win.

    verify.py LOOLINE normal:23 [bonus:4 ...]

The level file is swapped for a copy holding the baseline lines while the
engine plays it, and put back afterwards."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import joint as J  # noqa: E402

LEVEL = os.path.dirname(HERE)
PATHS = {"normal": "Level_%d.json", "bonus": "LevelBonus/LevelBonus_%d.json"}


def scene_of(root):
    s = J.Scene()
    for c in root["children"]:
        t = c.get("template", "")
        at = tuple(c.get("position", (0, 0)))
        if t in ("Prefabs/Men", "Prefabs/Girl"):
            s.chars.append((t.split("/")[1], at))
        elif t.startswith("Prefabs/Toilet"):
            s.toilets.append((t, at))
        elif t == "Prefabs/Wall":
            sc = c["scale"]
            s.walls.append((at[0], at[1], sc[0] / 2, sc[1] / 2))
        elif c.get("name") == "Volcano":
            s.walls.append((at[0], at[1], 0.4, 0.4))
        elif t == "Prefabs/Spike":
            s.traps.append(("box", (at[0], at[1], 0.4, 0.4)))
        elif t == "Prefabs/Bee":
            to = at[0] - 2 if at[0] > 0 else at[0] + 2
            s.traps.append(("box", ((at[0] + to) / 2, at[1], 1.3, 0.3)))
        elif t == "Prefabs/Car":
            to = at[0] - 3 if at[0] > 0 else at[0] + 3
            s.traps.append(("box", ((at[0] + to) / 2, at[1], 1.95, 0.25)))
        elif t == "Prefabs/Monster":
            s.reach.append((at[0], at[1], 1.5))
    return s


def hint_node(root):
    return next(c for c in root["children"] if c.get("id") == "hint")


def with_lines(doc, lines):
    doc = json.loads(json.dumps(doc))
    hint = hint_node(doc["root"])
    renderers = [c for c in hint["children"] if c["id"].startswith("hint")]
    for node, line in zip(renderers, lines):
        node["components"][0]["fields"]["positions"] = [list(p) for p in line]
    return doc


def play(exe, key):
    data = tempfile.mkdtemp()
    try:
        out = subprocess.run([exe, "--headless", "--data-dir", data, "--level", key, "--solve"],
                             capture_output=True, text=True, timeout=120).stdout.strip().splitlines()
        return json.loads(out[-1]) if out else {"result": "none"}
    finally:
        shutil.rmtree(data)


def check(exe, key):
    kind, n = key.split(":")
    path = os.path.join(LEVEL, PATHS[kind] % int(n))
    original = open(path).read()
    doc = json.loads(original)
    scene = scene_of(doc["root"])
    results = {"hint": play(exe, key).get("result", "unfinished")}
    try:
        lines = {"a": [[scene.body(i), J.goal_point(scene, i)] for i in range(len(scene.chars))],
                 "b": J.greedy_lines(scene, False), "c": J.greedy_lines(scene, True)}
        for name, ls in lines.items():
            if any(l is None for l in ls):
                results[name] = "no line"
                continue
            with open(path, "w") as out:
                json.dump(with_lines(doc, ls), out)
            r = play(exe, key)
            results[name] = r.get("result", "unfinished") + ("/" + r["reason"] if r.get("reason") else "")
    finally:
        with open(path, "w") as out:
            out.write(original)
    good = results["hint"] == "Win" and all(v != "Win" for k, v in results.items() if k != "hint")
    return good, results


if __name__ == "__main__":
    exe = sys.argv[1]
    bad = 0
    for key in sys.argv[2:]:
        good, results = check(exe, key)
        bad += not good
        print(("ok  " if good else "BAD ") + key, results, flush=True)
    sys.exit(1 if bad else 0)
