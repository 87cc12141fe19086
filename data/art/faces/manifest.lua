-- Talk portraits. The talk window draws a face centred on its control; the
-- scenarios use still faces (no separate eyes or mouth sprites).
atlas {
  name = "gui_faces",
  folder = "texture/gui",
  sprites = {
    { name = "speech_hero_face", frames = { "speech_hero_face.svg" } },
    { name = "speech_wife_face", frames = { "speech_wife_face.svg" } },
    { name = "speech_trader_face", frames = { "speech_trader_face.svg" } },
    { name = "speech_napoleon_face", frames = { "speech_napoleon_face.svg" } },
  },
}
