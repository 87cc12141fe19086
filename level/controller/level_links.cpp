/*
 * Fills the game object's link table with plain functions, so the level scene is made and set up
 * through kiln::cWidget pointers alone.
 */
#include "level/controller/level_links.h"

#include "framework/game/garden_links.h"
#include "level/controller/vorn_widget.h"

namespace
{

kiln::cWidget* MakeLevel()
{
    return new cVornWidget();
}

void SetTextTemplate(kiln::cWidget* scene, const std::string& window, const std::string& label,
                     const std::string& frame)
{
    // A null scene, or one of another class, fails the cast and is left untouched.
    if (auto* base = dynamic_cast<cBaseWidget*>(scene))
        base->SetTextTemplate(window, label, frame);
}

void SetTrainWindowFunction(kiln::cWidget* scene, kiln::cWindowFunction* train)
{
    if (auto* level = dynamic_cast<cLevelWidget*>(scene))
        level->trainWindowFunction = train;
}

} // namespace

void AddLevelSceneLinks(GardenLinks& links)
{
    links.makeLevelScene = &MakeLevel;
    links.setTextTemplate = &SetTextTemplate;
    links.setTrainWindowFunction = &SetTrainWindowFunction;
}
