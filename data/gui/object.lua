-- The editor's object properties: name, tag and data of the selected objects.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function edit(w, name, y)
    local caption = createLabelCtrl(w, name .. '_caption')
    setCtrlRect(caption, box(352, y, 80, 36))
    setCtrlFont(caption, 'a_fontsystem14')
    styled('StyleLabel', caption)
    setCtrlText(caption, name)

    local e = createEditSysCtrl(w, name)
    local r = box(432, y, 240, 36)
    setCtrlRect(e, r)
    setCtrlFont(e, 'a_fontsystem14')
    styled('StyleEdit', e, r)
end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(332, 270, 360, 230)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    edit(w, 'name', 430)
    edit(w, 'tag', 380)
    edit(w, 'data', 330)
end
