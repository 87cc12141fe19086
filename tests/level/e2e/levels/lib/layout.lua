-- What the test levels share: objects placed at cell centres, the two background pictures,
-- and a grid of walkable columns 8 to 22 and rows 6 to 18 less the walls a level asks for.
local layout = {}

-- The centre of a cell: columns run down to the right at -15 degrees and rows up to the right
-- at 45 degrees from the grid's origin, 48 units a cell.
function layout.cell(column, row)
  local a, b = math.rad(-15), math.rad(45)
  local u, v = (column + 0.5) * 48, (row + 0.5) * 48
  return -605.70 + math.cos(a) * u + math.cos(b) * v, 162.30 + math.sin(a) * u + math.sin(b) * v
end

function layout.objects()
  local list = {
    { type = 2, kind = "simple=map_back0", layer = 0, x = 0, y = 0 },
    { type = 2, kind = "simple=map_back2", layer = 0, x = 0, y = 512 },
  }
  local function add(type, kind, column, row, data)
    local x, y = layout.cell(column, row)
    list[#list + 1] = { type = type, kind = kind, x = x, y = y, data = data }
  end
  return list, add
end

-- walled(column, row) answers true for a cell of the open area that is a wall.
function layout.grid(walled)
  local rows = {}
  for row = 0, 24 do
    local line = {}
    for column = 0, 30 do
      local open = column >= 8 and column <= 22 and row >= 6 and row <= 18 and not walled(column, row)
      line[#line + 1] = open and "0" or "#"
    end
    rows[#rows + 1] = table.concat(line)
  end
  return rows
end

return layout
