/*
 * Creates, fills and deletes the OpenGL textures behind the Direct3D texture objects. Creation
 * makes a name and gives each level its storage, an upload respecifies one whole level from the
 * bytes kept in the texture, and destruction deletes the name. Creation and upload bind on unit 0,
 * then bind again what applied_ records for stage 0, so the cached state stays true for the next
 * draw. Block-compressed levels go to the driver unchanged where S3TC is offered and allowed, and
 * are decoded to RGBA otherwise.
 */
#include <vector>

#include "platform/gfx/dxt_decode.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gl_device.h"

namespace plat::gfx
{

namespace
{

struct GlFormat {
    GLint internal;
    GLenum format, type;
    UINT bytesPerPixel;
};

// The OpenGL layout of each uncompressed Direct3D format (pixels in memory order).
GlFormat UncompressedFormat(D3DFORMAT f)
{
    switch (f) {
    case D3DFMT_L8:
        return {GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1};
    case D3DFMT_A8L8:
        return {GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2};
    case D3DFMT_R5G6B5:
        return {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
    // The fourth byte is read but GL_RGB8 stores no alpha, so the texture samples as opaque
    // whatever that byte holds.
    case D3DFMT_X8R8G8B8:
        return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, 4};
    default:
        return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4};
    }
}

GLenum CompressedFormat(D3DFORMAT f)
{
    switch (f) {
    case D3DFMT_DXT1:
        return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case D3DFMT_DXT3:
        return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    default:
        return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    }
}

// Picks the largest alignment that divides the pitch: 12 gives 4, 6 gives 2, 5 gives 1. OpenGL
// pads each row up to the alignment, so one that didn't divide the pitch would shift every row
// after the first.
int UnpackAlignment(int pitch)
{
    for (int a : {8, 4, 2})
        if (pitch % a == 0)
            return a;
    return 1;
}

// Empties the error queue, as glGetError hands out one flag at a time. Out of memory, once seen,
// is not overwritten by later errors, because it has a result code of its own.
HRESULT ErrorResult()
{
    GLenum worst = GL_NO_ERROR;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (worst != GL_OUT_OF_MEMORY)
            worst = e;
    if (worst == GL_NO_ERROR)
        return D3D_OK;
    return worst == GL_OUT_OF_MEMORY ? D3DERR_OUTOFVIDEOMEMORY : D3DERR_INVALIDCALL;
}

} // namespace

HRESULT GlDevice::BackendCreateTexture(TextureBase* t)
{
    MakeCurrent();
    // ErrorResult reports whatever is pending, so errors from earlier calls must not still be
    // queued here.
    DrainErrors();
    GLuint name = 0;
    glGenTextures(1, &name);
    t->handle = name;
    SelectUnit(0);
    glBindTexture(GL_TEXTURE_2D, name);
    // A chain may stop before 1x1. With 4 levels the maximum is 3; at OpenGL's default the missing
    // smaller levels would make the texture incomplete under mipmap filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(t->Levels().size()) - 1);
    // Every level exists from the start, so the texture is complete whatever is uploaded;
    // only its storage is made here, the pixels follow once, when the level is unlocked.
    for (UINT i = 0; i < t->Levels().size(); ++i)
        AllocateLevel(t, i);
    glBindTexture(GL_TEXTURE_2D, applied_.stages[0].texture);
    return ErrorResult();
}

void GlDevice::AllocateLevel(TextureBase* t, UINT level)
{
    const TextureLevel& l = t->Levels()[level];
    // UploadCompressed makes the same choice. The two must agree, since a mipmapped texture is
    // complete only if its levels share one internal format.
    if (IsBlockCompressed(t->Format()) && info_.s3tc && CompressedUploadAllowed()) {
        gl_.CompressedTexImage2D(GL_TEXTURE_2D, GLint(level), CompressedFormat(t->Format()), GLsizei(l.width),
                                 GLsizei(l.height), 0, GLsizei(l.bytes.size()), nullptr);
        return;
    }
    const bool decoded = IsBlockCompressed(t->Format());
    GlFormat f = decoded ? GlFormat{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4} : UncompressedFormat(t->Format());
    glTexImage2D(GL_TEXTURE_2D, GLint(level), f.internal, GLsizei(l.width), GLsizei(l.height), 0, f.format,
                 f.type, nullptr);
}

HRESULT GlDevice::UploadCompressed(TextureBase* t, UINT level)
{
    const TextureLevel& l = t->Levels()[level];
    if (info_.s3tc && CompressedUploadAllowed()) {
        gl_.CompressedTexImage2D(GL_TEXTURE_2D, GLint(level), CompressedFormat(t->Format()), GLsizei(l.width),
                                 GLsizei(l.height), 0, GLsizei(l.bytes.size()), l.bytes.data());
        Stats().texturePixelBytes += l.bytes.size();
    } else {
        // Decoding costs memory: a 4x4 DXT1 block grows from 8 bytes to 64.
        std::vector<uint8_t> rgba(size_t(l.width) * l.height * 4);
        DecodeDxt(t->Format(), l.bytes.data(), l.pitch, l.width, l.height, rgba.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, GLsizei(l.width), GLsizei(l.height), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.data());
        Stats().texturePixelBytes += rgba.size();
    }
    return ErrorResult();
}

HRESULT GlDevice::BackendUpload(TextureBase* t, UINT level)
{
    MakeCurrent();
    DrainErrors();
    SelectUnit(0);
    glBindTexture(GL_TEXTURE_2D, GLuint(t->handle));
    HRESULT hr;
    if (IsBlockCompressed(t->Format())) {
        hr = UploadCompressed(t, level);
    } else {
        const TextureLevel& l = t->Levels()[level];
        GlFormat f = UncompressedFormat(t->Format());
        // Rows are read by the level's real pitch, which may be wider than its pixels.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, l.pitch / GLint(f.bytesPerPixel));
        // For an L8 level 5 pixels wide with a pitch of 8, the row length is 8 and so is the
        // alignment.
        glPixelStorei(GL_UNPACK_ALIGNMENT, UnpackAlignment(l.pitch));
        glTexImage2D(GL_TEXTURE_2D, GLint(level), f.internal, GLsizei(l.width), GLsizei(l.height), 0,
                     f.format, f.type, l.bytes.data());
        Stats().texturePixelBytes += size_t(l.pitch) * l.height;
        // Unpack settings belong to the context, not the texture, so they return to OpenGL's
        // defaults before another upload reads tightly packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        hr = ErrorResult();
    }
    glBindTexture(GL_TEXTURE_2D, applied_.stages[0].texture);
    return hr;
}

void GlDevice::BackendDestroyTexture(TextureBase* t)
{
    if (!t->handle)
        return;
    MakeCurrent();
    GLuint name = GLuint(t->handle);
    // OpenGL may give a deleted name to a new texture, and a stale entry would then pass for that
    // texture being bound already. Zero also matches what deletion leaves bound.
    for (auto& s : applied_.stages)
        if (s.texture == name)
            s.texture = 0;
    glDeleteTextures(1, &name);
    t->handle = 0;
}

} // namespace plat::gfx
