-- Over the story comics: a window with no controls, so every key and press goes on to the
-- scene, which turns the page.
function FillWindow(w)
    setWndActive(w, false)
end
