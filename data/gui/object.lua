-- The editor's object properties: name, tag and data of the selected objects (Tab moves
-- between the fields, Enter takes them, Escape leaves them).
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function label(w, name, text, r, kind)
    local l = createLabelCtrl(w, name)
    setCtrlRect(l, r)
    setCtrlFont(l, 'a_fontsystem14')
    styled('StyleLabel', l, kind)
    setCtrlText(l, text)
end

local function edit(w, name, y)
    label(w, name .. '_caption', name, box(352, y, 80, 36))
    local e = createEditSysCtrl(w, name)
    local r = box(432, y, 240, 36)
    setCtrlRect(e, r)
    setCtrlFont(e, 'a_fontsystem14')
    setEditCtrlMaxLength(e, 64)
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

    label(w, 'title', 'Object', box(352, 462, 320, 30), 'title')
    edit(w, 'name', 416)
    edit(w, 'tag', 366)
    edit(w, 'data', 316)
end
