-- The popup describing a task while the pointer rests on its line.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

function FillWindow(w)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(270, 560, 300, 80)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'hint')
    ignoreCtrl(panel, true)

    local text = createTextBoxSysCtrl(w, 'text')
    setCtrlRect(text, box(284, 570, 272, 60))
    setCtrlFont(text, 'a_fontsystem14')
    setCtrlAlign(text, align.Left + align.Middle)
    styled('StyleLabel', text)
end
