#!/usr/bin/env python3
"""Prints each benchmark figure beside its floor and its goal, from the JSON
that Google Benchmark wrote (medians of the repetitions).

    bench-summary.py ranking.json click.json check.json
"""
import json
import sys


def medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {r["run_name"]: r["real_time"] for r in runs if r.get("aggregate_name") == "median"}


def main():
    m = {}
    for path in sys.argv[1:]:
        m.update(medians(path))

    def line(what, figure, floor, unit, goal=None):
        ratio = m[figure] / m[floor]
        text = f"  {what:<34} {m[figure]:9.2f} {unit}   floor {m[floor]:9.2f} {unit}   ratio {ratio:.2f}"
        if goal is not None:
            text += f"   goal {goal:.2f}: {'met' if ratio <= goal else 'NOT met'}"
        print(text)

    print("Loading, against reading the bytes and finding the line ends (medians):")
    line("load 5001 lines, read + memchr", "LoadRanking/store_5001_lines",
         "ReadAndFindLineEnds/store_5001_lines", "us")
    for size in ("1MB", "10MB", "50MB"):
        line(f"load {size} of long lines, raw read", f"LoadRanking/long_lines_{size}", f"RawRead/long_lines_{size}", "us")
        line(f"load {size}, read + memchr", f"LoadRanking/long_lines_{size}",
             f"ReadAndFindLineEnds/long_lines_{size}", "us", 1.15)
    print("A player's query, against one pass over the store's lines (medians):")
    for points in ("10", "100", "1000"):
        line(f"query, {points} points", f"PlayerQuery/{points}", f"StorePass/{points}", "us", 3.0)
    print("A click with its paint, players in turn, against a bare chart's replace and repaint (medians):")
    for points in ("10", "100", "1000"):
        line(f"click, {points} points", f"ClickAndPaint/{points}", f"FloorReplaceAndRepaint/{points}", "us", 1.5)
    if "CheckLookAlikes/5000" in m:
        print("The checker on 2400 look-alike spellings of one long name, beside loading the file (medians):")
        for length, size in (("1250", "9 MB"), ("2500", "18 MB"), ("5000", "36 MB")):
            line(f"check {size}, load", f"CheckLookAlikes/{length}", f"LoadLookAlikes/{length}", "ms")


if __name__ == "__main__":
    main()
