-- The story comics: the page behind the pictures (its own texture) and the twelve pictures.
atlas {
  name = "comics0",
  folder = "texture/gui",
  sprites = {
    { name = "comics_base", frames = { "comics_base.svg" } },
  },
}

atlas {
  name = "comics1",
  folder = "texture/gui",
  sprites = {
    { name = "comics_frm0", frames = { "comics_frm0.svg" } },
    { name = "comics_frm1", frames = { "comics_frm1.svg" } },
    { name = "comics_frm2", frames = { "comics_frm2.svg" } },
    { name = "comics_frm3", frames = { "comics_frm3.svg" } },
    { name = "comics_frm4", frames = { "comics_frm4.svg" } },
    { name = "comics_frm5", frames = { "comics_frm5.svg" } },
    { name = "comics_frm6", frames = { "comics_frm6.svg" } },
    { name = "comics_frm7", frames = { "comics_frm7.svg" } },
    { name = "comics_frm8", frames = { "comics_frm8.svg" } },
    { name = "comics_frm9", frames = { "comics_frm9.svg" } },
    { name = "comics_frm10", frames = { "comics_frm10.svg" } },
    { name = "comics_frm11", frames = { "comics_frm11.svg" } },
  },
}
