#!/usr/bin/env python3
"""Prints which source folder includes headers of which other, and fails on a cycle.

Usage: scripts/layers.py [--dot]

A folder is a top-level folder of the sources (app, bridge, devicelink, ...). An include
names a header by a path that ends one of the headers found under those folders; system and
Qt headers match none and are left out. Exit status 1 when two folders use each other,
directly or through others.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Tests, benchmarks and the QML scene sit above everything and are not part of the layering.
SKIP = {"build", "tests", "benchmarks", "modules", "docs", "packaging", "scripts"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def source_files():
    for folder in sorted(os.listdir(ROOT)):
        path = os.path.join(ROOT, folder)
        if folder.startswith((".", "build")) or folder in SKIP or not os.path.isdir(path):
            continue
        for base, _, files in os.walk(path):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    yield folder, os.path.relpath(os.path.join(base, name), ROOT)


def main():
    files = list(source_files())
    headers = [(folder, rel) for folder, rel in files if rel.endswith(".h")]
    edges = {}
    for folder, rel in files:
        with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            owners = {owner for owner, header in headers if header.endswith("/" + name)}
            # A header next to the including file wins over one elsewhere of the same name.
            if folder in owners:
                continue
            for owner in owners:
                edges.setdefault(folder, set()).add(owner)

    if "--dot" in sys.argv:
        print("digraph layers {")
        for user in sorted(edges):
            for used in sorted(edges[user]):
                print(f'  "{user}" -> "{used}";')
        print("}")
    else:
        for user in sorted(edges):
            print(f"{user} -> {', '.join(sorted(edges[user]))}")

    def reaches(start, goal, seen):
        for nxt in edges.get(start, ()):
            if nxt == goal or (nxt not in seen and (seen.add(nxt) or reaches(nxt, goal, seen))):
                return True
        return False

    cycles = sorted({tuple(sorted((a, b))) for a in edges for b in edges[a]
                     if reaches(b, a, set())})
    for a, b in cycles:
        print(f"cycle: {a} and {b} use each other", file=sys.stderr)
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
