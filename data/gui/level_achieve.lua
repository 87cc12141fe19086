-- The popup announcing an achievement: its picture and its title, filled by the game.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

function FillWindow(w)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(352, 600, 320, 100)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'hint')
    ignoreCtrl(panel, true)

    local image = createImageCtrl(w, 'image')
    setCtrlRect(image, box(364, 612, 76, 76))
    ignoreCtrl(image, true)

    local name = createLabelCtrl(w, 'name')
    setCtrlRect(name, box(450, 620, 210, 60))
    setCtrlFont(name, 'TimesNewRomanItalic22')
    setCtrlAlign(name, align.Left + align.Middle)
    styled('StyleLabel', name, 'title')
end
