-- The loading screen's window: one of the loading pictures ("image"), the round progress
-- bar ("progress") over its dial, and the path of the file being loaded ("label").
-- This window is made before the fonts are loaded with the locale, so it loads them itself.
updateTextures('{StaticPath}/font/en')

local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

function FillWindow(w)
    local image = createImageCtrl(w, 'image')
    setCtrlRect(image, box(0, 0, 1024, 768))
    ignoreCtrl(image, true)

    local dial = createImageCtrl(w, 'dial')
    setCtrlRect(dial, box(880, 20, 128, 128))
    setCtrlTexture(dial, 'loading_base')
    ignoreCtrl(dial, true)

    local progress = createProgressBarSysCtrl(w, 'progress')
    setCtrlRect(progress, box(880, 20, 128, 128))
    setCtrlTexture(progress, 'loading_progress')

    local label = createLabelCtrl(w, 'label')
    setCtrlRect(label, box(16, 16, 840, 24))
    setCtrlFont(label, 'a_fontsystem9')
    setCtrlAlign(label, align.Left + align.Middle)
    styled('StyleLabel', label, 'light')
end
