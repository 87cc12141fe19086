-- What burns and shoots by day and night: the bonfire's ring of stones and logs, the warm
-- glow round a burning fire at night (a whole picture, white fading to black, whose light
-- is added to the scene), the tower's staked plot, the cannon tower raised in three stages
-- per level with its shadow, the dark enemy tower, the iron shell, the tank with its turret
-- in nine directions (from the right round the front to the left) and the enemy altar's
-- orbs, dark while charging and lit when charged. Hotspots are where each stands on the
-- ground; the turret turns on the tank's own hotspot.
local function frames(base, count)
  local list = {}
  for i = 0, count - 1 do
    list[#list + 1] = base .. "_" .. i .. ".svg"
  end
  return list
end

atlas {
  name = "night_units",
  folder = "texture/units",
  sprites = {
    { name = "bonfire", frames = { "bonfire.svg" }, hotspot = { 40, 46 }, fps = 0 },
    { name = "zone1x1", frames = { "zone1x1.svg" }, hotspot = { 36, 30 }, fps = 0 },
    { name = "tower00", frames = frames("tower00", 3), hotspot = { 50, 142 }, fps = 0 },
    { name = "tower00_up1", frames = frames("tower00_up1", 3), hotspot = { 50, 211 }, fps = 0 },
    { name = "tower00_up2", frames = frames("tower00_up2", 3), hotspot = { 50, 264 }, fps = 0 },
    { name = "tower00_sh", frames = { "tower00_sh.svg" }, hotspot = { 50, 20 }, fps = 0 },
    { name = "tower_enemy00", frames = { "tower_enemy00.svg" }, hotspot = { 50, 254 }, fps = 0 },
    { name = "cannon", frames = { "cannon.svg" }, hotspot = { 20, 20 }, fps = 0 },
    { name = "tank", frames = { "tank.svg" }, hotspot = { 80, 70 }, fps = 0 },
    { name = "tank_gun", frames = frames("tank_gun", 9), hotspot = { 120, 120 }, fps = 0 },
    { name = "enemy_spell_kill_workers_off", frames = frames("enemy_spell_kill_workers_off", 2), hotspot = { 16, 16 }, fps = 3 },
    { name = "enemy_spell_kill_workers_on", frames = frames("enemy_spell_kill_workers_on", 2), hotspot = { 16, 16 }, fps = 8 },
    { name = "enemy_spell_kill_towers_off", frames = frames("enemy_spell_kill_towers_off", 2), hotspot = { 16, 16 }, fps = 3 },
    { name = "enemy_spell_kill_towers_on", frames = frames("enemy_spell_kill_towers_on", 2), hotspot = { 16, 16 }, fps = 8 },
  },
}

texture { name = "effect_fire", folder = "texture/units", svg = "effect_fire.svg" }
