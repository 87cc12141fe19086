"""The map model the level sources are drawn on: the turned navigation grid of the gameplay
controller, the footprints objects block and the walk from the home's approach point, so a
source's list of cut-off objects is worked out the way the link pass finds it."""
import math
from collections import deque

COLUMNS, ROWS, CELL = 31, 25, 48.0
_AX = (math.cos(-15 * 0.017453292), math.sin(-15 * 0.017453292))
AXIS_X = (_AX[0] / math.hypot(*_AX), _AX[1] / math.hypot(*_AX))
AXIS_Y = (0.7071068, 0.7071068)
ORIGIN = (-605.70, 162.30)

# Object types whose footprint the link pass marks, and those whose reachability it tests.
BLOCKING = {101, 107, 110, 128, 102, 106, 111, 112, 115, 120, 123, 124, 126}
TESTED = {101, 107, 110, 102, 106, 111, 108, 115, 120, 124, 126, 117, 114}

# Footprints (columns, rows) by type string, then by object type; 1 x 1 otherwise.
FOOTPRINT_BY_KIND = {
    "base00": (3, 3), "house00": (3, 2), "mill00": (2, 2), "sawmill00": (2, 2),
    "goldmill00": (2, 2), "lake00": (3, 3), "lighthouse00": (2, 2), "ruins00": (4, 3),
    "castle_ice": (4, 3), "tower_advisor": (2, 2), "source_life_water": (4, 4),
}
FOOTPRINT_BY_TYPE = {110: (2, 2), 128: (2, 2), 120: (2, 2)}


def point(c, r, fc=0.5, fr=0.5):
    """World point of a cell's centre, or of another point of the cell."""
    fc, fr = c + fc, r + fr
    return (ORIGIN[0] + CELL * (fc * AXIS_X[0] + fr * AXIS_Y[0]),
            ORIGIN[1] + CELL * (fc * AXIS_X[1] + fr * AXIS_Y[1]))


def cell_of(x, y):
    """The cell holding a world point: its coordinates along the two turned axes."""
    dx, dy = x - ORIGIN[0], y - ORIGIN[1]
    det = AXIS_X[0] * AXIS_Y[1] - AXIS_X[1] * AXIS_Y[0]
    a = (dx * AXIS_Y[1] - dy * AXIS_Y[0]) / det
    b = (AXIS_X[0] * dy - AXIS_X[1] * dx) / det
    return int(a // CELL), int(b // CELL)


def size(o):
    return FOOTPRINT_BY_KIND.get(o["kind"], FOOTPRINT_BY_TYPE.get(o["type"], (1, 1)))


def place(o):
    """Where an object stands in its cell: an even footprint is centred on the grid line after
    the cell's centre, so the object stands well past the centre, where rounding cannot move
    its footprint a cell back."""
    w, h = size(o)
    return point(*o["cell"], fc=0.75 if w % 2 == 0 else 0.5, fr=0.75 if h % 2 == 0 else 0.5)


def visible(c, r, margin=24.0):
    x, y = point(c, r)
    return margin < x < 1024 - margin and margin < y < 768 - margin


def footprint(o):
    w, h = size(o)
    c, r = o["cell"]

    def span(k, n):
        # Even sizes are centred on the grid line after the cell centre, odd ones on the cell.
        if n % 2 == 0:
            return range(k + 1 - n // 2, k + n // 2 + 1)
        return range(k - n // 2, k + n // 2 + 1)
    return [(i, j) for i in span(c, w) for j in span(r, h)]


class Walk:
    """Walkable cells: grid kind 0 or more and not under a blocking footprint."""

    def __init__(self, rows, objects):
        self.rows = rows
        self.blocked = set()
        for o in objects:
            if o["type"] in BLOCKING:
                self.blocked.update(footprint(o))

    def open(self, cell, ends):
        c, r = cell
        if not (0 <= c < COLUMNS and 0 <= r < ROWS) or self.rows[r][c] == "#":
            return False
        return cell in ends or cell not in self.blocked

    def connected(self, a, b):
        ends = {a, b}
        if not self.open(a, ends) or not self.open(b, ends):
            return False
        seen, todo = {a}, deque([a])
        while todo:
            c, r = todo.popleft()
            if (c, r) == b:
                return True
            for n in ((c, r - 1), (c - 1, r), (c + 1, r), (c, r + 1)):
                if n not in seen and self.open(n, ends):
                    seen.add(n)
                    todo.append(n)
        return False
