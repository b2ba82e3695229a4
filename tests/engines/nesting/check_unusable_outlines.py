#!/usr/bin/env python3
"""Runs nesting_bench on instances it cannot nest in full and checks what it
says: each outline it cannot take (no area, crossing itself, also a hole) is
named with its file line on standard error and left out, each part line with
units left over is named after the run, the summary lines are printed all the
same and the exit status is 9; a sound instance still ends with 0.

    check_unusable_outlines.py NESTING_BENCH

Exit status 0 when every case holds, 1 with one line per problem.
"""

import math
import os
import random
import subprocess
import sys
import tempfile

SHEET = "sheet 1 0,0 100,0 100,100 0,100"
SQUARE = "part 1 0,0 10,0 10,10 0,10"

# name, instance lines, exit status, standard error (one entry per line, F
# standing for the instance's path), summary lines that must be printed.
CASES = [
    ("sound instance, closing vertex repeated",
     ["part 2 0,0 10,0 10,10 0,10 0,0", SHEET],
     0, [], ["sheets used: 1 of 1", "placed parts: 2 of 2"]),
    ("vertices on one line",
     ["part 2 0,0 10,0 20,0", SQUARE, SHEET],
     9, ["nesting_bench: F:1: part outline has zero area, left out"],
     ["sheets used: 1 of 1", "placed parts: 1 of 3"]),
    ("two distinct vertices",
     ["part 1 0,0 5,5 5,5 0,0", SQUARE, SHEET],
     9, ["nesting_bench: F:1: part outline has zero area, left out"], ["placed parts: 1 of 2"]),
    ("bow-tie",
     [SQUARE, "part 2 0,0 10,10 10,0 0,10", SHEET],
     9, ["nesting_bench: F:2: part outline crosses itself, left out"], ["placed parts: 1 of 3"]),
    ("vertex touching a far edge",
     ["part 1 0,0 10,0 10,10 5,0 0,10", SQUARE, SHEET],
     9, ["nesting_bench: F:1: part outline crosses itself, left out"], ["placed parts: 1 of 2"]),
    ("edge folding back",
     ["part 1 0,0 10,0 10,10 10,5 0,10", SQUARE, SHEET],
     9, ["nesting_bench: F:1: part outline crosses itself, left out"], ["placed parts: 1 of 2"]),
    ("part larger than the sheet in every turn",
     ["part 2 0,0 300,0 300,30 0,30", SQUARE, SHEET],
     9, ["nesting_bench: F:1: 2 of 2 part units not placed: larger than every sheet"],
     ["sheets used: 1 of 1", "placed parts: 1 of 3"]),
    ("part that fits only when turned, turning not allowed",
     ["part 1 0,0 30,0 30,120 0,120", "sheet 1 0,0 150,0 150,50 0,50"],
     9, ["nesting_bench: F:1: 1 of 1 part units not placed: larger than every sheet"],
     ["placed parts: 0 of 1"], ["--step", "0"]),
    ("more units than the sheet holds",
     ["part 5 0,0 60,0 60,60 0,60", SHEET],
     9, ["nesting_bench: F:1: 4 of 5 part units not placed: no room found on the sheets"],
     ["sheets used: 1 of 1", "placed parts: 1 of 5"]),
    ("hole of a part crossing itself",
     ["part 1 0,0 40,0 40,40 0,40", "hole 10,10 30,30 30,10 10,30", SQUARE, SHEET],
     9, ["nesting_bench: F:2: hole crosses itself, the part of line 1 is left out"], ["placed parts: 1 of 2"]),
    ("hole of the only sheet without area",
     [SQUARE, SHEET, "hole 10,10 20,10 30,10"],
     9, ["nesting_bench: F:3: hole has zero area, the sheet of line 2 is left out",
         "nesting_bench: F:1: 1 of 1 part units not placed: no sheet to nest on"],
     ["sheets used: 0 of 1", "placed parts: 0 of 1", "utilisation: 0.0000"]),
    ("nothing left to nest",
     ["part 3 0,0 10,0 20,0", "part 1 1,1 1,1 1,1", SHEET],
     9, ["nesting_bench: F:1: part outline has zero area, left out",
         "nesting_bench: F:2: part outline has zero area, left out"],
     ["sheets used: 0 of 1", "placed parts: 0 of 4", "utilisation: 0.0000"]),
]


