-- Birds and clouds that fly across the levels, and the birds' shadows. "_idle" glides with
-- slow wing beats, "_action" flaps hard; the shadows are the gliding silhouette, flat and dim.
atlas {
  name = "flyers",
  folder = "texture/decor",
  sprites = {
    { name = "bird00_idle", frames = { "bird00_idle0.svg", "bird00_idle1.svg", "bird00_idle2.svg", "bird00_idle3.svg" }, fps = 6 },
    { name = "bird00_action", frames = { "bird00_action0.svg", "bird00_action1.svg", "bird00_action2.svg", "bird00_action3.svg", "bird00_action4.svg", "bird00_action5.svg" }, fps = 12 },
    { name = "bird00_sh", frames = { "bird00_sh0.svg", "bird00_sh1.svg", "bird00_sh2.svg", "bird00_sh3.svg" }, fps = 6 },
    { name = "bird01_idle", frames = { "bird01_idle0.svg", "bird01_idle1.svg", "bird01_idle2.svg", "bird01_idle3.svg" }, fps = 6 },
    { name = "bird01_action", frames = { "bird01_action0.svg", "bird01_action1.svg", "bird01_action2.svg", "bird01_action3.svg", "bird01_action4.svg", "bird01_action5.svg" }, fps = 12 },
    { name = "bird01_sh", frames = { "bird01_sh0.svg", "bird01_sh1.svg", "bird01_sh2.svg", "bird01_sh3.svg" }, fps = 6 },
    { name = "bird02_idle", frames = { "bird02_idle0.svg", "bird02_idle1.svg", "bird02_idle2.svg", "bird02_idle3.svg" }, fps = 6 },
    { name = "bird02_action", frames = { "bird02_action0.svg", "bird02_action1.svg", "bird02_action2.svg", "bird02_action3.svg", "bird02_action4.svg", "bird02_action5.svg" }, fps = 12 },
    { name = "bird02_sh", frames = { "bird02_sh0.svg", "bird02_sh1.svg", "bird02_sh2.svg", "bird02_sh3.svg" }, fps = 6 },
    { name = "map_cloud0", frames = { "map_cloud0.svg" } },
    { name = "map_cloud1", frames = { "map_cloud1.svg" } },
    { name = "map_cloud2", frames = { "map_cloud2.svg" } },
    { name = "magic_cloud", frames = { "magic_cloud.svg" } },
  },
}
