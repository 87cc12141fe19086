-- The level editor's palette: the toolbar "first" (info, freeze and save) and the page
-- "second" of the scene's objects, both the game's editor toolbar controls.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end

function FillWindow(w)
    setWndActive(w, true)
    local first = createEditorToolbarCtrl(w, 'first')
    if first then setCtrlRect(first, box(0, 720, 240, 48)) end
    local second = createEditorToolbarCtrl(w, 'second')
    if second then setCtrlRect(second, box(0, 0, 1024, 64)) end
end
