#pragma once
// Small value types shared by every subsystem: packed colours, the 2D vector, the
// rectangle with its strict hit test, a line-crossing test and the 4 x 4 render matrix.
#include <cstdint>

namespace kiln {

// Four channels in 0..1 packed as A << 24 | R << 16 | G << 8 | B.
uint32_t PackColor(float r, float g, float b, float a);

float MsToSeconds(unsigned milliseconds);

// The larger of the two; on a tie, b.
const float& MaxFloat(const float& a, const float& b);

struct vec2 {
    float x = 0.0f;
    float y = 0.0f;

    vec2() = default;
    vec2(float x_, float y_) : x(x_), y(y_) {}

    float Length() const;
    // Becomes (0, 0) when too short to have a direction.
    void Normalize();

    vec2 operator+(const vec2& o) const { return {x + o.x, y + o.y}; }
    vec2 operator-(const vec2& o) const { return {x - o.x, y - o.y}; }
    vec2 operator*(float s) const { return {x * s, y * s}; }
    vec2& operator+=(const vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    vec2& operator-=(const vec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const vec2& o) const { return !(*this == o); }
};

// x, y is the corner with the smallest coordinates.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    Rect() = default;
    Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}

    // Strict: a point on an edge is outside.
    bool Contains(float px, float py) const { return x < px && px < x + w && y < py && py < y + h; }
};

bool PointInRect(const vec2& point, const Rect& rect);

// Crossing of the lines pointA + t * dirA and pointB + s * dirB; true when it lies ahead
// of both points (t >= 0 and s >= 0). Parallel lines give false and leave crossing alone.
bool RayIntersect(const vec2& pointA, const vec2& dirA, const vec2& pointB, const vec2& dirB, vec2& crossing);

// Row-major, row vectors multiplied from the left: the translation is in elements 12..14.
struct Matrix4 {
    float m[16] = {};

    float& operator()(int row, int col) { return m[row * 4 + col]; }
    float operator()(int row, int col) const { return m[row * 4 + col]; }

    static void Copy(Matrix4& destination, const Matrix4& source);
    void SetScale(float sx, float sy, float sz);
    void SetTranslation(float x, float y, float z);
    // out must be neither a nor b.
    static void Product(Matrix4& out, const Matrix4& a, const Matrix4& b);
    // out may be a or b.
    static Matrix4& Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b);
};

} // namespace kiln
