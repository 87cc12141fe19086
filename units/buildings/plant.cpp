/*
 * Runs a building that multiplies one resource while workers sit in its seats. SetType prepares
 * sprites and level values; a click then reserves a seat, and the arrival of a worker turns it
 * into a working one. Bags handed in at the body wait in a queue, and Tick processes the front
 * load and pays it into the level's stock. The same Tick brings back the linked item once it has
 * been taken. Both timers advance only while at least one seat is working. Seat numbers travel
 * through clicks, arrivals and hit tests as part numbers, shifted past the body.
 */
#include "units/buildings/plant.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "engine/text/strings.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"
#include "units/messages/unit_messages.h"
#include "units/resources/item.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

// Tick counts as this much time whatever the real frame took, so a process time of 4.0 with one
// worker needs about 120 ticks.
constexpr float kStep = 1.0f / 30.0f;
// Part 0 is a miss and part 1 the body, so seat 0 is part 2 and seat 2 is part 4. HitTest, the
// arrival mode and a worker's targetMode share this numbering and must change together.
constexpr int kFirstSeatPart = 2;
constexpr uint32_t kItemLinkColor = 0xFF0000FFu;
// White at 60 %: a seat nobody works in.
constexpr uint32_t kEmptySeatColor = 0x99FFFFFFu;

struct PlantKind {
    const char* type;
    int resource;
    const char* sound;
};

// In the order the workers choose a plant for a bag: food, wood, money.
constexpr PlantKind kKinds[] = {
    {"mill00", 1, "mill"},
    {"sawmill00", 0, "sawmill"},
    {"goldmill00", 2, "goldmill"},
};

// The result points into the constant table, so it stays valid and needs no release. It is null
// for an unknown type, which callers have to check.
const PlantKind* KindOf(const std::string& type)
{
    for (const PlantKind& kind : kKinds)
        if (type == kind.type)
            return &kind;
    return nullptr;
}

// What a level gives: the seats, the processing and the item's return standing at it, and
// the price and work time of the work that raises the building to the next level.
struct PlantLevel {
    int seats;
    float processTime;
    float incomeFactor;
    float respawnTime;
    int wood;
    int money;
    float workTime;
};

// The row number is the level. The price of raising a bare site to level 0 is not here but in
// ApplyLevel.
constexpr PlantLevel kLevels[] = {
    {1, 4.0f, 1.5f, 23.0f, 30, 30, 6.0f},
    {2, 6.0f, 2.0f, 17.0f, 50, 50, 8.0f},
    {3, 10.0f, 2.5f, 10.0f, 100, 100, 10.0f},
};

// Three rows give 2. A further row also needs a sprite named after its level in SetUpKind, because
// the level number is used as the sprite name.
constexpr int kTopLevel = static_cast<int>(std::size(kLevels)) - 1;

// An index beyond the list is ignored. Entries follow the resource numbers in kKinds: 0 wood, 1
// food, 2 money.
void SetEntry(ResourceAmounts& amounts, size_t index, int value)
{
    if (index < amounts.size())
        amounts[index] = value;
}

// Play mode changes that keep the frame, so a stopped fan stays where it was.
void SetMode(AnimatedSprite& sprite, int mode)
{
    sprite.counter.mode = mode;
    sprite.counter.ApplyMode(false);
}

} // namespace

cPlant::cPlant(cBaseWidget* owner_) : cBuild(owner_)
{
    workSmokeA.Create(owner->GetSpriteBatch(), "smoke");
    workSmokeA.SetEnabled(false);
    workSmokeB.Create(owner->GetSpriteBatch(), "smoke");
    workSmokeB.SetEnabled(false);
}

cPlant::~cPlant()
{
    deliveries.clear();
    workSmokeB.Release();
    workSmokeA.Release();
    // The entry is cleared only if it still points here; another building of the same type may
    // have registered over this one, and its entry must survive.
    UnitLevel unitLevel = UnitLevelOf(owner);
    if (unitLevel.FindPlant(type) == this)
        unitLevel.SetPlant(type, nullptr);
}

bool cPlant::IsKnownKind(const std::string& typeString)
{
    return KindOf(typeString) != nullptr;
}

// The order matters: the base stores the type that SetUpKind looks up, SetUpKind adds the sprites
// that the later calls select by name, and ApplyLevel needs the level that ReadLevelTag may have
// set.
void cPlant::SetType(const std::string& value)
{
    cBuild::SetType(value);
    SetUpKind();
    headIcon.Load("icon_head", kiln::ANIM_STOPPED, false);
    seatRing.Load("icon_head_circle", kiln::ANIM_STOPPED, false);
    SetFadeTime(1.0f);
    SetSprite("none");
    ReadLevelTag();
    ApplyLevel();
}

