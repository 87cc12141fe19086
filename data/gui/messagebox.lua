-- The one message box: its picture and icon, title, text and the buttons "ok" and
-- "cancel" (the game hides "cancel" for a box with one button).
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function button(w, name, key, x)
    local b = createButtonSysCtrl(w, name)
    local r = box(x, 270, 150, 48)
    setCtrlRect(b, r)
    styled('StyleButton', b, r)
    setCtrlFont(b, 'a_fontsystem14')
    setCtrlText(b, key)
end

function FillWindow(w)
    setWndActive(w, true)
    setWndModal(w, true)
    local panel = createFrameCtrl(w, 'panel')
    local r = box(282, 240, 460, 290)
    setCtrlRect(panel, r)
    styled('StyleFrame', panel, r, 'window')
    ignoreCtrl(panel, true)

    local image = createImageCtrl(w, 'image')
    setCtrlRect(image, box(312, 400, 64, 64))
    local icon = createImageCtrl(w, 'icon')
    setCtrlRect(icon, box(652, 450, 32, 32))

    local title = createLabelCtrl(w, 'title')
    setCtrlRect(title, box(392, 470, 300, 36))
    setCtrlFont(title, 'TimesNewRomanItalic22')
    styled('StyleLabel', title, 'title')

    local text = createTextBoxSysCtrl(w, 'text')
    setCtrlRect(text, box(392, 340, 320, 120))
    setCtrlFont(text, 'a_fontsystem14')
    setCtrlAlign(text, align.Left + align.Top)
    styled('StyleLabel', text)

    button(w, 'ok', '[btOk]', 362)
    button(w, 'cancel', '[btCancel]', 532)
end
