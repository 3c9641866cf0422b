#!/usr/bin/env python3
"""Keeps, for every timed level, the time a person following its hint needs
(start to arrival at the level judge's pace) and, where the level names a
slow route, that route's time, in clocks.json, from which make_levels.py
sets each timed level's clock.

    rm clocks.json; ONLY=timed make_levels.py    # every clock 60 s
    looline --check-levels > report.jsonl; measure_clocks.py report.jsonl
    ONLY=timed make_levels.py

Measure with the 60 s clocks, so that the slow routes arrive; the times do
not depend on the clock, so one pass is enough after a maze changes."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

if __name__ == "__main__":
    clocks = {}
    for line in open(sys.argv[1]):
        record = json.loads(line)
        level = record.get("level", "")
        clock = record.get("clock", {})
        if level.startswith("mode:") and clock.get("hint"):
            times = {"hint": clock["hint"]}
            if clock.get("slow_route_from") == "level":
                if clock.get("slow_route") != "Win":
                    raise SystemExit("%s: its slow route did not arrive (%s); measure with 60 s clocks"
                                     % (level, clock.get("slow_route")))
                times["slow"] = clock["slow_route_decided"]
            clocks[level.split(":")[1]] = times
    if len(clocks) != 10:
        raise SystemExit("the report holds the hint times of %d timed levels, not 10" % len(clocks))
    with open(os.path.join(HERE, "clocks.json"), "w") as out:
        json.dump(dict(sorted(clocks.items(), key=lambda kv: int(kv[0]))), out, indent=1)
        out.write("\n")
    print(clocks)
