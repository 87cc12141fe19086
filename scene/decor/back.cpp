/*
 * Draws a level's background from up to four image tiles. SetType follows the owner's level name,
 * releases the old tiles and registers the new ones; Draw places whichever were loaded. The tiles
 * are shared with the global texture registry, so releasing them means removing them there as
 * well.
 */
#include "scene/decor/back.h"

#include "engine/fs/file_system.h"
#include "engine/log/log.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "engine/text/format.h"
#include "scene/base/base_widget.h"
#include "scene/base/scene_draw.h"
#include "scene/decor/level_name.h"

namespace
{

kiln::vec2 TileSize(const kiln::cTexture& t)
{
    float w = 0.0f, h = 0.0f;
    // The device texture's size wins over the kept image's; a zero or unknown side becomes 1.
    if (t.deviceTexture) {
        w = static_cast<float>(t.deviceTexture->width);
        h = static_cast<float>(t.deviceTexture->height);
    } else if (t.keptImage) {
        w = static_cast<float>(t.keptImage->width);
        h = static_cast<float>(t.keptImage->height);
    }
    return {w == 0.0f ? 1.0f : w, h == 0.0f ? 1.0f : h};
}

} // namespace

kiln::PathRecord FindAlphaFile(const std::string& path)
{
    // The suffix follows the base name without an image extension, as in "name_0.alpha". An empty
    // record means no alpha file.
    kiln::PathRecord alpha(path + ".alpha");
    return kiln::cFileSystem::FileExists(alpha) ? alpha : kiln::PathRecord();
}

cBack::cBack(cBaseWidget* owner_) : cObject(owner_)
{
    layer = 2;
}

cBack::~cBack()
{
    ReleaseTiles();
}

void cBack::ReleaseTiles()
{
    for (auto& tile : tiles) {
        if (!tile)
            continue;
        kiln::TextureRegistry& registry = kiln::Textures();
        const auto found = registry.find(tile->name);
        // The entry is erased only if it still holds this very texture, since another one may be
        // registered under the name by now.
        if (found != registry.end() && found->second == tile)
            registry.erase(found);
        tile.reset();
    }
}

Quad cBack::GetQuad(int) const
{
    Quad q;
    q.corner[0] = {0.0f, 0.0f};
    q.corner[1] = {1024.0f, 0.0f};
    q.corner[2] = {1024.0f, 768.0f};
    q.corner[3] = {0.0f, 768.0f};
    return q;
}

// The level name reaches a file path only when it is a plain name: anything else could
// climb out of the background folder.
void cBack::SetType(const std::string&)
{
    // The argument is ignored, so SetLevelName can pass the current type back and the new level
    // name is still picked up.
    const std::string& level = owner->levelName;
    if (type == level)
        return;
    // Set before the name is checked, so a rejected name or missing tiles are not tried again
    // until the level name changes.
    type = level;
    ReleaseTiles();
    if (!IsValidLevelName(level)) {
        kiln::LogMessage("cBack", kiln::LOG_WARNING, "Invalid level name for the background: \"%s\"", level);
        return;
    }
    const std::string base = "{StaticPath}/texture/back/" + level;
    for (int i = 0; i < 4; ++i) {
        const std::string tileBase = kiln::Format("%s_%i", base, i);
        const kiln::PathRecord image = kiln::FindImageFile(kiln::PathRecord(tileBase));
        if (image.IsEmpty())
            continue;
        // The registered name holds only the tile number and is the same for every level, so the
        // old tiles must be released first.
        kiln::TexturePtr t =
            kiln::RegisterTextureFile(kiln::Format("_background%i_", i), image, FindAlphaFile(tileBase));
        if (!t)
            continue;
        t->SetWanted(true);
        t->Apply();
        ClampTextureAddressing(*t);
        tiles[i] = t;
    }
}

void cBack::Draw()
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (!batch)
        return;
    const uint32_t color = GetColor();
    kiln::vec2 sizes[4];
    for (int i = 0; i < 4; ++i)
        sizes[i] = tiles[i] ? TileSize(*tiles[i]) : kiln::vec2();
    // Tiles 0 and 1 form the left column, 2 and 3 the right. Tile 1 starts where 0 ends, tile 3
    // where 2 ends, and the right column begins at tile 1's width: with all tiles 512 by 512, tile
    // 3 is at (512, 512).
    const kiln::vec2 corners[4] = {
        {0.0f, 0.0f}, {0.0f, sizes[0].y}, {sizes[1].x, 0.0f}, {sizes[1].x, sizes[2].y}};
    for (int i = 0; i < 4; ++i)
        if (tiles[i])
            batch->AddQuad(tiles[i].get(), kiln::Rect(0.0f, 0.0f, 1.0f, 1.0f), color,
                           kiln::Rect(corners[i].x, corners[i].y, sizes[i].x, sizes[i].y));
}
