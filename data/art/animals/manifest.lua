-- The ambient animals: running and look-around frames for each of the four directions
-- (0 right, 1 away up the screen, 2 left, 3 toward the viewer); the hotspot is at the feet.
atlas {
  name = "animals",
  folder = "texture/animals",
  sprites = {
    { name = "chip_run0", frames = { "chip_run0_0.svg", "chip_run0_1.svg", "chip_run0_2.svg", "chip_run0_3.svg" }, hotspot = { 24, 37 }, fps = 10 },
    { name = "chip_alert0", frames = { "chip_alert0_0.svg", "chip_alert0_1.svg", "chip_alert0_2.svg", "chip_alert0_3.svg" }, hotspot = { 24, 37 }, fps = 3 },
    { name = "chip_run1", frames = { "chip_run1_0.svg", "chip_run1_1.svg", "chip_run1_2.svg", "chip_run1_3.svg" }, hotspot = { 24, 37 }, fps = 10 },
    { name = "chip_alert1", frames = { "chip_alert1_0.svg", "chip_alert1_1.svg", "chip_alert1_2.svg", "chip_alert1_3.svg" }, hotspot = { 24, 37 }, fps = 3 },
    { name = "chip_run2", frames = { "chip_run2_0.svg", "chip_run2_1.svg", "chip_run2_2.svg", "chip_run2_3.svg" }, hotspot = { 24, 37 }, fps = 10 },
    { name = "chip_alert2", frames = { "chip_alert2_0.svg", "chip_alert2_1.svg", "chip_alert2_2.svg", "chip_alert2_3.svg" }, hotspot = { 24, 37 }, fps = 3 },
    { name = "chip_run3", frames = { "chip_run3_0.svg", "chip_run3_1.svg", "chip_run3_2.svg", "chip_run3_3.svg" }, hotspot = { 24, 37 }, fps = 10 },
    { name = "chip_alert3", frames = { "chip_alert3_0.svg", "chip_alert3_1.svg", "chip_alert3_2.svg", "chip_alert3_3.svg" }, hotspot = { 24, 37 }, fps = 3 },
    { name = "rabbit_run0", frames = { "rabbit_run0_0.svg", "rabbit_run0_1.svg", "rabbit_run0_2.svg", "rabbit_run0_3.svg" }, hotspot = { 28, 45 }, fps = 10 },
    { name = "rabbit_alert0", frames = { "rabbit_alert0_0.svg", "rabbit_alert0_1.svg", "rabbit_alert0_2.svg", "rabbit_alert0_3.svg" }, hotspot = { 28, 45 }, fps = 3 },
    { name = "rabbit_run1", frames = { "rabbit_run1_0.svg", "rabbit_run1_1.svg", "rabbit_run1_2.svg", "rabbit_run1_3.svg" }, hotspot = { 28, 45 }, fps = 10 },
    { name = "rabbit_alert1", frames = { "rabbit_alert1_0.svg", "rabbit_alert1_1.svg", "rabbit_alert1_2.svg", "rabbit_alert1_3.svg" }, hotspot = { 28, 45 }, fps = 3 },
    { name = "rabbit_run2", frames = { "rabbit_run2_0.svg", "rabbit_run2_1.svg", "rabbit_run2_2.svg", "rabbit_run2_3.svg" }, hotspot = { 28, 45 }, fps = 10 },
    { name = "rabbit_alert2", frames = { "rabbit_alert2_0.svg", "rabbit_alert2_1.svg", "rabbit_alert2_2.svg", "rabbit_alert2_3.svg" }, hotspot = { 28, 45 }, fps = 3 },
    { name = "rabbit_run3", frames = { "rabbit_run3_0.svg", "rabbit_run3_1.svg", "rabbit_run3_2.svg", "rabbit_run3_3.svg" }, hotspot = { 28, 45 }, fps = 10 },
    { name = "rabbit_alert3", frames = { "rabbit_alert3_0.svg", "rabbit_alert3_1.svg", "rabbit_alert3_2.svg", "rabbit_alert3_3.svg" }, hotspot = { 28, 45 }, fps = 3 },
  },
}
