-- The tutorial hint: a frame with its text, and the animated arrow that points at the
-- place the hint is about.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

function FillWindow(w)
    setWndActive(w, true)
    local arrow = createAnimationCtrl(w, 'arrow')
    if arrow then
        setCtrlRect(arrow, box(0, 0, 48, 48))
        setCtrlTexture(arrow, 'hint_arrow')
        -- The window function runs the arrow's animation itself.
        ignoreCtrl(arrow, true)
    end

    local frame = createFrameCtrl(w, 'frame')
    local r = box(612, 40, 400, 120)
    setCtrlRect(frame, r)
    styled('StyleFrame', frame, r, 'hint')

    local text = createTextBoxSysCtrl(w, 'text')
    setCtrlRect(text, box(628, 52, 368, 96))
    setCtrlFont(text, 'a_fontsystem14')
    setCtrlAlign(text, align.Left + align.Top)
    styled('StyleLabel', text)
end
