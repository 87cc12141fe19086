-- The editor's level name: one edit box (three characters: the game's levels are named
-- "000" to "039"); Enter takes a name of letters, digits, "_" and "-", Escape leaves it.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(362, 320, 300, 140)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local title = createLabelCtrl(w, 'title')
    setCtrlRect(title, box(387, 412, 250, 30))
    setCtrlFont(title, 'a_fontsystem14')
    styled('StyleLabel', title, 'title')
    setCtrlText(title, 'Level name')

    local name = createEditSysCtrl(w, 'name')
    local e = box(387, 350, 250, 40)
    setCtrlRect(name, e)
    setCtrlFont(name, 'a_fontsystem14')
    setEditCtrlMaxLength(name, 3)
    styled('StyleEdit', name, e)
end
