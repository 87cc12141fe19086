// The grid block of the level stream, after the last object record: the column and row
// counts, then per cell, column-major, its static cost (4 raw bytes) and its tag. The block
// is outside input: its counts are checked against the bytes that are there.
#include <cstdint>

#include "engine/fs/byte_stream.h"
#include "engine/log/log.h"
#include "level/playfield/level_widget.h"

namespace
{

constexpr int64_t kCellBytes = 8;

} // namespace

void cLevelWidget::ReadGridBlock(kiln::ByteStream& stream)
{
    auto damaged = [&] {
        kiln::LogMessage("cLevelWidget::LoadLevel", kiln::LOG_WARNING,
                         "Damaged navigation grid in level '%s'", levelName);
    };
    if (levelReadStopped || stream.Size() - stream.ReadPosition() < 8) {
        damaged();
        return;
    }
    const int32_t width = stream.ReadInt();
    const int32_t height = stream.ReadInt();
    const int64_t count = static_cast<int64_t>(width) * height;
    const int64_t left = static_cast<int64_t>(stream.Size() - stream.ReadPosition()) / kCellBytes;
    if (width < 0 || height < 0 || count > left) {
        damaged();
        if (width < 0 || height < 0)
            return;
    }
    if (width == 0 || height == 0)
        return;
    PathGrid& grid = pathFinder.grid;
    for (int32_t column = 0; column < width; ++column)
        for (int32_t row = 0; row < height; ++row) {
            if (stream.Size() - stream.ReadPosition() < static_cast<size_t>(kCellBytes))
                return;
            const float cost = stream.ReadFloat();
            const int32_t tag = stream.ReadInt();
            if (PathCell* cell = grid.GetCell(column, row)) {
                grid.StaticCost(column, row) = cost;
                cell->value = tag;
            }
        }
}

void cLevelWidget::WriteGridBlock(kiln::ByteStream& stream)
{
    PathGrid& grid = pathFinder.grid;
    stream.WriteInt(grid.width);
    stream.WriteInt(grid.height);
    for (int column = 0; column < grid.width; ++column)
        for (int row = 0; row < grid.height; ++row) {
            stream.WriteFloat(grid.StaticCost(column, row));
            stream.WriteInt(grid.GetCell(column, row)->value);
        }
}
