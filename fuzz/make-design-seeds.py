#!/usr/bin/env python3
"""Writes the seed corpus of skiagraf-fuzz-design: one construction-data file for
every dial type and sub-kind of the dial-type registry (and the quadrant's three
date scales, the ring's one and two holes, the analemmatic dial's three faces).

    python3 fuzz/make-design-seeds.py build/cli/skiagraf-cli fuzz/corpus/design

The program writes its default design ("settings --write"); each seed is that file
with the type line (line 11) and the sub-kind places of the options line (line 10)
set as the program itself writes them.
"""
import os
import subprocess
import sys
import tempfile

# Registry id, type line, options-line places (1-based) and their values.
SEEDS = [
    ("planar-horizontal", "h", {}),
    ("planar-vertical", "v", {}),
    ("planar-inclining", "i", {}),
    ("umbrella-horizontal", "sh", {}),
    ("umbrella-inclining", "si", {}),
    ("umbrella-vertical", "sv", {}),
    ("quadrant-calendar", "q0", {36: "0"}),
    ("quadrant-declination", "q0", {36: "1"}),
    ("quadrant-stereographic", "q0", {36: "2"}),
    ("habermel-1", "q1", {}),
    ("habermel-2", "q2", {}),
    ("azimuthal-date-circles", "a", {35: "0"}),
    ("azimuthal-equal-spacing", "a", {35: "1", 34: "0"}),
    ("azimuthal-horizontoscope", "a", {35: "1", 34: "1"}),
    ("azimuthal-stereographic", "a", {35: "1", 34: "2"}),
    ("cylinder-shepherd", "z0", {}),
    ("cylinder-hat", "z1", {}),
    ("cylinder-polar-style", "z2", {}),
    ("horizontal-altitude", "k", {}),
    ("ring-two-holes", "r", {21: "n"}),
    ("ring-year-round", "r", {21: "j"}),
    ("biazimuthal", "c0", {}),
    ("mean-time", "m0", {}),
    ("mean-time-turned", "m5", {}),
    ("sawyer", "w", {}),
    ("peaucellier", "p", {}),
    ("bifilar", "f", {}),
    ("analemmatic-horizontal", "e0", {}),
    ("analemmatic-vertical", "e1", {}),
    ("analemmatic-third-face", "e2", {}),
]


def main():
    cli, out = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        base = os.path.join(folder, "default.skiag")
        subprocess.run([cli, "settings", "--write", base], check=True, stdout=subprocess.DEVNULL)
        with open(base, "rb") as f:
            lines = f.read().split(b"\r\n")
    os.makedirs(out, exist_ok=True)
    for name, type_line, places in SEEDS:
        seed = list(lines)
        options = bytearray(seed[9])
        for place, value in places.items():
            options[place - 1] = ord(value)
        seed[9] = bytes(options)
        seed[10] = type_line.encode("ascii")
        with open(os.path.join(out, name + ".skiag"), "wb") as f:
            f.write(b"\r\n".join(seed))


if __name__ == "__main__":
    main()
