#!/usr/bin/env python3
"""Plays the start screen in a real window the way a person does, with X clicks (xdotool's
click presses and lets go at once, so press and release land in the same frame): it opens the
settings with the gear and switches haptics off. Fails unless the switch reached the
preference store and the recording shows a click whose press and release share a frame.

Usage (on an X display, e.g. under xvfb-run): check_window_click.py WINGRUN WORK_DIR
"""
import os
import sqlite3
import subprocess
import sys
import time

# Where the start screen's gear and the settings panel's haptics switch sit, as fractions of
# the window (0, 0 top-left), read off the start screen's layout in content/scenes.
GEAR = (0.063, 0.036)
HAPTIC_SWITCH = (0.096, 0.122)
FRAMES = 420


def fail(message):
    sys.exit(f"check_window_click: {message}")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def find_window(game, timeout=60.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if game.poll() is not None:
            fail(f"the game ended before its window showed (exit {game.returncode})")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Wingrun$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.2)
    fail("no window named Wingrun appeared")


def click(window, fraction):
    geometry = xdotool("getwindowgeometry", "--shell", window)
    size = dict(line.split("=") for line in geometry.split())
    x = int(float(size["WIDTH"]) * fraction[0])
    y = int(float(size["HEIGHT"]) * fraction[1])
    xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")


def one_frame_clicks(recording):
    downs = {}
    clicks = 0
    with open(recording) as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 2 and fields[1] == "down":
                downs[fields[0]] = True
            elif len(fields) >= 2 and fields[1] == "up" and downs.pop(fields[0], False):
                clicks += 1
    return clicks


def haptics_allowed(data_dir):
    path = os.path.join(data_dir, "prefs.db")
    if not os.path.exists(path):
        return None
    try:
        with sqlite3.connect(path) as db:
            row = db.execute("SELECT value FROM prefs WHERE key = 'isHapticAllowed'").fetchone()
    except sqlite3.Error:
        return None  # the game is still creating its store
    return None if row is None else int(row[0])


def wait_for_start_screen(game, data_dir, timeout=120.0):
    """The settings write the haptics switch when the first level's scene has started."""
    deadline = time.monotonic() + timeout
    while haptics_allowed(data_dir) is None:
        if game.poll() is not None or time.monotonic() > deadline:
            fail("the start screen never came up")
        time.sleep(0.2)


def main():
    if len(sys.argv) != 3:
        fail("usage: check_window_click.py WINGRUN WORK_DIR")
    wingrun, work = sys.argv[1], sys.argv[2]
    data_dir = os.path.join(work, "click")
    recording = os.path.join(work, "click.txt")
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    game = subprocess.Popen([wingrun, "--data-dir", data_dir, "--frames", str(FRAMES),
                             "--record", recording], env=env)
    try:
        window = find_window(game)
        wait_for_start_screen(game, data_dir)
        time.sleep(1.0)
        click(window, GEAR)
        time.sleep(1.0)
        click(window, HAPTIC_SWITCH)
        if game.wait(timeout=240) != 0:
            fail(f"the game exited with {game.returncode}")
    finally:
        if game.poll() is None:
            game.kill()
    clicks = one_frame_clicks(recording)
    # Both clicks almost always land inside one frame each; one is enough to show it works.
    if clicks < 1:
        fail("no click pressed and released within one frame")
    allowed = haptics_allowed(data_dir)
    if allowed != 0:
        fail(f"haptics are still on after clicking the gear and the switch (isHapticAllowed = "
             f"{allowed})")
    print(f"check_window_click: {clicks} one-frame clicks; the gear opened the settings and "
          "the switch turned haptics off")


if __name__ == "__main__":
    main()
