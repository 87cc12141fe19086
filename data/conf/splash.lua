-- The splash sequence: FillSplash gets the splash screen and adds its steps. Each step shows
-- its pictures for its time in seconds, fading in over the first half second and out over
-- the last. Pictures are the files of texture/splash, named without their extension;
-- rectangles are in an 800 x 600 space with y pointing up.
function FillSplash(splash)
    setSplashBackColor(splash, 0.13, 0.08, 0.05)

    local emblem = addSplashNode(splash, 1.5)
    addSplashNodeImage(emblem, 'splash_logo', 200, 100, 400, 400)

    local title = addSplashNode(splash, 1.5)
    addSplashNodeImage(title, 'splash_title', 0, 0, 800, 600)
end
