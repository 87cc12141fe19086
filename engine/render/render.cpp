/*
 * Turns the renderer's state calls into Direct3D 8 device calls and keeps a copy of what was last
 * sent, so that repeats can be skipped. The alpha test, blend, texture, stage and vertex format
 * setters compare with that copy, and return before touching it when there is no device. The copy
 * is of use only while it matches the device, which is why RestoreState sets both. SetTexture and
 * SetTextureStageOps act on currentStage, and DrawPrimitives takes its stride from the last vertex
 * format set.
 */
#include "engine/render/render.h"

#include "engine/log/log.h"

namespace kiln
{

using namespace plat;

cRender* g_Render = nullptr;

namespace
{

Matrix4 Identity()
{
    Matrix4 m;
    m.SetTranslation(0.0f, 0.0f, 0.0f);
    return m;
}

// No copy or transpose: this relies on Matrix4 holding its 16 floats in the order of D3DMATRIX,
// and the result lives only as long as the matrix.
const D3DMATRIX* AsDevice(const Matrix4& m)
{
    return reinterpret_cast<const D3DMATRIX*>(m.m);
}

// Direct3D formats of the image formats that have one.
D3DFORMAT DeviceFormat(int32_t id)
{
    switch (id) {
    case PF_L8:
        return D3DFMT_L8;
    case PF_L8A8:
        return D3DFMT_A8L8;
    case PF_R5G6B5:
        return D3DFMT_R5G6B5;
    case PF_R8G8B8:
    case PF_R8G8B8X8:
        return D3DFMT_X8R8G8B8;
    case PF_R8G8B8A8:
        return D3DFMT_A8R8G8B8;
    case PF_DXT1:
        return D3DFMT_DXT1;
    case PF_DXT3:
        return D3DFMT_DXT3;
    case PF_DXT5:
        return D3DFMT_DXT5;
    default:
        return D3DFMT_UNKNOWN;
    }
}

} // namespace

int VertexFormat::VertexSize() const
{
    // Position and normal are three floats each, the colour is one packed DWORD, and texture
    // coordinates are one float per dimension: position, colour and two coordinates make 12 + 4 +
    // 8 = 24 bytes. It has to agree with the format bits built in SetVertexFormat.
    return (position ? 12 : 0) + (normal ? 12 : 0) + (diffuse ? 4 : 0) + 4 * textureDimensions;
}

// The device texture isn't copied: each destructor releases its own, so a shared pointer would be
// released twice. CreateTexture uses this to take over a description and then adds a new texture.
DeviceTexture::DeviceTexture(const DeviceTexture& d)
    : width(d.width), height(d.height), depth(d.depth), format(d.format), filter(d.filter), address(d.address)
{
}

DeviceTexture::~DeviceTexture()
{
    if (texture)
        texture->Release();
}

// The renderer owns the record, but UpdateDeviceRecord in the device layer fills it, and only once
// g_Render is set. With a renderer made after the device, d3dRecreateDepthStencil has to run again
// before the record holds that device.
cRender::cRender() : deviceRecord(new DeviceRecord) {}

cRender::~cRender()
{
    delete deviceRecord;
    LogMessage("cRender", LOG_NORMAL, "Destroyed.");
}

void CreateRender()
{
    if (g_Render)
        LogMessage("CreateRender", LOG_WARNING, "Already exist");
    else
        g_Render = new cRender();
    LogMessage("CreateRender", LOG_NORMAL, "Ok");
}

void DestroyRender()
{
    delete g_Render;
    g_Render = nullptr;
    LogMessage("DestroyRender", LOG_NORMAL, "Ok");
}

// Meant for a device in its default state, as after creation or a reset: SetSoftwareDefaults only
// rewrites the copies, so on a device with other settings later setters would skip calls that are
// needed. Without a device just the copies are reset.
void cRender::RestoreState()
{
    if (IDirect3DDevice8* d = Device()) {
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // Direct3D turns the depth test on by itself when it makes the depth buffer, so it is
        // switched off here.
        if (deviceRecord->presentParameters.EnableAutoDepthStencil)
            d->SetRenderState(D3DRS_ZENABLE, 0);
        d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        for (DWORD stage = 0; stage < 4; ++stage)
            d->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        d->SetRenderState(D3DRS_LIGHTING, 0);
    }
    SetSoftwareDefaults();
    LogMessage("  cRender", LOG_NORMAL, "Set hardware defaults - ok");
}

void cRender::SetSoftwareDefaults()
{
    projection = view = world = textureTransform = Identity();
    vertexFormat = VertexFormat();
    alphaTestOn = false;
    alphaFunction = 0;
    alphaReference = 0.0f;
    blendOn = false;
    blendSource = blendDestination = 0;
    currentStage = 0;
    for (StageCache& s : stages) {
        s = StageCache();
        s.ops = TextureStageOps{D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT,
                                D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT};
    }
    LogMessage("  cRender", LOG_NORMAL, "Set software defaults - ok");
}

void cRender::SetViewport(int x, int y, int width, int height)
{
    IntRect area{x, y, width, height};
    // An empty size means the full area. After (10, 20, 300, 200), a call with width 0 empties
    // viewport and sends fullArea; another such call finds viewport empty and returns at once.
    if (width < 1 || height < 1) {
        if (viewport.width < 1 || viewport.height < 1)
            return;
        viewport = IntRect();
        area = fullArea;
    } else {
        viewport = area;
    }
    if (IDirect3DDevice8* d = Device()) {
        D3DVIEWPORT8 v{DWORD(area.x), DWORD(area.y), DWORD(area.width), DWORD(area.height), 0.0f, 1.0f};
        d->SetViewport(&v);
    }
}

void cRender::SetClearColor(float r, float g, float b, float a)
{
    deviceRecord->clearColor = PackColor(r, g, b, a);
}

void cRender::ClearTarget()
{
    if (IDirect3DDevice8* d = Device())
        d->Clear(0, nullptr, D3DCLEAR_TARGET, deviceRecord->clearColor, 1.0f, 0);
}

void cRender::SetMaterialColor(float r, float g, float b, float a)
{
    IDirect3DDevice8* d = Device();
    if (!d)
        return;
    D3DMATERIAL8 m{};
    m.Emissive = D3DCOLORVALUE{r, g, b, a};
    m.Diffuse = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, a};
    d->SetMaterial(&m);
}

