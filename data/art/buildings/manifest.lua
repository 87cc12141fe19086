-- The player's buildings: the staked plots that sites start as, the cottage raised in five
-- stages and its two upgrades (a timbered upper storey, then side towers and a garden); the
-- special structures, each drawn from its bare start to its finished look (the striped
-- lighthouse with its lantern, the ruins restored to their altar, the ice castle, the
-- advisor tower and its stone pad, the source of the water of life with the spring and the
-- fountain beside it); the hammer icon over a building that can be built (grey while the
-- stock cannot pay), and the ground shadows. Hotspots are where each stands on the ground.
local function frames(base, count)
  local list = {}
  for i = 0, count - 1 do
    list[#list + 1] = base .. "_" .. i .. ".svg"
  end
  return list
end

atlas {
  name = "buildings",
  folder = "texture/units",
  sprites = {
    { name = "zone3x2", frames = { "zone3x2.svg" }, hotspot = { 88, 61 }, fps = 0 },
    { name = "zone2x2", frames = { "zone2x2.svg" }, hotspot = { 64, 54 }, fps = 0 },
    { name = "house00", frames = frames("house00", 5), hotspot = { 88, 160 }, fps = 0 },
    { name = "house00_up1", frames = frames("house00_up1", 5), hotspot = { 88, 190 }, fps = 0 },
    { name = "house00_up2", frames = frames("house00_up2", 5), hotspot = { 90, 190 }, fps = 0 },
    { name = "house00_sh", frames = { "house00_sh.svg" }, hotspot = { 95, 25 }, fps = 0 },
    { name = "lighthouse00", frames = frames("lighthouse00", 4), hotspot = { 50, 156 }, fps = 0 },
    { name = "lighthouse00_sh", frames = { "lighthouse00_sh.svg" }, hotspot = { 50, 15 }, fps = 0 },
    { name = "ruins00", frames = frames("ruins00", 5), hotspot = { 110, 176 }, fps = 0 },
    { name = "ruins00_sh", frames = { "ruins00_sh.svg" }, hotspot = { 110, 22 }, fps = 0 },
    { name = "castle_ice", frames = frames("castle_ice", 4), hotspot = { 120, 216 }, fps = 0 },
    { name = "castle_ice_sh", frames = { "castle_ice_sh.svg" }, hotspot = { 120, 22 }, fps = 0 },
    { name = "tower_advisor", frames = frames("tower_advisor", 4), hotspot = { 55, 206 }, fps = 0 },
    { name = "tower_advisor_sh", frames = { "tower_advisor_sh.svg" }, hotspot = { 55, 17 }, fps = 0 },
    { name = "tower_advisor_pad", frames = { "tower_advisor_pad.svg" }, hotspot = { 64, 40 }, fps = 0 },
    { name = "source_life_water", frames = frames("source_life_water", 4), hotspot = { 120, 210 }, fps = 0 },
    { name = "source_life_water_sh", frames = { "source_life_water_sh.svg" }, hotspot = { 120, 25 }, fps = 0 },
    { name = "source_water", frames = frames("source_water", 4), hotspot = { 60, 30 }, fps = 6 },
    { name = "source_fountain", frames = frames("source_fountain", 4), hotspot = { 50, 118 }, fps = 8 },
    { name = "icon_build", frames = { "icon_build_0.svg", "icon_build_1.svg" }, hotspot = { 24, 78 }, fps = 0 },
  },
}
