-- The hover highlight drawn stretched over a game object's footprint: frame 0 when its work can
-- start, frame 1 when it cannot yet. The walkers' shadow lies centred under their feet.
atlas {
  name = "markers",
  folder = "texture/decor",
  sprites = {
    { name = "highlight", frames = { "highlight0.svg", "highlight1.svg" } },
    { name = "man_shadow", frames = { "man_shadow.svg" } },
  },
}
