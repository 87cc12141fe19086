-- The level of rules_028.lua with its workers shut in: three workers in the square of columns
-- 18 to 20 and rows 8 to 10, walled in by columns 17 and 21 and rows 7 and 11, with no way
-- to the home; a tree outside it. No enemies.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local layout = dofile(here .. "lib/layout.lua")
local objects, add = layout.objects()

add(101, "base00", 11, 14)
add(3, nil, 11, 12, 3)
for _, c in ipairs({ {18, 9}, {19, 9}, {19, 8} }) do
  add(104, "", c[1], c[2])
end
add(106, "tree00_2", 15, 15)
local grid = layout.grid(function(column, row)
  local ring = column >= 17 and column <= 21 and row >= 7 and row <= 11
  local inside = column >= 18 and column <= 20 and row >= 8 and row <= 10
  return ring and not inside
end)

return { name = "028", objects = objects, grid = grid }
