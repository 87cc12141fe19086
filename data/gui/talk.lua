-- A level's dialogue: a portrait on each side and, for the side speaking, its frame and
-- text. The portraits are the game's face controls.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function side(w, prefix, faceX, frameX)
    local face = createFaceCtrl(w, prefix .. '_face')
    if face then setCtrlRect(face, box(faceX, 20, 220, 260)) end

    local frame = createFrameCtrl(w, prefix .. '_frame')
    local r = box(frameX, 30, 560, 170)
    setCtrlRect(frame, r)
    styled('StyleFrame', frame, r, 'panel')

    local text = createTextBoxSysCtrl(w, prefix .. '_text')
    setCtrlRect(text, box(frameX + 24, 50, 512, 130))
    setCtrlFont(text, 'a_fontsystem14')
    setCtrlAlign(text, align.Left + align.Top)
    styled('StyleLabel', text)
end

function FillWindow(w)
    setWndActive(w, true)
    side(w, 'left', 10, 240)
    side(w, 'right', 794, 224)
end
