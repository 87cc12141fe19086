/*
 * Loads, fills and shows the wall of badges. Gaining and losing focus pass cMiddle::achieveLevel
 * through the shared screen helpers. LoadLevel builds tiles and badges when the level has no
 * badge, and AfterLoad ties each badge to its achievement and to the player's progress. The base
 * class holds this behaviour, while cAchieveWidget adds the size, the score font, the front
 * picture and the building of the wall.
 */
#include "scene/screens/achieve_widget.h"

#include <algorithm>

#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "framework/game/garden.h"
#include "scene/base/scene_draw.h"
#include "scene/editor/editor_link.h"
#include "scene/screens/achieve.h"
#include "scene/screens/screen_scene.h"

namespace
{

// Has to equal what cAchieve::GetObjectType returns, since badges are both created and found by
// this number.
constexpr int kAchieveType = 14;
constexpr int kDecorType = 2;
constexpr float kWallWidth = 1024.0f;
constexpr float kWallHeight = 2922.0f;

kiln::cFont* FindFontNamed(const std::string& name)
{
    const kiln::FontRegistry& fonts = kiln::Fonts();
    auto it = fonts.find(name);
    // Null for an unknown name; the badges then draw no points.
    return it != fonts.end() ? it->second.get() : nullptr;
}

void ClampTexture(const std::string& name)
{
    // Looked up without GetTexture, which would register an empty entry for a missing name.
    const kiln::TextureRegistry& registry = kiln::Textures();
    auto it = registry.find(name);
    if (it != registry.end() && it->second)
        ClampTextureAddressing(*it->second);
}

} // namespace

bool InNoScrollBox(const kiln::vec2& cursor)
{
    // There is no lower limit, so negative coordinates count as inside too.
    return cursor.x < 250.0f && cursor.y < 150.0f;
}

void cAchieveBaseWidget::OnFocus()
{
    EnterScreenScene(*this, &cMiddle::achieveLevel);
}

void cAchieveBaseWidget::OnUnfocus()
{
    SaveScreenScene(*this, &cMiddle::achieveLevel);
    cBaseWidget::OnUnfocus();
}

void cAchieveBaseWidget::AfterLoad()
{
    cBaseWidget::AfterLoad();
    cPlayerBase* player = g_Garden ? g_Garden->GetPlayer() : nullptr;
    ObjectList badges;
    FindObjectsByType(badges, kAchieveType, -1);
    for (cObject* object : badges) {
        auto* badge = dynamic_cast<cAchieve*>(object);
        if (!badge)
            continue;
        // AfterLoad runs again when the editor mode is left, so results of an earlier run must not
        // survive on a badge whose type no longer matches.
        badge->unlocked = false;
        badge->achievementIndex = -1;
        // The 0 used without g_Middle never serves as an index, because the next test skips the
        // badge. An index at or past the count means the type names no achievement.
        const unsigned i = g_Middle ? g_Middle->FindAchievement(badge->GetType()) : 0;
        if (!g_Middle || i >= g_Middle->GetAchievementCount())
            continue;
        badge->achievementIndex = static_cast<int>(i);
        // Only full progress wins: 0.99 still shows the question mark. A progress list shorter
        // than the registry leaves the remaining badges locked.
        badge->unlocked = player && i < player->achieveProgress.size() && player->achieveProgress[i] >= 1.0f;
        if (badge->unlocked && i < player->achieveNew.size() && player->achieveNew[i] == 1)
            badge->StartStars();
    }
}

// The box hangs from its point by the middle of its top edge and stays where it is put.
void cAchieveBaseWidget::DrawLabel(SceneLabel& label)
{
    const TextTemplate& t = textTemplate;
    if (!t.font)
        return;
    kiln::Rect box;
    // Only the far corner of the anchor is converted, as a rectangle without size.
    WorldRectToVirtual(box, {label.anchor.x + label.anchor.w, label.anchor.y + label.anchor.h, 0.0f, 0.0f});
    // With the corner at (400, 300) and a text of 200 by 40 the box becomes (300, 260, 200, 40).
    box = {box.x - label.textBox.w / 2.0f, box.y - label.textBox.h, label.textBox.w, label.textBox.h};
    const kiln::vec2 padding{t.frameRect.w - t.textRect.w, t.frameRect.h - t.textRect.h};
    // The text keeps the inset it has in the template. If the frame is 120 by 60 and the text area
    // 100 by 40, set in by 10 on both axes, the box above grows to 220 by 60 and the text starts
    // at (310, 270).
    const kiln::vec2 origin{box.x + t.textRect.x - t.frameRect.x, box.y + t.textRect.y - t.frameRect.y};
    box.w += padding.x;
    box.h += padding.y;
    DrawLabelBox(label, box, origin);
}

