-- Pictures of the level goals shown in the level display.
atlas {
  name = "gui_tasks",
  folder = "texture/gui",
  sprites = {
    { name = "task_advisor", frames = { "task_advisor.svg" } },
    { name = "task_food", frames = { "task_food.svg" } },
    { name = "task_house", frames = { "task_house.svg" } },
    { name = "task_key_altar", frames = { "task_key_altar.svg" } },
    { name = "task_life_water", frames = { "task_life_water.svg" } },
    { name = "task_lighthouse", frames = { "task_lighthouse.svg" } },
    { name = "task_mana", frames = { "task_mana.svg" } },
    { name = "task_money", frames = { "task_money.svg" } },
    { name = "task_napoleon", frames = { "task_napoleon.svg" } },
    { name = "task_tower", frames = { "task_tower.svg" } },
    { name = "task_wood", frames = { "task_wood.svg" } },
    { name = "task_worker", frames = { "task_worker.svg" } },
  },
}
