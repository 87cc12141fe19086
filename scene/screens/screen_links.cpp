/*
 * Fills the garden's function links for the four screen scenes, so that code using the links can
 * create them without their headers. Each factory returns a newly allocated object, which then
 * belongs to the caller.
 */
#include "scene/screens/screen_links.h"

#include "framework/game/garden_links.h"
#include "scene/screens/achieve_widget.h"
#include "scene/screens/comics_widget.h"
#include "scene/screens/map_widget.h"
#include "scene/screens/menu_widget.h"

namespace
{

kiln::cWidget* MakeMenu()
{
    return new cMenuWidget();
}

kiln::cWidget* MakeMap()
{
    return new cMapWidget();
}

kiln::cWidget* MakeAchieve()
{
    return new cAchieveWidget();
}

// Returns its own type and not cWidget, so the result fits SetupComics without a cast.
cComicsWidget* MakeComics()
{
    return new cComicsWidget();
}

void SetupComics(cComicsWidget* comics, const std::string& pictures, const std::string& font,
                 const std::string& captions, const std::string& nextScreen)
{
    if (comics)
        comics->SetupComics(pictures, font, captions, nextScreen);
}

} // namespace

void AddScreenSceneLinks(GardenLinks& links)
{
    links.makeMenuScene = &MakeMenu;
    links.makeMapScene = &MakeMap;
    links.makeAchieveScene = &MakeAchieve;
    links.makeComicsScene = &MakeComics;
    links.setupComics = &SetupComics;
}
