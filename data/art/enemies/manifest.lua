-- The goblins (the bandits wear the same look): walking, carrying a sack of loot, running
-- away in fright, chopping at a tree or a nugget (the stroke lands on frame 7) and cowering
-- behind a round shield, in the four directions (0 right, 1 away up the screen, 2 left,
-- 3 toward the viewer). The hotspot of a goblin is at its feet.
atlas {
  name = "enemies",
  folder = "texture/units",
  sprites = {
    { name = "goblin_walk0", frames = { "goblin_walk0_0.svg", "goblin_walk0_1.svg", "goblin_walk0_2.svg", "goblin_walk0_3.svg" }, hotspot = { 24, 54 }, fps = 8 },
    { name = "goblin_walk1", frames = { "goblin_walk1_0.svg", "goblin_walk1_1.svg", "goblin_walk1_2.svg", "goblin_walk1_3.svg" }, hotspot = { 24, 54 }, fps = 8 },
    { name = "goblin_walk2", frames = { "goblin_walk2_0.svg", "goblin_walk2_1.svg", "goblin_walk2_2.svg", "goblin_walk2_3.svg" }, hotspot = { 24, 54 }, fps = 8 },
    { name = "goblin_walk3", frames = { "goblin_walk3_0.svg", "goblin_walk3_1.svg", "goblin_walk3_2.svg", "goblin_walk3_3.svg" }, hotspot = { 24, 54 }, fps = 8 },
    { name = "goblin_bag0", frames = { "goblin_bag0_0.svg", "goblin_bag0_1.svg", "goblin_bag0_2.svg", "goblin_bag0_3.svg" }, hotspot = { 24, 54 }, fps = 7 },
    { name = "goblin_bag1", frames = { "goblin_bag1_0.svg", "goblin_bag1_1.svg", "goblin_bag1_2.svg", "goblin_bag1_3.svg" }, hotspot = { 24, 54 }, fps = 7 },
    { name = "goblin_bag2", frames = { "goblin_bag2_0.svg", "goblin_bag2_1.svg", "goblin_bag2_2.svg", "goblin_bag2_3.svg" }, hotspot = { 24, 54 }, fps = 7 },
    { name = "goblin_bag3", frames = { "goblin_bag3_0.svg", "goblin_bag3_1.svg", "goblin_bag3_2.svg", "goblin_bag3_3.svg" }, hotspot = { 24, 54 }, fps = 7 },
    { name = "goblin_fear0", frames = { "goblin_fear0_0.svg", "goblin_fear0_1.svg", "goblin_fear0_2.svg", "goblin_fear0_3.svg" }, hotspot = { 24, 54 }, fps = 14 },
    { name = "goblin_fear1", frames = { "goblin_fear1_0.svg", "goblin_fear1_1.svg", "goblin_fear1_2.svg", "goblin_fear1_3.svg" }, hotspot = { 24, 54 }, fps = 14 },
    { name = "goblin_fear2", frames = { "goblin_fear2_0.svg", "goblin_fear2_1.svg", "goblin_fear2_2.svg", "goblin_fear2_3.svg" }, hotspot = { 24, 54 }, fps = 14 },
    { name = "goblin_fear3", frames = { "goblin_fear3_0.svg", "goblin_fear3_1.svg", "goblin_fear3_2.svg", "goblin_fear3_3.svg" }, hotspot = { 24, 54 }, fps = 14 },
    { name = "goblin_pick0", frames = { "goblin_pick0_0.svg", "goblin_pick0_1.svg", "goblin_pick0_2.svg", "goblin_pick0_3.svg", "goblin_pick0_4.svg", "goblin_pick0_5.svg", "goblin_pick0_6.svg", "goblin_pick0_7.svg" }, hotspot = { 24, 54 }, fps = 10 },
    { name = "goblin_pick1", frames = { "goblin_pick1_0.svg", "goblin_pick1_1.svg", "goblin_pick1_2.svg", "goblin_pick1_3.svg", "goblin_pick1_4.svg", "goblin_pick1_5.svg", "goblin_pick1_6.svg", "goblin_pick1_7.svg" }, hotspot = { 24, 54 }, fps = 10 },
    { name = "goblin_pick2", frames = { "goblin_pick2_0.svg", "goblin_pick2_1.svg", "goblin_pick2_2.svg", "goblin_pick2_3.svg", "goblin_pick2_4.svg", "goblin_pick2_5.svg", "goblin_pick2_6.svg", "goblin_pick2_7.svg" }, hotspot = { 24, 54 }, fps = 10 },
    { name = "goblin_pick3", frames = { "goblin_pick3_0.svg", "goblin_pick3_1.svg", "goblin_pick3_2.svg", "goblin_pick3_3.svg", "goblin_pick3_4.svg", "goblin_pick3_5.svg", "goblin_pick3_6.svg", "goblin_pick3_7.svg" }, hotspot = { 24, 54 }, fps = 10 },
    { name = "goblin_protect0", frames = { "goblin_protect0_0.svg", "goblin_protect0_1.svg", "goblin_protect0_2.svg", "goblin_protect0_3.svg" }, hotspot = { 24, 54 }, fps = 6 },
    { name = "goblin_protect1", frames = { "goblin_protect1_0.svg", "goblin_protect1_1.svg", "goblin_protect1_2.svg", "goblin_protect1_3.svg" }, hotspot = { 24, 54 }, fps = 6 },
    { name = "goblin_protect2", frames = { "goblin_protect2_0.svg", "goblin_protect2_1.svg", "goblin_protect2_2.svg", "goblin_protect2_3.svg" }, hotspot = { 24, 54 }, fps = 6 },
    { name = "goblin_protect3", frames = { "goblin_protect3_0.svg", "goblin_protect3_1.svg", "goblin_protect3_2.svg", "goblin_protect3_3.svg" }, hotspot = { 24, 54 }, fps = 6 },
  },
}
