#include "engine/render/texel_grid.h"

#include <cmath>

namespace kiln
{

namespace
{

// Float error in the transforms moves a corner by far less than this; a corner off the grid
// by more is off it for real.
constexpr float kTolerance = 1.0f / 1024.0f;

struct GridPoint {
    float x, y; // screen, pixel edges on half units
    float u, v; // texels, edges on whole units
};

bool Whole(float value)
{
    return std::fabs(value - std::round(value)) <= kTolerance;
}

bool Same(float a, float b)
{
    return std::fabs(a - b) <= kTolerance;
}

GridPoint ToGrid(const BatchVertex& v, const ScreenMapping& m, float width, float height)
{
    const Matrix4& t = m.texture;
    return {v.x * m.scaleX + m.offsetX, v.y * m.scaleY + m.offsetY,
            (v.u * t(0, 0) + v.v * t(1, 0) + t(3, 0)) * width,
            (v.u * t(0, 1) + v.v * t(1, 1) + t(3, 1)) * height};
}

bool OnGrid(const GridPoint& p)
{
    return Whole(p.x - 0.5f) && Whole(p.y - 0.5f) && Whole(p.u) && Whole(p.v);
}

// One texel per pixel along each axis, mirrored or not, and no axis feeding the other.
bool UnitSteps(const GridPoint& a, const GridPoint& b, const GridPoint& c)
{
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (Same(area, 0.0f))
        return true;
    const GridPoint edges[2] = {{b.x - a.x, b.y - a.y, b.u - a.u, b.v - a.v},
                                {c.x - a.x, c.y - a.y, c.u - a.u, c.v - a.v}};
    for (float su : {1.0f, -1.0f})
        for (float sv : {1.0f, -1.0f}) {
            bool all = true;
            for (const GridPoint& e : edges)
                all = all && Same(e.u, su * e.x) && Same(e.v, sv * e.y);
            if (all)
                return true;
        }
    return false;
}

} // namespace

bool OnTexelGrid(const BatchVertex* vertices, int count, const ScreenMapping& mapping, int width, int height)
{
    if (width < 1 || height < 1 || count % 3 != 0)
        return false;
    const float w = float(width), h = float(height);
    for (int i = 0; i < count; i += 3) {
        const GridPoint a = ToGrid(vertices[i], mapping, w, h), b = ToGrid(vertices[i + 1], mapping, w, h),
                        c = ToGrid(vertices[i + 2], mapping, w, h);
        if (!OnGrid(a) || !OnGrid(b) || !OnGrid(c) || !UnitSteps(a, b, c))
            return false;
    }
    return true;
}

} // namespace kiln
