-- The tutorial hint's arrow: it lies above and to the right of its target and points
-- down to the left (the hint window mirrors it for the other corners); it bobs
-- toward the target and back.
atlas {
  name = "gui_hint",
  folder = "texture/gui",
  sprites = {
    { name = "hint_arrow", frames = { "hint_arrow0.svg", "hint_arrow1.svg", "hint_arrow2.svg", "hint_arrow3.svg", "hint_arrow4.svg", "hint_arrow5.svg" }, fps = 10 },
  },
}
