-- The main menu scene: its sky, hills, castle, villagers and living decor.
atlas {
  name = "menu0",
  folder = "texture/gui",
  sprites = {
    { name = "menu_back0", frames = { "menu_back0.svg" } },
  },
}

atlas {
  name = "menu1",
  folder = "texture/gui",
  sprites = {
    { name = "menu_back2", frames = { "menu_back2.svg" }, hotspot = { 0, 320 } },
    { name = "menu_clouds", frames = { "menu_clouds.svg" } },
    { name = "menu_moon", frames = { "menu_moon_0.svg", "menu_moon_1.svg", "menu_moon_2.svg" }, fps = 1 },
    { name = "menu_stone0", frames = { "menu_stone0.svg" }, hotspot = { 110, 130 } },
    { name = "menu_castle", frames = { "menu_castle.svg" }, hotspot = { 180, 410 } },
    { name = "menu_light0", frames = { "menu_light0.svg" } },
    { name = "menu_flag", frames = { "menu_flag_0.svg", "menu_flag_1.svg", "menu_flag_2.svg", "menu_flag_3.svg" }, hotspot = { 6, 46 }, fps = 8 },
    { name = "menu_people", frames = { "menu_people.svg" }, hotspot = { 130, 212 } },
    { name = "menu_eye0", frames = { "menu_eye0_0.svg", "menu_eye0_1.svg", "menu_eye0_2.svg", "menu_eye0_3.svg" }, fps = 4 },
    { name = "menu_feather", frames = { "menu_feather.svg" }, hotspot = { 30, 116 } },
    { name = "menu_hand0", frames = { "menu_hand0.svg" }, hotspot = { 40, 116 } },
    { name = "menu_mushroom0", frames = { "menu_mushroom0.svg" }, hotspot = { 35, 88 } },
    { name = "menu_mushroom1", frames = { "menu_mushroom1.svg" }, hotspot = { 28, 68 } },
    { name = "menu_mushroom2", frames = { "menu_mushroom2.svg" }, hotspot = { 42, 98 } },
    { name = "menu_bat0", frames = { "menu_bat0_0.svg", "menu_bat0_1.svg", "menu_bat0_2.svg", "menu_bat0_3.svg" }, fps = 10 },
    { name = "menu_bat1", frames = { "menu_bat1_0.svg", "menu_bat1_1.svg", "menu_bat1_2.svg", "menu_bat1_3.svg" }, fps = 10 },
    { name = "menu_bat2", frames = { "menu_bat2_0.svg", "menu_bat2_1.svg", "menu_bat2_2.svg", "menu_bat2_3.svg" }, fps = 10 },
    { name = "menu_tree0", frames = { "menu_tree0.svg" }, hotspot = { 110, 336 } },
    { name = "menu_tree1", frames = { "menu_tree1.svg" }, hotspot = { 80, 236 } },
    { name = "menu_tree2", frames = { "menu_tree2.svg" }, hotspot = { 70, 216 } },
    { name = "menu_tree3", frames = { "menu_tree3.svg" }, hotspot = { 60, 256 } },
    { name = "menu_tree4", frames = { "menu_tree4.svg" }, hotspot = { 90, 196 } },
    { name = "menu_flower0", frames = { "menu_flower0.svg" }, hotspot = { 20, 78 } },
  },
}
