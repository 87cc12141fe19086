-- The loading window's pictures: the dial behind the round progress bar, the bright
-- dial the bar reveals from twelve o'clock, and the pictures shown in turn.
texture { name = "loading_base", folder = "texture/system", svg = "loading_base.svg" }
texture { name = "loading_progress", folder = "texture/system", svg = "loading_progress.svg" }
texture { name = "loading_image0", folder = "texture/system", svg = "loading_image0.svg" }
texture { name = "loading_image1", folder = "texture/system", svg = "loading_image1.svg" }
texture { name = "loading_image2", folder = "texture/system", svg = "loading_image2.svg" }
