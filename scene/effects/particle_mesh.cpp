/*
 * Stores the quads of a particle container and passes them to the render batch. Updates write them
 * through WriteQuad and set drawCount; drawing copies that many without rebuilding, so a repeated
 * draw shows the same quads.
 */
#include "scene/effects/particle_mesh.h"

#include <cstring>

#include "engine/render/texture.h"

ParticleMesh::ParticleMesh(int capacity_)
    : capacity(capacity_), vertices(new kiln::BatchVertex[static_cast<size_t>(capacity_) * 6]())
{
}

ParticleMesh::~ParticleMesh() = default;

void ParticleMesh::SetTexture(const std::string& name)
{
    const kiln::TextureRegistry& registry = kiln::Textures();
    const auto found = registry.find(name);
    if (found != registry.end() && found->second)
        texture = found->second;
}

// These are the world directions that the view maps to its x and y, so quads laid along them face
// the viewer.
void ParticleMesh::SetAxes(const kiln::Matrix4& view)
{
    axisA = {view.m[0], view.m[4], view.m[8]};
    axisB = {view.m[1], view.m[5], view.m[9]};
}

void ParticleMesh::CopyToBatch()
{
    if (drawCount == 0 || !batch)
        return;
    const int count = drawCount * 6;
    // When nothing is reserved, the whole container is left out of this draw.
    if (kiln::BatchVertex* out = batch->Reserve(texture.get(), count))
        std::memcpy(out, vertices.get(), sizeof(kiln::BatchVertex) * static_cast<size_t>(count));
}

void ParticleMesh::WriteQuad(int index, const Vec3 c[4], const kiln::Rect& uv, uint32_t color)
{
    // Two triangles share the edge between corners 1 and 2. The index must be below capacity, as
    // nothing checks it.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
    const float us[4] = {uv.x, uv.x + uv.w, uv.x, uv.x + uv.w};
    const float vs[4] = {uv.y, uv.y, uv.y + uv.h, uv.y + uv.h};
    kiln::BatchVertex* out = vertices.get() + static_cast<size_t>(index) * 6;
    for (int k = 0; k < 6; ++k) {
        const int i = kOrder[k];
        out[k] = {c[i].x, c[i].y, c[i].z, color, us[i], vs[i]};
    }
}
