-- The resource sources and the home: the gold nugget worn down frame by frame to rubble, the
-- mana well with its bucket down and up, its water and glow, the leafy trees and the pines
-- with the stump they fall to, their ground shadows, and the village hall with its flag.
-- Hotspots are where each stands on the ground.
atlas {
  name = "resources",
  folder = "texture/units",
  sprites = {
    { name = "nugget00", frames = { "nugget00_0.svg", "nugget00_1.svg", "nugget00_2.svg", "nugget00_3.svg", "nugget00_4.svg", "nugget00_5.svg" }, hotspot = { 32, 40 }, fps = 0 },
    { name = "nugget00_sh", frames = { "nugget00_sh.svg" }, hotspot = { 30, 9 }, fps = 0 },
    { name = "well00", frames = { "well00_0.svg", "well00_1.svg" }, hotspot = { 40, 86 }, fps = 0 },
    { name = "well00_water", frames = { "well00_water_0.svg", "well00_water_1.svg", "well00_water_2.svg", "well00_water_3.svg" }, hotspot = { 30, 36 }, fps = 6 },
    { name = "well00_effect", frames = { "well00_effect.svg" }, hotspot = { 48, 76 }, fps = 0 },
    { name = "well00_sh", frames = { "well00_sh.svg" }, hotspot = { 48, 14 }, fps = 0 },
    { name = "tree00_0", frames = { "tree00_0.svg" }, hotspot = { 56, 160 }, fps = 0 },
    { name = "tree00_1", frames = { "tree00_1.svg" }, hotspot = { 56, 160 }, fps = 0 },
    { name = "tree00_2", frames = { "tree00_2.svg" }, hotspot = { 56, 160 }, fps = 0 },
    { name = "tree00_3", frames = { "tree00_3.svg" }, hotspot = { 56, 160 }, fps = 0 },
    { name = "tree01_0", frames = { "tree01_0.svg" }, hotspot = { 48, 168 }, fps = 0 },
    { name = "tree01_1", frames = { "tree01_1.svg" }, hotspot = { 48, 168 }, fps = 0 },
    { name = "tree01_2", frames = { "tree01_2.svg" }, hotspot = { 48, 168 }, fps = 0 },
    { name = "stump00", frames = { "stump00.svg" }, hotspot = { 32, 36 }, fps = 0 },
    { name = "tree00_sh", frames = { "tree00_sh.svg" }, hotspot = { 60, 18 }, fps = 0 },
    { name = "tree01_sh", frames = { "tree01_sh.svg" }, hotspot = { 50, 16 }, fps = 0 },
    { name = "base00", frames = { "base00.svg" }, hotspot = { 96, 150 }, fps = 0 },
    { name = "base00_flag", frames = { "base00_flag_0.svg", "base00_flag_1.svg", "base00_flag_2.svg", "base00_flag_3.svg" }, hotspot = { 4, 46 }, fps = 6 },
  },
}
