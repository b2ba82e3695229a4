"""Reads a statistics CSV as a spreadsheet would (csv module, ';', utf-8-sig)
and prints each record as one JSON list per line."""
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    for record in csv.reader(f, delimiter=";"):
        print(json.dumps(record, ensure_ascii=False))
