#!/usr/bin/env python3
"""Writes the forty gameplay level sources data/level/level000.lua ... level039.lua.

Every level is drawn here on the navigation grid in cells (column, row): the home on the left,
the first resources beside it, and the further parts of the map behind water, rock and
barriers, with the enemies coming from the right. Each level's background tiles are written
beside, with its water and rock where the grid blocks. Run it after changing a design:
    tools/level_sources/make_levels.py data/level data/art/back
"""
import os
import sys

from level_draft import LevelDraft
from make_backs import level_tile

HOME, DOOR = (8, 11), (10, 11)
# The third house site of most levels, placed on the free ground nearest the home door.
SIDE_SITE = None
CREW = [(10, 10), (10, 12), (11, 11), (11, 10), (11, 12), (12, 11), (12, 10), (12, 12)]


def start(name, comment, workers=3, wife=False, hero=False, home=HOME, door=DOOR, crew=CREW):
    d = LevelDraft(name, comment)
    d.base(home, door)
    d.workers(crew[:workers])
    if wife:
        d.add(122, "wife", (9, 13))
    if hero:
        d.add(109, "hero", (9, 9))
    return d


def column(c, rows):
    return [(c, r) for r in rows]


def row(r, columns):
    return [(c, r) for c in columns]


def level000():
    d = start("000", "the first village: a tree, two broken bridges, a field and the altar", wife=True)
    d.river(15, fords=(11,))
    d.river(21, fords=(9,))
    d.add(102, "bridge00", (15, 11), name="bridge0")
    d.add(102, "bridge01", (21, 9), name="bridge1")
    d.trees([(11, 14), (12, 15), (13, 14), (10, 18), (12, 8), (13, 7), (11, 7), (13, 16)],
            names=("tree0",))
    d.sites([(9, 15)], tag="0", names=("house0",))
    d.sites([(9, 7), SIDE_SITE], tag="0")
    d.add(111, "field00", (17, 12), name="field0")
    d.many(111, "field01", [(18, 14), (17, 8)])
    d.trees([(19, 12), (18, 10), (19, 15), (17, 16)])
    d.rock(column(24, range(4, 20)))
    d.ground[10][24] = "0"
    d.add(102, "log00", (24, 10), name="barrier0")
    d.add(110, "altar", (26, 8), name="altar0", tag="spell_fast_workers")
    d.trees([(23, 7), (22, 12)])
    return d


def level001():
    d = start("001", "towers against the skeletons from the east", workers=3, hero=True)
    d.many(115, "tower00", [(16, 11)], names=("tower0",), tag="2")
    d.many(115, "tower00", [(16, 7)], tag="2")
    d.trees([(12, 14), (13, 15), (11, 15), (13, 7), (12, 6), (14, 8), (14, 14), (9, 18)])
    d.many(106, "nugget00", [(12, 16), (15, 13)])
    d.sites([(9, 7), (9, 15)], tag="1")
    d.rock([(18, 9), (18, 10), (18, 12), (18, 13), (19, 14), (19, 8)])
    d.camp("skeleton", (25, 10), 12, 3, name="base_enemy0")
    d.camp("skeleton", (21, 16), 15, 2, name="base_enemy1")
    return d


def level002():
    d = start("002", "a gold seam across the brook", workers=2)
    d.river(15, fords=(9, 14))
    d.add(102, "bridge00", (15, 9), name="bridge0")
    d.add(102, "bridge01", (15, 14), name="bridge1")
    d.trees([(11, 14), (12, 15), (13, 14), (12, 8), (13, 7), (11, 7), (10, 18)])
    d.many(111, "field00", [(13, 11), (12, 13)])
    d.sites([(9, 7), (9, 15), SIDE_SITE], tag="1")
    d.many(106, "nugget00", [(18, 10), (19, 12), (18, 14), (20, 8)], names=("nugget0", "nugget1", "nugget2", "nugget3"))
    d.trees([(17, 7), (19, 15)], names=("tree_far0", "tree_far1"))
    return d


