-- Over the world map: the buttons that start the chosen level and go back to the menu.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function button(w, name, key, x)
    local b = createButtonSysCtrl(w, name)
    local r = box(x, 20, 180, 52)
    setCtrlRect(b, r)
    styled('StyleButton', b, r)
    setCtrlFont(b, 'TimesNewRomanItalic22')
    setCtrlText(b, key)
end

function FillWindow(w)
    setWndActive(w, true)
    button(w, 'back', '[btMenu]', 20)
    button(w, 'play', '[btStart]', 824)
end
