#!/usr/bin/env python3
"""Looline beside a peer under Xvfb, alternating in one run.

For each program: start to first presented frame (an LD_PRELOAD shim counts
the presents), peak memory (/usr/bin/time -v), CPU while idle on the first
screen and CPU per presented frame in that window (all threads, from
/proc). The peer is Debian's Numpty Physics, run as a black box; the floor
is a one-rectangle SDL2 program built here. Machines drift, so read the
ratios, not the absolute figures.

    bench/peer/peer.py [--looline build/release/app/looline] [--rounds 3]
                       [--baseline OTHER/looline] [--install-peer]

--baseline runs a second build of Looline in the same alternation (before
and after a change, on the same machine load) and prints its ratios too.
"""
import argparse
import os
import shutil
import signal
import sqlite3
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PEER = "/usr/games/numptyphysics"
TICK = os.sysconf("SC_CLK_TCK")


def build_helpers(work):
    shim = os.path.join(work, "present_shim.so")
    floor = os.path.join(work, "gl_floor")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, os.path.join(HERE, "present_shim.c"), "-ldl"],
                   check=True)
    flags = subprocess.run(["sdl2-config", "--cflags", "--libs"], check=True, capture_output=True,
                           text=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", floor, os.path.join(HERE, "gl_floor.c"), *flags], check=True)
    return shim, floor


def start_display():
    for number in range(90, 140):
        if not os.path.exists(f"/tmp/.X{number}-lock"):
            xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            if xvfb.poll() is None:
                return xvfb, f":{number}"
    sys.exit("peer: no free X display for Xvfb")


def reach_level(looline, level, data):
    """A save that has reached `level` (normal:N) and rated the game."""
    kind, _, number = level.partition(":")
    if kind != "normal":
        return
    # The game writes its own save; only two of its counters are changed.
    subprocess.run([looline, "--data-dir", data, "--headless", "--level", "normal:1", "--solve"],
                   env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    save = sqlite3.connect(os.path.join(data, "save.db"))
    try:
        with save:
            save.execute("UPDATE entries SET value = ? WHERE key = 'data_level'", (int(number),))
            save.execute("INSERT OR REPLACE INTO entries (key, kind, value) VALUES ('submit_rate', 0, 1)")
    finally:
        # Closed before the game opens it: a save held elsewhere is not the game's to write.
        save.close()


def builds_to_measure(args, tool):
    """The builds a script alternates: --looline, and --baseline when given; exits when one is missing."""
    builds = {"looline": args.looline}
    if args.baseline:
        builds["baseline"] = args.baseline
    for path in builds.values():
        if not os.path.exists(path):
            sys.exit(f"{tool}: {path} is missing; build it first")
    return builds


def child_of(pid):
    for _ in range(200):
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                kids = f.read().split()
            if kids:
                return int(kids[0])
        except FileNotFoundError:
            return None
        time.sleep(0.005)
    return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def counters(path):
    with open(path, "rb") as f:
        data = f.read(16)
    return struct.unpack("QQ", data) if len(data) == 16 else (0, 0)


def measure(name, command, env, args, work):
    out = os.path.join(work, name + ".counters")
    timing = os.path.join(work, name + ".time")
    if os.path.exists(out):
        os.remove(out)
    env = dict(env, PEER_SHIM_OUT=out)
    start = time.time_ns()
    runner = subprocess.Popen(["/usr/bin/time", "-v", "-o", timing, *command], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = child_of(runner.pid)
    try:
        time.sleep(args.idle_from)
        cpu0, (frames0, first) = cpu_seconds(game), counters(out)
        time.sleep(args.idle_to - args.idle_from)
        cpu1, (frames1, first) = cpu_seconds(game), counters(out)
    except (FileNotFoundError, TypeError):
        runner.wait()
        print(f"peer: {name} exited (code {runner.returncode}) before the idle window closed", file=sys.stderr)
        return None
    os.kill(game, signal.SIGTERM)
    try:
        runner.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.kill(game, signal.SIGKILL)
        runner.wait()
    peak_kib = 0
    with open(timing) as f:
        for line in f:
            if "Maximum resident set size" in line:
                peak_kib = int(line.split(":")[1])
    window = args.idle_to - args.idle_from
    frames = frames1 - frames0
    return {
        "first_ms": (first - start) / 1e6 if first else float("nan"),
        "peak_mib": peak_kib / 1024,
        "idle_pct": 100 * (cpu1 - cpu0) / window,
        "fps": frames / window,
        "cpu_ms_per_frame": 1000 * (cpu1 - cpu0) / frames if frames else float("nan"),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--looline", default=os.path.join(ROOT, "build/release/app/looline"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--idle-from", type=float, default=8.0, help="seconds after start the idle window opens")
    parser.add_argument("--idle-to", type=float, default=13.0)
    parser.add_argument("--baseline", help="another looline build, measured in the same alternation")
    parser.add_argument("--install-peer", action="store_true", help="apt-get install numptyphysics first")
    args = parser.parse_args()
    if args.install_peer and not os.path.exists(PEER):
        sudo = [] if os.geteuid() == 0 else ["sudo", "-n"]
        subprocess.run([*sudo, "apt-get", "install", "-y", "--no-install-recommends", "numptyphysics"], check=True)
    if not os.path.exists(PEER):
        sys.exit(f"peer: {PEER} is missing; run with --install-peer (installs Debian's numptyphysics)")
    for build in [args.looline, args.baseline]:
        if build and not os.path.exists(build):
            sys.exit(f"peer: {build} is missing; build it first")

    work = tempfile.mkdtemp(prefix="looline-peer-")
    xvfb, display = start_display()
    try:
        shim, floor = build_helpers(work)
        data = os.path.join(work, "data")
        base = dict(os.environ, DISPLAY=display, LD_PRELOAD=shim, SDL_AUDIODRIVER="dummy")
        base.pop("SDL_VIDEODRIVER", None)
        dummy = dict(base, SDL_VIDEODRIVER="dummy")
        programs = {
            "looline": ([args.looline, "--data-dir", data], base),
            "numptyphysics": ([PEER], base),
            "gl floor": ([floor], base),
            "looline dummy": ([args.looline, "--data-dir", data], dummy),
        }
        if args.baseline:
            programs["baseline"] = ([args.baseline, "--data-dir", data], base)
        # A first launch opens level 1; measure later launches, as players see them.
        measure("warm-up", programs["looline"][0], base, args, work)
        results = {name: [] for name in programs}
        for _ in range(args.rounds):
            for name, (command, env) in programs.items():
                result = measure(name.replace(" ", "_"), command, env, args, work)
                if result:
                    results[name].append(result)
        report(results)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def report(results):
    keys = ["first_ms", "peak_mib", "idle_pct", "fps", "cpu_ms_per_frame"]
    median = {name: {k: statistics.median(r[k] for r in runs) if runs else float("nan") for k in keys}
              for name, runs in results.items()}
    print(f"{'program':16}" + "".join(f"{k:>18}" for k in keys))
    for name, row in median.items():
        print(f"{name:16}" + "".join(f"{row[k]:18.2f}" for k in keys))
    peer, floor = median["numptyphysics"], median["gl floor"]
    for name in [n for n in ["looline", "baseline"] if n in median]:
        ours = median[name]
        print()
        for k in ["first_ms", "peak_mib", "idle_pct", "cpu_ms_per_frame"]:
            ratio = ours[k] / peer[k] if peer[k] else float("inf")
            print(f"{name} / numptyphysics {k:18} {ratio:8.2f}")
        print(f"{name} peak above the gl floor       {ours['peak_mib'] - floor['peak_mib']:8.2f} MiB")
    print(f"looline peak, dummy video driver      {median['looline dummy']['peak_mib']:8.2f} MiB")
    print()
    # The start figure swings with the machine's load: every run, and the load.
    for name, runs in results.items():
        print(f"first_ms, each run, {name:14} " + " ".join(f"{r['first_ms']:.0f}" for r in runs))
    print("load average (1, 5, 15 min): " + " ".join(f"{v:.1f}" for v in os.getloadavg()))


if __name__ == "__main__":
    main()
