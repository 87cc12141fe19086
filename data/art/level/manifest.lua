-- The level's marks over game objects: the work bar (frame 0 the empty bar, frame 1 the full
-- bar drawn over it, cut to the work done) and the pulsing order icon, one per pending order.
atlas {
  name = "level_marks",
  folder = "texture/decor",
  sprites = {
    { name = "progress", frames = { "progress_empty.svg", "progress_full.svg" } },
    { name = "target", frames = { "target0.svg", "target1.svg", "target2.svg", "target3.svg" },
      hotspot = { 0, 24 }, fps = 8 },
  },
}