// An unknown kind is reported, so a level source naming one is refused; it still stands as a
// building without pictures.
void cPlant::SetUpKind()
{
    const PlantKind* kind = KindOf(type);
    if (!kind) {
        kiln::LogMessage("cPlant", kiln::LOG_WARNING, "Unknown production building: %s", type.c_str());
        return;
    }
    const std::string base = type;
    AddSprite("none", "zone2x2");
    AddSprite("0", base);
    AddSprite("1", base + "_up1");
    AddSprite("2", base + "_up2");
    SetFootprint(2, 2);
    // Registers the building under its type for the rest of the level code; an unknown kind has
    // returned above and is not registered.
    UnitLevelOf(owner).SetPlant(type, this);
    if (type == "mill00")
        fanSprite.Load("mill00_fan", kiln::ANIM_STOPPED, false);
    else if (type == "goldmill00")
        goldSeatSprite.Load("goldmill00_seat", kiln::ANIM_STOPPED, false);
}

// "M" sets the top level, "M;L" also stands the building at level L.
void cPlant::ReadLevelTag()
{
    if (tag.empty())
        return;
    const size_t split = tag.find(';');
    // "5;1" gives top level 2 and level 1, while "1;2" gives top level 1 and holds the level to 1
    // as well.
    maxLevel = std::clamp(kiln::StringToInt(tag.substr(0, split).c_str()), 0, kTopLevel);
    if (split == std::string::npos)
        return;
    level = std::clamp(kiln::StringToInt(tag.substr(split + 1).c_str()), -1, maxLevel);
    SetSprite(std::to_string(level));
    // The last frame is the finished picture, since the work step moves through the frames as
    // progress grows.
    SetFrame(GetFrameCount() - 1);
    SetState(BUILD_READY);
}

// Copies the values of the current level into the fields that the ticks and the price read. It
// must run again whenever level changes, as the base does after a finished work.
void cPlant::ApplyLevel()
{
    if (level < 0) {
        SetEntry(price, 0, 30);
        SetWorkDuration(8.0f);
        counterOffset = {-40.0f, 10.0f};
    } else if (level <= kTopLevel) {
        const PlantLevel& at = kLevels[level];
        SetSeatCount(at.seats);
        processTime = at.processTime;
        incomeFactor = at.incomeFactor;
        respawnTime = at.respawnTime;
        // A fresh list drops the amounts of the previous level, so entries not set below do not
        // carry over.
        price = NewResourceAmounts();
        SetEntry(price, 0, at.wood);
        SetEntry(price, 2, at.money);
        SetWorkDuration(at.workTime);
        if (level == 0)
            counterOffset = {-20.0f, 10.0f};
    }
    // An unknown kind keeps the default index 0, which is wood.
    if (const PlantKind* kind = KindOf(type))
        resourceIndex = kind->resource;
    // The first return of the item after a level change thus takes 1 rather than respawnTime;
    // TickRespawn uses the level's own time from the next round on.
    RestartTimer(respawnTween, 1.0f);
}

void cPlant::SetSeatCount(int n)
{
    // Growing keeps the state of existing seats and adds free ones at the end, so going from one
    // seat to two leaves seat 0 as it was.
    seats.resize(static_cast<size_t>(std::max(0, n)), SEAT_FREE);
}

void cPlant::SetSeatState(int seat, int seatState)
{
    if (!InRange(seat))
        return;
    // This has to precede the write below: the look starts with the first working seat, and after
    // the write the count would no longer be 0.
    if (seatState == SEAT_WORKING && GetWorkingCount() == 0)
        StartProductionLook();
    seats[static_cast<size_t>(seat)] = seatState;
}

void cPlant::StartProductionLook()
{
    if (type == "sawmill00" && !workSmokeA.IsEnabled()) {
        workSmokeA.SetEnabled(true);
        workSmokeA.SetPosition(position + vec2(5.0f, 80.0f));
    } else if (type == "mill00") {
        SetMode(fanSprite, kiln::ANIM_LOOP_FORWARD);
    } else if (type == "goldmill00") {
        if (!workSmokeA.IsEnabled()) {
            workSmokeA.SetEnabled(true);
            workSmokeA.SetPosition(position + vec2(-30.0f, 100.0f));
        }
        if (!workSmokeB.IsEnabled()) {
            workSmokeB.SetEnabled(true);
            workSmokeB.SetPosition(position + vec2(20.0f, 100.0f));
        }
    }
}

