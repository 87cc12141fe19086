-- The loading screen's queue: every call makes one job per file, run one per two frames
-- in this order. A folder that does not exist yet queues nothing (the call returns 1).

-- Pictures of the screens and their controls. The GUI theme ("gui_system") is already
-- loaded; a texture that is already registered is left as it is.
loadTextures('{StaticPath}/texture/system', false)
loadTextures('{StaticPath}/texture/gui', false)

-- Interface sounds and effects (OGG files), one playback each.
loadSounds('{StaticPath}/sound')
