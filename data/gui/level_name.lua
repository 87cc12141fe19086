-- The editor's level name: one edit box.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(362, 330, 300, 110)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local name = createEditSysCtrl(w, 'name')
    local e = box(387, 365, 250, 40)
    setCtrlRect(name, e)
    setCtrlFont(name, 'a_fontsystem14')
    setEditCtrlMaxLength(name, 3)
    styled('StyleEdit', name, e)
end
