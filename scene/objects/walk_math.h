#pragma once
// Small geometry the walkers, the units and the effect presets share.
#include "engine/core/geometry.h"
#include "scene/effects/particle_emitter.h"

// Half the smaller side of the rectangle: min(w, h) * 0.5.
float HalfSmallerSide(const kiln::Rect& rect);
// A rotation about z by the angle (radians), counter-clockwise for row vectors.
kiln::Matrix4 MakeRotationZ(float angle);
// The point (x, y, z, 1) times the matrix, so its translation applies.
Vec3 TransformPoint(const kiln::Matrix4& matrix, const Vec3& point);
