-- The backgrounds of the forty levels: each is four 512 x 384 tiles, "texture/back/NNN_0" to
-- "NNN_3", the level's ground with its water and rock (tools/level_sources/make_levels.py
-- writes them with the level sources).
for n = 0, 39 do
  local level = string.format("%03d", n)
  for tile = 0, 3 do
    texture { name = level .. "_" .. tile, folder = "texture/back", svg = level .. "_" .. tile .. ".svg" }
  end
end