def run(bench, folder, lines, options=(), placements=None):
    path = os.path.join(folder, "instance.txt")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    command = [bench] + list(options) + [path]
    if placements:
        command[1:1] = ["--placements", placements]
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)
    return path, done


def check_case(bench, folder, case):
    name, lines, status, err, summary = case[:5]
    options = case[5] if len(case) > 5 else []
    path, done = run(bench, folder, lines, options)
    problems = []
    if done.returncode != status:
        problems.append("exit status %d, not %d" % (done.returncode, status))
    expected_err = "".join(line.replace("F:", path + ":", 1) + "\n" for line in err)
    if done.stderr != expected_err:
        problems.append("standard error %r, not %r" % (done.stderr, expected_err))
    printed = done.stdout.splitlines()
    for line in summary:
        if line not in printed:
            problems.append("no line %r in %r" % (line, done.stdout))
    if not any(line.startswith("cpu seconds: ") for line in printed):
        problems.append("no cpu seconds line in %r" % done.stdout)
    return ["%s: %s" % (name, p) for p in problems]


def convex_ring(rng, count, cx, cy, radius):
    """count points on a circle at distinct angles, in angle order."""
    angles = sorted(rng.sample(range(3600), count))
    return [(cx + radius * math.cos(a * math.pi / 1800), cy + radius * math.sin(a * math.pi / 1800))
            for a in angles]


def star_ring(rng, count, radius):
    """A polygon whose vertices go round the origin once: never crosses itself."""
    angles = sorted(rng.sample(range(3600), count))
    return [(r * math.cos(a * math.pi / 1800), r * math.sin(a * math.pi / 1800))
            for a, r in ((a, rng.uniform(radius / 4, radius)) for a in angles)]


def ring_text(ring):
    return " ".join("%.6f,%.6f" % p for p in ring)


def check_random(bench, folder):
    """Star-shaped parts are taken as they are; two neighbouring vertices of a
    convex part swapped make it cross itself."""
    rng = random.Random(7)
    problems = []
    for round_number in range(20):
        count = rng.randint(3, 12)
        star = star_ring(rng, count, 10)
        convex = convex_ring(rng, max(count, 4), 0, 0, 10)
        i = rng.randrange(len(convex))
        j = (i + 1) % len(convex)
        convex[i], convex[j] = convex[j], convex[i]
        lines = ["part 1 " + ring_text(star), "part 1 " + ring_text(convex), SHEET]
        path, done = run(bench, folder, lines)
        expected = "nesting_bench: %s:2: part outline crosses itself, left out\n" % path
        if done.returncode != 9 or done.stderr != expected or "placed parts: 1 of 2" not in done.stdout:
            problems.append("random round %d: status %d, %r, %r for %s" % (round_number, done.returncode,
                                                                          done.stderr, done.stdout, lines))
    return problems


def check_unit_numbers(bench, folder):
    """Units of a line left out keep their numbers: the placed part after
    them is written with its number in the instance."""
    placements = os.path.join(folder, "placements.txt")
    _, done = run(bench, folder, ["part 2 0,0 10,0 20,0", SQUARE, SHEET], placements=placements)
    with open(placements) as text:
        parts = [line.split(";")[2] for line in text if line.startswith("P;")]
    if done.returncode != 9 or parts != ["2"]:
        return ["unit numbers: status %d, placed parts %s, not 9 and ['2']" % (done.returncode, parts)]
    return []


def main(argv):
    if len(argv) != 1:
        print("usage: check_unusable_outlines.py NESTING_BENCH", file=sys.stderr)
        return 2
    bench = argv[0]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for case in CASES:
            problems += check_case(bench, folder, case)
        problems += check_random(bench, folder)
        problems += check_unit_numbers(bench, folder)
    for problem in problems:
        print(problem)
    if not problems:
        print("%d cases, 20 random rounds: sound" % len(CASES))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
