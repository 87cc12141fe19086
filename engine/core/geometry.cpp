/*
 * Does the colour, vector, hit-test and matrix arithmetic declared in the header. The functions
 * share no state; they work on their arguments or their own object. Matrix calls build on each
 * other: SetTranslation starts from SetScale, and Multiply wraps Product with a temporary.
 */
#include "engine/core/geometry.h"

#include <cmath>
#include <cstring>

namespace kiln {

namespace {
constexpr float kEpsilon = 1.1920929e-7f;

// Truncates instead of rounding: 0.5 gives 127.5, stored as 127. The mask keeps a channel out of
// its neighbours' bits, but values outside 0..1 wrap and don't clamp.
uint32_t Channel(float value)
{
    return static_cast<uint32_t>(static_cast<int64_t>(value * 255.0f)) & 0xFFu;
}
} // namespace

uint32_t PackColor(float r, float g, float b, float a)
{
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

float MsToSeconds(unsigned milliseconds)
{
    return static_cast<float>(milliseconds) / 1000.0f;
}

const float& MaxFloat(const float& a, const float& b)
{
    return a > b ? a : b;
}

float vec2::Length() const
{
    return std::sqrt(x * x + y * y);
}

void vec2::Normalize()
{
    const float len = Length();
    if (len <= kEpsilon) {
        x = 0.0f;
        y = 0.0f;
        return;
    }
    x /= len;
    y /= len;
}

bool PointInRect(const vec2& point, const Rect& rect)
{
    return rect.Contains(point.x, point.y);
}

bool RayIntersect(const vec2& pointA, const vec2& dirA, const vec2& pointB, const vec2& dirB, vec2& crossing)
{
    // Parallel (or degenerate) directions have no single crossing.
    const float cross = dirA.x * dirB.y - dirA.y * dirB.x;
    if (std::fabs(cross) < kEpsilon)
        return false;
    float s, t;
    // Solves for s first, then t. From (0, 0) along (1, 1) and (2, 0) along (0, 1), s = -2 / -1 =
    // 2 and t = 2, crossing at (2, 2). When dirA.x is zero, the cross test has already ruled out a
    // zero dirA.y or dirB.x, the divisors of the other branch.
    if (std::fabs(dirA.x) >= kEpsilon) {
        s = ((pointB.y - pointA.y) - dirA.y * (pointB.x - pointA.x) / dirA.x) /
            (dirA.y * dirB.x / dirA.x - dirB.y);
        t = (s * dirB.x + (pointB.x - pointA.x)) / dirA.x;
    } else {
        s = (pointA.x - pointB.x) / dirB.x;
        t = (pointB.y + s * dirB.y - pointA.y) / dirA.y;
    }
    // Written even when the crossing lies behind a point and the result is false.
    crossing = pointA + dirA * t;
    return t >= 0.0f && s >= 0.0f;
}

void Matrix4::Copy(Matrix4& destination, const Matrix4& source)
{
    std::memcpy(destination.m, source.m, sizeof destination.m);
}

void Matrix4::SetScale(float sx, float sy, float sz)
{
    std::memset(m, 0, sizeof m);
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
    m[15] = 1.0f;
}

void Matrix4::SetTranslation(float x, float y, float z)
{
    // Must come first, since it clears all sixteen elements.
    SetScale(1.0f, 1.0f, 1.0f);
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

void Matrix4::Product(Matrix4& out, const Matrix4& a, const Matrix4& b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i * 4 + k] * b.m[k * 4 + j];
            out.m[i * 4 + j] = sum;
        }
}

Matrix4& Matrix4::Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b)
{
    // Product reads a and b while it writes out, so the temporary is what lets out be one of them.
    Matrix4 temp;
    Product(temp, a, b);
    Copy(out, temp);
    return out;
}

} // namespace kiln
