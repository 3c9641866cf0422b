#!/usr/bin/env python3
"""Looline's peak memory beside the SDL2 GL floor, alternating in one run.

Cases, each peak resident set size from /usr/bin/time -v:
  first screen      the game as launched, Mesa's GL under Xvfb
  level 90          `--level normal:90` on a save that has reached it and rated
                    the game: the level itself on screen, as a player who got
                    there sees it (a screenshot of the same launch is kept to
                    look at)
  level 90 + popup  the same on a save past its first launch only: the hint
                    shown and the rating popup a fifth level opens over it
  gl floor          the one-rectangle SDL2 program (peer.py builds it)
  dummy first/90    the same two with the dummy video driver
  shot 10 / 60      `--screenshot --after S`: a screenshot run that steps
                    60 s of game must peak where one of 10 s does (both on
                    the home screen; at 0.5 s it is still the loading one)

    bench/peer/memory.py [--looline build/release/app/looline] [--rounds 3]
                         [--baseline OTHER/looline] [--keep DIR]

Figures are MiB; read the differences to the floor, not the absolutes.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peer  # noqa: E402


def peak_mib(timing):
    with open(timing) as f:
        for line in f:
            if "Maximum resident set size" in line:
                return int(line.split(":")[1]) / 1024
    return float("nan")


def run_for(command, env, seconds, timing):
    """Runs `command` for `seconds` (or to its end with seconds=None); its peak."""
    runner = subprocess.Popen(["/usr/bin/time", "-v", "-o", timing, *command], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if seconds is None:
        runner.wait(timeout=300)
        return peak_mib(timing), runner.returncode
    game = peer.child_of(runner.pid)
    time.sleep(seconds)
    if game:
        try:
            os.kill(game, 15)
        except ProcessLookupError:
            pass
    try:
        runner.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.kill(game, 9)
        runner.wait()
    return peak_mib(timing), 0


def fresh_data(work, name, looline, env):
    """A save past the first launch, as players see later launches."""
    data = os.path.join(work, "data-" + name)
    if not os.path.isdir(data):
        run_for([looline, "--data-dir", data], env, 6.0, os.path.join(work, "warm.time"))
    return data


def reached_data(work, name, looline):
    """A save that has reached level 90 and rated the game."""
    data = os.path.join(work, "data-reached-" + name)
    if not os.path.isdir(data):
        os.makedirs(data)
        peer.reach_level(looline, "normal:90", data)
    return data


def cases(name, build, work, env, dummy, seconds):
    data = fresh_data(work, name, build, env)
    reached = reached_data(work, name, build)
    shot = os.path.join(work, "shot.png")
    return {
        "first screen": ([build, "--data-dir", data], env, seconds),
        "level 90": ([build, "--data-dir", reached, "--level", "normal:90"], env, seconds),
        "level 90 + popup": ([build, "--data-dir", data, "--level", "normal:90"], env, seconds),
        "dummy first": ([build, "--data-dir", data], dummy, seconds),
        "dummy level 90": ([build, "--data-dir", reached, "--level", "normal:90"], dummy, seconds),
        "shot 10": ([build, "--data-dir", data, "--screenshot", shot, "--after", "10"], env, None),
        "shot 60": ([build, "--data-dir", data, "--screenshot", shot, "--after", "60"], env, None),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--looline", default=os.path.join(peer.ROOT, "build/release/app/looline"))
    parser.add_argument("--baseline", help="another looline build, measured in the same alternation")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=8.0, help="how long each windowed case runs")
    parser.add_argument("--keep", help="a folder for the level-90 screenshots of each build")
    args = parser.parse_args()
    builds = peer.builds_to_measure(args, "memory")

    work = tempfile.mkdtemp(prefix="looline-memory-")
    xvfb, display = peer.start_display()
    try:
        _, floor = peer.build_helpers(work)
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("LD_PRELOAD", None)
        dummy = dict(env, SDL_VIDEODRIVER="dummy")
        programs = {"gl floor": ([floor], env, args.seconds)}
        for name, build in builds.items():
            for case, launch in cases(name, build, work, env, dummy, args.seconds).items():
                programs[f"{name}: {case}"] = launch
            if args.keep:
                keep_level_shot(build, name, work, env, args)
        results = {name: [] for name in programs}
        for _ in range(args.rounds):
            for name, (command, environment, seconds) in programs.items():
                peak, code = run_for(command, environment, seconds, os.path.join(work, "run.time"))
                if code != 0:
                    print(f"memory: {name} exited with {code}", file=sys.stderr)
                results[name].append(peak)
        report(results, builds)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def keep_level_shot(build, name, work, env, args):
    """What `--level 90` shows, to check that no advert or popup covers it."""
    os.makedirs(args.keep, exist_ok=True)
    data = os.path.join(work, "data-shot-" + name)
    os.makedirs(data)
    peer.reach_level(build, "normal:90", data)
    out = os.path.join(args.keep, f"{name}-level90.png")
    run_for([build, "--data-dir", data, "--level", "normal:90", "--screenshot", out, "--after", "2"], env, None,
            os.path.join(work, "shot.time"))


def report(results, builds):
    floor = statistics.median(results["gl floor"])
    print(f"{'case':32}{'median':>10}{'min':>10}{'max':>10}{'- floor':>10}")
    for name, peaks in results.items():
        med = statistics.median(peaks)
        print(f"{name:32}{med:10.1f}{min(peaks):10.1f}{max(peaks):10.1f}{med - floor:10.1f}")
    print()
    for name in builds:
        median = {case: statistics.median(peaks) for case, peaks in results.items() if case.startswith(name)}
        print(f"{name}: level 90 above the floor {median[name + ': level 90'] - floor:6.1f} MiB (budget 20), "
              f"with the popup {median[name + ': level 90 + popup'] - floor:6.1f}, "
              f"first screen {median[name + ': first screen'] - floor:6.1f}, "
              f"dummy peak {max(median[name + ': dummy first'], median[name + ': dummy level 90']):6.1f} "
              f"(budget 35), screenshot 60 s - 10 s "
              f"{median[name + ': shot 60'] - median[name + ': shot 10']:+6.1f}")
    print("load average (1, 5, 15 min): " + " ".join(f"{v:.1f}" for v in os.getloadavg()))


if __name__ == "__main__":
    main()
