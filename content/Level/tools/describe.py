#!/usr/bin/env python3
"""Writes the table of designed levels into docs/levels.md (between the
"designed levels" markers) from designs.json."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DOC = os.path.join(HERE, "..", "..", "..", "docs", "levels.md")
BEGIN, END = "<!-- designed levels: begin -->", "<!-- designed levels: end -->"

PATTERN = {
    "swap": "swapped toilets",
    "swap_down": "swapped toilets, top down",
    "side": "across the screen",
    "gap": "shared gap",
    "gap_swap": "shared gap, toilets swapped",
    "passage": "one passage, two ways",
    "central_wall": "central wall",
    "three": "three walkers, toilets shifted",
    "three_cross": "three walkers, the girl across both men's ways",
    "gap_wait": "shared gap, one walker later",
    "volcano_gate": "volcano across the only gap",
    "monster_gate": "monster asleep in the only opening",
    "rock_corridor": "rock shoved across a volcano's corridor",
    "rock_crossing": "a walker crossing a volcano's corridor shoves the rock",
    "gap_pair": "two gaps, both greedy lines in one",
    "three_gate": "three walkers through one gap",
    "three_passage": "three walkers, one gap, one comes down",
    "three_gaps": "three walkers, two gaps",
    "three_gate_monster": "three walkers past a monster in the only opening",
    "chamber": "a room between two gaps, one up and one down",
}


def row(key, info):
    extra = []
    if info["any"]:
        extra.append("toilet for anybody")
    counts = {}
    for h in info["hazards"]:
        counts[h] = counts.get(h, 0) + 1
    extra += ["%d %s" % (c, h) if c > 1 else h for h, c in sorted(counts.items())]
    b = info["baselines"]
    fmt = lambda v: "—" if v is None else v if isinstance(v, str) else "%.2f" % v
    elements = info["characters"] + info["walls"] + len(info["hazards"]) + info["any"]
    return "| %s | %s | %s | %d | %s / %s / %s | %s | %s |" % (
        key.split(":")[1], PATTERN[info["pattern"]], ", ".join(extra) or "—", elements,
        fmt(b["a"]), fmt(b["b"]), fmt(b["c"]), fmt(info["gap"]), fmt(info["detour"]))


def table(infos, kind):
    keys = sorted((k for k in infos if k.startswith(kind + ":")), key=lambda k: int(k.split(":")[1]))
    out = ["| level | pattern | with | elements | closest greedy approach a / b / c | hint gap | hint length / greedy |",
           "|---|---|---|---|---|---|---|"]
    return out + [row(k, infos[k]) for k in keys]


def main():
    infos = json.load(open(os.path.join(HERE, "designs.json")))
    text = open(DOC).read()
    body = ["", "Normal levels 11–90:", ""] + table(infos, "normal") + ["", "Bonus levels 2–12:", ""] + \
        table(infos, "bonus") + [""]
    start, end = text.index(BEGIN) + len(BEGIN), text.index(END)
    with open(DOC, "w") as out:
        out.write(text[:start] + "\n".join(body) + text[end:])


if __name__ == "__main__":
    main()
