#!/usr/bin/env python3
"""Lets the level judge have the last word on the designed levels: runs
`looline --check-levels`, moves every designed level (normal 11-90, bonus)
that breaks a rule to its next seed in seeds.json, writes the levels again
and repeats until the judge passes them all.

    refine.py LOOLINE [ROUNDS]

LOOLINE must read this tree's content. Designs are cached (designs.py), so a
round costs the judge's run and the few new designs."""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "seeds.json")
DESIGNS = os.path.join(HERE, "designs.json")


def designed(level):
    kind, n = level.split(":")
    return kind == "bonus" or (kind == "normal" and int(n) > 10)


def judge(exe):
    run = subprocess.run([exe, "--check-levels", "--jobs", os.environ.get("LEVEL_JOBS", "6")],
                         capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy",
                                                                  SDL_AUDIODRIVER="dummy"))
    records = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    return [r for r in records if "level" in r]


def main():
    exe, rounds = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 6
    for round_ in range(rounds):
        subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")], check=True,
                       stdout=subprocess.DEVNULL)
        bad = [r for r in judge(exe) if designed(r["level"]) and r["broken"]]
        print("round %d: %d designed levels break a rule" % (round_, len(bad)), flush=True)
        if not bad:
            return 0
        seeds = json.load(open(SEEDS)) if os.path.exists(SEEDS) else {}
        infos = json.load(open(DESIGNS))
        for r in bad:
            print("  %s: %s" % (r["level"], ", ".join(r["broken"])), flush=True)
            seeds[r["level"]] = infos[r["level"]]["salt"] + 1
        with open(SEEDS, "w") as out:
            json.dump(dict(sorted(seeds.items())), out, indent=1)
            out.write("\n")
    return 1


if __name__ == "__main__":
    sys.exit(main())
