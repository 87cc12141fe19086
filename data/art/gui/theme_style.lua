-- The style functions of the GUI theme, for the layout scripts. The atlas builder appends
-- this file to the side script of "gui_system", after the generated table GuiTheme, so both
-- exist from the moment the game loads the GUI texture, before any window is made.
-- Rectangles are GUI units { x, y, w, h } with (x, y) the lower left corner.

-- Text colours that read well on the theme's parchment and wood.
ThemeColors = {
  text = { 0.23, 0.14, 0.08 },      -- dark brown ink on parchment
  title = { 0.45, 0.18, 0.07 },     -- brick red for headings
  light = { 1.0, 0.93, 0.75 },      -- cream on wood and dark grounds
  hover = { 0.62, 0.25, 0.06 },     -- a list row under the pointer
}

local function setColor(ctrl, colour, part)
  setCtrlColor(ctrl, colour[1], colour[2], colour[3], part or 0)
end

local function setFramePart(ctrl, rect, p)
  setCtrlFrame(ctrl, rect, p.border)
  setCtrlUVFrame(ctrl, p.uv, p.uvBorder)
  setCtrlTexture(ctrl, GuiTheme.texture)
end

-- A frame control drawn as a theme part: "window" (the default), "panel", "hint", "list",
-- "edit" or "progress_frame". A name the theme lacks is logged and the control keeps its
-- rectangle, untextured, so the rest of the layout still runs.
function StyleFrame(ctrl, rect, partName)
  local p = GuiTheme[partName or "window"]
  if type(p) ~= "table" then
    local warn = _ALERT or print -- the engine's _ALERT logs a warning
    warn("GuiTheme has no part '" .. tostring(partName) .. "'")
    setCtrlRect(ctrl, rect)
    return
  end
  setFramePart(ctrl, rect, p)
end

-- A label's colour by kind: "text" (the default), "title", "light" or "hover".
function StyleLabel(ctrl, kind)
  setColor(ctrl, ThemeColors[kind or "text"] or ThemeColors.text)
end

-- A push button; its picture holds the normal, pressed, pointer-over and disabled states.
function StyleButton(ctrl, rect)
  setFramePart(ctrl, rect, GuiTheme.button)
  setColor(ctrl, ThemeColors.light)
end

-- A check box: the box is a square at the left of rect, the label fills the rest.
function StyleCheckBox(ctrl, rect)
  local p = GuiTheme.checkbox
  setCtrlRect(ctrl, rect)
  setCtrlUVRect(ctrl, p.uv)
  setCtrlTexture(ctrl, GuiTheme.texture)
  setColor(ctrl, ThemeColors.text)
end

-- A slider along rect; the track runs through its middle, as thick as the track picture.
function StyleSlider(ctrl, rect, vertical)
  local track = GuiTheme[vertical and "slider_track_v" or "slider_track"]
  local thumb = GuiTheme.slider_thumb
  local t
  if vertical then
    setSliderCtrlVertical(ctrl, true)
    t = { x = rect.x + (rect.w - track.size.w) / 2, y = rect.y, w = track.size.w, h = rect.h }
  else
    t = { x = rect.x, y = rect.y + (rect.h - track.size.h) / 2, w = rect.w, h = track.size.h }
  end
  setCtrlFrame(ctrl, t, track.border)
  setCtrlUVFrame(ctrl, track.uv, track.uvBorder)
  setCtrlRect(ctrl, { x = t.x, y = t.y, w = thumb.size.w, h = thumb.size.h })
  setCtrlUVRect(ctrl, thumb.uv)
  setCtrlTexture(ctrl, GuiTheme.texture)
end

-- An edit box; its text is written in dark ink on the cream field.
function StyleEdit(ctrl, rect)
  setFramePart(ctrl, rect, GuiTheme.edit)
  setColor(ctrl, ThemeColors.text)
end

-- A text list: rows of rowHeight from the top of rect, the selected one on a gold band.
-- `ground`, when given, is a frame control made before the list that becomes its sunken sheet.
function StyleList(ctrl, rect, rowHeight, ground)
  if ground then
    StyleFrame(ground, rect, "list")
  end
  setCtrlRect(ctrl, rect)
  setFramePart(ctrl, { x = rect.x, y = rect.y, w = rect.w, h = rowHeight }, GuiTheme.list_selection)
  setColor(ctrl, ThemeColors.text, 1)
  setColor(ctrl, ThemeColors.hover, 0)
end

-- A progress bar filling rect from the left. `trough`, when given, is a frame control made
-- before the bar that becomes the channel around it; the bar then sits inside its rim.
function StyleProgressBar(ctrl, rect, trough)
  local fill = GuiTheme.progress_fill
  local r = rect
  if trough then
    StyleFrame(trough, rect, "progress_frame")
    local rim = 4
    r = { x = rect.x + rim, y = rect.y + rim, w = rect.w - 2 * rim, h = rect.h - 2 * rim }
  end
  setCtrlRect(ctrl, r)
  setCtrlUVRect(ctrl, fill.uv)
  setCtrlTexture(ctrl, GuiTheme.texture)
end
