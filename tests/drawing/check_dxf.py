#!/usr/bin/python3
"""Reads DXF files as a workshop's CAD program would and describes them.

usage: check_dxf.py [--detail] FILE...

Each file is opened with ezdxf.recover.readfile and audited. For each file
the script prints

    FILE <path>
    VERSION <dxfversion> INSUNITS <n>
    AUDIT <errors> <fixes>
    LWPOLYLINE <layer> <closed 0|1> <bbox min x> <min y> <max x> <max y> <vertex count>
    VERTEX <x> <y> <bulge>                    (with --detail, after its polyline)
    CIRCLE <layer> <x> <y> <r>
    TEXT <layer> <x> <y> <height>|<text>
    MTEXT <layer> <x> <y> <height> <width> <colour>|<text>
    BBOX <min x> <min y> <max x> <max y>      (of all polylines, ezdxf.bbox)

numbers with six decimals, texts with R2000 escapes decoded. With --detail
LWPOLYLINE and CIRCLE lines end with the entity's colour number. The exit status
is 1 when a file cannot be read or its audit finds errors.
"""
import sys

import ezdxf
import ezdxf.bbox
from ezdxf import recover
from ezdxf.lldxf.encoding import decode_dxf_unicode, has_dxf_unicode


def number(value):
    return "%.6f" % value


def plain(text):
    return decode_dxf_unicode(text) if has_dxf_unicode(text) else text


def colour(entity, detail):
    return " %d" % entity.dxf.color if detail else ""


def describe(path, detail=False):
    try:
        doc, auditor = recover.readfile(path)
    except Exception as error:  # noqa: BLE001 - any reader failure is reported
        print("FILE %s" % path)
        print("ERROR %s" % error)
        return False
    print("FILE %s" % path)
    print("VERSION %s INSUNITS %s" % (doc.dxfversion, doc.header.get("$INSUNITS", "")))
    auditor = doc.audit()
    print("AUDIT %d %d" % (len(auditor.errors), len(auditor.fixes)))
    msp = doc.modelspace()
    polylines = []
    for entity in msp:
        kind = entity.dxftype()
        layer = plain(entity.dxf.layer)
        if kind == "LWPOLYLINE":
            box = ezdxf.bbox.extents([entity])
            print("LWPOLYLINE %s %d %s %s %s %s %d%s" % (
                layer, 1 if entity.closed else 0, number(box.extmin.x), number(box.extmin.y),
                number(box.extmax.x), number(box.extmax.y), len(entity), colour(entity, detail)))
            polylines.append(entity)
            if detail:
                for x, y, _, _, bulge in entity.get_points("xyseb"):
                    print("VERTEX %s %s %s" % (number(x), number(y), number(bulge)))
        elif kind == "CIRCLE":
            print("CIRCLE %s %s %s %s%s" % (layer, number(entity.dxf.center.x), number(entity.dxf.center.y),
                                            number(entity.dxf.radius), colour(entity, detail)))
        elif kind == "TEXT":
            print("TEXT %s %s %s %s|%s" % (layer, number(entity.dxf.insert.x), number(entity.dxf.insert.y),
                                           number(entity.dxf.height), plain(entity.dxf.text)))
        elif kind == "MTEXT":
            print("MTEXT %s %s %s %s %s %d|%s" % (
                layer, number(entity.dxf.insert.x), number(entity.dxf.insert.y), number(entity.dxf.char_height),
                number(entity.dxf.width), entity.dxf.color, entity.plain_text()))
        else:
            print("OTHER %s" % kind)
    if polylines:
        box = ezdxf.bbox.extents(polylines)
        print("BBOX %s %s %s %s" % (number(box.extmin.x), number(box.extmin.y), number(box.extmax.x),
                                    number(box.extmax.y)))
    return not auditor.has_errors


def main(arguments):
    detail = "--detail" in arguments
    ok = True
    for path in arguments:
        if path != "--detail":
            ok = describe(path, detail) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
