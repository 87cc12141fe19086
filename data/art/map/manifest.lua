-- The world map: the island in two halves (each its own texture), its decor and the level points.
atlas {
  name = "map0",
  folder = "texture/gui",
  sprites = {
    { name = "map_back0", frames = { "map_back0.svg" }, hotspot = { 0, 512 } },
  },
}


atlas {
  name = "map2",
  folder = "texture/gui",
  sprites = {
    { name = "map_back2", frames = { "map_back2.svg" }, hotspot = { 0, 512 } },
  },
}


atlas {
  name = "map1",
  folder = "texture/gui",
  sprites = {
    { name = "map_ship0", frames = { "map_ship0.svg" }, hotspot = { 48, 80 } },
    { name = "map_ship1", frames = { "map_ship1.svg" }, hotspot = { 48, 80 } },
    { name = "map_tree0", frames = { "map_tree0.svg" }, hotspot = { 32, 92 } },
    { name = "map_octopus", frames = { "map_octopus_0.svg", "map_octopus_1.svg", "map_octopus_2.svg" }, hotspot = { 64, 110 }, fps = 1 },
    { name = "map_tail", frames = { "map_tail_0.svg", "map_tail_1.svg", "map_tail_2.svg" }, hotspot = { 64, 90 }, fps = 1 },
    { name = "map_ready", frames = { "map_ready.svg" }, hotspot = { 28, 48 } },
    { name = "map_bronze", frames = { "map_bronze.svg" }, hotspot = { 28, 48 } },
    { name = "map_silver", frames = { "map_silver.svg" }, hotspot = { 28, 48 } },
    { name = "map_gold", frames = { "map_gold.svg" }, hotspot = { 28, 48 } },
    { name = "map_pt", frames = { "map_pt.svg" } },
    { name = "map_selection", frames = { "map_selection_0.svg", "map_selection_1.svg", "map_selection_2.svg", "map_selection_3.svg" }, hotspot = { 20, 30 }, fps = 8 },
    { name = "map_shadow", frames = { "map_shadow.svg" }, hotspot = { 28, 8 } },
  },
}
