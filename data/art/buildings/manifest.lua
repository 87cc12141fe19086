-- The player's buildings: the staked plots that sites start as, the cottage raised in five
-- stages and its two upgrades (a timbered upper storey, then side towers and a garden), the
-- hammer icon over a building that can be built (grey while the stock cannot pay), and the
-- ground shadows. Hotspots are where each stands on the ground.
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
    { name = "zone3x2", frames = { "zone3x2.svg" }, hotspot = { 88, 80 }, fps = 0 },
    { name = "zone2x2", frames = { "zone2x2.svg" }, hotspot = { 64, 66 }, fps = 0 },
    { name = "house00", frames = frames("house00", 5), hotspot = { 88, 160 }, fps = 0 },
    { name = "house00_up1", frames = frames("house00_up1", 5), hotspot = { 88, 190 }, fps = 0 },
    { name = "house00_up2", frames = frames("house00_up2", 5), hotspot = { 90, 190 }, fps = 0 },
    { name = "house00_sh", frames = { "house00_sh.svg" }, hotspot = { 95, 25 }, fps = 0 },
    { name = "icon_build", frames = { "icon_build_0.svg", "icon_build_1.svg" }, hotspot = { 24, 78 }, fps = 0 },
  },
}
