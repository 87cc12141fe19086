-- The level editor's palette: the toolbar "first" (info, freeze and save) at the top right
-- and the page "second" of the scene's objects along the bottom, both the game's editor
-- toolbar controls with square cells as high as the list. A sheet lies under each; it takes
-- no clicks, so the scene under it stays reachable.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local CELL = 48

local function sheet(w, name, r)
    local s = createFrameCtrl(w, name)
    setCtrlRect(s, r)
    styled('StyleFrame', s, r, 'panel')
    ignoreCtrl(s, true)
end

local function toolbar(w, name, r)
    local t = createEditorToolbarCtrl(w, name)
    if t then setCtrlRect(t, r) end
end

function FillWindow(w)
    setWndActive(w, true)
    -- The top left stays free for the editor's own texts.
    sheet(w, 'first_sheet', box(1024 - 3 * CELL - 8, 768 - CELL - 8, 3 * CELL + 8, CELL + 8))
    toolbar(w, 'first', box(1024 - 3 * CELL - 4, 768 - CELL - 4, 3 * CELL, CELL))
    sheet(w, 'second_sheet', box(0, 0, 1024, CELL + 8))
    toolbar(w, 'second', box(4, 4, 1016, CELL))
end
