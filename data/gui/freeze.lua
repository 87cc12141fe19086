-- The editor's layer switches: a column of ten freeze boxes and one of ten hide boxes, the
-- buttons that clear (-) or tick (+) a whole column, and "close".
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function label(w, name, text, r, kind)
    local l = createLabelCtrl(w, name)
    setCtrlRect(l, r)
    setCtrlFont(l, 'a_fontsystem14')
    styled('StyleLabel', l, kind)
    setCtrlText(l, text)
end

local function button(w, name, text, x, y)
    local b = createButtonSysCtrl(w, name)
    local r = box(x, y, 90, 36)
    setCtrlRect(b, r)
    styled('StyleButton', b, r)
    setCtrlFont(b, 'a_fontsystem14')
    setCtrlText(b, text)
end

local function column(w, prefix, title, x)
    label(w, prefix .. '_title', title, box(x, 596, 150, 30), 'title')
    for i = 0, 9 do
        local c = createCheckBoxSysCtrl(w, prefix .. i)
        local r = box(x, 560 - i * 36, 150, 30)
        setCtrlRect(c, r)
        styled('StyleCheckBox', c, r)
        setCtrlFont(c, 'a_fontsystem14')
        setCtrlText(c, 'layer ' .. i)
    end
end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(332, 120, 360, 530)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    column(w, 'freeze', 'Freeze', 352)
    column(w, 'hide', 'Hide', 522)
    button(w, 'freeze-', '-', 352, 190)
    button(w, 'freeze+', '+', 447, 190)
    button(w, 'hide-', '-', 522, 190)
    button(w, 'hide+', '+', 617, 190)
    button(w, 'close', 'OK', 467, 140)
end
