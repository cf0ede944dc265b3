#!/usr/bin/env python3
"""Compares the simulated mouse's transfer logs of two journey runs (KX_JOURNEY_LOGS folders).

Usage: scripts/compare-journey-logs.py BEFORE AFTER

Each file is compared without the timestamps, interface by interface: the input loop's reads of
the event interface run beside the command queue, so the order of lines of two interfaces
changes from run to run while the order within each does not. The 553 family's handshake asks
with a challenge the program draws at random, so the transfers of command 00H (a feature report
of 9 bytes whose answer echoes the request) differ from run to run: a pair of set_feature and
get_feature lines with the same data right after an open is left out on both sides. Exit status
1 when a file differs or is missing on one side.
"""
import json
import os
import sys


def normalised(path):
    lines = []
    with open(path, encoding="utf-8") as f:
        for text in f:
            record = json.loads(text)
            record.pop("t_us", None)
            lines.append(record)
    kept = []
    i = 0
    while i < len(lines):
        line = lines[i]
        after_open = i > 0 and lines[i - 1]["op"] == "open"
        if (after_open and line["op"] == "set_feature" and i + 1 < len(lines)
                and lines[i + 1]["op"] == "get_feature"
                and lines[i + 1].get("data") == line.get("data")
                and line.get("data", "")[:2] == "00"):
            kept.append({"op": "handshake", "iface": line["iface"], "entry": line.get("entry")})
            i += 2
            continue
        kept.append(line)
        i += 1
    by_interface = {}
    for line in kept:
        key = f"{line.get('entry')}/{line['iface']}"
        by_interface.setdefault(key, []).append(json.dumps(line, sort_keys=True))
    return [f"{key}: {text}" for key in sorted(by_interface) for text in by_interface[key]]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    before, after = sys.argv[1], sys.argv[2]
    names = sorted(set(os.listdir(before)) | set(os.listdir(after)))
    differing = 0
    for name in names:
        a, b = os.path.join(before, name), os.path.join(after, name)
        if not (os.path.exists(a) and os.path.exists(b)):
            print(f"{name}: only in {'before' if os.path.exists(a) else 'after'}")
            differing += 1
            continue
        left, right = normalised(a), normalised(b)
        if left == right:
            continue
        differing += 1
        first = next((i for i, (x, y) in enumerate(zip(left, right)) if x != y),
                     min(len(left), len(right)))
        print(f"{name}: {len(left)} and {len(right)} lines, first difference at line {first + 1}")
        print(f"  before: {left[first] if first < len(left) else '(end)'}")
        print(f"  after:  {right[first] if first < len(right) else '(end)'}")
    print(f"{len(names)} logs, {differing} differing")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