def level003():
    d = start("003", "goblins steal from the woods and the gold", workers=3, hero=True)
    d.trees([(12, 14), (13, 15), (11, 15), (13, 7), (12, 6), (14, 8), (14, 14), (9, 18), (15, 15)])
    d.many(106, "nugget00", [(16, 9), (17, 11), (16, 13)])
    d.many(111, "field00", [(13, 11), (13, 9), (14, 12)])
    d.sites([(9, 7), (9, 15), SIDE_SITE], tag="1")
    d.rock([(20, 8), (20, 9), (21, 13), (21, 14)])
    d.camp("goblin_wood", (24, 12), 18, 2, name="base_enemy0")
    d.camp("goblin_money", (22, 6), 22, 1, name="base_enemy1")
    return d


def level004():
    d = start("004", "eight workers before the goblins strip the forest", workers=3, hero=True)
    d.add(110, "altar", (13, 8), name="altar0", tag="spell_fast_workers")
    d.many(106, "well00", [(12, 12)])
    d.trees([(11, 16), (12, 17), (13, 16), (14, 15), (15, 14), (16, 13), (14, 6), (15, 7),
             (16, 8), (17, 9), (10, 17), (15, 16), (17, 14), (18, 12)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (16, 11), (19, 9)], tag="0")
    d.many(111, "field00", [(13, 11), (14, 12), (11, 14), (13, 13)])
    d.camp("goblin_wood", (24, 9), 15, 2, name="base_enemy0")
    d.camp("goblin_wood", (21, 16), 20, 1, name="base_enemy1")
    return d


def level005():
    d = start("005", "the witches of the rainy marsh", workers=3, hero=True)
    d.many(106, "well00", [(13, 8), (14, 14)], names=("well0", "well1"))
    d.many(106, "nugget00", [(16, 10), (17, 12), (16, 14)])
    d.many(111, "field00", [(13, 11), (12, 13), (14, 10), (12, 9)])
    d.trees([(11, 15), (12, 16), (9, 18), (12, 6), (11, 7), (15, 7), (15, 16), (13, 17)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (18, 8)], tag="1")
    d.rough([(c, r) for c in range(19, 24) for r in range(9, 15)])
    d.camp("witch", (25, 11), 25, 1, name="base_enemy0")
    d.camp("witch", (22, 16), 30, 1, name="base_enemy1")
    return d


def level006():
    d = start("006", "the trader's road at night, witches from three camps", workers=3, hero=True)
    d.many(106, "nugget00", [(15, 10), (16, 12), (15, 14)])
    d.trees([(11, 15), (12, 16), (9, 18), (12, 6), (11, 7), (13, 7), (13, 16), (14, 15), (14, 6)])
    d.many(111, "field00", [(13, 11), (12, 13), (12, 9)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (17, 8)], tag="1")
    d.add(110, "altar", (18, 14), name="altar0", tag="spell_kill_enemies")
    d.add(122, "wife", (9, 13))
    d.camp("witch", (25, 10), 0, 0, name="base_enemy0")
    d.camp("witch", (21, 17), 0, 0, name="base_enemy1")
    d.camp("witch", (23, 6), 0, 0, name="base_enemy2")
    return d


def level007():
    d = start("007", "the great forest and its sawmill", workers=3)
    forest = [(c, r) for c in range(14, 23) for r in range(5, 18) if (c + r) % 2 == 0]
    d.trees([cell for cell in forest if cell not in ((16, 10), (16, 12), (17, 11), (17, 13))])
    saw = d.add(107, "sawmill00", (12, 13), name="sawmill0", tag="2")
    item = d.add(108, "wood", (13, 9))
    item["plant"] = saw
    d.many(111, "field00", [(11, 8), (10, 18), (12, 16)])
    d.many(106, "nugget00", [(12, 6)])
    d.sites([(9, 7), SIDE_SITE, (8, 16)], tag="1")
    return d


