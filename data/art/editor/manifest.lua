-- Background of a cell of the level editor's object palette.
atlas {
  name = "gui_editor",
  folder = "texture/gui",
  sprites = {
    { name = "editor_empty", frames = { "editor_empty.svg" } },
  },
}
