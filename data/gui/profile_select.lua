-- The list of players: the names in a list with a slider beside it, and the buttons to
-- add a player, delete the selected one and take the selected one.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function button(w, name, x, y)
    local b = createButtonSysCtrl(w, name)
    local r = box(x, y, 140, 48)
    setCtrlRect(b, r)
    styled('StyleButton', b, r)
    setCtrlFont(b, 'a_fontsystem14')
    setCtrlText(b, '[' .. name .. ']')
end

function FillWindow(w)
    setWndActive(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(272, 170, 480, 430)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local title = createLabelCtrl(w, 'title')
    setCtrlRect(title, box(292, 540, 440, 40))
    setCtrlFont(title, 'TimesNewRomanItalic22')
    setCtrlAlign(title, align.Center + align.Middle)
    styled('StyleLabel', title, 'title')
    setCtrlText(title, '[lbPlayers]')

    local ground = createFrameCtrl(w, 'list_ground')
    ignoreCtrl(ground, true)
    local list = createListSysCtrl(w, 'lstProfile')
    local l = box(302, 270, 380, 256)
    styled('StyleFrame', ground, l, 'list')
    -- The rows keep clear of the sheet's rim.
    local rows = box(l.x + 8, l.y + 8, l.w - 16, l.h - 16)
    setCtrlRect(list, rows)
    setCtrlFont(list, 'a_fontsystem14')
    styled('StyleList', list, rows, 30)

    local s = createSliderSysCtrl(w, 'slProfile')
    local sr = box(690, 270, 32, 256)
    setCtrlRect(s, sr)
    styled('StyleSlider', s, sr, true)

    button(w, 'btAdd', 292, 195)
    button(w, 'btDelete', 442, 195)
    button(w, 'btOk', 592, 195)
end
