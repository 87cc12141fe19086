/*
 * Holds the one shared scene pointer, which starts out null.
 */
#include "framework/screens/gameplay_scene.h"

cGameplayScene* g_GameplayScene = nullptr;
