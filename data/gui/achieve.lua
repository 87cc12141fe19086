-- Over the achievements scene: the points earned and the way back to the menu.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

function FillWindow(w)
    setWndActive(w, true)
    local score = createLabelCtrl(w, 'score')
    setCtrlRect(score, box(312, 708, 400, 44))
    setCtrlFont(score, 'TimesNewRomanItalic22')
    setCtrlAlign(score, align.Center + align.Middle)
    styled('StyleLabel', score, 'light')

    local back = createButtonSysCtrl(w, 'back')
    local r = box(20, 20, 180, 52)
    setCtrlRect(back, r)
    styled('StyleButton', back, r)
    setCtrlFont(back, 'TimesNewRomanItalic22')
    setCtrlText(back, '[btBack]')
end
