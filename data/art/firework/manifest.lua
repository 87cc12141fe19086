-- A firework burst: sparks flying out, drooping and fading, centred on the rocket point.
atlas {
  name = "effects_firework",
  folder = "texture/particles",
  sprites = {
    { name = "effect_firework", frames = { "effect_firework0.svg", "effect_firework1.svg", "effect_firework2.svg", "effect_firework3.svg", "effect_firework4.svg", "effect_firework5.svg", "effect_firework6.svg", "effect_firework7.svg" }, fps = 12 },
  },
}
