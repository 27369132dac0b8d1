#!/usr/bin/env python3
"""Makes the world-map table of the map overlays from Natural Earth 1:50 m data as
packaged in the npm package world-atlas (TopoJSON).

    python3 tools/world-map/make-world-map.py [--package world-atlas-2.0.2.tgz] [-o core/map/data/WorldMap.txt]

Without --package the tarball is fetched from the npm registry with curl (see
core/map/data/PROVENANCE.md). Coastlines
are every arc of the land outline (land-50m.json); borders are the arcs that two
countries share (countries-50m.json, as topojson.mesh(a !== b) picks them). The table
is: coastline polylines, the line "Grenze", border polylines; "> -b" ends a polyline;
a point is east longitude, a tab and latitude, both with two decimals. Consecutive
points that are equal after rounding are written once. Where Natural Earth cuts land
along the 180th meridian or closes Antarctica along the south pole, the outline is not
a coastline: such pieces are left out.
Python 3 standard library only.
"""
import argparse
import io
import json
import os
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "world-atlas"
VERSION = "2.0.2"
URL = f"https://registry.npmjs.org/{PACKAGE}/-/{PACKAGE}-{VERSION}.tgz"


def read_package(path):
    """The two TopoJSON documents from the package tarball."""
    with tarfile.open(path, "r:gz") as tar:
        def load(name):
            return json.load(io.TextIOWrapper(tar.extractfile("package/" + name), encoding="utf-8"))
        return load("land-50m.json"), load("countries-50m.json")


def decode_arcs(topology):
    """Every arc as a list of (longitude, latitude): quantised, delta-encoded positions."""
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def arc_refs(geometry):
    """The arc indices a geometry uses (a negative index ~i is arc i reversed)."""
    kind = geometry["type"]
    rings = []
    if kind == "Polygon":
        rings = geometry["arcs"]
    elif kind == "MultiPolygon":
        rings = [ring for polygon in geometry["arcs"] for ring in polygon]
    elif kind == "LineString":
        rings = [geometry["arcs"]]
    elif kind == "MultiLineString":
        rings = geometry["arcs"]
    return [i if i >= 0 else ~i for ring in rings for i in ring]


def geometries(topology, name):
    obj = topology["objects"][name]
    return obj["geometries"] if obj["type"] == "GeometryCollection" else [obj]


def coastline_arcs(land):
    used = []
    seen = set()
    for g in geometries(land, "land"):
        for i in arc_refs(g):
            if i not in seen:
                seen.add(i)
                used.append(i)
    return used


def border_arcs(countries):
    """Arcs used by two different countries, in the order of first use."""
    owners = {}
    order = []
    for n, g in enumerate(geometries(countries, "countries")):
        for i in arc_refs(g):
            if i not in owners:
                owners[i] = set()
                order.append(i)
            owners[i].add(n)
    return [i for i in order if len(owners[i]) > 1]


def artificial(a, b):
    """A step along the 180th meridian or along the south pole: a cut, not a shore."""
    on_meridian = abs(a[0]) >= 179.995 and abs(b[0]) >= 179.995 and (a[0] > 0) == (b[0] > 0)
    at_pole = a[1] <= -89.98 and b[1] <= -89.98
    return on_meridian or at_pole


def polylines(arc):
    """The arc rounded to two decimals, repeated points dropped, split at cuts."""
    out = []
    current = []
    for lon, lat in arc:
        p = (round(lon, 2) + 0.0, round(lat, 2) + 0.0)
        if current and p == current[-1]:
            continue
        if current and artificial(current[-1], p):
            if len(current) > 1:
                out.append(current)
            current = []
        current.append(p)
    if len(current) > 1:
        out.append(current)
    return out


def section(arcs, indices):
    lines = []
    for i in indices:
        for line in polylines(arcs[i]):
            lines.extend(f"{lon:.2f}\t{lat:.2f}" for lon, lat in line)
            lines.append("> -b")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--package", help=f"the {PACKAGE}-{VERSION}.tgz tarball (fetched from npm when missing)")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("-o", "--output",
                        default=os.path.normpath(os.path.join(here, "..", "..", "core", "map", "data", "WorldMap.txt")))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        path = args.package
        if not path:
            path = os.path.join(tmp, os.path.basename(URL))
            subprocess.run(["curl", "-sSfL", "-o", path, URL], check=True)
        land, countries = read_package(path)
    coast = section(decode_arcs(land), coastline_arcs(land))
    borders = section(decode_arcs(countries), border_arcs(countries))
    with open(args.output, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(coast + ["Grenze"] + borders) + "\n")
    print(f"{args.output}: {len(coast)} coastline lines, {len(borders)} border lines", file=sys.stderr)


if __name__ == "__main__":
    main()
