/*
 * Computes half a rectangle's smaller side, a z rotation and a transformed point.
 */
#include "scene/objects/walk_math.h"

#include <algorithm>
#include <cmath>

#include "scene/effects/vec4.h"

float HalfSmallerSide(const kiln::Rect& rect)
{
    return std::min(rect.w, rect.h) * 0.5f;
}

kiln::Matrix4 MakeRotationZ(float angle)
{
    kiln::Matrix4 m;
    m.SetScale(1.0f, 1.0f, 1.0f);
    const float c = std::cos(angle), s = std::sin(angle);
    // At 90 degrees the row vector (1, 0) becomes (c, s) = (0, 1).
    m(0, 0) = c;
    m(0, 1) = s;
    m(1, 0) = -s;
    m(1, 1) = c;
    return m;
}

Vec3 TransformPoint(const kiln::Matrix4& matrix, const Vec3& point)
{
    const Vec4 out = Vec4Transform({point.x, point.y, point.z, 1.0f}, matrix);
    return {out.x, out.y, out.z};
}
