"""One level being drawn: its ground, its objects placed on cells, and its Lua source."""
from level_map import BLOCKING as BLOCKING_TYPES
from level_map import COLUMNS, ROWS, Walk, cell_of, footprint, place, visible

LAYER_BY_TYPE = {104: 6, 109: 6, 122: 6, 118: 6, 127: 6, 119: 7, 113: 5, 3: 7}


class LevelDraft:
    def __init__(self, name, comment):
        self.name = name
        self.comment = comment
        self.ground = [["0" if visible(c, r) else "#" for c in range(COLUMNS)] for r in range(ROWS)]
        self.objects = []
        self.home = None
        # Which blocked cells are water; the others are drawn as rock on the background.
        self.water = set()

    # Ground ---------------------------------------------------------------------------
    def rock(self, cells):
        for c, r in cells:
            self.ground[r][c] = "#"

    def river(self, column, rows=range(ROWS), fords=()):
        """Water along a column; the fords stay walkable under their barrier or lake."""
        for r in rows:
            if r not in fords:
                self.ground[r][column] = "#"
                self.water.add((column, r))

    def stream(self, row, columns=range(COLUMNS), fords=()):
        for c in columns:
            if c not in fords:
                self.ground[row][c] = "#"
                self.water.add((c, row))

    def rough(self, cells, kind="1"):
        for c, r in cells:
            if self.ground[r][c] != "#":
                self.ground[r][c] = kind

    # Objects --------------------------------------------------------------------------
    def add(self, type_, kind, cell, name="", tag="", data=0, layer=None):
        o = {"type": type_, "kind": kind, "cell": cell, "name": name, "tag": tag, "data": data,
             "layer": LAYER_BY_TYPE.get(type_) if layer is None else layer, "node": None}
        self.objects.append(o)
        return o

    def node(self, target, cell):
        """An approach point for a target whose footprint closes in its own cell."""
        n = self.add(3, "", cell)
        n["target"] = target
        target["node"] = n
        return n

    def base(self, cell, door):
        self.home = self.add(101, "base00", cell, name="base0")
        self.node(self.home, door)
        return self.home

    def workers(self, cells, first_name=None):
        for i, cell in enumerate(cells):
            self.add(104, "", cell, name=first_name if i == 0 and first_name else "")

    TREE_KINDS = ("tree00_0", "tree01_1", "tree00_2", "tree01_0", "tree00_1", "tree00_3", "tree01_2")

    def trees(self, cells, names=()):
        for i, cell in enumerate(cells):
            kind = self.TREE_KINDS[(cell[0] * 3 + cell[1]) % len(self.TREE_KINDS)]
            self.add(106, kind, cell, name=names[i] if i < len(names) else "")

    def many(self, type_, kind, cells, names=(), tag=""):
        for i, cell in enumerate(cells):
            self.add(type_, kind, cell, name=names[i] if i < len(names) else "", tag=tag)

    def sites(self, cells, tag="2", names=()):
        """House sites; a cell of None is a site placed last, on the free ground nearest the
        home door, so it never lands under the task list or on what the level adds later."""
        self.many(101, "house00", cells, names, tag)

    def route(self, cells):
        for cell in cells:
            self.add(119, "", cell)

    def camp(self, kind, cell, period, limit, name=""):
        # Camps go last: each one's set-up makes a probe enemy, which takes an object id.
        o = self.add(113, kind, cell, name=name, tag="%g;%d" % (period, limit))
        o["camp"] = True
        return o

    # Checks and output ----------------------------------------------------------------
    def approach(self, o):
        if o["node"]:
            return o["node"]["cell"]
        if o["kind"] == "well00":
            # A well is walked to at the point in front of it, 25 units below its position.
            x, y = place(o)
            return cell_of(x, y + 25.0)
        return o["cell"]

    def cut_off(self):
        walk = Walk(["".join(r) for r in self.ground], self.objects)
        start = self.approach(self.home)
        names, problems = [], []
        for o in self.objects:
            if o is self.home:
                continue
            for cell in footprint(o) if o["type"] not in (3, 119, 113) else [o["cell"]]:
                if not visible(*cell, margin=0.0):
                    problems.append("%s %s off the map at %s" % (o["kind"], o["name"], cell))
            reach = walk.connected(start, self.approach(o))
            if o["type"] == 104 and not reach:
                problems.append("worker at %s has no way home" % (o["cell"],))
            if o["type"] in (101, 107, 110, 102, 106, 111, 108, 115, 120, 124, 126) and not reach:
                if not o["name"]:
                    o["name"] = "%s_behind%d" % (o["kind"].split("_")[0], len(names))
                names.append(o["name"])
        return names, problems

    def overlaps(self):
        """Footprints that share a cell, and walkers or nodes standing on a blocked cell."""
        taken, problems = {}, []
        for o in self.objects:
            if o["type"] in BLOCKING_TYPES:
                for cell in footprint(o):
                    if cell in taken:
                        problems.append("%s at %s overlaps %s" % (o["kind"], o["cell"], taken[cell]))
                    taken[cell] = "%s at %s" % (o["kind"], o["cell"])
        for o in self.objects:
            if o["type"] in (3, 104, 109, 122, 118, 127, 119):
                c, r = o["cell"]
                if o["cell"] in taken or self.ground[r][c] == "#":
                    problems.append("%s at %s stands on %s" % (o["type"], o["cell"], taken.get(o["cell"], "rock")))
        return problems

    def blocked_ground(self):
        """The blocked cells inside the map, as (cell, "water" or "rock"); the cells around the
        map are left to the ground picture."""
        out = []
        # A lake draws only its ice; its open water is the background's.
        lakes = {cell for o in self.objects if o["type"] == 112 for cell in footprint(o)}
        for r in range(ROWS):
            for c in range(COLUMNS):
                if (c, r) in lakes:
                    out.append(((c, r), "water"))
                    continue
                if self.ground[r][c] != "#":
                    continue
                # A river runs on off the map's edge; rock is only what stands inside it.
                if (c, r) in self.water:
                    out.append(((c, r), "water"))
                elif visible(c, r):
                    out.append(((c, r), "rock"))
        return out

    def ordered(self):
        return [o for o in self.objects if not o.get("camp")] + [o for o in self.objects if o.get("camp")]

    # Where the screen is covered at the start: the task list in the upper left corner, the
    # top bar and the talk box in the lower right, in world units (y up).
    COVERED = ((0, 470, 300, 768), (0, 620, 1024, 768), (590, 0, 1024, 190))

    def _fits(self, o, cell, taken, walk_before, clear):
        o["cell"] = cell
        x, y = place(o)
        if any(x0 < x < x1 and y0 < y < y1 for x0, y0, x1, y1 in self.COVERED):
            return False
        fp = footprint(o)
        if any(not visible(c, r, margin=30.0) or self.ground[r][c] == "#" for c, r in fp):
            return False
        # Cells clear all round, so no tree's crown or building stands over the site.
        near = range(-clear, clear + 1)
        if any((c + dc, r + dr) in taken for c, r in fp for dc in near for dr in near):
            return False
        placed = [p for p in self.objects if p["cell"] is not None]
        walk = Walk(["".join(r) for r in self.ground], placed)
        start = self.approach(self.home)
        if not walk.connected(start, cell):
            return False
        return all(walk.connected(start, self.approach(p)) == reach for p, reach in walk_before)

    # What a tree's crown must not stand in front of: buildings, altars, wells, the bell, the
    # prison, bonfires and towers the player has to see and click.
    KEPT_IN_SIGHT = {101, 107, 110, 115, 120, 123, 124, 126, 128}

    def _in_sight(self, o):
        return o["type"] in self.KEPT_IN_SIGHT or o["kind"] in ("well00", "bonfire")

    @staticmethod
    def _hides(tree, o):
        xt, yt = place(tree)
        xb, yb = place(o)
        return 0 < yb - yt < 130 and abs(xt - xb) < 60

    def _hides_any(self, tree):
        return any(p is not tree and self._in_sight(p) and self._hides(tree, p) for p in self.objects)

    def clear_sight(self):
        """Trees standing in front of something the player must see move to free ground."""
        for tree in [o for o in self.objects if o["type"] == 106 and o["kind"].startswith("tree")]:
            if not self._hides_any(tree):
                continue
            home = tree["cell"]
            others = [p for p in self.objects if p is not tree]
            walk = Walk(["".join(r) for r in self.ground], others)
            start = self.approach(self.home)
            if not walk.connected(start, home):
                continue  # a cut-off tree stays where its part of the map is
            self._move(tree, others, home)

    def _room(self, others, around):
        """What an object placed among the others must keep clear of: the cells they take,
        whether each of them is reached from the home (a placing must not change that), and
        every cell of the map, nearest the point first."""
        taken = set()
        for p in others:
            taken.update(footprint(p) if p["type"] in BLOCKING_TYPES else [p["cell"]])
        walk = Walk(["".join(r) for r in self.ground], others)
        start = self.approach(self.home)
        before = [(p, walk.connected(start, self.approach(p))) for p in others if p is not self.home]
        cells = sorted(((c, r) for c in range(COLUMNS) for r in range(ROWS)),
                       key=lambda cell: ((cell[0] - around[0]) ** 2 + (cell[1] - around[1]) ** 2, cell))
        return taken, before, cells

    def _move(self, o, others, home):
        taken, before, cells = self._room(others, home)
        for cell in cells:
            if self._fits(o, cell, taken, before, 1) and not self._hides_any(o):
                return
        o["cell"] = home

    def place_late(self):
        late = [o for o in self.objects if o["cell"] is None]
        for o in late:
            others = [p for p in self.objects if p["cell"] is not None]
            taken, before, cells = self._room(others, self.approach(self.home))
            # Two cells of room where the level has them, else one.
            found = next(((cell, clear) for clear in (2, 1) for cell in cells
                          if self._fits(o, cell, taken, before, clear)), None)
            if not found:
                raise SystemExit("level %s: no free ground for a late %s" % (self.name, o["kind"]))
            o["cell"] = found[0]

    def lua(self):
        self.place_late()
        self.clear_sight()
        objects = self.ordered()
        ids = {id(o): i + 2 for i, o in enumerate(objects)}  # the background takes id 1
        cut, problems = self.cut_off()
        problems += self.overlaps()
        if problems:
            raise SystemExit("level %s: %s" % (self.name, "; ".join(problems)))
        out = ["-- Level %s: %s" % (self.name, self.comment), "return {",
               '  name = "%s",' % self.name, "  objects = {", "    { type = 4 },"]
        for o in objects:
            x, y = place(o)
            fields = ["type = %d" % o["type"]]
            if o["kind"]:
                fields.append('kind = "%s"' % o["kind"])
            if o["name"]:
                fields.append('name = "%s"' % o["name"])
            if o["tag"]:
                fields.append('tag = "%s"' % o["tag"])
            data = ids[id(o["target"])] if o["type"] == 3 else o.get("plant") and ids[id(o["plant"])] or o["data"]
            if data:
                fields.append("data = %d" % data)
            if o["layer"] is not None:
                fields.append("layer = %d" % o["layer"])
            fields += ["x = %.1f" % x, "y = %.1f" % y]
            out.append("    { %s }," % ", ".join(fields))
        out.append("  },")
        out.append("  cut_off = { %s }," % ", ".join('"%s"' % n for n in cut))
        out.append("  grid = {")
        out += ['    "%s",' % "".join(row) for row in self.ground]
        out += ["  },", "}", ""]
        return "\n".join(out)