void cPlant::StopProductionLook()
{
    workSmokeA.SetEnabled(false);
    workSmokeB.SetEnabled(false);
    if (type == "mill00")
        SetMode(fanSprite, kiln::ANIM_STOPPED);
}

// The worker inside a working seat comes out idle.
void cPlant::FreeSeat(int seat)
{
    if (!InRange(seat) || seats[static_cast<size_t>(seat)] == SEAT_FREE)
        return;
    if (seats[static_cast<size_t>(seat)] == SEAT_WORKING) {
        ObjectList workers;
        owner->FindObjectsByType(workers, UNIT_WORKER, 6);
        for (cObject* object : workers) {
            auto* worker = dynamic_cast<cWorker*>(object);
            // Seats hold no pointer to their worker, so the occupant is found by its state, its
            // target and the part number it was sent to.
            if (worker && worker->GetState() == WORKER_SEATED && worker->target == this &&
                worker->targetMode == seat + kFirstSeatPart) {
                worker->SetState(WORKER_IDLE);
                break;
            }
        }
    }
    seats[static_cast<size_t>(seat)] = SEAT_FREE;
    // Counted after the seat is cleared, so smoke and fan stop with the last worker and keep going
    // while others remain.
    if (GetWorkingCount() == 0)
        StopProductionLook();
}

int cPlant::GetFreeSeatCount() const
{
    return static_cast<int>(std::count(seats.begin(), seats.end(), SEAT_FREE));
}

int cPlant::GetWorkingCount() const
{
    return static_cast<int>(std::count(seats.begin(), seats.end(), SEAT_WORKING));
}

void cPlant::QueueDelivery(const ResourceAmounts& load)
{
    deliveries.push_back(load);
}

float cPlant::GetProcessingTime() const
{
    const int working = GetWorkingCount();
    // Workers share the load: level 1 with both seats working takes 6 / 2 = 3. With nobody working
    // the divisor is 1, which avoids a division by zero.
    return processTime / static_cast<float>(working > 0 ? working : 1);
}

void cPlant::LinkItem(cItem* item)
{
    linkedItem = item;
    // The id is copied now because LinkedItem must be able to look the item up later without
    // reading through a pointer whose object may be gone.
    linkedItemId = item ? item->id : 0;
}

// The editor may delete the item; the building then forgets it rather than reach it.
cItem* cPlant::LinkedItem() const
{
    // The pointer is compared, not followed. If the id is gone, or now belongs to another object,
    // the comparison fails and the caller gets null.
    if (!linkedItem || owner->FindObjectById(linkedItemId, -1) != linkedItem)
        return nullptr;
    return linkedItem;
}

int cPlant::OnMessage(int code, MsgParam data)
{
    if (code == UNITMSG_PART_CLICKED)
        return OnSeatClicked(static_cast<int>(data) - kFirstSeatPart);
    if (code == OBJMSG_ARRIVED && data) {
        const auto& arrival = *FromParam<ManTargetRecord>(data);
        // Modes from 2 up mean a seat and end here, seated or refused. Lower modes mean the body,
        // where a worker without a matching bag falls through to the base handling, for instance
        // to build.
        if (arrival.mode >= kFirstSeatPart) {
            SeatArrival(arrival);
            return 1;
        }
        if (TakeDelivery(arrival))
            return 1;
    }
    return cBuild::OnMessage(code, data);
}

// Reserving a free seat answers 0, everything else 1. The reservation is what SeatArrival later
// demands; clicking a reserved seat again changes nothing.
int cPlant::OnSeatClicked(int seat)
{
    if (!InRange(seat))
        return 1;
    switch (seats[static_cast<size_t>(seat)]) {
    case SEAT_FREE:
        SetSeatState(seat, SEAT_RESERVED);
        return 0;
    case SEAT_WORKING:
        FreeSeat(seat);
        return 1;
    default:
        return 1;
    }
}

// Only the worker sent to a reserved seat of a standing building sits down; anyone else
// (the seat freed meanwhile, an upgrade begun) goes idle instead of being shut in for good.
void cPlant::SeatArrival(const ManTargetRecord& arrival)
{
    auto* worker = dynamic_cast<cWorker*>(arrival.walker);
    if (!worker)
        return;
    const int seat = arrival.mode - kFirstSeatPart;
    if (state != BUILD_READY || !InRange(seat) || seats[static_cast<size_t>(seat)] != SEAT_RESERVED) {
        worker->SetState(WORKER_IDLE);
        return;
    }
    worker->SetState(WORKER_SEATED);
    SetSeatState(seat, SEAT_WORKING);
    // Cleared whichever kind the worker sat down in, not just the mill.
    UnitLevelOf(owner).Flags().noMillFlag = false;
}

