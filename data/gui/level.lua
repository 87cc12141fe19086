-- The level display: the four stock counters, the level time bar, the day and night
-- indicator, three task lines (count, status, picture and the hover area "frame_task%i")
-- the marker "spin" that level play places, and the button that opens the pause window.
local function box(x, y, w, h) return { x = x, y = y, w = w, h = h } end
local function styled(styleName, ...) if _G[styleName] then _G[styleName](...) end end

local function label(w, name, r, font)
    local l = createLabelCtrl(w, name)
    setCtrlRect(l, r)
    setCtrlFont(l, font or 'a_fontsystem14')
    setCtrlAlign(l, align.Left + align.Middle)
    -- Dark ink: the bar and the task lines are parchment.
    styled('StyleLabel', l)
    return l
end

local function image(w, name, r, texture)
    local i = createImageCtrl(w, name)
    setCtrlRect(i, r)
    if texture then setCtrlTexture(i, texture) end
    ignoreCtrl(i, true)
    return i
end

function FillWindow(w)
    setWndActive(w, true)
    local bar = createFrameCtrl(w, 'bar')
    local r = box(0, 718, 1024, 50)
    setCtrlRect(bar, r)
    styled('StyleFrame', bar, r, 'panel')
    ignoreCtrl(bar, true)

    -- Stock: the counters are plain numbers, each after its resource glyph (food, wood,
    -- money, mana).
    local glyphs = { food = '\194\188', wood = '\194\189', money = '\194\190', mana = '\226\128\176' }
    for i, name in ipairs({ 'food', 'wood', 'money', 'mana' }) do
        local x = 20 + (i - 1) * 100
        local icon = label(w, name .. '_icon', box(x, 728, 24, 30))
        setCtrlText(icon, glyphs[name])
        -- The glyphs keep their own colours.
        styled('StyleLabel', icon, 'light')
        label(w, name, box(x + 26, 728, 70, 30))
    end

    image(w, 'time_back', box(430, 730, 220, 26), 'level_time_back')
    local time = createProgressBarSysCtrl(w, 'time')
    setProgressBarSysCtrlVertical(time, false)
    setCtrlRect(time, box(434, 734, 212, 18))
    setCtrlTexture(time, 'level_time_bar')

    image(w, 'daynight_back', box(670, 722, 44, 44), 'level_daynight_back')
    local cycle = createProgressBarSysCtrl(w, 'daynight')
    setCtrlRect(cycle, box(672, 724, 40, 40))
    setCtrlTexture(cycle, 'level_daynight')
    image(w, 'day', box(720, 726, 36, 36), 'level_day')
    image(w, 'night', box(720, 726, 36, 36), 'level_night')
    image(w, 'no_night', box(672, 724, 40, 40), 'level_no_night')

    for i = 0, 2 do
        local y = 660 - i * 48
        local hover = createFrameCtrl(w, 'frame_task' .. i)
        local fr = box(10, y - 4, 250, 44)
        setCtrlRect(hover, fr)
        styled('StyleFrame', hover, fr, 'hint')
        -- The picture shows once the display has a task for the line.
        local picture = image(w, 'image_task' .. i, box(16, y, 36, 36))
        showCtrl(picture, false)
        -- The line's texts let the pointer through to the hover area beneath them.
        ignoreCtrl(label(w, 'label_task' .. i .. '0', box(58, y, 60, 36)), true)
        ignoreCtrl(label(w, 'label_task' .. i .. '1', box(120, y, 136, 36)), true)
    end

    -- Level play's own animated marker, hidden until it places and shows it.
    local spin = createAnimationCtrl(w, 'spin')
    if spin then
        setCtrlRect(spin, box(480, 360, 64, 64))
        ignoreCtrl(spin, true)
        showCtrl(spin, false)
    end

    local menu = createButtonSysCtrl(w, 'menu')
    local m = box(904, 722, 110, 42)
    setCtrlRect(menu, m)
    styled('StyleButton', menu, m)
    setCtrlFont(menu, 'a_fontsystem14')
    setCtrlText(menu, '[btMenu]')
end
