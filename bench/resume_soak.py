#!/usr/bin/env python3
"""Kills the game at random moments and checks that the next start carries on where it stopped.

A robot plays seeded games in `klondike --script -` on one store: it reads the table with `dump`,
makes a move by a tap (a card it picks at random, or the stock), waits for the move to come to
rest and reads the table again. At a random moment (after a random number of completed moves,
a random part of the way into the next move's commands, after a random delay of up to 30 ms,
while that move's write may be under way) the child gets SIGKILL. The robot pauses 100 to 200 ms
of real time after each move, quicker than a person, since the script's clock runs far ahead of
the disk. Before the next start the script reads `game.txt` itself: a file that is not whole (no
header, no end line, a line count that does not match) is a torn file. The next child resumes;
its table (every card's pile, place, face, fan slot, position and z-order) must be the one after
the last completed move, or the one before it when that move's write was still on the writer
thread, or the one after the move that was in flight when the kill came. Anything else is a
resume that lost more than the move in flight.

Usage: bench/resume_soak.py KLONDIKE [--runs N] [--seed S] [--store DIR]
Prints the figures and exits 1 when a torn file or a lost resume was seen.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STEP_WAIT = 0.6  # every placement, turn and squeeze is over by then
DEAL_WAIT = 3.0
PLAY_MENU = (160, 25)
NEW_GAME = (160, 175)
CARD_HALF_HEIGHT = 37.5
MOVE_PAUSE_MIN = 0.1  # seconds of real time between moves
MOVE_PAUSE_MAX = 0.2
KILL_WINDOW = 0.03  # the kill comes this long at most after the last command sent


def table_key(dump):
    """The table as a comparable value: every pile with each card's fields."""
    table = dump["table"]
    piles = list(table["columns"]) + list(table["foundations"]) + [table["waste"], table["stock"]]
    return json.dumps([[(c["id"], c["up"], c["slot"], c["x"], c["y"], c["z"]) for c in p]
                       for p in piles])


