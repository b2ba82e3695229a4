#!/usr/bin/env python3
"""Checks a nesting result written by nesting_bench --placements, with plain
polygon geometry and nothing of the nester: every placed part lies inside its
sheet's outline and out of the sheet's holes, no two parts overlap (a part in
a hole of another is fine), and every two parts keep at least the gap between
their outlines and hole edges.

    check_placements.py [--gap D] [--tolerance T] [--min-parts N] PLACEMENTS

Lines of the file: "S;sheet;x,y x,y ..." (a used sheet's outline),
"H;sheet;x,y ..." (a hole of the sheet), "P;sheet;part;x,y ..." (a placed
part's outline) and "PH;sheet;part;x,y ..." (a hole of that part).
Exit status 0 when sound, 1 with one line per problem, 2 for a bad file or
command line.
"""

import argparse
import math
import sys


def read_ring(text, where):
    ring = []
    for pair in text.split():
        x, sep, y = pair.partition(",")
        try:
            point = (float(x), float(y))
        except ValueError:
            raise ValueError("%s: \"%s\" is not an x,y pair" % (where, pair))
        if not sep or not all(math.isfinite(v) for v in point):
            raise ValueError("%s: \"%s\" is not an x,y pair" % (where, pair))
        ring.append(point)
    if len(ring) < 3:
        raise ValueError("%s: a ring needs at least 3 points" % where)
    return ring


def read_placements(path):
    """sheets: {sheet: {"outline": ring, "holes": [ring], "parts": {part: {...}}}}"""
    sheets = {}
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.strip()
            if not line:
                continue
            where = "%s:%d" % (path, number)
            fields = line.split(";")
            kind = fields[0]
            if kind in ("S", "H") and len(fields) == 3:
                sheet = sheets.setdefault(fields[1], {"outline": None, "holes": [], "parts": {}})
                ring = read_ring(fields[2], where)
                if kind == "S":
                    if sheet["outline"] is not None:
                        raise ValueError("%s: sheet %s has two outlines" % (where, fields[1]))
                    sheet["outline"] = ring
                else:
                    sheet["holes"].append(ring)
            elif kind in ("P", "PH") and len(fields) == 4:
                if fields[1] not in sheets:
                    raise ValueError("%s: sheet %s comes before its S line" % (where, fields[1]))
                parts = sheets[fields[1]]["parts"]
                ring = read_ring(fields[3], where)
                if kind == "P":
                    if fields[2] in parts:
                        raise ValueError("%s: part %s is placed twice" % (where, fields[2]))
                    parts[fields[2]] = {"outline": ring, "holes": []}
                elif fields[2] in parts:
                    parts[fields[2]]["holes"].append(ring)
                else:
                    raise ValueError("%s: a hole of part %s before its P line" % (where, fields[2]))
            else:
                raise ValueError("%s: not an S, H, P or PH line" % where)
    for name, sheet in sheets.items():
        if sheet["outline"] is None:
            raise ValueError("%s: sheet %s has no S line" % (path, name))
    return sheets


# --- plain geometry --------------------------------------------------------

def edges(ring):
    return [(ring[i], ring[(i + 1) % len(ring)]) for i in range(len(ring))]


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def point_segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return math.hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1])


def side(p, a, b):
    """Signed distance of p from the line through a and b (left positive)."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    return 0.0 if length == 0 else cross(a, b, p) / length


def segments_cross(p1, p2, q1, q2, tolerance):
    """Proper crossing: each segment's ends lie clearly on both sides of the other."""
    d1, d2 = side(p1, q1, q2), side(p2, q1, q2)
    d3, d4 = side(q1, p1, p2), side(q2, p1, p2)
    return ((d1 > tolerance and d2 < -tolerance) or (d1 < -tolerance and d2 > tolerance)) and \
           ((d3 > tolerance and d4 < -tolerance) or (d3 < -tolerance and d4 > tolerance))


def segments_distance(p1, p2, q1, q2):
    if segments_cross(p1, p2, q1, q2, 0.0):
        return 0.0
    return min(point_segment_distance(p1, q1, q2), point_segment_distance(p2, q1, q2),
               point_segment_distance(q1, p1, p2), point_segment_distance(q2, p1, p2))


def inside_ring(p, ring):
    inside = False
    for a, b in edges(ring):
        if (a[1] > p[1]) != (b[1] > p[1]):
            x = a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
            if x > p[0]:
                inside = not inside
    return inside


