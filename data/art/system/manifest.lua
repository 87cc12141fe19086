-- Stand-alone textures of the system folder: the software cursor (its tip is the
-- picture's top left corner), the picture of the side borders beside the 4:3 area
-- (drawn as it is on the left, mirrored on the right) and the message box icons.
texture { name = "cursor_pointer", folder = "texture/system", svg = "cursor_pointer.svg" }
texture { name = "widescreen", folder = "texture/system", svg = "widescreen.svg" }
texture { name = "icon_error", folder = "texture/system", svg = "icon_error.svg" }
texture { name = "icon_info", folder = "texture/system", svg = "icon_info.svg" }
texture { name = "icon_warning", folder = "texture/system", svg = "icon_warning.svg" }
texture { name = "icon_question", folder = "texture/system", svg = "icon_question.svg" }
