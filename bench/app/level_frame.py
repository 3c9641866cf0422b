#!/usr/bin/env python3
"""CPU per presented frame of the real game on a level, under Xvfb.

Runs `looline --level LEVEL` in a window (Mesa's GL without a GPU), waits
until the level is in play, then reads the process's CPU (every thread,
from /proc) and the frames it presented (the peer script's LD_PRELOAD shim)
over a window of seconds. BM_Level90PlayScreenFrame draws the same screen
in-process; this is the figure a player's machine pays.

A normal level is played from a save that has reached it and has rated
the game, as a player who got there sees it: no hint shown from the start
(only level 1 shows it unasked) and no rating popup over a fifth level.
--fresh-save plays it from an empty save instead (hint shown).

    bench/app/level_frame.py [--looline build/release/app/looline] [--level normal:90]
                             [--rounds 3] [--baseline OTHER/looline] [--display :N]
                             [--fresh-save]

--baseline measures a second build in the same alternation (before and
after a change, under the same load).
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "bench", "peer"))
import peer  # noqa: E402  (its display, shim and /proc readers)


def measure(looline, level, args, work, name):
    out = os.path.join(work, name + ".counters")
    if os.path.exists(out):
        os.remove(out)
    data = tempfile.mkdtemp(prefix="data-", dir=work)
    if not args.fresh_save:
        peer.reach_level(looline, level, data)
    env = dict(args.env, PEER_SHIM_OUT=out)
    game = subprocess.Popen([looline, "--data-dir", data, "--level", level], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(args.start)
        cpu0, (frames0, _) = peer.cpu_seconds(game.pid), peer.counters(out)
        time.sleep(args.seconds)
        cpu1, (frames1, _) = peer.cpu_seconds(game.pid), peer.counters(out)
    except (FileNotFoundError, TypeError, ValueError):
        game.wait()
        print(f"level_frame: {name} exited (code {game.returncode}) before the window closed", file=sys.stderr)
        return None
    finally:
        if game.poll() is None:
            os.kill(game.pid, signal.SIGTERM)
            try:
                game.wait(timeout=5)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
        shutil.rmtree(data, ignore_errors=True)
    frames = frames1 - frames0
    return {"fps": frames / args.seconds,
            "cpu_ms_per_frame": 1000 * (cpu1 - cpu0) / frames if frames else float("nan"),
            "load": os.getloadavg()[0]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--looline", default=os.path.join(ROOT, "build/release/app/looline"))
    parser.add_argument("--baseline", help="another looline build, measured in the same alternation")
    parser.add_argument("--level", default="normal:90")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--start", type=float, default=4.0, help="seconds after launch the window opens")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of the window")
    parser.add_argument("--display", help="an X server already running (else Xvfb is started)")
    parser.add_argument("--fresh-save", action="store_true", help="play the level from an empty save")
    args = parser.parse_args()
    builds = peer.builds_to_measure(args, "level_frame")

    work = tempfile.mkdtemp(prefix="looline-frame-")
    xvfb, display = (None, args.display) if args.display else peer.start_display()
    try:
        shim, _ = peer.build_helpers(work)
        args.env = dict(os.environ, DISPLAY=display, LD_PRELOAD=shim, SDL_AUDIODRIVER="dummy")
        args.env.pop("SDL_VIDEODRIVER", None)
        results = {name: [] for name in builds}
        for _ in range(args.rounds):
            for name, path in builds.items():
                result = measure(path, args.level, args, work, name)
                if result:
                    results[name].append(result)
        for name, runs in results.items():
            each = " ".join(f"{r['cpu_ms_per_frame']:.2f}" for r in runs)
            median = statistics.median(r["cpu_ms_per_frame"] for r in runs) if runs else float("nan")
            fps = statistics.median(r["fps"] for r in runs) if runs else float("nan")
            print(f"{name:10} {args.level}: {median:6.2f} ms of CPU per presented frame (median; each run {each}),"
                  f" {fps:.1f} frames/s")
        print("load average (1, 5, 15 min): " + " ".join(f"{v:.1f}" for v in os.getloadavg()))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
