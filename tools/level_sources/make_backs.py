#!/usr/bin/env python3
"""Writes the ground pictures of the level backgrounds, data/art/back/<ground>_<tile>.svg:
four 512 x 384 tiles per ground (meadow, forest, snow) that make one 1024 x 768 level.
The tiles share their base colour at the edges, so they meet without a seam; the patches,
tufts and stones are kept inside each tile. Run it after changing a ground:
    tools/level_sources/make_backs.py data/art/back
"""
import os
import random
import sys

W, H = 512, 384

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


def tile(ground, index):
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
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/art/back"
    for ground in GROUNDS:
        for index in range(4):
            with open(os.path.join(folder, "%s_%d.svg" % (ground, index)), "w") as out:
                out.write(tile(ground, index))


if __name__ == "__main__":
    main()
