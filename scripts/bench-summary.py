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

    print("Loading and a query (medians):")
    line("load 50 MB of long lines, raw read", "LoadRanking/long_lines_50MB", "RawRead/long_lines_50MB", "us")
    line("load 50 MB, read + memchr line ends", "LoadRanking/long_lines_50MB",
         "ReadAndFindLineEnds/long_lines_50MB", "us", 1.15)
    line("load 5001 lines, raw read", "LoadRanking/store_5001_lines", "RawRead/store_5001_lines", "us")
    line("load 5001 lines, read + memchr", "LoadRanking/store_5001_lines",
         "ReadAndFindLineEnds/store_5001_lines", "us")
    line("player query, one pass over lines", "PlayerQuery", "StorePass", "us")
    click = m["ClickAndPaintAlternating"]
    print(f"  {'click with its paint, players in turn':<34} {click:9.2f} us   floor "
          f"{m['FloorReplaceAndRepaint']:9.2f} us   ratio {click / m['FloorReplaceAndRepaint']:.2f}"
          f"   goal 2000 us: {'met' if click <= 2000 else 'NOT met'}")
    if "CheckLookAlikes/5000" in m:
        print("The checker on 2400 look-alike spellings of one long name, beside loading the file (medians):")
        for length, size in (("1250", "9 MB"), ("2500", "18 MB"), ("5000", "36 MB")):
            line(f"check {size}, load", f"CheckLookAlikes/{length}", f"LoadLookAlikes/{length}", "ms")


if __name__ == "__main__":
    main()