def rings_of(region):
    return [region["outline"]] + region["holes"]


def distance_to_rings(p, rings):
    return min(point_segment_distance(p, a, b) for ring in rings for a, b in edges(ring))


def deep_inside(p, region, tolerance):
    """p lies in the region's material (inside the outline, out of every hole)
    farther than the tolerance from its boundary."""
    if not inside_ring(p, region["outline"]) or any(inside_ring(p, hole) for hole in region["holes"]):
        return False
    return distance_to_rings(p, rings_of(region)) > tolerance


def probe_points(region):
    """Vertices and edge midpoints of every ring: a region that overlaps
    another without any boundary crossing has some of these deep inside it."""
    points = []
    for ring in rings_of(region):
        for a, b in edges(ring):
            points.append(a)
            points.append(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2))
    return points


def regions_overlap(a, b, tolerance):
    for ra in rings_of(a):
        for p1, p2 in edges(ra):
            for rb in rings_of(b):
                for q1, q2 in edges(rb):
                    if segments_cross(p1, p2, q1, q2, tolerance):
                        return True
    return any(deep_inside(p, b, tolerance) for p in probe_points(a)) or \
        any(deep_inside(p, a, tolerance) for p in probe_points(b))


def boundary_gap(a, b):
    return min(segments_distance(p1, p2, q1, q2)
               for ra in rings_of(a) for p1, p2 in edges(ra)
               for rb in rings_of(b) for q1, q2 in edges(rb))


def box(region):
    xs = [p[0] for p in region["outline"]]
    ys = [p[1] for p in region["outline"]]
    return min(xs), min(ys), max(xs), max(ys)


def boxes_apart(a, b, distance):
    return a[2] + distance < b[0] or b[2] + distance < a[0] or a[3] + distance < b[1] or b[3] + distance < a[1]


# --- the check -------------------------------------------------------------

def check(sheets, gap, tolerance):
    problems = []
    placed = 0
    for name, sheet in sorted(sheets.items()):
        holes = [{"outline": ring, "holes": []} for ring in sheet["holes"]]
        parts = sorted(sheet["parts"].items())
        placed += len(parts)
        for part, region in parts:
            where = "sheet %s part %s" % (name, part)
            outside = any(not inside_ring(p, sheet["outline"]) and
                          distance_to_rings(p, [sheet["outline"]]) > tolerance
                          for p in probe_points(region))
            crossing = any(segments_cross(p1, p2, q1, q2, tolerance)
                           for p1, p2 in edges(region["outline"]) for q1, q2 in edges(sheet["outline"]))
            if outside or crossing:
                problems.append("%s is not inside the sheet" % where)
            for index, hole in enumerate(holes):
                if regions_overlap(region, hole, tolerance):
                    problems.append("%s lies in sheet hole %d" % (where, index))
        for i in range(len(parts)):
            for j in range(i + 1, len(parts)):
                (pa, a), (pb, b) = parts[i], parts[j]
                if regions_overlap(a, b, tolerance):
                    problems.append("sheet %s: parts %s and %s overlap" % (name, pa, pb))
                elif gap > 0 and not boxes_apart(box(a), box(b), gap):
                    distance = boundary_gap(a, b)
                    if distance < gap - tolerance:
                        problems.append("sheet %s: parts %s and %s are %.6f apart, less than %g"
                                        % (name, pa, pb, distance, gap))
    return problems, placed


def main(argv):
    parser = argparse.ArgumentParser(prog="check_placements.py", description=__doc__.split("\n\n")[0])
    parser.add_argument("placements")
    parser.add_argument("--gap", type=float, default=0.0, help="least distance between two parts")
    parser.add_argument("--tolerance", type=float, default=1e-3, help="allowed error of the flattened outlines")
    parser.add_argument("--min-parts", type=int, default=1, help="fewest placed parts that count as a result")
    args = parser.parse_args(argv)
    try:
        sheets = read_placements(args.placements)
    except (OSError, ValueError) as error:
        print("check_placements.py: %s" % error, file=sys.stderr)
        return 2
    problems, placed = check(sheets, args.gap, args.tolerance)
    if placed < args.min_parts:
        problems.append("%d parts placed, fewer than %d" % (placed, args.min_parts))
    for problem in problems:
        print(problem)
    if not problems:
        print("%d sheets, %d parts: sound" % (len(sheets), placed))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
