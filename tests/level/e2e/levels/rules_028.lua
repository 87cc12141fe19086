-- A small day level that borrows the name "028" for its scenario (tasks "Wood_300" and
-- "Money_300", the talk of hero and trader): the home, six workers, fifteen trees and three
-- nuggets within reach, and one more tree shut in by walls. No enemies.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local layout = dofile(here .. "lib/layout.lua")
local objects, add = layout.objects()

-- The home is the third object, so its door names id 3.
add(101, "base00", 11, 14)
add(3, nil, 11, 12, 3)
for _, c in ipairs({ {14, 12}, {14, 11}, {15, 12}, {15, 11}, {13, 11}, {14, 13} }) do
  add(104, "", c[1], c[2])
end
local trees = {
  {12, 8}, {14, 8}, {16, 8}, {18, 8}, {20, 8},
  {13, 10}, {15, 10}, {17, 10}, {19, 10}, {21, 10},
  {17, 12}, {19, 12}, {21, 12}, {16, 14}, {20, 14},
}
for i, c in ipairs(trees) do
  add(106, i % 2 == 0 and "tree01_1" or "tree00_2", c[1], c[2])
end
for _, c in ipairs({ {17, 16}, {15, 17}, {12, 17} }) do
  add(106, "nugget00", c[1], c[2])
end
-- The last object: the tree in the pocket of cells (20, 16) and (21, 16), walled in by
-- columns 19 and 22 and rows 15 and 17.
add(106, "tree00_2", 20, 16)
local grid = layout.grid(function(column, row)
  local ring = column >= 19 and row >= 15 and row <= 17
  return ring and not (row == 16 and (column == 20 or column == 21))
end)

return { name = "028", objects = objects, grid = grid }