def level008():
    # The wife opens the prison with the well's mana.
    d = start("008", "a lighthouse on the bandits' coast", workers=4, hero=True, wife=True)
    d.trees([(11, 15), (12, 16), (9, 18), (12, 6), (11, 7), (13, 7), (13, 16), (14, 15), (14, 6),
             (15, 16), (15, 6), (16, 15), (16, 7)])
    d.many(106, "well00", [(13, 9)], names=("well0",))
    d.many(111, "field00", [(13, 11), (13, 13), (12, 10)])
    d.trees([(17, 16), (17, 6), (18, 15), (12, 17), (13, 17), (9, 17)])
    # On the southern shore, out of the bandits' round: a hundred seconds of work inside it
    # would hand every builder to them.
    d.add(126, "lighthouse00", (17, 19), name="lighthouse0")
    d.add(120, "", (17, 12), name="prison0")
    d.route([(24, 8), (19, 6), (17, 9), (19, 14), (23, 13)])
    d.many(118, "bandit", [(25, 9), (25, 10)], names=("bandit0",))
    return d


def level009():
    d = start("009", "the enemy altar across the lake", workers=3, wife=True)
    d.river(16, rows=range(0, 25), fords=(10, 11, 12))
    d.add(112, "lake00", (16, 11), name="lake0")
    d.add(110, "altar", (13, 8), name="altar0", tag="spell_freeze_water")
    d.add(123, "bell00", (12, 14), name="bell0")
    d.sites([(9, 15)], tag="1", names=("house0",))
    d.sites([(9, 7), SIDE_SITE], tag="1")
    d.many(106, "well00", [(14, 13)])
    d.trees([(11, 16), (12, 16), (10, 17), (12, 6), (11, 7), (14, 7), (14, 15), (13, 17)])
    d.many(111, "field00", [(13, 11), (14, 10)])
    d.add(128, "altar_enemy", (21, 11), name="altar_enemy0", tag="enemy_spell_kill_workers;150")
    d.trees([(19, 8), (20, 14), (23, 13)], names=("tree_far0", "tree_far1", "tree_far2"))
    return d


def level010():
    d = start("010", "six stones in the snow, one behind the others", workers=3)
    d.rock(column(17, range(0, 25)))
    d.ground[11][17] = "0"
    d.add(102, "stone00", (17, 11), name="stone1")
    d.add(102, "stone00", (20, 11), name="stone0")
    d.rock([(20, 9), (20, 10), (20, 12), (20, 13), (21, 8), (21, 14)])
    d.many(102, "stone00", [(13, 8), (14, 14), (12, 16)], names=("stone2", "stone3", "stone4"))
    d.add(102, "stone_big00", (11, 6), name="stone5")
    d.trees([(11, 14), (12, 13), (13, 12), (14, 9), (15, 8), (15, 15), (14, 16), (9, 18), (16, 12),
             (16, 10), (19, 8), (19, 14), (24, 12), (22, 9)],
            names=("", "", "", "", "", "", "", "", "", "", "tree_east0", "tree_east1", "tree_east2", "tree_east3"))
    d.many(106, "nugget00", [(18, 13)], names=("nugget0",))
    d.many(106, "nugget00", [(13, 10), (15, 13)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (22, 12)], tag="1", names=("", "", "", "house_east0"))
    return d


def level011():
    d = start("011", "the key altar in the ruins, and the tree that must stand", workers=3, hero=True)
    d.workers([(9, 13)], first_name="worker0")
    d.add(126, "ruins00", (18, 11), name="key_altar0")
    d.node(d.objects[-1], (16, 11))
    d.many(111, "field00", [(13, 11), (13, 13), (13, 9), (12, 15), (12, 7), (15, 14), (15, 8)])
    mill = d.add(107, "mill00", (11, 13), name="mill0", tag="2")
    d.many(106, "nugget00", [(16, 16), (17, 7)])
    d.rock(column(22, range(0, 25)))
    d.ground[12][22] = "0"
    d.add(102, "stone00", (22, 12), name="stone_game_over")
    d.add(106, "tree00_2", (20, 14), name="tree_game_over")
    d.many(106, "nugget00", [(24, 10), (24, 13)], names=("nugget_east0", "nugget_east1"))
    d.camp("goblin_money", (20, 17), 25, 1, name="base_enemy0")
    _ = mill
    return d


