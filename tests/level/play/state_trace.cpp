/*
 * Builds one text line from the running level and, through StateTrace, appends it after the frame
 * number to a file kept open for the object's lifetime.
 */
#include "state_trace.h"

#include "engine/app/game.h"
#include "framework/game/middle.h"
#include "level_view.h"

namespace level_play
{

namespace
{

// Floats in hex: a change in the last bit shows.
void Append(std::string& out, const char* format, auto... values)
{
    char part[160];
    // Cuts a piece at 159 characters, so callers append many short pieces.
    std::snprintf(part, sizeof part, format, values...);
    out += part;
}

} // namespace

std::string LevelStateLine()
{
    cVornWidget* level = Level();
    if (!level)
        return {};
    std::string line;
    Append(line, "t=%a step=%a r=%u stock", double(level->elapsedTime), double(kiln::g_StepAccumulator),
           g_Middle ? g_Middle->randomState : 0u);
    for (int32_t amount : level->stock)
        Append(line, " %d", amount);
    // Objects go in layer order, so a mere reordering also changes the line.
    for (int l = 0; l < kLayerCount; ++l)
        for (cObject* o : level->Layer(l)) {
            const kiln::vec2 p = o->GetPosition();
            Append(line, " |%d:%d %a,%a s%d f%d", l, o->GetObjectType(), double(p.x), double(p.y),
                   o->GetState(), o->GetFrame());
        }
    return line;
}

// If opening fails, out_ stays null and Write and the destructor do nothing.
StateTrace::StateTrace(const std::string& path) : out_(std::fopen(path.c_str(), "w")) {}

StateTrace::~StateTrace()
{
    if (out_)
        std::fclose(out_);
}

void StateTrace::Write(int frame)
{
    const std::string line = LevelStateLine();
    // Frames without a level are skipped, leaving gaps in the numbering.
    if (out_ && !line.empty())
        std::fprintf(out_, "%d %s\n", frame, line.c_str());
}

} // namespace level_play
