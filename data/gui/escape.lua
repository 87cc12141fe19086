-- The pause window over a level: resume, restart, leave the level, options.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function button(w, name, y)
    local b = createButtonSysCtrl(w, name)
    local r = box(402, y, 220, 50)
    setCtrlRect(b, r)
    styled('StyleButton', b, r)
    setCtrlFont(b, 'TimesNewRomanItalic22')
    setCtrlText(b, '[' .. name .. ']')
end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(362, 210, 300, 360)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local title = createLabelCtrl(w, 'title')
    setCtrlRect(title, box(382, 505, 260, 40))
    setCtrlFont(title, 'TimesNewRomanItalic22')
    setCtrlAlign(title, align.Center + align.Middle)
    styled('StyleLabel', title, 'title')
    setCtrlText(title, '[lbPause]')

    button(w, 'btResume', 440)
    button(w, 'btRestart', 380)
    button(w, 'btOptions', 320)
    button(w, 'btEnd', 240)
end
