#pragma once
// The splash sequence: full-screen pictures over a plain colour, each faded in, shown for
// its time and faded out; any key or button cuts the current one short. The pictures come
// from "{StaticPath}/texture/splash/", the sequence from the script "splash.lua".
#include <memory>
#include <vector>

#include "engine/app/widget.h"
#include "engine/core/geometry.h"
#include "engine/core/tween.h"

namespace kiln
{
class cTexture;
}

class cMiddle;

struct SplashNode {
    float time = 0.0f;
    std::vector<kiln::cTexture*> pictures;
    std::vector<kiln::Rect> rects;

    // Appends the picture registered under the name (null when none) and its rectangle in
    // the 800 x 600 splash space.
    void AddNodeImage(const std::string& textureName, float x, float y, float width, float height);
};

class cSplashWidget : public kiln::cWidget
{
  public:
    explicit cSplashWidget(cMiddle* owner);
    ~cSplashWidget() override;

    void Render() override;
    void FixedUpdate() override;
    int OnInput(int kind, int value) override;
    virtual void SetBackColor(float r, float g, float b);
    virtual SplashNode* AddNode(float seconds);

    // True when the node is one of this widget's (a handle the script hands back).
    bool OwnsNode(const SplashNode* node) const;

    cMiddle* owner;
    // Each node lives on its own, so a handle given to the script stays valid when more
    // nodes are added.
    std::vector<std::unique_ptr<SplashNode>> nodes;
    unsigned current = 0;
    kiln::Tween fade{0.0f, 2.0f};
    bool fadingOut = false;
    bool ended = false;
};

// The splash widget while it lives (its handle in the splash script).
extern cSplashWidget* g_SplashWidget;
