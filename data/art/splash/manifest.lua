-- The splash pictures: every file of texture/splash is loaded as a texture and
-- shown by the splash script under its file name.
texture { name = "splash_logo", folder = "texture/splash", svg = "splash_logo.svg" }
texture { name = "splash_title", folder = "texture/splash", svg = "splash_title.svg" }
