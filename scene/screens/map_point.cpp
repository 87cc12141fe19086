/*
 * Draws one level's marker on the map and turns profile records into the texts shown beside it. A
 * state change picks the sprite, Tick runs the animations and the highlight, and cursor messages
 * start or reverse that highlight and create or release the hint label. The level index is kept as
 * the object's name, so a hint goes from name to index to profile record when the cursor enters.
 * The record lookups absorb a missing garden or player, and callers see a null record or a count
 * of zero.
 */
#include "scene/screens/map_point.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/locale_texts.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/game/garden.h"
#include "framework/profile/level_progress.h"
#include "scene/base/base_widget.h"

namespace
{

// Tick gets no elapsed time, so each call counts as a thirtieth of a second and the speeds are per
// second on that basis.
constexpr float kStep = 1.0f / 30.0f;
constexpr float kMaxHighlight = 0.5f;

// The sprite key of each state; "closed" is never registered, so a closed point draws nothing.
const char* const kStateKeys[] = {"closed", "ready", "bronze", "silver", "gold"};

cPlayerBase* Player()
{
    return g_Garden ? g_Garden->GetPlayer() : nullptr;
}

} // namespace

const LevelProgress* PlayerLevelRecord(int index)
{
    cPlayerBase* player = Player();
    // A negative index is refused before the cast to size_t would turn it into a huge one. The
    // result points into the player's own container, so do not keep it across a change of levels.
    if (!player || index < 0 || index >= static_cast<int>(player->levels.size()))
        return nullptr;
    return &player->levels[static_cast<size_t>(index)];
}

int PlayerLevelCount()
{
    cPlayerBase* player = Player();
    return player ? static_cast<int>(player->levels.size()) : 0;
}

// A time read from a damaged profile may be anything: what is not a finite count of
// seconds shows as 0:00, and the time is held to 0 .. 9999:59 before it becomes a number.
std::string FormatLevelTime(float seconds)
{
    constexpr float kLongest = 9999.0f * 60.0f + 59.0f;
    // isfinite has to come first, because clamp hands a NaN back unchanged and casting that to int
    // is undefined.
    const float shown = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kLongest) : 0.0f;
    const int minutes = static_cast<int>(shown / 60.0f);
    // Both casts drop the fraction: 75.9 gives 1 minute, then 15.9 is cut to 15.
    const int rest = static_cast<int>(shown - 60.0f * static_cast<float>(minutes));
    return kiln::Format("%i:%02i", minutes, rest);
}

std::string MapHintText(int index, const LevelProgress& record)
{
    if (record.grade == LEVEL_CLOSED)
        return {};
    // Levels count from 0 in the profile and from 1 in the text, so index 0 reads as level 1.
    if (record.grade == LEVEL_READY)
        return kiln::FormatString(kiln::LocaleTexts.Lookup("MapHintReady"), index + 1);
    return kiln::FormatString(kiln::LocaleTexts.Lookup("MapHintReplay"), index + 1, record.plays,
                              FormatLevelTime(record.lastTime), record.lastScore,
                              FormatLevelTime(record.bestTime), record.bestScore);
}

bool StrictlyInside(const kiln::Rect& r, const kiln::vec2& p)
{
    return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
}

cMapPoint::cMapPoint(cBaseWidget* sceneOwner) : cObject(sceneOwner)
{
    const bool loadNow = owner->IsEditor();
    selection.Load("map_selection", 3, loadNow);
    shadow.Load("map_shadow", 3, loadNow);
    // These keys must match kStateKeys from "ready" on, since OnMessage selects the sprite by
    // them.
    AddSprite("ready", "map_ready");
    AddSprite("bronze", "map_bronze");
    AddSprite("silver", "map_silver");
    AddSprite("gold", "map_gold");
}

cMapPoint::~cMapPoint()
{
    // The point may go away while the cursor is still over it, with its hint showing.
    owner->ReleaseLabel(hintLabel);
}

void cMapPoint::SetLevelIndex(int index)
{
    SetName(kiln::Format("%i", index));
}

int cMapPoint::GetLevelIndex() const
{
    return kiln::StringToInt(name.c_str());
}

std::string cMapPoint::GetHintText() const
{
    if (name.empty())
        return {};
    const int index = GetLevelIndex();
    const LevelProgress* record = PlayerLevelRecord(index);
    return record ? MapHintText(index, *record) : std::string();
}

int cMapPoint::HitTest(const kiln::vec2& point)
{
    return StrictlyInside(GetFrameRect(-1), point) ? 1 : 0;
}

void cMapPoint::Tick()
{
    cObject::Tick();
    selection.counter.Advance(kStep);
    shadow.counter.Advance(kStep);
    highlight += highlightSpeed * kStep;
    // The step is added before the test, so a highlight resting at 0 can leave that bound once a
    // speed is set. At speed 5 it gains about 0.17 a tick and is full after about three; at -2 it
    // fades in about eight.
    if (highlight <= 0.0f || highlight >= kMaxHighlight) {
        highlight = std::clamp(highlight, 0.0f, kMaxHighlight);
        highlightSpeed = 0.0f;
    }
}

void cMapPoint::Draw()
{
    // Without a sprite the shadow and the selection are left out too.
    if (!currentSprite)
        return;
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    shadow.Draw(position, batch, GetColor());
    cObject::Draw();
    if (current) {
        const kiln::Rect frame = GetFrameRect(-1);
        // The selection is anchored at the frame's y + h edge: a frame at y 100 with height 40
        // puts it at 140.
        selection.Draw({position.x, frame.y + frame.h}, batch, GetColor());
    }
}

void cMapPoint::DrawEditor()
{
    cObject::Draw();
    SceneDrawSystemText(name, position.x, position.y);
}

int cMapPoint::OnMessage(int code, MsgParam data)
{
    switch (code) {
    case OBJMSG_STATE_CHANGED: {
        const int next = FromParam<StateChange>(data)->newState;
        // A state outside the table keeps the present sprite instead of reading past the array.
        if (next >= 0 && next <= 4)
            SetSprite(kStateKeys[next]);
        return 0;
    }
    case OBJMSG_CURSOR_ENTER:
        highlightSpeed = 5.0f;
        // A repeated enter message must not replace a label that is still held, or the first one
        // could no longer be released.
        if (!hintLabel) {
            const std::string text = GetHintText();
            if (!text.empty()) {
                // The map scrolls: the cursor is turned into world units, where labels anchor.
                kiln::vec2 at;
                owner->VirtualToWorld(at, SceneCursorPos() + kiln::vec2(25.0f, 25.0f));
                hintLabel = owner->AddLabelAt(text, at);
            }
        }
        return 0;
    case OBJMSG_CURSOR_LEAVE:
        highlightSpeed = -2.0f;
        owner->ReleaseLabel(hintLabel);
        // Cleared so that the next enter makes a new label and the destructor does not release
        // this one again.
        hintLabel = nullptr;
        return 0;
    default:
        return 0;
    }
}