void cRender::SetTransform(int kind, const Matrix4& matrix)
{
    IDirect3DDevice8* d = Device();
    if (!d)
        return;
    switch (kind) {
    case TRANSFORM_PROJECTION: {
        // The member keeps the matrix as it was given; only the copy sent to the device is
        // changed.
        projection = matrix;
        // Projections are built for depth -1..1; the device wants 0..1.
        Matrix4 device = matrix;
        device(2, 2) *= 0.5f;
        device(3, 2) += 0.5f;
        d->SetTransform(D3DTS_PROJECTION, AsDevice(device));
        break;
    }
    case TRANSFORM_VIEW:
        view = matrix;
        d->SetTransform(D3DTS_VIEW, AsDevice(matrix));
        break;
    case TRANSFORM_WORLD:
        world = matrix;
        d->SetTransform(D3DTS_WORLD, AsDevice(matrix));
        break;
    default: {
        // Two-dimensional texture coordinates take the 3 x 3 form: the translation row
        // moves up into row 2.
        Matrix4 compact = Identity();
        // Direct3D extends (u, v) to (u, v, 1, 0), so the row multiplied by 1 must hold the
        // translation: in an otherwise plain matrix a shift of 0.25 in (3, 0) moves to (2, 0), and
        // u becomes u + 0.25. Row 2 of the source is dropped.
        const int from[3] = {0, 1, 3};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                compact(row, col) = matrix(from[row], col);
        d->SetTransform(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + currentStage), AsDevice(compact));
        if (currentStage == 0)
            textureTransform = matrix;
        break;
    }
    }
}

