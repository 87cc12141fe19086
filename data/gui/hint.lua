-- The template of the scenes' hint labels: their look is copied from the label "text"
-- and the frame "frame" of this window, which is never shown itself.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

function FillWindow(w)
    local frame = createFrameCtrl(w, 'frame')
    local r = box(0, 0, 200, 48)
    setCtrlRect(frame, r)
    styled('StyleFrame', frame, r, 'hint')

    local text = createLabelCtrl(w, 'text')
    setCtrlRect(text, box(10, 8, 180, 32))
    setCtrlFont(text, 'a_fontsystem14')
    setCtrlAlign(text, align.Center + align.Middle)
    styled('StyleLabel', text)
end
