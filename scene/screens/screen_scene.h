#pragma once
// What the four screen scenes (menu, map, achievements, comics) share: each loads its level
// buffer of the game object when it gains the focus and writes the scene back into it when
// it loses the focus, and shows its screen window while it plays.
#include <memory>

#include "engine/fs/byte_stream.h"

class cBaseWidget;
class cMiddle;

using SceneBuffer = std::unique_ptr<kiln::ByteStream> cMiddle::*;

// The game object's buffer, or null without a game object.
kiln::ByteStream* ScreenBuffer(SceneBuffer buffer);
// LoadLevel from the buffer (an absent buffer loads nothing), AfterLoad, loading mode.
void EnterScreenScene(cBaseWidget& scene, SceneBuffer buffer);
// Writes the scene back into the buffer.
void SaveScreenScene(cBaseWidget& scene, SceneBuffer buffer);
// The screen window over the scene, opened as reached from the main menu.
void ShowScreenOf(const char* window);
void HideScreens();