void cRender::SetAlphaTest(int function, float reference)
{
    IDirect3DDevice8* d = Device();
    if (!d)
        return;
    // 0 switches the test off but keeps the last function and reference, which the device still
    // holds, so turning it on again with the same values sends just the enable.
    if (function == 0) {
        if (alphaTestOn)
            d->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        alphaTestOn = false;
        return;
    }
    if (!alphaTestOn)
        d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    if (function != alphaFunction)
        d->SetRenderState(D3DRS_ALPHAFUNC, DWORD(function));
    // The device takes 0 to 255, and the cast rounds down: 0.5 gives 127.
    if (reference != alphaReference)
        d->SetRenderState(D3DRS_ALPHAREF, DWORD(reference * 255.0f));
    alphaTestOn = true;
    alphaFunction = function;
    alphaReference = reference;
}

void cRender::SetBlend(int source, int destination)
{
    IDirect3DDevice8* d = Device();
    if (!d)
        return;
    // Either factor 0 means blending off. As 0 is also the starting value of the copies, the first
    // real pair differs from them and is sent.
    if (source == 0 || destination == 0) {
        if (blendOn)
            d->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        blendOn = false;
        return;
    }
    if (!blendOn)
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    if (source != blendSource)
        d->SetRenderState(D3DRS_SRCBLEND, DWORD(source));
    if (destination != blendDestination)
        d->SetRenderState(D3DRS_DESTBLEND, DWORD(destination));
    blendOn = true;
    blendSource = source;
    blendDestination = destination;
}

void cRender::SetTexture(const DeviceTexture* texture)
{
    IDirect3DDevice8* d = Device();
    if (!d)
        return;
    StageCache& stage = stages[currentStage];
    DWORD s = DWORD(currentStage);
    if (!texture) {
        if (stage.texture)
            d->SetTexture(s, nullptr);
        stage.texture = nullptr;
        return;
    }
    if (texture->texture == stage.texture)
        return;
    d->SetTexture(s, texture->texture);
    stage.texture = texture->texture;
    // In Direct3D 8 filter and addressing belong to the stage, not the texture, so they are sent
    // only when the new texture wants something other than the stage already has.
    if (texture->filter != stage.filter) {
        stage.filter = texture->filter;
        SendFilter(s, texture->filter);
    }
    if (texture->address != stage.address) {
        stage.address = texture->address;
        d->SetTextureStageState(s, D3DTSS_ADDRESSU, DWORD(texture->address));
        d->SetTextureStageState(s, D3DTSS_ADDRESSV, DWORD(texture->address));
        d->SetTextureStageState(s, D3DTSS_ADDRESSW, DWORD(texture->address));
    }
}

// Minification, magnification and mip filters of the texture filter kinds 0..3.
void cRender::SendFilter(DWORD stage, int32_t filter)
{
    // Kinds 0 and 1 use no mip levels, in step with CreateTexture, which makes a single level for
    // them.
    static const DWORD filters[4][3] = {{D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE},
                                        {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_NONE},
                                        {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_POINT},
                                        {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_LINEAR}};
    IDirect3DDevice8* d = Device();
    if (!d || filter < 0 || filter > 3)
        return;
    const DWORD* f = filters[filter];
    d->SetTextureStageState(stage, D3DTSS_MINFILTER, f[0]);
    d->SetTextureStageState(stage, D3DTSS_MAGFILTER, f[1]);
    d->SetTextureStageState(stage, D3DTSS_MIPFILTER, f[2]);
}

void cRender::SetPointSampling(bool on)
{
    // Goes past the stage's copy, so stages[0].filter still holds the texture's own filter for
    // switching back.
    SendFilter(0, on ? 0 : stages[0].filter);
}

void cRender::SetTextureFactor(float r, float g, float b, float a)
{
    if (IDirect3DDevice8* d = Device())
        d->SetRenderState(D3DRS_TEXTUREFACTOR, PackColor(r, g, b, a));
}