// Accepts a bag only if it holds some of this building's own resource; otherwise it returns false
// and leaves bag and worker untouched. The whole bag is queued, other resources included, and
// copied before it is cleared.
bool cPlant::TakeDelivery(const ManTargetRecord& arrival)
{
    auto* worker = dynamic_cast<cWorker*>(arrival.walker);
    if (!worker || static_cast<size_t>(resourceIndex) >= worker->bag.amounts.size() ||
        worker->bag.amounts[static_cast<size_t>(resourceIndex)] == 0)
        return false;
    QueueDelivery(worker->bag.amounts);
    worker->bag.Clear();
    worker->SetState(WORKER_IDLE);
    return true;
}

// Everybody inside leaves when an upgrade begins.
int cPlant::OnStateChange(int oldState, int newState)
{
    // Reserved seats are released too, so a worker still walking here is turned away by
    // SeatArrival.
    if (newState == BUILD_IN_WORK) {
        for (int seat = 0; seat < static_cast<int>(seats.size()); ++seat)
            FreeSeat(seat);
    }
    return cBuild::OnStateChange(oldState, newState);
}

void cPlant::ResetCounter()
{
    cBuild::ResetCounter();
    // Working seats keep their workers; a walker whose reservation is dropped here goes idle on
    // arrival.
    std::replace(seats.begin(), seats.end(), static_cast<int>(SEAT_RESERVED), static_cast<int>(SEAT_FREE));
}

void cPlant::Tick()
{
    cBuild::Tick();
    workSmokeA.Update(kStep);
    workSmokeB.Update(kStep);
    fanSprite.counter.Advance(kStep);
    // Returning before both timers pauses them: a half-processed load and the item's return resume
    // where they stopped when somebody sits down again.
    if (GetWorkingCount() == 0)
        return;
    if (!deliveries.empty())
        TickProcessing();
    TickRespawn();
}

// The time of a load is fixed when it starts, from the seats working then.
void cPlant::TickProcessing()
{
    switch (processTween.Step(kStep)) {
    case kiln::TWEEN_IDLE:
        // Seats filled or freed from here on affect the next load, not this one.
        RestartTimer(processTween, GetProcessingTime());
        if (const PlantKind* kind = KindOf(type))
            kiln::PlaySoundOnce(kind->sound);
        break;
    case kiln::TWEEN_FINISHED:
        FinishLoad();
        break;
    default:
        break;
    }
}

void cPlant::FinishLoad()
{
    // Needs a non-empty queue, which Tick checks. The load stays at the front while it is
    // processed and leaves only here.
    ResourceAmounts load = deliveries.front();
    deliveries.pop_front();
    if (static_cast<size_t>(resourceIndex) < load.size()) {
        // Only the building's own resource grows, with fractions cut off: 5 at factor 1.5 is 7.5
        // and pays 7. Other entries of the bag are paid as they came.
        const float grown = static_cast<float>(load[static_cast<size_t>(resourceIndex)]) * incomeFactor;
        load[static_cast<size_t>(resourceIndex)] = static_cast<int32_t>(std::trunc(grown));
    }
    UnitLevelOf(owner).AddResources(load);
    kiln::PlaySoundOnce("res_income");
    owner->AddFloatingText(FormatResourceAmounts(load, false), position + vec2(0.0f, 80.0f));
}

void cPlant::TickRespawn()
{
    cItem* item = LinkedItem();
    // The timer moves only while the item is taken, so time spent lying in the scene does not
    // count towards its next return.
    if (!item || item->GetState() != ITEM_TAKEN)
        return;
    switch (respawnTween.Step(kStep)) {
    case kiln::TWEEN_IDLE:
        RestartTimer(respawnTween, GetRespawnTime());
        break;
    case kiln::TWEEN_FINISHED:
        item->SetState(ITEM_LYING);
        kiln::PlaySoundOnce("respawn");
        break;
    default:
        break;
    }
}

kiln::vec2 cPlant::GetSeatPosition(int seat) const
{
    if (!InRange(seat) || !headIcon.info.HasFrame(0))
        return {};
    const kiln::Rect frame = GetFrameRect(-1);
    const vec2 size = headIcon.info.sizes[0];
    const vec2 hot = headIcon.info.hotspots[0];
    const float n = static_cast<float>(seats.size());
    // The icons form a row centred on the frame along its bottom edge. With a frame at x 100, 100
    // wide, and three icons 20 wide, the row starts at 100 + 50 - 30 = 120 and seat 1 at 140. The
    // hotspot is added because sprites are drawn by it; GetSeatRect takes it off again.
    return {frame.x + frame.w / 2.0f - n * size.x / 2.0f + static_cast<float>(seat) * size.x + hot.x,
            frame.y + frame.h - size.y + hot.y};
}

