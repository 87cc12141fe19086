-- The obstacles and the small things on the map: fallen logs and stones worn down frame by
-- frame, broken bridges planked frame by frame, the lake's ice, the fields in four stages of
-- growth, the four items, the alarm bell with its swinging bell, the prison with the heads
-- of its prisoners and its opening laser. Hotspots are where each stands on the ground; the
-- swinging bell hangs from the bell's beam.
atlas {
  name = "obstacles",
  folder = "texture/units",
  sprites = {
    { name = "log00", frames = { "log00_0.svg", "log00_1.svg", "log00_2.svg", "log00_3.svg", "log00_4.svg" }, hotspot = { 60, 52 }, fps = 0 },
    { name = "stone00", frames = { "stone00_0.svg", "stone00_1.svg", "stone00_2.svg", "stone00_3.svg", "stone00_4.svg" }, hotspot = { 40, 62 }, fps = 0 },
    { name = "stone_big00", frames = { "stone_big00_0.svg", "stone_big00_1.svg", "stone_big00_2.svg", "stone_big00_3.svg", "stone_big00_4.svg" }, hotspot = { 65, 102 }, fps = 0 },
    { name = "bridge00", frames = { "bridge00_0.svg", "bridge00_1.svg", "bridge00_2.svg", "bridge00_3.svg", "bridge00_4.svg" }, hotspot = { 60, 50 }, fps = 0 },
    { name = "bridge01", frames = { "bridge01_0.svg", "bridge01_1.svg", "bridge01_2.svg", "bridge01_3.svg", "bridge01_4.svg" }, hotspot = { 60, 50 }, fps = 0 },
    { name = "bridge_big00", frames = { "bridge_big00_0.svg", "bridge_big00_1.svg", "bridge_big00_2.svg", "bridge_big00_3.svg", "bridge_big00_4.svg" }, hotspot = { 90, 60 }, fps = 0 },
    { name = "bridge_big01", frames = { "bridge_big01_0.svg", "bridge_big01_1.svg", "bridge_big01_2.svg", "bridge_big01_3.svg", "bridge_big01_4.svg" }, hotspot = { 90, 60 }, fps = 0 },
    { name = "ice", frames = { "ice.svg" }, hotspot = { 80, 56 }, fps = 0 },
    { name = "field00", frames = { "field00_0.svg", "field00_1.svg", "field00_2.svg", "field00_3.svg" }, hotspot = { 60, 40 }, fps = 0 },
    { name = "field01", frames = { "field01_0.svg", "field01_1.svg", "field01_2.svg", "field01_3.svg" }, hotspot = { 60, 40 }, fps = 0 },
    { name = "food", frames = { "food.svg" }, hotspot = { 20, 31 }, fps = 0 },
    { name = "wood", frames = { "wood.svg" }, hotspot = { 22, 29 }, fps = 0 },
    { name = "money", frames = { "money.svg" }, hotspot = { 20, 29 }, fps = 0 },
    { name = "mana", frames = { "mana.svg" }, hotspot = { 16, 40 }, fps = 0 },
    { name = "bell00", frames = { "bell00.svg" }, hotspot = { 35, 124 }, fps = 0 },
    { name = "bell00_bell", frames = { "bell00_bell_0.svg", "bell00_bell_1.svg", "bell00_bell_2.svg", "bell00_bell_3.svg", "bell00_bell_4.svg", "bell00_bell_5.svg", "bell00_bell_6.svg", "bell00_bell_7.svg" }, hotspot = { 30, 112 }, fps = 12 },
    { name = "prison", frames = { "prison.svg" }, hotspot = { 65, 130 }, fps = 0 },
    { name = "icon_head", frames = { "icon_head.svg" }, hotspot = { 10, 10 }, fps = 0 },
    { name = "effect_laser", frames = { "effect_laser_0.svg", "effect_laser_1.svg", "effect_laser_2.svg", "effect_laser_3.svg" }, hotspot = { 10, 40 }, fps = 12 },
  },
}
