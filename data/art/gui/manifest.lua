-- The GUI theme: every control picture on the one texture "gui_system", which the game
-- loads before its windows. The texture's side script defines the table GuiTheme with each
-- part's rectangles and the style functions of theme_style.lua that layouts call.
-- cells: the grid of state pictures the control shifts between; border: the nine-slice
-- border of one picture in pixels.
theme {
  name = "gui_system", folder = "texture/system", global = "GuiTheme", script = "theme_style.lua",
  parts = {
    { name = "window", svg = "window.svg", border = { 32, 32 } },
    { name = "panel", svg = "panel.svg", border = { 16, 16 } },
    { name = "hint", svg = "hint.svg", border = { 14, 14 } },
    { name = "button", svg = "button.svg", cells = { 1, 4 }, border = { 14, 14 } },
    { name = "checkbox", svg = "checkbox.svg", cells = { 2, 2 } },
    { name = "slider_track", svg = "slider_track.svg", cells = { 1, 2 }, border = { 8, 8 } },
    { name = "slider_track_v", svg = "slider_track_v.svg", cells = { 2, 1 }, border = { 8, 8 } },
    { name = "slider_thumb", svg = "slider_thumb.svg", cells = { 2, 1 } },
    { name = "edit", svg = "edit.svg", border = { 10, 10 } },
    { name = "list", svg = "list.svg", border = { 14, 14 } },
    { name = "list_selection", svg = "list_selection.svg", border = { 8, 8 } },
    { name = "progress_frame", svg = "progress_frame.svg", border = { 10, 10 } },
    { name = "progress_fill", svg = "progress_fill.svg" },
  },
}
