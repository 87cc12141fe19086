#pragma once
// The game object's links to the four screen scenes: the menu, the world map, the
// achievements wall and the comics.
struct GardenLinks;

void AddScreenSceneLinks(GardenLinks& links);
