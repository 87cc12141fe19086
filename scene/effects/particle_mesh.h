#pragma once
// The head of every particle container: the batch it draws into, its vertex array (six
// vertices a particle, rebuilt by each update), its texture and the two axes quads are
// laid out along.
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/render_batch.h"
#include "scene/effects/particle_emitter.h"

namespace kiln
{
class cTexture;
} // namespace kiln

class ParticleMesh
{
  public:
    explicit ParticleMesh(int capacity);
    virtual ~ParticleMesh();
    ParticleMesh(const ParticleMesh&) = delete;
    ParticleMesh& operator=(const ParticleMesh&) = delete;

    // Takes the registry's texture of that name; an unknown name leaves the texture as it is.
    void SetTexture(const std::string& name);
    // The axes are the view matrix's first two columns.
    void SetAxes(const kiln::Matrix4& view);
    // Copies the vertices the last update built into the batch (skipped when it is full).
    void CopyToBatch();
    // Sets the axes from the view and copies the built quads into the batch.
    void Draw(const kiln::Matrix4& view)
    {
        SetAxes(view);
        CopyToBatch();
    }
    kiln::cTexture* Texture() const { return texture.get(); }

    kiln::RenderBatch* batch = nullptr;
    int capacity;
    std::unique_ptr<kiln::BatchVertex[]> vertices;
    std::shared_ptr<kiln::cTexture> texture;
    int drawCount = 0;
    Vec3 axisA{1.0f, 0.0f, 0.0f};
    Vec3 axisB{0.0f, 1.0f, 0.0f};

  protected:
    // Writes the quad c0, c1, c2, c2, c1, c3 at slot `index` in one colour.
    void WriteQuad(int index, const Vec3 corners[4], const kiln::Rect& uv, uint32_t color);
};
