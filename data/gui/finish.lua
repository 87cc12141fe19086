-- The results of a won level: the three lines of names and values counted up, the cup
-- and the score, and the button that leaves.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function label(w, name, r, alignment, lines)
    local l = lines and createTextBoxSysCtrl(w, name) or createLabelCtrl(w, name)
    setCtrlRect(l, r)
    setCtrlFont(l, 'TimesNewRomanItalic22')
    setCtrlAlign(l, alignment)
    styled('StyleLabel', l)
    return l
end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(282, 170, 460, 440)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local title = label(w, 'title', box(302, 545, 420, 40), align.Center + align.Middle)
    styled('StyleLabel', title, 'title')
    setCtrlText(title, '[lbFinish]')

    -- Three lines each: the names and the values counted up beside them.
    -- From the top: the lines, the score, then the cup clear of the score and the button.
    label(w, 'vars', box(322, 430, 220, 100), align.Left + align.Top, true)
    label(w, 'vals', box(542, 430, 160, 100), align.Right + align.Top, true)
    label(w, 'score', box(322, 378, 380, 40), align.Center + align.Middle)

    local cup = createCupCtrl(w, 'cup')
    if cup then setCtrlRect(cup, box(452, 252, 120, 120)) end

    local close = createButtonSysCtrl(w, 'close')
    local b = box(412, 195, 200, 48)
    setCtrlRect(close, b)
    styled('StyleButton', close, b)
    setCtrlFont(close, 'TimesNewRomanItalic22')
    setCtrlText(close, '[btOk]')
end
