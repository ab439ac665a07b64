#!/usr/bin/env python3
"""Start-up time and peak memory of the game in a real window.

Runs build/pinhaven under a virtual X server (Xvfb) and reports:
  - start-up: from launching the program to the home scene's first frame on
    screen, less the splash's own 1 s, with a sound device (SDL's "dummy"
    audio driver) and without one (a driver that cannot open);
  - peak memory: the highest resident set size (VmHWM) while the heaviest
    level (level_012) plays in the window for a few seconds, with a sound
    device.
Each figure is given for the renderer the game picks by itself on this
machine (what a player gets) and for each renderer forced with --renderer.

Needs python3 and Xvfb (Debian: apt-get install xvfb). Usage:
  bench/measure_window.py [--build DIR] [--runs N] [--renderers auto,gpu,software]
"""

import argparse
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

SPLASH_SECONDS = 1.0
HEAVIEST_LEVEL = 12  # level_012, the one with the most physics bodies
PLAY_SCENE = 3


def start_xvfb():
    """A virtual X server on a free display; returns (process, display)."""
    if not shutil.which("Xvfb"):
        sys.exit("measure_window.py needs Xvfb (Debian: apt-get install xvfb)")
    for number in range(90, 120):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return server, f":{number}"
            time.sleep(0.05)
        server.kill()
    sys.exit("could not start Xvfb")


def environment(display, audio_driver):
    env = dict(os.environ)
    env["DISPLAY"] = display
    env.pop("WAYLAND_DISPLAY", None)
    env["SDL_AUDIODRIVER"] = audio_driver
    return env


def startup_seconds(game, renderer, env):
    """Launch to the home scene on screen, in seconds, and the renderer used."""
    data = tempfile.mkdtemp(prefix="pinhaven_start_")
    try:
        launched = time.monotonic()
        game_process = subprocess.Popen(
            [game, "--data-dir", data, "--run-seconds", "3", "--renderer", renderer], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        shown = None
        used = "?"
        for line in game_process.stderr:
            if "Drawing with SDL's" in line:
                used = line.split('"')[1]
            if shown is None and 'Scene "home" is on screen' in line:
                shown = time.monotonic() - launched
        game_process.wait()
        if shown is None:
            sys.exit("the home scene never came on screen")
        return shown, used
    finally:
        shutil.rmtree(data, ignore_errors=True)


def peak_memory_mib(game, renderer, env):
    """Peak resident memory while the heaviest level plays, in MiB."""
    data = tempfile.mkdtemp(prefix="pinhaven_peak_")
    try:
        store = sqlite3.connect(os.path.join(data, "prefs.db"))
        store.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        store.execute("INSERT INTO prefs VALUES ('keyLevel', ?)", (HEAVIEST_LEVEL,))
        store.commit()
        store.close()
        game_process = subprocess.Popen(
            [game, "--data-dir", data, "--start-scene", str(PLAY_SCENE), "--run-seconds", "4",
             "--renderer", renderer],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        peak_kib = 0
        while game_process.poll() is None:
            try:
                with open(f"/proc/{game_process.pid}/status") as status:
                    for line in status:
                        if line.startswith("VmHWM:"):
                            peak_kib = max(peak_kib, int(line.split()[1]))
            except OSError:
                break
            time.sleep(0.02)
        return peak_kib / 1024.0
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--build", default=os.path.join(root, "build"), help="build directory")
    parser.add_argument("--runs", type=int, default=5, help="runs per figure (the median is given)")
    parser.add_argument("--renderers", default="auto,gpu,software",
                        help="renderers to measure, comma-separated (auto: the game's own pick)")
    args = parser.parse_args()
    renderers = [r for r in args.renderers.split(",") if r]
    game = os.path.join(args.build, "pinhaven")
    if not os.access(game, os.X_OK):
        sys.exit(f"no game at {game}: build it first")
    server, display = start_xvfb()
    try:
        with_device = environment(display, "dummy")
        # ALSA with a device that does not exist: the audio driver starts and
        # the open fails, as on a machine without a sound device.
        without_device = environment(display, "alsa")
        without_device["AUDIODEV"] = "pinhaven-no-such-device"
        for renderer in renderers:
            for label, env in (("with a sound device", with_device),
                               ("without a sound device", without_device)):
                runs = []
                for _ in range(args.runs):
                    seconds, used = startup_seconds(game, renderer, env)
                    runs.append(seconds - SPLASH_SECONDS)
                print(f"[{renderer}: {used}] start-up beyond the splash, {label}: "
                      f"{1000 * statistics.median(runs):.0f} ms "
                      f"(runs: {', '.join(f'{1000 * r:.0f}' for r in runs)})", flush=True)
            peaks = [peak_memory_mib(game, renderer, with_device) for _ in range(args.runs)]
            print(f"[{renderer}: {used}] peak memory in level_{HEAVIEST_LEVEL:03d}, with a sound "
                  f"device: {statistics.median(peaks):.0f} MiB "
                  f"(runs: {', '.join(f'{p:.0f}' for p in peaks)})", flush=True)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