def level012():
    d = start("012", "goblins in the rain, and a tower that should not be needed", workers=3, hero=True)
    d.many(115, "tower00", [(16, 12)], names=("tower0",), tag="1")
    d.trees([(c, r) for c in range(12, 20) for r in (5, 6, 16, 17) if (c + r) % 2 == 0] + [(14, 10), (15, 13)])
    d.many(106, "nugget00", [(17, 9)])
    d.trees([(18, 11), (19, 13), (19, 9), (20, 11), (17, 14), (11, 16), (10, 17), (12, 15), (11, 7), (13, 8)])
    d.many(111, "field00", [(13, 11), (12, 13), (12, 9)])
    d.sites([(9, 7), (9, 15), SIDE_SITE], tag="1")
    d.camp("goblin_wood", (24, 11), 20, 2, name="base_enemy0")
    d.camp("goblin_money", (21, 15), 25, 1, name="base_enemy1")
    return d


def level013():
    d = start("013", "six houses while the succubi come", workers=3, hero=True, wife=True)
    d.sites([(9, 7), (9, 15), SIDE_SITE, (14, 16), (14, 7), (16, 13)], tag="")
    d.trees([(11, 15), (12, 17), (10, 17), (12, 6), (11, 7), (14, 9), (15, 10), (15, 11), (14, 13),
             (17, 9), (17, 16), (18, 11), (18, 14), (16, 6), (19, 12), (12, 13), (13, 9), (16, 15)])
    d.many(106, "well00", [(12, 9)])
    d.trees([(20, 10), (20, 14), (21, 12), (19, 15), (19, 9), (21, 8), (18, 16), (16, 17)])
    d.many(111, "field00", [(13, 11), (11, 13)])
    d.add(110, "altar", (19, 7), name="altar0", tag="spell_kill_enemies")
    d.camp("succub", (24, 11), 20, 2, name="base_enemy0")
    d.camp("succub", (21, 16), 25, 1, name="base_enemy1")
    return d


def level014():
    d = start("014", "a grove to clear in a minute", workers=5)
    d.sites([(9, 7), (9, 15)], tag="0")
    d.trees([(13, 9), (13, 13), (14, 11), (12, 8), (12, 14)])
    d.rock([(16, 8), (16, 9), (16, 13), (16, 14), (17, 11)])
    return d


def level015():
    d = start("015", "snow nights by four witch camps, three bonfires", workers=4, hero=True, wife=True)
    d.many(124, "bonfire", [(14, 9), (14, 13), (17, 11)], names=("bonfire0", "bonfire1", "bonfire2"))
    d.many(106, "well00", [(12, 8), (12, 14), (15, 11)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 16), (14, 6), (15, 15), (16, 7), (13, 5)])
    d.many(111, "field00", [(13, 11), (11, 13)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (18, 14)], tag="1")
    d.camp("witch", (25, 9), 0, 0, name="base_enemy0")
    d.camp("witch", (24, 13), 0, 0, name="base_enemy1")
    d.camp("witch", (21, 16), 0, 0, name="base_enemy2")
    d.camp("witch", (22, 6), 0, 0, name="base_enemy3")
    return d


def level016():
    d = start("016", "the emperor's visit, skeletons by night", workers=3, hero=True)
    d.many(115, "tower00", [(16, 10), (16, 13)], tag="2")
    d.many(106, "nugget00", [(14, 8), (14, 15), (17, 7), (17, 16)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 16), (13, 6), (15, 15), (15, 7), (12, 15)])
    d.many(111, "field00", [(13, 11), (12, 13), (12, 9)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (18, 12)], tag="1")
    d.camp("skeleton", (25, 10), 0, 0, name="base_enemy0")
    d.camp("skeleton", (22, 16), 0, 0, name="base_enemy1")
    return d


def level017():
    d = start("017", "gold under the enemy towers", workers=4, wife=True)
    d.add(110, "altar", (12, 8), name="altar0", tag="spell_shield")
    d.many(106, "well00", [(12, 14)])
    d.many(106, "nugget00", [(17, 9), (18, 11), (17, 13), (19, 14), (19, 8), (20, 12)])
    d.many(115, "tower_enemy00", [(22, 10), (21, 15)], names=("tower_enemy0", "tower_enemy1"))
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 16), (14, 6), (13, 10)])
    d.sites([(9, 7), (9, 15)], tag="1")
    return d


