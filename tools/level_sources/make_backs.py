#!/usr/bin/env python3
"""Draws the level backgrounds, data/art/back/NNN_<tile>.svg: four 512 x 384 tiles per level
that make one 1024 x 768 picture, the ground that fits the level's weather and woods with its
water and rock drawn on the cells the grid blocks. The tiles share their base colour at the
edges, so they meet without a seam; the patches, tufts and stones are kept inside each tile,
and a blocked cell crossing a tile edge is drawn whole on both sides. make_levels.py writes
them with the level sources.
"""
import random

from level_map import point

W, H = 512, 384
# Where each tile lies in the level, in world units with y up: its lower left corner.
TILE_CORNERS = ((0, 0), (0, H), (W, 0), (W, H))
SNOW = {"010", "015", "019", "022", "028", "037"}
FOREST = {"003", "007", "012", "021", "027", "031", "035", "038"}
# fill, edge
BLOCKED_LOOKS = {
    "water": {"meadow": ("#4f8fc0", "#3f7aa8"), "forest": ("#4a86b4", "#3a709a"), "snow": ("#9cc4e0", "#7fa9c8")},
    "rock": {"meadow": ("#7d766a", "#57514a"), "forest": ("#736c61", "#4f4a43"), "snow": ("#8f949b", "#6b7078")},
}

GROUNDS = {
    # base, light patches, dark patches, tufts, specks
    "meadow": ("#7fae4a", "#98c25c", "#6a9a3e", "#4f7f2c", ("#f4e7a1", "#e8a0b4", "#ffffff")),
    "forest": ("#5f8f3c", "#739f48", "#4d7a30", "#3b6324", ("#c9a36a", "#8c6a3f", "#d9cf8f")),
    "snow": ("#e8eef4", "#f8fbff", "#d3dde8", "#b7c6d6", ("#9fb2c4", "#ffffff", "#c8d4e0")),
}


def blob(rng, color, rx, ry, opacity):
    x = rng.uniform(rx + 8, W - rx - 8)
    y = rng.uniform(ry + 8, H - ry - 8)
    return '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" fill-opacity="%.2f"/>' % (
        x, y, rx, ry, color, opacity)


def tuft(rng, color):
    x, y = rng.uniform(12, W - 12), rng.uniform(12, H - 12)
    return ('<path d="M%.0f %.0f l-5 -9 M%.0f %.0f l0 -11 M%.0f %.0f l5 -9" stroke="%s" '
            'stroke-width="2" stroke-linecap="round"/>') % (x, y, x, y, x, y, color)


def ground_of(level):
    return "snow" if level in SNOW else "forest" if level in FOREST else "meadow"


def cell_outline(cell, corner):
    """A cell's four corners in the tile's picture (y down), or None when it misses the tile."""
    c, r = cell
    pts = [point(c, r, fc, fr) for fc, fr in ((0, 0), (1, 0), (1, 1), (0, 1))]
    pts = [(x - corner[0], H - (y - corner[1])) for x, y in pts]
    if max(x for x, _ in pts) < 0 or min(x for x, _ in pts) > W:
        return None
    if max(y for _, y in pts) < 0 or min(y for _, y in pts) > H:
        return None
    return pts


def blocked_parts(blocked, ground, corner):
    """Water and rock as one path each, every cell grown a little so neighbours close up."""
    parts = []
    for kind in ("water", "rock"):
        fill, edge = BLOCKED_LOOKS[kind][ground]
        paths = []
        for cell, what in blocked:
            outline = cell_outline(cell, corner) if what == kind else None
            if outline:
                paths.append("M" + " L".join("%.1f %.1f" % p for p in outline) + " Z")
        if paths and kind == "rock":
            paths_stones = boulders([cell for cell, what in blocked if what == "rock"], corner, edge, fill)
        else:
            paths_stones = []
        if paths:
            d = " ".join(paths)
            parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (d, edge, edge))
            parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (d, fill, fill))
        parts += paths_stones
    return parts


def boulders(cells, corner, edge, fill):
    """Boulders heaped on the rock cells, big and dark-edged, so a line of rock reads as a wall
    of stone and not as a road."""
    out = []
    light = "#b3ab9c" if fill != "#8f949b" else "#c9ced4"
    for c, r in cells:
        rng = random.Random("%d,%d" % (c, r))
        for _ in range(3):
            x, y = point(c, r, rng.uniform(0.25, 0.75), rng.uniform(0.25, 0.75))
            x, y = x - corner[0], H - (y - corner[1])
            if -30 < x < W + 30 and -30 < y < H + 30:
                rx = rng.uniform(13, 18)
                ry = rx * rng.uniform(0.75, 0.95)
                out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="2.5"/>'
                           % (x, y, rx, ry, fill, edge))
                out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>'
                           % (x - rx * 0.25, y - ry * 0.3, rx * 0.45, ry * 0.35, light))
    return out


def level_tile(level, index, blocked):
    ground = ground_of(level)
    text = tile(ground, index, blocked_parts(blocked, ground, TILE_CORNERS[index]))
    return text


def tile(ground, index, extra=()):
    base, light, dark, grass, specks = GROUNDS[ground]
    rng = random.Random("%s%d" % (ground, index))
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
             '<rect width="%d" height="%d" fill="%s"/>' % (W, H, base)]
    for _ in range(7):
        parts.append(blob(rng, light, rng.uniform(40, 90), rng.uniform(20, 45), 0.55))
    for _ in range(6):
        parts.append(blob(rng, dark, rng.uniform(30, 70), rng.uniform(15, 35), 0.45))
    for _ in range(24):
        parts.append(tuft(rng, grass))
    for _ in range(18):
        parts.append(blob(rng, rng.choice(specks), 3, 2, 0.9))
    parts += extra
    parts.append("</svg>")
    return "\n".join(parts) + "\n"
