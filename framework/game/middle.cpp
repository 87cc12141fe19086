// The game object's life: construction, the start-up steps, the settings file, shutdown.
#include "framework/game/middle.h"

#include "framework/game/message_box_link.h"

cMiddle* g_Middle = nullptr;

cMiddle::cMiddle()
{
    g_Middle = this;
}

cMiddle::~cMiddle()
{
    levels.clear();
    comicsLevel.reset();
    menuLevel.reset();
    achieveLevel.reset();
    mapLevel.reset();
    currentPlayer.reset();
    weather.reset();
    TextureInfoExSheets().clear();
    if (g_Middle == this)
        g_Middle = nullptr;
}

int cMiddle::Init()
{
    return 0;
}

int cMiddle::SaveSettings()
{
    return 0;
}

void cMiddle::EndSplash() {}

void cMiddle::FinishLoading() {}