void cRender::SetTextureStageOps(const TextureStageOps& ops)
{
    IDirect3DDevice8* d = Device();
    if (!d)
        return;
    TextureStageOps& c = stages[currentStage].ops;
    if (ops.colorOp == c.colorOp && ops.colorArg1 == c.colorArg1 && ops.colorArg2 == c.colorArg2 &&
        ops.alphaOp == c.alphaOp && ops.alphaArg1 == c.alphaArg1 && ops.alphaArg2 == c.alphaArg2)
        return;
    DWORD s = DWORD(currentStage);
    d->SetTextureStageState(s, D3DTSS_COLOROP, DWORD(ops.colorOp));
    d->SetTextureStageState(s, D3DTSS_COLORARG1, DWORD(ops.colorArg1));
    d->SetTextureStageState(s, D3DTSS_COLORARG2, DWORD(ops.colorArg2));
    d->SetTextureStageState(s, D3DTSS_ALPHAOP, DWORD(ops.alphaOp));
    d->SetTextureStageState(s, D3DTSS_ALPHAARG1, DWORD(ops.alphaArg1));
    d->SetTextureStageState(s, D3DTSS_ALPHAARG2, DWORD(ops.alphaArg2));
    c = ops;
}

void cRender::SetVertexFormat(const VertexFormat& format)
{
    IDirect3DDevice8* d = Device();
    if (!d || format == vertexFormat)
        return;
    vertexFormat = format;
    DWORD fvf = 0;
    if (format.position)
        fvf |= D3DFVF_XYZ;
    if (format.normal)
        fvf |= D3DFVF_NORMAL;
    if (format.diffuse)
        fvf |= D3DFVF_DIFFUSE;
    switch (format.textureDimensions) {
    case 0:
        break;
    case 1:
        fvf |= D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE1(0);
        break;
    case 3:
        fvf |= D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0);
        break;
    case 4:
        fvf |= D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE4(0);
        break;
    default:
        // Two dimensions need no size bits: two floats are the default for a texture coordinate
        // set.
        fvf |= D3DFVF_TEX1;
        break;
    }
    if (fvf != 0)
        d->SetVertexShader(fvf);
}

// The caller owns the result, and deleting it releases the device texture. Null comes back without
// a device or description, for a format DeviceFormat doesn't know, and when creation fails. The
// managed pool keeps a system copy, so textures survive a device reset.
DeviceTexture* cRender::CreateTexture(const DeviceTexture* description)
{
    IDirect3DDevice8* d = Device();
    if (!d || !description)
        return nullptr;
    D3DFORMAT format = DeviceFormat(description->format.id);
    if (format == D3DFMT_UNKNOWN)
        return nullptr;
    UINT levels = description->filter < 2 ? 1 : 0; // 0: the full chain
    IDirect3DTexture8* texture = nullptr;
    if (FAILED(d->CreateTexture(UINT(description->width), UINT(description->height), levels, 0, format,
                                D3DPOOL_MANAGED, &texture)))
        return nullptr;
    auto* result = new DeviceTexture(*description);
    result->texture = texture;
    return result;
}

void cRender::DrawPrimitives(int triangles, int vertices, const void* data)
{
    if (triangles == 0 || vertices == 0 || !data) {
        LogMessage("cRender", LOG_WARNING, "Trying to draw empty primitive.");
        return;
    }
    IDirect3DDevice8* d = Device();
    if (!d)
        return;
    // The device reads triangles * 3 vertices of VertexSize bytes from data: two triangles of
    // 24-byte vertices need 144 bytes. The vertices count serves only the test above and the
    // statistics.
    HRESULT hr =
        d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(triangles), data, UINT(vertexFormat.VertexSize()));
    if (FAILED(hr))
        LogMessage("cRender", LOG_WARNING, "DrawPrimitives. DIP return code: 0x%08X", hr);
    frame.vertices += vertices;
    frame.triangles += triangles;
    frame.drawCalls += 1;
}

} // namespace kiln
