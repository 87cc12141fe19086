-- The production buildings: the mill, the sawmill and the gold mill at each of their three
-- levels, each rising in five frames from its stakes through scaffolding to the finished
-- house; the mill's sails, the gold mill's terrace, their shadows and the ring under a seat's
-- head. Hotspots are where each stands on the ground; the sails share the mill's.
atlas {
  name = "plants",
  folder = "texture/units",
  sprites = {
    { name = "mill00", frames = { "mill00_0.svg", "mill00_1.svg", "mill00_2.svg", "mill00_3.svg", "mill00_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "mill00_up1", frames = { "mill00_up1_0.svg", "mill00_up1_1.svg", "mill00_up1_2.svg", "mill00_up1_3.svg", "mill00_up1_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "mill00_up2", frames = { "mill00_up2_0.svg", "mill00_up2_1.svg", "mill00_up2_2.svg", "mill00_up2_3.svg", "mill00_up2_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "mill00_sh", frames = { "mill00_sh.svg" }, hotspot = { 78, 20 }, fps = 0 },
    { name = "sawmill00", frames = { "sawmill00_0.svg", "sawmill00_1.svg", "sawmill00_2.svg", "sawmill00_3.svg", "sawmill00_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "sawmill00_up1", frames = { "sawmill00_up1_0.svg", "sawmill00_up1_1.svg", "sawmill00_up1_2.svg", "sawmill00_up1_3.svg", "sawmill00_up1_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "sawmill00_up2", frames = { "sawmill00_up2_0.svg", "sawmill00_up2_1.svg", "sawmill00_up2_2.svg", "sawmill00_up2_3.svg", "sawmill00_up2_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "sawmill00_sh", frames = { "sawmill00_sh.svg" }, hotspot = { 78, 20 }, fps = 0 },
    { name = "goldmill00", frames = { "goldmill00_0.svg", "goldmill00_1.svg", "goldmill00_2.svg", "goldmill00_3.svg", "goldmill00_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "goldmill00_up1", frames = { "goldmill00_up1_0.svg", "goldmill00_up1_1.svg", "goldmill00_up1_2.svg", "goldmill00_up1_3.svg", "goldmill00_up1_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "goldmill00_up2", frames = { "goldmill00_up2_0.svg", "goldmill00_up2_1.svg", "goldmill00_up2_2.svg", "goldmill00_up2_3.svg", "goldmill00_up2_4.svg" }, hotspot = { 80, 186 }, fps = 0 },
    { name = "goldmill00_sh", frames = { "goldmill00_sh.svg" }, hotspot = { 78, 20 }, fps = 0 },
    { name = "mill00_fan", frames = { "mill00_fan_0.svg", "mill00_fan_1.svg", "mill00_fan_2.svg", "mill00_fan_3.svg" }, hotspot = { 80, 186 }, fps = 8 },
    { name = "goldmill00_seat", frames = { "goldmill00_seat.svg" }, hotspot = { 90, 44 }, fps = 0 },
    { name = "icon_head_circle", frames = { "icon_head_circle.svg" }, hotspot = { 14, 14 }, fps = 0 },
  },
}
