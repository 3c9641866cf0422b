#!/usr/bin/env python3
"""Keeps the hint's own time of every timed level (start to arrival, as the
level judge measures it) in clocks.json, from which make_levels.py sets each
timed level's clock.

    looline --check-levels > report.jsonl; measure_clocks.py report.jsonl
    ONLY=timed make_levels.py

The hint's time does not depend on the clock, so one pass is enough after
a maze changes."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

if __name__ == "__main__":
    clocks = {}
    for line in open(sys.argv[1]):
        record = json.loads(line)
        level = record.get("level", "")
        if level.startswith("mode:") and record.get("clock", {}).get("hint"):
            clocks[level.split(":")[1]] = record["clock"]["hint"]
    if len(clocks) != 10:
        raise SystemExit("the report holds the hint times of %d timed levels, not 10" % len(clocks))
    with open(os.path.join(HERE, "clocks.json"), "w") as out:
        json.dump(dict(sorted(clocks.items(), key=lambda kv: int(kv[0]))), out, indent=1)
        out.write("\n")
    print(clocks)
