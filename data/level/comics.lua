-- The story comics: the page, the picture frame and the caption below it (dark brown).
return {
  name = "comics",
  objects = {
    { type = 2, kind = "simple=comics_base", layer = 0, x = 512, y = 384 },
    { type = 15, layer = 5, x = 512, y = 460 },
    { type = 16, kind = "59;36;20", layer = 6, x = 512, y = 135 },
  },
}
