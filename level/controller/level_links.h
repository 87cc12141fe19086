#pragma once
// The game object's links to the gameplay scene: making it, giving its labels their look and
// handing it the tutorial hint window.
struct GardenLinks;

void AddLevelSceneLinks(GardenLinks& links);
