-- The grounds of the forty levels: each level's background is four 512 x 384 tiles,
-- "texture/back/NNN_0" to "NNN_3", drawn from the ground that fits its weather and its
-- woods (the tiles come from tools/level_sources/make_backs.py).
local snow = { ["010"] = true, ["015"] = true, ["019"] = true, ["022"] = true, ["028"] = true, ["037"] = true }
local forest = { ["003"] = true, ["007"] = true, ["012"] = true, ["021"] = true, ["027"] = true,
  ["031"] = true, ["035"] = true, ["038"] = true }

for n = 0, 39 do
  local level = string.format("%03d", n)
  local ground = snow[level] and "snow" or forest[level] and "forest" or "meadow"
  for tile = 0, 3 do
    texture { name = level .. "_" .. tile, folder = "texture/back", svg = ground .. "_" .. tile .. ".svg" }
  end
end