def level018():
    d = start("018", "tomatoes and the gold mill", workers=3)
    gold = d.add(107, "goldmill00", (15, 11), name="goldmill0", tag="2")
    item = d.add(108, "money", (17, 9))
    item["plant"] = gold
    d.many(106, "nugget00", [(18, 12), (19, 10), (18, 14), (20, 8)])
    d.many(111, "field01", [(12, 13), (13, 9), (12, 15), (14, 14)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 7), (15, 15), (16, 16)])
    d.trees([(19, 15), (20, 13), (13, 16), (11, 14)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (17, 6), (6, 17)], tag="1")
    return d


def level019():
    d = start("019", "the trader's timber past the enemy tower", workers=3, wife=True)
    d.add(110, "altar", (12, 8), name="altar0", tag="spell_shield")
    d.add(115, "tower_enemy00", (20, 11), name="tower_enemy0")
    d.many(106, "well00", [(12, 14)])
    d.trees([(c, r) for c in range(15, 22) for r in (6, 7, 15, 16) if (c + r) % 2 == 1] + [(11, 16), (13, 16)])
    d.many(111, "field00", [(13, 11), (14, 13)])
    d.many(106, "nugget00", [(16, 11)])
    d.trees([(22, 9), (22, 13), (23, 11), (21, 13), (12, 16), (10, 17), (11, 7), (13, 6), (14, 16), (19, 13)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (17, 12), (17, 9)], tag="1")
    return d


def level020():
    d = start("020", "the tank on the hill", workers=3, hero=True)
    d.add(129, "tank", (22, 11), name="tank0")
    d.add(123, "bell00", (12, 13), name="bell0")
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 7), (15, 15), (16, 16),
             (17, 8), (18, 14), (14, 16)])
    d.many(111, "field00", [(13, 9), (14, 11)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (16, 12)], tag="1")
    return d


def level021():
    d = start("021", "the lighthouse under the night skeletons", workers=3, hero=True)
    d.add(126, "lighthouse00", (19, 11), name="lighthouse0")
    d.many(115, "tower00", [(16, 9)], tag="2")
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 7), (15, 15), (16, 16),
             (13, 16), (14, 15), (15, 6), (16, 7), (17, 15), (12, 15)])
    d.many(106, "nugget00", [(14, 13)])
    d.trees([(22, 9), (22, 13), (23, 11), (21, 14), (20, 8), (18, 15), (21, 7), (19, 14)])
    d.many(111, "field00", [(13, 11), (12, 9)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (17, 13)], tag="1")
    d.camp("skeleton", (25, 10), 0, 0, name="base_enemy0")
    d.camp("skeleton", (22, 15), 0, 0, name="base_enemy1")
    return d


def level022():
    d = start("022", "the ice castle on the frozen field", workers=3, hero=True)
    d.add(126, "castle_ice", (18, 11), name="castle_ice0")
    d.node(d.objects[-1], (16, 11))
    d.many(106, "nugget00", [(13, 8), (14, 14), (15, 9), (15, 13), (12, 16), (12, 6)])
    d.trees([(11, 16), (10, 17), (11, 6), (13, 6), (14, 16)])
    d.camp("skeleton", (25, 11), 0, 0, name="base_enemy0")
    d.camp("witch", (21, 16), 0, 0, name="base_enemy1")
    return d


def level023():
    d = start("023", "three advisor towers, only one of them right", workers=3)
    for i, cell in enumerate([(17, 8), (18, 12), (17, 15)]):
        d.add(126, "tower_advisor", cell, name="tower_advisor%d" % i, data=i)
    d.add(129, "tank", (23, 11), name="tank0")
    d.many(106, "nugget00", [(13, 8), (14, 14), (14, 10), (13, 12), (12, 16)], names=("nugget0", "nugget1", "nugget2", "nugget3", "nugget4"))
    d.many(111, "field00", [(12, 10), (11, 14)])
    d.trees([(11, 16), (10, 17), (11, 6), (13, 6)])
    return d


def level024():
    d = start("024", "wheat for the lighthouse keepers, bandits on the road", workers=5, hero=True)
    d.add(126, "lighthouse00", (20, 13), name="lighthouse0")
    d.add(120, "", (17, 9), name="prison0")
    d.many(111, "field00", [(13, 11), (12, 13), (12, 9), (14, 13), (14, 9)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 7), (15, 15), (16, 16),
             (13, 16), (14, 15), (15, 6), (16, 6), (17, 15), (12, 15)])
    d.many(106, "nugget00", [(16, 11), (18, 12), (19, 9), (14, 11)])
    d.route([(24, 9), (21, 7), (18, 7), (16, 14), (22, 15)])
    d.many(118, "bandit", [(25, 8), (25, 9)])
    return d