def whole_file(path):
    """'' when the saved game file is whole (or absent), else what is wrong with it."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return ""
    if not data:
        return "empty"
    if not data.endswith(b"\n"):
        return "no final newline"
    lines = data.decode("utf-8", "replace").split("\n")[:-1]
    if not lines[0].startswith("klondike-game "):
        return "no header"
    last = lines[-1].split(" ")
    if len(last) != 2 or last[0] != "end" or last[1] != str(len(lines) - 1):
        return "no end line"
    return ""


class Child:
    def __init__(self, program, store, seed):
        self.proc = subprocess.Popen(
            [program, "--store", store, "--seed", str(seed), "--lang", "en", "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def dump(self):
        self.send("dump")
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("klondike stopped")
        return json.loads(line)

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.proc.stdin.close()
        self.proc.stdout.close()


def tap_commands(dump, rng):
    """The commands of one move: a tap on a random face-up card or on the stock, then the wait."""
    table = dump["table"]
    scene = dump["scene"]
    if scene["state"] == 5:  # won: the next touch deals again
        return ["tap 160 300", "wait %g" % DEAL_WAIT]
    choices = []
    for pile in table["columns"]:
        for i, card in enumerate(pile):
            if card["up"]:
                y = card["y"]
                if i + 1 < len(pile):
                    y += CARD_HALF_HEIGHT - abs(card["y"] - pile[i + 1]["y"]) / 2
                choices.append((card["x"], y))
    if table["waste"]:
        choices.append((table["waste"][-1]["x"], table["waste"][-1]["y"]))
    stock = table["stock"][-1] if table["stock"] else None
    if stock is None and table["waste"]:
        stock = {"x": 24 if scene["leftHanded"] else 294, "y": table["waste"][-1]["y"]}
    if stock is not None and (rng.random() < 0.35 or not choices):
        choices = [(stock["x"], stock["y"])]
    x, y = rng.choice(choices)
    return ["tap %.2f %.2f" % (x, y), "wait %g" % STEP_WAIT]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--store")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    store = args.store or tempfile.mkdtemp(prefix="klondike-soak-")
    os.makedirs(store, exist_ok=True)
    saved_file = os.path.join(store, "game.txt")
    # A later start: no first-run question, and no review request in the runs to come.
    subprocess.run([args.program, "--store", store, "--set", "StartUpCount=3", "--set",
                    "reviewDone=true", "--script", "/dev/null"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    figures = {"kills": 0, "torn": 0, "resumed": 0, "exact": 0, "write_in_flight": 0,
               "move_in_flight_kept": 0, "lost": 0, "set_aside": 0, "fresh_deals": 0,
               "moves": 0, "new_games": 0}
    # What the next start may show: the table after the last completed move, the one before
    # it, the history count after the last move, and whether a fresh deal is right (the last
    # thing done was a New Game or a win, whose new deal may not be kept yet).
    expected = None
    started = time.time()
    for run in range(args.runs):
        child = Child(args.program, store, args.seed * 100000 + run)
        try:
            child.send("wait 0.02")  # the first frame: the start-up decides between resume and deal
            dump = child.dump()
            if any("cannot be carried on" in line for line in dump["log"]):
                figures["set_aside"] += 1
            if not dump["scene"]["resumed"]:
                figures["fresh_deals"] += 1
                if expected is not None and not expected["fresh_ok"]:
                    figures["lost"] += 1
                    print("run %d: a new deal instead of the kept game" % run, file=sys.stderr)
                child.send("wait %g" % DEAL_WAIT)
                dump = child.dump()
            else:
                figures["resumed"] += 1
                key = table_key(dump)
                if expected is None:
                    pass  # nothing known to compare with (the first run, or after a torn file)
                elif key == expected["last"]:
                    figures["exact"] += 1
                elif key == expected["before"]:
                    figures["write_in_flight"] += 1
                elif dump["scene"]["history"] == expected["history"] + 1:
                    figures["move_in_flight_kept"] += 1
                else:
                    figures["lost"] += 1
                    behind = (expected["older"].index(key) if key in expected["older"] else None)
                    print("run %d: resumed a table that is neither the last move's, nor the one "
                          "before, nor one move on (history %d, last move's %d; %s)"
                          % (run, dump["scene"]["history"], expected["history"],
                             "%d moves behind" % (behind + 1) if behind is not None
                             else "none of this run's tables"), file=sys.stderr)
            last, before, fresh_ok = table_key(dump), None, False
            older = []  # this run's tables, the latest first
            # A few whole moves, then the kill comes somewhere in the next one.
            for _ in range(rng.randrange(0, 6)):
                new_game = dump["scene"]["history"] > 150 or (dump["scene"]["state"] == 3
                                                              and rng.random() < 0.02)
                if new_game:
                    for line in ["tap %d %d" % PLAY_MENU, "wait 0.5", "tap %d %d" % NEW_GAME,
                                 "wait %g" % DEAL_WAIT]:
                        child.send(line)
                    figures["new_games"] += 1
                else:
                    for line in tap_commands(dump, rng):
                        child.send(line)
                dump = child.dump()
                # A player's pace, quicker than a person's: the write of a move (a sync of the
                # file and of its folder, about 10 ms here, far more on a busy machine) is over
                # before the next move.
                time.sleep(rng.uniform(MOVE_PAUSE_MIN, MOVE_PAUSE_MAX))
                key = table_key(dump)
                if key != last:
                    older.insert(0, last)
                    before, last = last, key
                    figures["moves"] += 1
                fresh_ok = new_game or dump["scene"]["state"] == 5
            expected = {"last": last, "before": before, "history": dump["scene"]["history"],
                        "fresh_ok": fresh_ok, "older": older}
            commands = tap_commands(dump, rng)
            for line in commands[:rng.randrange(0, len(commands) + 1)]:
                child.send(line)
            time.sleep(rng.uniform(0, KILL_WINDOW))
        finally:
            child.kill()
        figures["kills"] += 1
        problem = whole_file(saved_file)
        if problem:
            figures["torn"] += 1
            print("run %d: torn file (%s)" % (run, problem), file=sys.stderr)
            expected = None
    figures["seconds"] = round(time.time() - started, 1)
    leftovers = [name for name in os.listdir(store) if name.startswith("game.txt") and
                 name != "game.txt"]
    figures["files_left_beside"] = len(leftovers)
    print(json.dumps(figures))
    if not args.store:
        shutil.rmtree(store, ignore_errors=True)
    return 1 if figures["torn"] or figures["lost"] else 0


if __name__ == "__main__":
    sys.exit(main())
