-- Particle textures: each is drawn whole on the quads of a particle container, tinted
-- by the particle's colour. "part_star" and "part_shine" are drawn with additive
-- blending, so where they give no light they are black rather than transparent.
-- "part_fire" holds 8 x 4 frames of a flame's life, row by row from the top.
texture { name = "part_fog", folder = "texture/particles", svg = "part_fog.svg" }
texture { name = "part_fire", folder = "texture/particles", svg = "part_fire.svg" }
texture { name = "part_smoke", folder = "texture/particles", svg = "part_smoke.svg" }
texture { name = "part_snow", folder = "texture/particles", svg = "part_snow.svg" }
texture { name = "part_leaf", folder = "texture/particles", svg = "part_leaf.svg" }
texture { name = "part_heart", folder = "texture/particles", svg = "part_heart.svg" }
texture { name = "part_wood", folder = "texture/particles", svg = "part_wood.svg" }
texture { name = "part_star_alpha", folder = "texture/particles", svg = "part_star_alpha.svg" }
texture { name = "part_rain", folder = "texture/particles", svg = "part_rain.svg" }
texture { name = "part_star", folder = "texture/particles", svg = "part_star.svg" }
texture { name = "part_shine", folder = "texture/particles", svg = "part_shine.svg" }