def level025():
    d = start("025", "the bandit chief and the prison", workers=3, hero=True, wife=True)
    d.add(120, "", (18, 12), name="prison0")
    d.route([(24, 9), (20, 7), (16, 8), (15, 14), (21, 15)])
    d.add(118, "bandit", (25, 10), name="bandit0")
    d.many(111, "field00", [(13, 11), (12, 13), (12, 9), (14, 13), (14, 10), (11, 14), (11, 8)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 7), (15, 16), (16, 16),
             (13, 16), (14, 6), (17, 15), (18, 16), (16, 6), (17, 7)])
    d.many(106, "nugget00", [(16, 11), (19, 9), (20, 14)])
    return d


def level026():
    d = start("026", "the wizards' procession through the gold hills", workers=3, hero=True)
    d.many(106, "nugget00", [(13, 8), (14, 14), (16, 10), (17, 13)])
    d.many(111, "field00", [(13, 11), (12, 13)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 6), (15, 16), (16, 16)])
    d.trees([(14, 15), (15, 7), (17, 16), (16, 5)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (6, 17)], tag="1")
    d.route([(23, 8), (19, 7), (18, 11), (20, 15), (24, 13)])
    d.many(127, "skeleton_wizard", [(24, 10), (24, 11)])
    return d


def level027():
    d = start("027", "a night in the logged woods", workers=3, hero=True)
    d.rock(column(17, range(0, 25)))
    for r in (8, 14):
        d.ground[r][17] = "0"
    d.many(102, "log00", [(17, 8), (17, 14)], names=("log0", "log1"))
    d.many(102, "log00", [(13, 8), (13, 14)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (14, 6), (15, 16), (14, 11), (15, 12)])
    d.many(111, "field00", [(13, 11), (12, 13), (12, 9), (11, 14), (14, 13)])
    d.many(106, "well00", [(15, 14), (11, 8)])
    d.many(106, "nugget00", [(15, 9)])
    d.many(106, "nugget00", [(19, 10), (20, 13)], names=("nugget_east0", "nugget_east1"))
    d.sites([(9, 7), (9, 15), SIDE_SITE], tag="1")
    d.camp("skeleton", (25, 10), 0, 0, name="base_enemy0")
    d.camp("witch", (22, 16), 0, 0, name="base_enemy1")
    return d


def level028():
    d = start("028", "snow nights of witches and succubi", workers=4, hero=True, wife=True)
    d.many(106, "well00", [(12, 8), (12, 14), (15, 11)])
    d.add(110, "altar", (16, 8), name="altar0", tag="spell_kill_enemies")
    d.many(124, "bonfire", [(14, 13)], names=("bonfire0",))
    d.trees([(11, 16), (12, 17), (10, 17), (11, 6), (13, 6), (12, 6), (14, 6), (13, 16), (14, 16), (15, 16),
             (16, 15), (17, 14), (18, 12), (17, 10), (18, 9), (15, 6)])
    d.many(106, "nugget00", [(13, 10), (14, 11), (16, 12), (13, 12)])
    d.camp("witch", (25, 9), 0, 0, name="base_enemy0")
    d.camp("witch", (24, 13), 0, 0, name="base_enemy1")
    d.camp("succub", (21, 16), 20, 2, name="base_enemy2")
    d.camp("succub", (22, 6), 20, 2, name="base_enemy3")
    return d


def level029():
    d = start("029", "goblins in the gold valley", workers=3, hero=True)
    d.many(106, "nugget00", [(13, 8), (14, 14), (16, 10), (17, 13), (16, 7)])
    d.many(111, "field00", [(13, 11), (12, 13), (11, 8)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (13, 6), (14, 16), (15, 16), (11, 6), (14, 6), (15, 5),
             (13, 16), (16, 16), (18, 9), (19, 11), (18, 15), (19, 14), (17, 16), (15, 6), (20, 9), (20, 12)])
    d.sites([(9, 7), (9, 15)], tag="1")
    d.camp("goblin_money", (24, 11), 18, 2, name="base_enemy0")
    d.camp("goblin_wood", (21, 16), 24, 1, name="base_enemy1")
    return d


