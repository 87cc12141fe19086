-- The main menu: five buttons down the middle and the greeting of the current player.
-- "lbProfile" keeps its caption's text as a format with the player's name.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function button(w, name, y)
    local b = createButtonSysCtrl(w, name)
    local r = box(392, y, 240, 52)
    setCtrlRect(b, r)
    styled('StyleButton', b, r)
    setCtrlFont(b, 'TimesNewRomanItalic22')
    setCtrlText(b, '[' .. name .. ']')
    return b
end

function FillWindow(w)
    setWndActive(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(352, 150, 320, 470)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local profile = createLabelCtrl(w, 'lbProfile')
    setCtrlRect(profile, box(372, 550, 280, 40))
    setCtrlFont(profile, 'TimesNewRomanItalic22')
    setCtrlAlign(profile, align.Center + align.Middle)
    styled('StyleLabel', profile, 'title')
    setCtrlText(profile, '[lbProfile]')

    button(w, 'btStart', 470)
    button(w, 'btAchieves', 405)
    button(w, 'btProfile', 340)
    button(w, 'btOptions', 275)
    button(w, 'btExit', 190)
end