kiln::Rect cPlant::GetSeatRect(int seat) const
{
    if (!InRange(seat) || !headIcon.info.HasFrame(0))
        return {};
    const vec2 at = GetSeatPosition(seat) - headIcon.info.hotspots[0];
    const vec2 size = headIcon.info.sizes[0];
    return {at.x, at.y, size.x, size.y};
}

// Seats are hit only strictly inside their icon; the body is its footprint, even while a
// worker holds a place on it.
int cPlant::HitTest(const vec2& point)
{
    // Seats are tried before the body because they lie over it and would otherwise be hidden by
    // its hit.
    if (state != BUILD_IN_WORK)
        for (int seat = 0; seat < static_cast<int>(seats.size()); ++seat) {
            const kiln::Rect r = GetSeatRect(seat);
            if (r.x < point.x && point.x < r.x + r.w && r.y < point.y && point.y < r.y + r.h)
                return seat + kFirstSeatPart;
        }
    return UnitLevelOf(owner).ObjectCoversPoint(this, point) ? 1 : 0;
}

int cPlant::HoveredSeat() const
{
    if (owner->hoveredObject != this)
        return -1;
    // Gives -1 for the body and -2 for no part, so callers test for seat >= 0.
    return owner->hoveredPart - kFirstSeatPart;
}

kiln::Rect cPlant::GetRect() const
{
    const int seat = HoveredSeat();
    // Seat geometry is built on GetFrameRect; building it on GetRect would make the two call each
    // other without end while a seat is hovered.
    return seat >= 0 ? GetSeatRect(seat) : GetFrameRect(-1);
}

std::string cPlant::GetHintText()
{
    const int seat = HoveredSeat();
    if (seat >= 0) {
        std::string text = Text(type);
        if (InRange(seat) && seats[static_cast<size_t>(seat)] == SEAT_FREE)
            text += "\n" + Text("AddWorker");
        else if (InRange(seat) && seats[static_cast<size_t>(seat)] == SEAT_WORKING)
            text += "\n" + Text("FreeWorker");
        return text;
    }
    // The top level still has a price in kLevels, so this test is what keeps it out of the hint.
    const bool upgradable = level < maxLevel;
    std::string text = Text(state == BUILD_READY && upgradable ? type + "_up" : type);
    const ResourceAmounts cost = GetPrice();
    if (!IsZeroResourceAmounts(cost) && (state == BUILD_SITE || upgradable))
        text += "\n" + Text("Price") + ": " + FormatPrice(cost, UnitLevelOf(owner).GetStock());
    return text;
}

void cPlant::Draw()
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    // Drawn before the base, so the building's own sprite covers it; the mill's fan comes after
    // and lies on top.
    if (type == "goldmill00" && state != BUILD_SITE)
        goldSeatSprite.Draw(position, batch, GetColor());
    cBuild::Draw();
    workSmokeA.Draw(owner->viewMatrix);
    workSmokeB.Draw(owner->viewMatrix);
    if (type == "mill00" && state == BUILD_READY && level >= 0)
        fanSprite.Draw(position, batch, GetColor());
    if (state == BUILD_READY)
        DrawSeats();
    // The test on end also guards the division. While no one works the bar stands still, because
    // Tick does not step the timer.
    if (processTween.current != processTween.end && processTween.end != 0.0f)
        Level().DrawProgressBar(position + progressOffset, processTween.current / processTween.end);
}

void cPlant::DrawSeats()
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    const uint32_t color = GetColor();
    AnimatedSprite* mark = Level().GetCounterIcon();
    for (int seat = 0; seat < static_cast<int>(seats.size()); ++seat) {
        const vec2 at = GetSeatPosition(seat);
        seatRing.Draw(at, batch, color);
        const int seatState = seats[static_cast<size_t>(seat)];
        headIcon.Draw(at, batch, seatState == SEAT_WORKING ? color : kEmptySeatColor);
        // A reserved seat shows the dim head with the counter mark over it; the mark may be null.
        if (seatState == SEAT_RESERVED && mark)
            mark->Draw(at, batch, color);
    }
}

void cPlant::DrawInfo()
{
    cBuild::DrawInfo();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    cItem* item = LinkedItem();
    if (batch && item)
        batch->AddLine(item->GetPosition(), position, {0.0f, 0.0f, 1.0f, 1.0f}, 2.0f, kItemLinkColor);
}
