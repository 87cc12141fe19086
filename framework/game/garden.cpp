// This game's start-up steps and its screen switch.
#include "framework/game/garden.h"

cGarden* g_Garden = nullptr;

cGarden::cGarden(const GardenLinks& gardenLinks) : links(gardenLinks)
{
    if (links.makeWeather && links.deleteWeather)
        weather = std::unique_ptr<Weather, void (*)(Weather*)>(links.makeWeather(), links.deleteWeather);
    g_Garden = this;
}

cGarden::~cGarden()
{
    if (g_Garden == this)
        g_Garden = nullptr;
}

int cGarden::Init()
{
    return cMiddle::Init();
}

void cGarden::FinishLoading()
{
    cMiddle::FinishLoading();
}

bool cGarden::OnMessageBoxResult(const std::string& windowName)
{
    return cMiddle::OnMessageBoxResult(windowName);
}

void cGarden::ChangeScreen(const std::string& to, const std::string& from)
{
    (void)to;
    (void)from;
}

void cGarden::DrawSpriteFrame(const SpriteInfoEx& sprite, const kiln::vec2& position, int frame)
{
    (void)sprite;
    (void)position;
    (void)frame;
}
