-- A lost level: the reason, then restart or back to the map.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function button(w, name, key, x)
    local b = createButtonSysCtrl(w, name)
    local r = box(x, 270, 170, 50)
    setCtrlRect(b, r)
    styled('StyleButton', b, r)
    setCtrlFont(b, 'TimesNewRomanItalic22')
    setCtrlText(b, key)
end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(302, 240, 420, 280)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local title = createLabelCtrl(w, 'title')
    setCtrlRect(title, box(322, 455, 380, 40))
    setCtrlFont(title, 'TimesNewRomanItalic22')
    setCtrlAlign(title, align.Center + align.Middle)
    styled('StyleLabel', title, 'title')
    setCtrlText(title, '[lbGameOver]')

    local text = createTextBoxSysCtrl(w, 'text')
    setCtrlRect(text, box(332, 340, 360, 100))
    setCtrlFont(text, 'a_fontsystem14')
    setCtrlAlign(text, align.Center + align.Top)
    styled('StyleLabel', text)

    button(w, 'restart', '[btRestart]', 327)
    button(w, 'map', '[btMap]', 527)
end
