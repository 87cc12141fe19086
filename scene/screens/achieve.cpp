/*
 * Draws one badge, animates it in fixed steps and answers the cursor. SetType loads the art and
 * creates both trails switched off, so StartStars has to come after it. The wall's AfterLoad fills
 * in achievementIndex and unlocked, and Draw and OnMessage reach the points and the description
 * through that index. The cursor entering opens the hint and clears the player's new flag; the
 * cursor leaving gives the hint back.
 */
#include "scene/screens/achieve.h"

#include <cmath>

#include "engine/gui/locale_texts.h"
#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "engine/render/text_layout.h"
#include "engine/text/format.h"
#include "framework/game/garden.h"
#include "scene/screens/achieve_widget.h"
#include "scene/screens/map_point.h"

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kMaxHighlight = 0.3f;
constexpr float kOrbitRadius = 50.0f;
constexpr float kTwoPi = 6.2831853f;

const AchievementInfo* Info(int index)
{
    // The index stays -1 for a badge without a registered achievement, so callers have to expect
    // null here.
    if (!g_Middle || index < 0 || index >= static_cast<int>(g_Middle->achievements.size()))
        return nullptr;
    return &g_Middle->achievements[static_cast<size_t>(index)];
}

cAchieveBaseWidget* Wall(cBaseWidget* owner)
{
    return dynamic_cast<cAchieveBaseWidget*>(owner);
}

} // namespace

cAchieve::~cAchieve()
{
    // A badge can be destroyed while its hint is still open, and the hint was opened through the
    // owner.
    owner->ReleaseLabel(hintLabel);
}

void cAchieve::SetType(const std::string& value)
{
    type = value;
    picture.Load(value, 3, false);
    question.Load("achieve_question", 3, false);
    AddSprite("base", "achieve_base");
    PlaySprite("base", 0);
    for (Effect& trail : trails) {
        trail.Create(owner->GetSpriteBatch(), "stars_tail");
        trail.SetEnabled(false);
    }
}

void cAchieve::StartStars()
{
    for (Effect& trail : trails)
        if (trail.emitter) {
            // A trail without an emitter stays switched off.
            trail.SetEnabled(true);
            trail.SetPosition(position);
        }
}

int cAchieve::HitTest(const kiln::vec2& point)
{
    return StrictlyInside(GetFrameRect(-1), point) ? 1 : 0;
}

void cAchieve::Tick()
{
    cObject::Tick();
    highlight += highlightSpeed * kStep;
    // The step is added before this test, so a badge resting at 0 can still start rising. At speed
    // 5 it gains 0.167 a tick and is cut to 0.3 on the second; at -2 it is back at 0 after five
    // ticks.
    if (highlight <= 0.0f || highlight >= kMaxHighlight) {
        highlight = std::fmin(std::fmax(highlight, 0.0f), kMaxHighlight);
        highlightSpeed = 0.0f;
    }
    orbitAngle += kStep;
    // One turn takes 189 ticks of 1/30 radian.
    if (orbitAngle >= kTwoPi)
        orbitAngle = 0.0f;
    const kiln::vec2 offset{kOrbitRadius * std::cos(orbitAngle), kOrbitRadius * std::sin(orbitAngle)};
    // Opposite offsets keep the two trails half a turn apart.
    trails[0].SetPosition(position + offset);
    trails[1].SetPosition(position - offset);
    for (Effect& trail : trails)
        trail.Update(kStep);
}

void cAchieve::Draw()
{
    cObject::Draw();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    (unlocked ? picture : question).Draw(position, batch, GetColor());
    cAchieveBaseWidget* wall = Wall(owner);
    const AchievementInfo* info = Info(achievementIndex);
    kiln::cFont* font = wall ? wall->GetScoreFont() : nullptr;
    if (font && info && batch) {
        const std::string points = kiln::Format("%i", info->points);
        const kiln::Rect size = kiln::MeasureText(points, font, false);
        // Taking off size.x as well as half the width centres the measured box itself: with x 2
        // and w 40 the pen starts 22 left of the middle.
        const kiln::vec2 at = position + kiln::vec2(-size.w / 2.0f - size.x, -size.h / 2.0f) + wall->GetScoreOffset();
        batch->AddText(font, points, at, 0xffffffffu);
    }
    for (Effect& trail : trails)
        trail.Draw(owner->viewMatrix);
}

int cAchieve::OnMessage(int code, MsgParam)
{
    if (code == OBJMSG_CURSOR_ENTER) {
        const AchievementInfo* info = Info(achievementIndex);
        if (!info)
            return 0;
        if (unlocked)
            highlightSpeed = 5.0f;
        // A second enter without a leave must not open another label over the one held here.
        if (!hintLabel) {
            cAchieveBaseWidget* wall = Wall(owner);
            const kiln::vec2 offset = wall ? wall->GetScoreOffset() : kiln::vec2();
            hintLabel = owner->AddLabelAt(kiln::LocaleTexts.Lookup(info->descriptionKey), position + offset);
        }
        for (Effect& trail : trails)
            trail.SetEnabled(false);
        cPlayerBase* player = g_Garden ? g_Garden->GetPlayer() : nullptr;
        // Info has already ruled out a negative index, so only the upper end needs a check. With
        // the flag at 0 the next AfterLoad starts no stars.
        if (player && achievementIndex < static_cast<int>(player->achieveNew.size()))
            player->achieveNew[static_cast<size_t>(achievementIndex)] = 0;
    } else if (code == OBJMSG_CURSOR_LEAVE) {
        highlightSpeed = -2.0f;
        owner->ReleaseLabel(hintLabel);
        // Null lets the next enter open a new hint and keeps the destructor from releasing this
        // one again.
        hintLabel = nullptr;
    }
    return 0;
}
