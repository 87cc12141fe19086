-- Naming a player: the edit box "name" with the proposed name, "ok" and "cancel".
-- With "cancel" the window adds a further player.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function button(w, name, key, x)
    local b = createButtonSysCtrl(w, name)
    local r = box(x, 300, 150, 48)
    setCtrlRect(b, r)
    styled('StyleButton', b, r)
    setCtrlFont(b, 'a_fontsystem14')
    setCtrlText(b, key)
end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(312, 270, 400, 230)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local title = createLabelCtrl(w, 'title')
    setCtrlRect(title, box(332, 440, 360, 40))
    setCtrlFont(title, 'TimesNewRomanItalic22')
    setCtrlAlign(title, align.Center + align.Middle)
    styled('StyleLabel', title, 'title')
    setCtrlText(title, '[lbNewPlayer]')

    local name = createEditSysCtrl(w, 'name')
    local e = box(352, 375, 320, 40)
    setCtrlRect(name, e)
    setCtrlFont(name, 'a_fontsystem14')
    setEditCtrlMaxLength(name, 24)
    styled('StyleEdit', name, e)
    -- The name sits in the middle of the field, clear of its rim.
    setCtrlAlign(name, align.Center + align.Middle)

    button(w, 'ok', '[btOk]', 352)
    button(w, 'cancel', '[btCancel]', 522)
end