int cAchieveBaseWidget::OnEnterPlay()
{
    ShowScreenOf("achieve");
    return cBaseWidget::OnEnterPlay();
}

int cAchieveBaseWidget::OnLeavePlay()
{
    HideScreens();
    return 0;
}

void cAchieveBaseWidget::UpdateCursor()
{
    kiln::vec2 cursor;
    GetCursorVirtualPos(cursor);
    // Inside the box the base handling of the cursor is skipped altogether.
    if (!InNoScrollBox(cursor))
        cBaseWidget::UpdateCursor();
}

int cAchieveBaseWidget::InputEditor(int kind, MsgParam param)
{
    // Badges placed or renamed in the editor get their index and state here.
    if (kind == WIDMSG_MODE_LEAVE)
        AfterLoad();
    return cBaseWidget::InputEditor(kind, param);
}

int cAchieveBaseWidget::OnEditorCommand(int type, const std::string& command, int index)
{
    if (type == 0 && command == "_save") {
        // The scene is stored first, so that SaveAchieveLevel finds its current state.
        SaveScreenScene(*this, &cMiddle::achieveLevel);
        if (g_Middle)
            g_Middle->SaveAchieveLevel();
        EndEditorSave();
        return 0;
    }
    return cBaseWidget::OnEditorCommand(type, command, index);
}

void cAchieveWidget::SetLevelName(const std::string& name)
{
    cAchieveBaseWidget::SetLevelName(name);
    SetLevelSize(kWallWidth, kWallHeight);
    SetCameraPos(0.0f, 3456.0f);
    marginTop = 100.0f;
    marginBottom = 50.0f;
    SetTextTemplate("hint", "text", "frame");
    front.Load("achieve_front", 0, false);
    front.counter.frame = 0;
    // Works only on a texture that is already registered at this point; otherwise nothing happens.
    ClampTexture("achieve1");
    scoreFont = FindFontNamed("MonotypeCorsivaRegular36g");
}

void cAchieveWidget::LoadLevel(kiln::ByteStream& stream, int version)
{
    cAchieveBaseWidget::LoadLevel(stream, version);
    ObjectList badges;
    // A level that already has badges keeps its own arrangement. BuildWall reads levelWidth and
    // levelHeight, so both must be set by now.
    if (FindObjectsByType(badges, kAchieveType, -1) == 0)
        BuildWall();
}

void cAchieveWidget::BuildWall()
{
    for (float y = 0.0f; y < levelHeight;) {
        cObject* tile = CreateObject(kDecorType, 0);
        if (!tile)
            break;
        tile->SetType("simple=achieve_wall");
        tile->SetPositionXY(0.0f, y);
        SetObjectLayer(tile, 0);
        const int height = static_cast<int>(tile->GetFrameRect(-1).h);
        // A tile without height would never move y on, and the loop would not end.
        if (height <= 0)
            break;
        // Tiles stack upwards from 0 and the last may pass the top: at height 512 a level of 2922
        // takes six, reaching 3072.
        y += static_cast<float>(height);
    }
    if (!g_Middle)
        return;
    float x = 260.0f, d = 250.0f;
    for (const AchievementInfo& info : g_Middle->achievements) {
        cObject* badge = CreateObject(kAchieveType, 0);
        if (!badge)
            continue;
        badge->SetType(info.name);
        badge->SetPositionXY(x, levelHeight - d);
        SetObjectLayer(badge, 6);
        x += 250.0f;
        // At width 1024 the limit is 764, so a row holds badges at x 260, 510 and 760. The first
        // row lies 250 below the level's top and each further one 270 lower.
        if (x > levelWidth - 260.0f) {
            x = 260.0f;
            d += 270.0f;
        }
    }
}

void cAchieveWidget::RenderPlay(kiln::RenderBatch* batch)
{
    cAchieveBaseWidget::RenderPlay(batch);
    if (!batch)
        return;
    SetSceneBlend(1, 0.0f);
    batch->Clear();
    front.DrawColored({0.0f, 0.0f}, 0xffffffffu, batch);
    // The front picture is flushed while its own blend is set; only then does the blend go back to
    // 0.
    FlushBatch(batch);
    SetSceneBlend(0, 0.0f);
}

int cAchieveWidget::OnEditorCommand(int type, const std::string& command, int index)
{
    if (type == 0 && command == "second") {
        ClearToolbar();
        EditorClick();
        return 0;
    }
    return cAchieveBaseWidget::OnEditorCommand(type, command, index);
}
