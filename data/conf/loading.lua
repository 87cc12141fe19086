-- The loading screen's queue: every call makes one job per file, run one per two frames
-- in this order. A folder that does not exist yet queues nothing (the call returns 1).

-- Pictures of the screens and their controls. The GUI theme ("gui_system") is already
-- loaded; a texture that is already registered is left as it is.
loadTextures('{StaticPath}/texture/system', false)
loadTextures('{StaticPath}/texture/gui', false)
-- The scenes' particles, fireworks, flying decor, markers and animals.
loadTextures('{StaticPath}/texture/particles', false)
loadTextures('{StaticPath}/texture/decor', false)
loadTextures('{StaticPath}/texture/animals', false)
-- The units and buildings of the levels.
loadTextures('{StaticPath}/texture/units', false)

-- The fireworks' salutes overlap (rockets go off faster than a burst lasts), so they are
-- queued first with four playbacks. The folder below queues them again with one playback;
-- those jobs find the name registered and read nothing, so each file is read once.
loadSound('{StaticPath}/sound/salute00.ogg', 4)
loadSound('{StaticPath}/sound/salute01.ogg', 4)
-- Interface sounds and effects (OGG files), one playback each.
loadSounds('{StaticPath}/sound')

-- Music streams.
loadStream('{StaticPath}/music/music0.ogg')
-- The levels' music, one piece per level chosen by its scenario.
loadStream('{StaticPath}/music/music1.ogg')
loadStream('{StaticPath}/music/music2.ogg')
loadStream('{StaticPath}/music/music3.ogg')
loadStream('{StaticPath}/music/music4.ogg')
loadStream('{StaticPath}/music/music5.ogg')
loadStream('{StaticPath}/music/music6.ogg')
