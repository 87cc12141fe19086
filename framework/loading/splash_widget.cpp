/*
 * Plays the splash nodes in order. The constructor loads the pictures and then runs the script,
 * which adds nodes and images through the widget's handle. FixedUpdate counts down the current
 * node, drives the fade and moves on; Render draws that node with the fade as its opacity. After
 * the last node the widget drops its nodes and the texture registry and hands control to its
 * owner.
 */
#include "framework/loading/splash_widget.h"

#include <cmath>

#include "engine/app/game.h"
#include "engine/fs/file_system.h"
#include "engine/gui/gui.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "framework/game/middle.h"

using namespace kiln;

cSplashWidget* g_SplashWidget = nullptr;

namespace
{

void LoadSplashPictures()
{
    // The pictures are loaded at once, not through the job queue, because AddNodeImage looks them
    // up by name while the script runs.
    FileFinder finder;
    for (PathRecord entry = cFileSystem::FindFirst(finder, PathRecord("{StaticPath}/texture/splash/"));
         !entry.IsEmpty(); entry = cFileSystem::FindNext(finder))
        LoadTexture(entry, false);
}

// Runs the splash script and its FillSplash with the widget; a failure inside FillSplash
// keeps the nodes made before it.
void RunSplashScript(cSplashWidget* widget)
{
    if (luafile(PathRecord("{StaticPath}/conf/splash.lua")) != 0 || !g_LuaState)
        return;
    lua_State* L = g_LuaState;
    lua_getglobal(L, "FillSplash");
    lua_pushlightuserdata(L, widget);
    if (lua_pcall(L, 1, 0, 0) != 0)
        lua_pop(L, 1);
}

} // namespace

void SplashNode::AddNodeImage(const std::string& textureName, float x, float y, float width, float height)
{
    const auto& textures = Textures();
    const auto found = textures.find(textureName);
    // The node holds a plain pointer and the registry keeps the texture. A null picture is still
    // added, so pictures and rects stay paired by index.
    pictures.push_back(found != textures.end() ? found->second.get() : nullptr);
    rects.emplace_back(x, y, width, height);
}

cSplashWidget::cSplashWidget(cMiddle* owner) : cWidget("splash"), owner(owner)
{
    g_SplashWidget = this;
    LoadSplashPictures();
    RunSplashScript(this);
    fade.Start(1.0f);
}

cSplashWidget::~cSplashWidget()
{
    if (g_SplashWidget == this)
        g_SplashWidget = nullptr;
}

// Compares addresses without reading the node, so even a handle to a node already freed can be
// tested.
bool cSplashWidget::OwnsNode(const SplashNode* node) const
{
    for (const auto& n : nodes)
        if (n.get() == node)
            return true;
    return false;
}

void cSplashWidget::SetBackColor(float r, float g, float b)
{
    owner->backColor[0] = r;
    owner->backColor[1] = g;
    owner->backColor[2] = b;
    owner->backColor[3] = 1.0f;
}

SplashNode* cSplashWidget::AddNode(float seconds)
{
    nodes.push_back(std::make_unique<SplashNode>());
    nodes.back()->time = seconds;
    return nodes.back().get();
}

void cSplashWidget::FixedUpdate()
{
    if (current < nodes.size()) {
        SplashNode& node = *nodes[current];
        fade.Step(kFixedStep);
        node.time -= kFixedStep;
        // A 3 second node begins to fade out after 2.5 seconds. One of half a second or less does
        // so on its first step.
        if (!fadingOut && node.time <= 0.5f) {
            fade.Start(0.0f);
            fadingOut = true;
        }
        // After a skip the time is already zero, so both blocks run in the same step, and the
        // fade-in started here for the next node wins.
        if (node.time <= 0.0f) {
            ++current;
            fade.Start(1.0f);
            fadingOut = false;
        }
        return;
    }
    // A script that added no nodes arrives here on the first step.
    if (ended)
        return;
    ended = true;
    // The nodes go before the textures, since they hold plain pointers into that registry.
    nodes.clear();
    current = 0;
    Textures().clear();
    // Last on purpose: no member is touched after the owner takes over.
    owner->EndSplash();
}

int cSplashWidget::OnInput(int kind, int value)
{
    (void)value;
    // Only the time is cut; the next FixedUpdate makes the actual move to the next node.
    if ((kind == WI_KEY_DOWN || kind == WI_MOUSE_DOWN) && current < nodes.size())
        nodes[current]->time = 0.0f;
    return 0;
}

void cSplashWidget::Render()
{
    if (g_Render) {
        g_Render->SetClearColor(owner->backColor[0], owner->backColor[1], owner->backColor[2], 1.0f);
        g_Render->ClearTarget();
    }
    RenderBatch* batch = owner->GetBatch();
    if (g_Render && batch && current < nodes.size()) {
        g_Render->Begin2D(800.0f, 600.0f, true);
        g_Render->SetBlendMode(1, 0.0f); // source alpha over inverse source alpha, no alpha test
        batch->Clear();
        const SplashNode& node = *nodes[current];
        const uint32_t color = PackColor(1.0f, 1.0f, 1.0f, fade.current);
        for (size_t i = 0; i < node.pictures.size(); ++i) {
            const Rect& r = node.rects[i];
            batch->AddQuad(node.pictures[i], Rect(0.0f, 0.0f, 1.0f, 1.0f), color,
                           Rect(std::floor(r.x), std::floor(r.y), std::floor(r.w), std::floor(r.h)));
        }
        // The quads are flushed under the blend mode set above, before it is put back.
        batch->Flush();
        g_Render->SetBlendMode(0, 0.0f);
        g_Render->SetVertexFormat(kBatchVertexFormat);
        const IntRect& area = g_Render->fullArea;
        g_Render->SetViewport(area.x, area.y, area.width, area.height);
    }
    if (g_Game && g_Game->gui)
        g_Game->gui->Render();
}
