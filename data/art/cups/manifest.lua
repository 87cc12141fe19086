-- The cups of the level results, drawn centred on their control.
atlas {
  name = "gui_cups",
  folder = "texture/gui",
  sprites = {
    { name = "gui_cup_gold", frames = { "gui_cup_gold.svg" } },
    { name = "gui_cup_silver", frames = { "gui_cup_silver.svg" } },
    { name = "gui_cup_bronze", frames = { "gui_cup_bronze.svg" } },
  },
}
