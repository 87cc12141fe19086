#pragma once
// A row vector of four and its product with a row-major render matrix.
#include "engine/core/geometry.h"

struct Vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

inline Vec4 Vec4Transform(const Vec4& v, const kiln::Matrix4& m)
{
    const float* a = m.m;
    return {v.x * a[0] + v.y * a[4] + v.z * a[8] + v.w * a[12],
            v.x * a[1] + v.y * a[5] + v.z * a[9] + v.w * a[13],
            v.x * a[2] + v.y * a[6] + v.z * a[10] + v.w * a[14],
            v.x * a[3] + v.y * a[7] + v.z * a[11] + v.w * a[15]};
}
