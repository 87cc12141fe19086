-- The level editor's palette: the cell background and the icons of its fixed buttons and
-- of the scenes' command pages.
atlas {
  name = "gui_editor",
  folder = "texture/gui",
  sprites = {
    { name = "editor_empty", frames = { "editor_empty.svg" } },
    { name = "editor_info", frames = { "editor_info.svg" } },
    { name = "editor_freeze", frames = { "editor_freeze.svg" } },
    { name = "editor_save", frames = { "editor_save.svg" } },
    { name = "editor_back", frames = { "editor_back.svg" } },
    { name = "editor_level", frames = { "editor_level.svg" } },
    { name = "editor_road_edit", frames = { "editor_road_edit.svg" } },
    { name = "editor_node", frames = { "editor_node.svg" } },
    { name = "editor_prev", frames = { "editor_prev.svg" } },
    { name = "editor_next", frames = { "editor_next.svg" } },
    { name = "editor_level_down", frames = { "editor_level_down.svg" } },
    { name = "editor_level_up", frames = { "editor_level_up.svg" } },
    { name = "editor_level_del", frames = { "editor_level_del.svg" } },
    { name = "editor_text", frames = { "editor_text.svg" } },
  },
}