def level030():
    d = start("030", "the ruins on the bandits' road", workers=6, hero=True, wife=True)
    d.add(126, "ruins00", (19, 11), name="ruins0")
    d.node(d.objects[-1], (17, 11))
    d.add(120, "", (15, 8), name="prison0")
    d.many(111, "field00", [(13, 11), (12, 13), (12, 9), (14, 13), (13, 15), (11, 15)])
    d.add(107, "mill00", (14, 10), name="mill0", tag="2")
    d.trees([(10, 17), (12, 17), (11, 6), (13, 6)])
    d.many(106, "nugget00", [(16, 14)])
    d.route([(24, 8), (20, 7), (17, 8), (16, 15), (22, 15)])
    d.many(118, "bandit", [(25, 9), (25, 10)])
    return d


def level031():
    d = start("031", "a lighthouse in the rain", workers=4)
    d.add(126, "lighthouse00", (20, 11), name="lighthouse0")
    d.trees([(c, r) for c in range(12, 19) for r in (6, 7, 15, 16) if (c + r) % 2 == 0] + [(16, 11), (17, 13)])
    d.many(111, "field00", [(13, 11), (12, 13)])
    return d


def level032():
    d = start("032", "nights under the enemy altar", workers=3, hero=True, wife=True)
    d.add(128, "altar_enemy", (21, 11), name="altar_enemy0", tag="enemy_spell_kill_towers;60")
    d.many(115, "tower00", [(17, 9), (17, 13)], tag="2")
    d.many(106, "nugget00", [(13, 8), (14, 14), (15, 11)])
    d.many(106, "well00", [(12, 10), (16, 15)])
    d.many(111, "field00", [(13, 11), (12, 13)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 16), (15, 16), (14, 6),
             (15, 6), (16, 7), (19, 14), (18, 16), (19, 8), (20, 13), (13, 16), (11, 15)])
    d.sites([(9, 7), (9, 15), SIDE_SITE], tag="1")
    d.camp("skeleton", (25, 9), 0, 0, name="base_enemy0")
    d.camp("witch", (24, 14), 0, 0, name="base_enemy1")
    d.camp("skeleton", (20, 17), 0, 0, name="base_enemy2")
    return d


def level033():
    d = start("033", "the wizards cross the river", workers=3, hero=True)
    d.river(18, fords=(8, 14))
    d.many(102, "bridge00", [(18, 8), (18, 14)], names=("bridge0", "bridge1"))
    d.many(106, "nugget00", [(13, 8), (14, 14)])
    d.many(106, "nugget00", [(21, 10), (21, 13)], names=("nugget_east0", "nugget_east1"))
    d.many(111, "field00", [(13, 11), (12, 13)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 16), (15, 16), (14, 6),
             (16, 10), (16, 12), (13, 16), (15, 6), (12, 15), (16, 16)])
    d.sites([(9, 7), (9, 15), SIDE_SITE], tag="1")
    d.route([(16, 7), (15, 11), (16, 15), (12, 11)])
    d.many(127, "skeleton_wizard", [(15, 7), (14, 8)])
    return d


def level034():
    # The source takes a thousand coins paid one by one at its five places while the same
    # hands dig them out of the nuggets: eight workers and two more from the houses that the
    # starting wood pays for bring that within the level time.
    d = start("034", "the source of the water of life", workers=8,
              crew=CREW[:6] + [(12, 12), (10, 13)])
    d.add(126, "source_life_water", (19, 11), name="source0")
    d.node(d.objects[-1], (16, 11))
    d.add(2, "anim=source_fountain", (19, 11), layer=7)
    d.many(106, "nugget00", [(13, 8), (14, 14), (12, 6), (12, 16), (15, 7), (15, 15), (17, 8), (17, 14),
                             (13, 12), (22, 9), (22, 13), (14, 10)])
    d.many(111, "field00", [(12, 10), (11, 14), (11, 8), (10, 15), (13, 16), (12, 7)])
    d.many(106, "well00", [(15, 10), (15, 12)])
    d.sites([(9, 7), (7, 15)], tag="")
    return d


