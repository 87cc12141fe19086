-- Pictures of the level display, each a texture of its own for an image control or
-- a progress bar: sun and moon for day and night, the sign shown while days do not
-- change, the day and night dial (ring and sector fill) and the level time bar
-- (track and fill; the fill lies inside the track's groove, both 256 x 32).
texture { name = "level_day", folder = "texture/gui", svg = "level_day.svg" }
texture { name = "level_night", folder = "texture/gui", svg = "level_night.svg" }
texture { name = "level_no_night", folder = "texture/gui", svg = "level_no_night.svg" }
texture { name = "level_daynight_back", folder = "texture/gui", svg = "level_daynight_back.svg" }
texture { name = "level_daynight", folder = "texture/gui", svg = "level_daynight.svg" }
texture { name = "level_time_back", folder = "texture/gui", svg = "level_time_back.svg" }
texture { name = "level_time_bar", folder = "texture/gui", svg = "level_time_bar.svg" }
