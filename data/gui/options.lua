-- Options: sound and music volume sliders, the full-screen and hints check boxes and the
-- way back. ("cbWindowed" is ticked for full screen.)
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function label(w, name, r, key)
    local l = createLabelCtrl(w, name)
    setCtrlRect(l, r)
    setCtrlFont(l, 'a_fontsystem14')
    setCtrlAlign(l, align.Left + align.Middle)
    styled('StyleLabel', l)
    setCtrlText(l, key)
    return l
end

local function slider(w, name, y)
    local s = createSliderSysCtrl(w, name)
    setSliderCtrlMinMax(s, 0, 1)
    local r = box(470, y, 200, 32)
    setCtrlRect(s, r)
    styled('StyleSlider', s, r, false)
    return s
end

local function check(w, name, y)
    local c = createCheckBoxSysCtrl(w, name)
    local r = box(362, y, 300, 32)
    setCtrlRect(c, r)
    styled('StyleCheckBox', c, r)
    setCtrlFont(c, 'a_fontsystem14')
    setCtrlText(c, '[' .. name .. ']')
    return c
end

function FillWindow(w)
    setWndActive(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(332, 190, 360, 390)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local title = label(w, 'title', box(352, 520, 320, 40), '[lbOptions]')
    setCtrlFont(title, 'TimesNewRomanItalic22')
    setCtrlAlign(title, align.Center + align.Middle)
    styled('StyleLabel', title, 'title')

    label(w, 'lbSound', box(362, 460, 100, 32), '[lbSound]')
    slider(w, 'slSound', 460)
    label(w, 'lbMusic', box(362, 410, 100, 32), '[lbMusic]')
    slider(w, 'slMusic', 410)
    check(w, 'cbWindowed', 350)
    check(w, 'cbHints', 300)

    local back = createButtonSysCtrl(w, 'btBack')
    local b = box(412, 215, 200, 48)
    setCtrlRect(back, b)
    styled('StyleButton', back, b)
    setCtrlFont(back, 'TimesNewRomanItalic22')
    setCtrlText(back, '[btBack]')
end
