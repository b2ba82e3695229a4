#!/usr/bin/python3
"""Checks project_run --picture on a nesting project: nested sheet 1 drawn
with its pieces where the run placed them.

usage: check_true_shape_picture.py PROJECT_RUN PROJECT WORK_FOLDER

Runs PROJECT_RUN --project PROJECT --save WORK/picture.xml --picture
WORK/picture.png, decodes the PNG (plain zlib, no imaging library) and
compares it with the first nested sheet of the saved results: the picture is
720 pixels high and as wide as the sheet's proportion asks; the sheet's
outline is the frame of everything drawn; every piece's outline and every
hole of a piece (blue) lies on drawn pixels at its place; a header line is
drawn along the top of the sheet. Exit status 0 when all holds, 1 when not,
77 (skipped) without a display.
"""
import math
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    chunks = []
    width = height = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError("unexpected PNG form %d/%d/%d" % (depth, colour, interlace))
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[k:k + 3]) for k in range(0, stride, channels)])
        previous = line
    return width, height, rows


def shape_of(element):
    """('circle', cx, cy, r) or ('polygon', [(x, y), ...]) of a shape element."""
    circle = element.find("circle")
    if circle is not None:
        return ("circle", float(circle.findtext("center_x")), float(circle.findtext("center_y")),
                float(circle.findtext("radius")))
    polygon = element.find("polygon")
    return ("polygon", [(float(v.findtext("x")), float(v.findtext("y"))) for v in polygon.findall("vertex")])


def samples(shape, count=24):
    if shape[0] == "circle":
        _, cx, cy, r = shape
        return [(cx + r * math.cos(2 * math.pi * k / count), cy + r * math.sin(2 * math.pi * k / count))
                for k in range(count)]
    points = shape[1]
    out = []
    for i, (x0, y0) in enumerate(points):
        x1, y1 = points[(i + 1) % len(points)]
        for k in range(8):
            t = (k + 0.5) / 8
            out.append((x0 + t * (x1 - x0), y0 + t * (y1 - y0)))
    return out


def main(tool, project, folder):
    if not os.environ.get("DISPLAY"):
        print("no display: skipped")
        return 77
    saved = os.path.join(folder, "picture.xml")
    picture = os.path.join(folder, "picture.png")
    for path in (saved, picture):
        if os.path.exists(path):
            os.remove(path)
    run = subprocess.run([tool, "--project", project, "--save", saved, "--picture", picture],
                         capture_output=True, text=True)
    print(run.stdout + run.stderr, end="")
    if run.returncode != 0:
        print("project_run answered %d" % run.returncode)
        return 1

    sheet = ET.parse(saved).getroot().find(".//sheet_true_shape")
    stock = shape_of(sheet.find("main_shape"))
    xs = [p[0] for p in stock[1]]
    ys = [p[1] for p in stock[1]]
    min_x, max_x, min_y, max_y = min(xs), max(xs), min(ys), max(ys)

    width, height, rows = read_png(picture)
    failures = []
    if height != 720 or abs(width - int(720 * (max_x - min_x) / (max_y - min_y))) > 1:
        failures.append("picture %d x %d" % (width, height))

    def dark(p):
        return sum(p) < 384

    def blue(p):
        return p[2] > 128 and p[0] < 128 and p[1] < 128

    drawn = [(x, y) for y in range(height) for x in range(width) if rows[y][x] != (255, 255, 255)]
    left = min(x for x, _ in drawn)
    right = max(x for x, _ in drawn)
    top = min(y for _, y in drawn)
    bottom = max(y for _, y in drawn)
    scale_x = (right - left) / (max_x - min_x)
    scale_y = (bottom - top) / (max_y - min_y)
    if abs(scale_x - scale_y) > 0.01 * scale_x:
        failures.append("frame %d..%d x %d..%d is not in the sheet's proportion" % (left, right, top, bottom))
    print("frame %d..%d x %d..%d, %.4f pixels per unit" % (left, right, top, bottom, scale_x))

    def found(x, y, test):
        px = left + (x - min_x) * scale_x
        py = bottom - (y - min_y) * scale_y
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                cx, cy = int(round(px)) + dx, int(round(py)) + dy
                if 0 <= cx < width and 0 <= cy < height and test(rows[cy][cx]):
                    return True
        return False

    def check(shape, test, name):
        points = samples(shape)
        hits = sum(1 for x, y in points if found(x, y, test))
        if hits < 0.9 * len(points):
            failures.append("%s: %d of %d outline points drawn" % (name, hits, len(points)))

    pieces = sheet.find("pieces").findall("piece")
    for n, piece in enumerate(pieces):
        name = "piece %d (%s)" % (n + 1, piece.findtext("label"))
        check(shape_of(piece.find("main_shape")), dark, name)
        holes = piece.find("holes")
        for hole in holes.findall("hole") if holes is not None else []:
            check(shape_of(hole), blue, name + " hole")
    header = sum(1 for y in range(top + 2, top + 30) for x in range(left, right) if dark(rows[y][x]))
    if header < 200:
        failures.append("no header along the top (%d dark pixels)" % header)
    print("%d pieces checked" % len(pieces))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