def level035():
    d = start("035", "two bonfires against the witches' nights", workers=3, hero=True)
    d.many(124, "bonfire", [(14, 9), (14, 13)], names=("bonfire0", "bonfire1"))
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (15, 16), (16, 16), (15, 6),
             (16, 7), (17, 15), (13, 16)])
    d.many(106, "nugget00", [(16, 11)])
    d.many(106, "well00", [(12, 9), (16, 13)])
    d.many(111, "field00", [(12, 11), (12, 13)])
    d.sites([(9, 7), (9, 15), SIDE_SITE], tag="1")
    d.camp("witch", (25, 10), 0, 0, name="base_enemy0")
    d.camp("witch", (22, 16), 0, 0, name="base_enemy1")
    return d


def level036():
    d = start("036", "the succubi's valley", workers=5, hero=True, wife=True)
    d.add(110, "altar", (16, 8), name="altar0", tag="spell_kill_enemies")
    d.many(106, "well00", [(12, 14)])
    d.many(106, "nugget00", [(14, 12), (16, 14), (17, 11)])
    d.many(111, "field00", [(13, 10), (12, 12)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 16), (15, 16)])
    d.sites([(9, 7), (9, 15)], tag="1")
    d.camp("succub", (24, 11), 15, 2, name="base_enemy0")
    d.camp("succub", (21, 16), 20, 1, name="base_enemy1")
    return d


def level037():
    d = start("037", "the mill in the snow and the witch", workers=3, hero=True)
    mill = d.add(107, "mill00", (13, 12), name="mill0", tag="2")
    item = d.add(108, "food", (14, 9))
    item["plant"] = mill
    d.many(106, "nugget00", [(16, 10), (16, 14), (17, 12)])
    d.many(111, "field00", [(12, 9), (11, 14)])
    d.trees([(11, 16), (12, 17), (10, 17), (12, 6), (11, 6), (13, 6), (14, 16), (15, 16)])
    d.sites([(9, 7), (9, 15), SIDE_SITE], tag="1")
    d.camp("witch", (24, 11), 30, 1, name="base_enemy0")
    return d


def level038():
    d = start("038", "nine workers and the lighthouse", workers=3)
    d.add(126, "lighthouse00", (20, 11), name="lighthouse0")
    d.trees([(c, r) for c in range(12, 19) for r in (5, 6, 16, 17) if (c + r) % 2 == 0] + [(16, 11), (17, 13), (15, 9),
                                                                                          (21, 8), (22, 13), (21, 14), (22, 9), (23, 11), (20, 15), (19, 7), (12, 14)])
    d.many(106, "nugget00", [(13, 12), (14, 10)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (18, 8), (18, 14), SIDE_SITE], tag="1")
    return d


def level039():
    d = start("039", "the emperor's last errand", workers=3, hero=True, wife=True)
    d.add(110, "altar", (12, 8), name="altar0", tag="spell_fast_workers")
    d.many(106, "nugget00", [(15, 9), (15, 13), (17, 11), (18, 8)])
    d.many(111, "field00", [(13, 11), (12, 13)])
    d.trees([(11, 16), (12, 17), (10, 17), (11, 6), (13, 6), (14, 16), (15, 16), (14, 6), (16, 16), (15, 6), (17, 17)])
    d.sites([(9, 7), (9, 15), SIDE_SITE, (18, 14)], tag="1")
    d.camp("skeleton", (25, 10), 25, 1, name="base_enemy0")
    return d


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/level"
    backs = sys.argv[2] if len(sys.argv) > 2 else "data/art/back"
    failed = []
    for n in range(40):
        draft = globals()["level%03d" % n]()
        try:
            text = draft.lua()
        except SystemExit as problem:
            failed.append(str(problem))
            continue
        with open(os.path.join(folder, "level%03d.lua" % n), "w") as out:
            out.write(text)
        for index in range(4):
            with open(os.path.join(backs, "%s_%d.svg" % (draft.name, index)), "w") as out:
                out.write(level_tile(draft.name, index, draft.blocked_ground()))
    if failed:
        sys.exit("\n".join(failed))


if __name__ == "__main__":
    main()
