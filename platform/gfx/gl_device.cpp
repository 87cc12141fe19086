#include "platform/gfx/gl_device.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/gfx_internal.h"

namespace plat::gfx
{

namespace
{

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

GLenum CompareFunc(DWORD f)
{
    switch (f) {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_LESS:
        return GL_LESS;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
        return GL_LEQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    case D3DCMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

// Direct3D compares 8-bit alpha with an 8-bit reference; OpenGL compares interpolated
// floats, or (some drivers) 8-bit values again. Moving the reference a quarter step away
// keeps a fragment of alpha 127 on the same side of a reference of 127 in both cases.
float AlphaReference(DWORD func, DWORD reference)
{
    float r = float(reference & 255);
    switch (func) {
    case D3DCMP_GREATER:
    case D3DCMP_LESSEQUAL:
        r += 0.25f;
        break;
    case D3DCMP_LESS:
    case D3DCMP_GREATEREQUAL:
        r -= 0.25f;
        break;
    default:
        break;
    }
    return r / 255.0f;
}

GLenum BlendFactor(DWORD f)
{
    switch (f) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

void ColorFloats(D3DCOLOR c, float out[4])
{
    out[0] = float((c >> 16) & 255) / 255.0f;
    out[1] = float((c >> 8) & 255) / 255.0f;
    out[2] = float(c & 255) / 255.0f;
    out[3] = float(c >> 24) / 255.0f;
}

// A texture-stage argument as a GL_COMBINE source and operand.
void CombineArgument(DWORD arg, bool alpha, GLenum* source, GLenum* operand)
{
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE:
        *source = GL_TEXTURE;
        break;
    case D3DTA_TFACTOR:
        *source = GL_CONSTANT;
        break;
    case D3DTA_DIFFUSE:
    case D3DTA_SPECULAR:
        *source = GL_PRIMARY_COLOR;
        break;
    default:
        *source = GL_PREVIOUS;
        break; // current, temp
    }
    bool complement = (arg & D3DTA_COMPLEMENT) != 0;
    if (alpha || (arg & D3DTA_ALPHAREPLICATE))
        *operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    else
        *operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

struct CombineSetup {
    GLenum mode = GL_MODULATE;
    float scale = 1.0f;
    DWORD args[3] = {D3DTA_TEXTURE, D3DTA_CURRENT, D3DTA_CURRENT};
    int count = 2;
    GLenum thirdSource = 0; // the blend factor's source for the BLEND* operations
};

CombineSetup CombineFor(DWORD op, DWORD arg1, DWORD arg2)
{
    CombineSetup c;
    c.args[0] = arg1;
    c.args[1] = arg2;
    switch (op) {
    case D3DTOP_SELECTARG1:
        c.mode = GL_REPLACE, c.count = 1;
        break;
    case D3DTOP_SELECTARG2:
        c.mode = GL_REPLACE, c.count = 1, c.args[0] = arg2;
        break;
    case D3DTOP_MODULATE2X:
        c.scale = 2.0f;
        break;
    case D3DTOP_MODULATE4X:
        c.scale = 4.0f;
        break;
    case D3DTOP_ADD:
        c.mode = GL_ADD;
        break;
    case D3DTOP_ADDSIGNED:
        c.mode = GL_ADD_SIGNED;
        break;
    case D3DTOP_ADDSIGNED2X:
        c.mode = GL_ADD_SIGNED, c.scale = 2.0f;
        break;
    case D3DTOP_SUBTRACT:
        c.mode = GL_SUBTRACT;
        break;
    case D3DTOP_BLENDDIFFUSEALPHA:
        c.mode = GL_INTERPOLATE, c.thirdSource = GL_PRIMARY_COLOR;
        break;
    case D3DTOP_BLENDTEXTUREALPHA:
        c.mode = GL_INTERPOLATE, c.thirdSource = GL_TEXTURE;
        break;
    case D3DTOP_BLENDFACTORALPHA:
        c.mode = GL_INTERPOLATE, c.thirdSource = GL_CONSTANT;
        break;
    case D3DTOP_BLENDCURRENTALPHA:
        c.mode = GL_INTERPOLATE, c.thirdSource = GL_PREVIOUS;
        break;
    case D3DTOP_DOTPRODUCT3:
        c.mode = GL_DOT3_RGBA;
        break;
    default:
        break; // modulate, and the operations OpenGL's combiner has no form for
    }
    return c;
}

GLenum MagFilter(DWORD f)
{
    return f == D3DTEXF_POINT || f == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR;
}

GLenum MinFilter(DWORD min, DWORD mip, bool hasMips)
{
    bool point = min == D3DTEXF_POINT || min == D3DTEXF_NONE;
    if (!hasMips || mip == D3DTEXF_NONE)
        return point ? GL_NEAREST : GL_LINEAR;
    if (mip == D3DTEXF_POINT)
        return point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    return point ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
}

GLenum AddressMode(DWORD a)
{
    switch (a) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

GLenum PrimitiveMode(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// Whether an operation of a stage that reads opaque white for its texture gives back the
// colour that came into the stage (the vertex colour at the first stage).
bool PassesUnderWhite(DWORD op, DWORD arg1, DWORD arg2, bool firstStage)
{
    const auto incoming = [firstStage](DWORD a) {
        return a == D3DTA_CURRENT || (firstStage && a == D3DTA_DIFFUSE);
    };
    switch (op) {
    case D3DTOP_SELECTARG1:
        return incoming(arg1);
    case D3DTOP_SELECTARG2:
        return incoming(arg2);
    case D3DTOP_MODULATE:
        return (arg1 == D3DTA_TEXTURE && incoming(arg2)) || (arg2 == D3DTA_TEXTURE && incoming(arg1));
    default:
        return false;
    }
}

// Whether every vertex of a draw comes in opaque white: its diffuse colour, or none, which
// OpenGL is given as white.
bool DiffuseAllWhite(const uint8_t* base, UINT stride, UINT count, DWORD fvf)
{
    if (!(fvf & D3DFVF_DIFFUSE))
        return true;
    const size_t offset = (fvf & D3DFVF_NORMAL) ? 24 : 12;
    for (UINT i = 0; i < count; ++i) {
        uint32_t c;
        std::memcpy(&c, base + size_t(i) * stride + offset, sizeof c);
        if (c != 0xFFFFFFFFu)
            return false;
    }
    return true;
}

// The texture times opaque white is the texture, exactly: the first stage then reads the
// texture alone, which the software rasterizer fills for about an eighth less.
void DropWhiteModulate(DWORD& op, DWORD& arg1, DWORD& arg2)
{
    const auto white = [](DWORD a) { return a == D3DTA_DIFFUSE || a == D3DTA_CURRENT; };
    if (op != D3DTOP_MODULATE ||
        !((arg1 == D3DTA_TEXTURE && white(arg2)) || (arg2 == D3DTA_TEXTURE && white(arg1))))
        return;
    op = D3DTOP_SELECTARG1;
    arg1 = D3DTA_TEXTURE;
    arg2 = D3DTA_CURRENT;
}

} // namespace

bool GlFunctions::Load()
{
    ActiveTexture = reinterpret_cast<UnitFn>(SDL_GL_GetProcAddress("glActiveTexture"));
    ClientActiveTexture = reinterpret_cast<UnitFn>(SDL_GL_GetProcAddress("glClientActiveTexture"));
    CompressedTexImage2D =
        reinterpret_cast<CompressedImageFn>(SDL_GL_GetProcAddress("glCompressedTexImage2D"));
    return ActiveTexture && ClientActiveTexture && CompressedTexImage2D;
}

GlDevice::GlDevice(SDL_Window* window, SDL_GLContext context, const GlFunctions& gl,
                   const GlContextInfo& info, const D3DCAPS8& caps, D3DPRESENT_PARAMETERS* params)
    : DeviceBase(nullptr, caps), window_(window), context_(context), gl_(gl), info_(info)
{
    stageCount_ = std::clamp(info.textureUnits, 1, kMaxTextureStages);
    MakeCurrent();
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glBindTexture(GL_TEXTURE_2D, 0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnableClientState(GL_VERTEX_ARRAY);
    Initialise(params);
}

GlDevice::~GlDevice()
{
    MakeCurrent();
    ReleaseEverything();
    glDeleteTextures(1, &white_);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
}

void GlDevice::MakeCurrent()
{
    // Other contexts (another device, SDL's own renderer) may have been made current since.
    if (SDL_GL_GetCurrentContext() != context_ || SDL_GL_GetCurrentWindow() != window_) {
        SDL_GL_MakeCurrent(window_, context_);
        applied_.valid = false;
        applied_.arrays = ArrayLayout();
    }
}

bool GlDevice::DrainErrors()
{
    bool any = false;
    while (glGetError() != GL_NO_ERROR)
        any = true;
    return any;
}

void GlDevice::ClientSize(UINT* width, UINT* height)
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    *width = UINT(std::max(w, 1));
    *height = UINT(std::max(h, 1));
}

HRESULT GlDevice::BackendReset()
{
    applied_ = Applied();
    return D3D_OK;
}

void GlDevice::BackendBeginScene()
{
    MakeCurrent();
    ClientSize(&drawableWidth_, &drawableHeight_);
    if (drawableHeight_ != applied_.drawableHeight) {
        applied_.drawableHeight = drawableHeight_;
        applied_.transformSerial = 0; // viewport placement depends on the height
    }
}

void GlDevice::SetCapability(GLenum cap, bool on, int& cache)
{
    if (cache == int(on))
        return;
    cache = int(on);
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void GlDevice::ApplyViewport()
{
    // Direct3D places viewports from the top left; OpenGL from the bottom left.
    const D3DVIEWPORT8& v = viewport_;
    int y = int(drawableHeight_) - int(v.Y + v.Height);
    glViewport(GLint(v.X), y, GLsizei(v.Width), GLsizei(v.Height));
    glDepthRange(v.MinZ, v.MaxZ);
    glScissor(GLint(v.X), y, GLsizei(v.Width), GLsizei(v.Height));
}

void GlDevice::ApplyTransforms()
{
    if (applied_.valid && applied_.transformSerial == transformSerial_)
        return;
    applied_.transformSerial = transformSerial_;
    ApplyViewport();
    // Direct3D's clip space has depth 0..w and pixel centres on whole numbers; OpenGL's has
    // depth -w..w and centres at half pixels. This matrix, after the projection, moves one
    // into the other: half a pixel right and down, and depth 2z - w.
    D3DMATRIX toGl = IdentityMatrix();
    toGl.m[2][2] = 2.0f;
    toGl.m[3][0] = 1.0f / float(std::max(1u, viewport_.Width));
    toGl.m[3][1] = -1.0f / float(std::max(1u, viewport_.Height));
    toGl.m[3][2] = -1.0f;
    D3DMATRIX projection = Multiply(projection_, toGl);
    D3DMATRIX modelView = Multiply(world_, view_);
    // A row-major Direct3D matrix read as OpenGL's column-major one is its transpose, which
    // is what OpenGL's column vectors need.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&modelView.m[0][0]);
    glMatrixMode(GL_TEXTURE);
    for (int s = 0; s < stageCount_; ++s) {
        SelectUnit(s);
        DWORD flags = stageStates_[s][D3DTSS_TEXTURETRANSFORMFLAGS];
        if ((flags & 0xFF) == D3DTTFF_DISABLE) {
            glLoadIdentity();
            continue;
        }
        // Direct3D extends two-dimensional coordinates to (u, v, 1, 0), OpenGL to
        // (s, t, 0, 1): the third row moves to the fourth, and q stays 1.
        const D3DMATRIX& d = textureMatrices_[s];
        D3DMATRIX e{};
        for (int c = 0; c < 3; ++c) {
            e.m[0][c] = d.m[0][c];
            e.m[1][c] = d.m[1][c];
            e.m[3][c] = d.m[2][c];
        }
        e.m[3][3] = 1.0f;
        glLoadMatrixf(&e.m[0][0]);
    }
    glMatrixMode(GL_MODELVIEW);
}

void GlDevice::ApplyLighting()
{
    bool lit = renderStates_[D3DRS_LIGHTING] != 0;
    SetCapability(GL_LIGHTING, lit, applied_.lighting);
    if (!lit)
        return;
    // No lights are ever enabled: a lit vertex is emissive + ambient, with the diffuse
    // alpha, as Direct3D computes it without lights.
    float ambient[4];
    ColorFloats(renderStates_[D3DRS_AMBIENT], ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const D3DMATERIAL8& m = material_;
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.Diffuse.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.Ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &m.Specular.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.Emissive.r);
    bool vertexDiffuse = renderStates_[D3DRS_COLORVERTEX] != 0 && (fvf_ & D3DFVF_DIFFUSE);
    SetCapability(GL_COLOR_MATERIAL, vertexDiffuse, applied_.colorMaterial);
}

void GlDevice::ApplyRenderStates()
{
    const DWORD* rs = renderStates_;
    DWORD cull = rs[D3DRS_CULLMODE];
    SetCapability(GL_CULL_FACE, cull == D3DCULL_CW || cull == D3DCULL_CCW, applied_.cull);
    // The flip from Direct3D's downward y to OpenGL's upward y reverses the winding.
    GLenum face = cull == D3DCULL_CW ? GL_FRONT : GL_BACK;
    if (applied_.cullFace != face) {
        glCullFace(face);
        applied_.cullFace = face;
    }

    bool depth = rs[D3DRS_ZENABLE] != 0 && info_.depthBuffer;
    SetCapability(GL_DEPTH_TEST, depth, applied_.depthTest);
    GLenum depthFunc = CompareFunc(rs[D3DRS_ZFUNC]);
    if (applied_.depthFunc != depthFunc) {
        glDepthFunc(depthFunc);
        applied_.depthFunc = depthFunc;
    }
    if (applied_.depthWrite != int(rs[D3DRS_ZWRITEENABLE] != 0)) {
        applied_.depthWrite = int(rs[D3DRS_ZWRITEENABLE] != 0);
        glDepthMask(applied_.depthWrite ? GL_TRUE : GL_FALSE);
    }

    GLenum src = BlendFactor(rs[D3DRS_SRCBLEND]), dst = BlendFactor(rs[D3DRS_DESTBLEND]);
    if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHSRCALPHA)
        src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
    else if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHINVSRCALPHA)
        src = GL_ONE_MINUS_SRC_ALPHA, dst = GL_SRC_ALPHA;
    const bool blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
    const bool alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0;
    // Under source-alpha blending a fragment of alpha 0 leaves the target exactly as it was:
    // testing such fragments away spares the rasterizer their blending, same picture.
    const bool dropClear = blend && !alphaTest && src == GL_SRC_ALPHA && dst == GL_ONE_MINUS_SRC_ALPHA;
    SetCapability(GL_ALPHA_TEST, alphaTest || dropClear, applied_.alphaTest);
    GLenum alphaFunc = dropClear ? GL_GREATER : CompareFunc(rs[D3DRS_ALPHAFUNC]);
    float alphaRef = dropClear ? 0.0f : AlphaReference(rs[D3DRS_ALPHAFUNC], rs[D3DRS_ALPHAREF]);
    if (applied_.alphaFunc != alphaFunc || applied_.alphaRef != alphaRef) {
        glAlphaFunc(alphaFunc, alphaRef);
        applied_.alphaFunc = alphaFunc;
        applied_.alphaRef = alphaRef;
    }

    SetCapability(GL_BLEND, blend, applied_.blend);
    if (applied_.blendSrc != src || applied_.blendDst != dst) {
        glBlendFunc(src, dst);
        applied_.blendSrc = src;
        applied_.blendDst = dst;
    }
    ApplyLighting();
}

void GlDevice::ApplyCombine(int unit, const DWORD* ts)
{
    StageApplied& a = applied_.stages[unit];
    DWORD ops[6] = {ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2],
                    ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2]};
    // Lit vertices take their colour from the material, not from the vertex.
    if (unit == 0 && applied_.whiteDiffuse && renderStates_[D3DRS_LIGHTING] == 0) {
        DropWhiteModulate(ops[0], ops[1], ops[2]);
        DropWhiteModulate(ops[3], ops[4], ops[5]);
    }
    if (std::equal(ops, ops + 6, a.ops))
        return;
    std::copy(ops, ops + 6, a.ops);
    SelectUnit(unit);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // A disabled alpha operation under an enabled colour one passes the alpha through.
    DWORD alphaOp = ops[3] == D3DTOP_DISABLE ? DWORD(D3DTOP_SELECTARG1) : ops[3];
    DWORD alphaArg1 = ops[3] == D3DTOP_DISABLE ? D3DTA_CURRENT : ops[4];
    CombineSetup colour = CombineFor(ops[0], ops[1], ops[2]);
    CombineSetup alpha = CombineFor(alphaOp, alphaArg1, ops[5]);
    if (alpha.mode == GL_DOT3_RGBA)
        alpha.mode = GL_MODULATE;
    const GLenum sourceNames[2][3] = {{GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB},
                                      {GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA}};
    const GLenum operandNames[2][3] = {{GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB},
                                       {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA}};
    const CombineSetup* setups[2] = {&colour, &alpha};
    for (int part = 0; part < 2; ++part) {
        const CombineSetup& c = *setups[part];
        glTexEnvi(GL_TEXTURE_ENV, part == 0 ? GL_COMBINE_RGB : GL_COMBINE_ALPHA, GLint(c.mode));
        glTexEnvf(GL_TEXTURE_ENV, part == 0 ? GL_RGB_SCALE : GL_ALPHA_SCALE, c.scale);
        for (int i = 0; i < c.count; ++i) {
            GLenum source, operand;
            CombineArgument(c.args[i], part == 1, &source, &operand);
            glTexEnvi(GL_TEXTURE_ENV, sourceNames[part][i], GLint(source));
            glTexEnvi(GL_TEXTURE_ENV, operandNames[part][i], GLint(operand));
        }
        if (c.mode == GL_INTERPOLATE) {
            glTexEnvi(GL_TEXTURE_ENV, sourceNames[part][2], GLint(c.thirdSource));
            glTexEnvi(GL_TEXTURE_ENV, operandNames[part][2], GL_SRC_ALPHA);
        }
    }
}

void GlDevice::ApplySampler(int unit, TextureBase* t)
{
    const DWORD* ts = stageStates_[unit];
    bool mips = t->Levels().size() > 1;
    const DWORD want[5] = {MinFilter(ts[D3DTSS_MINFILTER], ts[D3DTSS_MIPFILTER], mips),
                           MagFilter(ts[D3DTSS_MAGFILTER]), AddressMode(ts[D3DTSS_ADDRESSU]),
                           AddressMode(ts[D3DTSS_ADDRESSV]), 0};
    const GLenum names[4] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                             GL_TEXTURE_WRAP_T};
    for (int i = 0; i < 4; ++i)
        if (t->appliedSampler[i] != want[i]) {
            SelectUnit(unit);
            glTexParameteri(GL_TEXTURE_2D, names[i], GLint(want[i]));
            t->appliedSampler[i] = want[i];
        }
}

void GlDevice::SelectUnit(int unit)
{
    if (applied_.activeUnit != unit) {
        gl_.ActiveTexture(GL_TEXTURE0 + GLenum(unit));
        applied_.activeUnit = unit;
    }
}

void GlDevice::SelectClientUnit(int unit)
{
    if (applied_.clientUnit != unit) {
        gl_.ClientActiveTexture(GL_TEXTURE0 + GLenum(unit));
        applied_.clientUnit = unit;
    }
}

// Each unit is selected only when one of its settings is really sent.
void GlDevice::ApplyStage(int unit, bool enabled)
{
    StageApplied& a = applied_.stages[unit];
    if (!enabled) {
        if (a.enabled != 0) {
            SelectUnit(unit);
            glDisable(GL_TEXTURE_2D);
        }
        a.enabled = 0;
        return;
    }
    if (a.enabled != 1) {
        SelectUnit(unit);
        glEnable(GL_TEXTURE_2D);
    }
    a.enabled = 1;
    // A stage without a texture reads opaque white, so its operations still pass the
    // vertex colour through.
    TextureBase* t = textures_[unit];
    GLuint name = t ? GLuint(t->handle) : white_;
    if (a.texture != name) {
        SelectUnit(unit);
        glBindTexture(GL_TEXTURE_2D, name);
        a.texture = name;
    }
    if (t)
        ApplySampler(unit, t);
    ApplyCombine(unit, stageStates_[unit]);
    D3DCOLOR factor = renderStates_[D3DRS_TEXTUREFACTOR];
    if (!a.factorValid || a.factor != factor) {
        float f[4];
        ColorFloats(factor, f);
        SelectUnit(unit);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, f);
        a.factor = factor;
        a.factorValid = true;
    }
}

void GlDevice::ApplyStages(DWORD)
{
    bool enabled = true;
    for (int s = 0; s < stageCount_; ++s) {
        // The first disabled colour operation ends the cascade.
        if (stageStates_[s][D3DTSS_COLOROP] == D3DTOP_DISABLE)
            enabled = false;
        ApplyStage(s, enabled && !PassesThrough(s));
    }
}

// A stage without a texture that only multiplies by its white or selects what came in
// changes no pixel; left out, the rasterizer spares a texture read per pixel.
bool GlDevice::PassesThrough(int stage) const
{
    const DWORD* ts = stageStates_[stage];
    return !textures_[stage] &&
           PassesUnderWhite(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2], stage == 0) &&
           PassesUnderWhite(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2], stage == 0);
}

GlDevice::ArrayLayout GlDevice::LayoutFor(const uint8_t* base, UINT stride) const
{
    ArrayLayout layout;
    layout.base = base;
    layout.stride = stride;
    layout.fvf = fvf_;
    const UINT sets = (fvf_ & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (int s = 0; s < kMaxTextureStages; ++s) {
        const UINT set = stageStates_[s][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        layout.texcoordSet[s] =
            s < stageCount_ && applied_.stages[s].enabled == 1 && set < sets ? int(set) : -1;
    }
    return layout;
}

// The first vertex to draw from when the arrays already point at the same memory in the
// same layout, or -1. Colours converted into the scratch buffer belong to one draw only.
GLint GlDevice::ReusedArrayStart(const ArrayLayout& wanted) const
{
    constexpr uintptr_t kMaxVertexStart = uintptr_t(1) << 20;
    const ArrayLayout& had = applied_.arrays;
    if (!had.base || !info_.bgraColours || had.stride != wanted.stride || had.fvf != wanted.fvf ||
        !std::equal(had.texcoordSet, had.texcoordSet + kMaxTextureStages, wanted.texcoordSet))
        return -1;
    const uintptr_t from = uintptr_t(had.base), to = uintptr_t(wanted.base);
    if (to < from || (to - from) % wanted.stride != 0 || (to - from) / wanted.stride >= kMaxVertexStart)
        return -1;
    return GLint((to - from) / wanted.stride);
}

// Returns the first vertex to draw.
GLint GlDevice::BindArrays(const uint8_t* base, UINT stride, UINT vertexCount)
{
    const ArrayLayout wanted = LayoutFor(base, stride);
    if (const GLint start = ReusedArrayStart(wanted); start >= 0)
        return start;
    applied_.arrays = wanted;
    UINT offset = 12;
    glVertexPointer(3, GL_FLOAT, GLsizei(stride), base);
    bool normals = (fvf_ & D3DFVF_NORMAL) != 0;
    if (applied_.normalArray != int(normals)) {
        applied_.normalArray = int(normals);
        normals ? glEnableClientState(GL_NORMAL_ARRAY) : glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (normals) {
        glNormalPointer(GL_FLOAT, GLsizei(stride), base + offset);
        offset += 12;
    }
    bool colours = (fvf_ & D3DFVF_DIFFUSE) != 0;
    if (applied_.colorArray != int(colours)) {
        applied_.colorArray = int(colours);
        colours ? glEnableClientState(GL_COLOR_ARRAY) : glDisableClientState(GL_COLOR_ARRAY);
    }
    if (colours) {
        if (info_.bgraColours) {
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(stride), base + offset);
        } else {
            scratch_.resize(size_t(vertexCount) * 4);
            for (UINT i = 0; i < vertexCount; ++i) {
                const uint8_t* c = base + size_t(i) * stride + offset;
                uint8_t* o = &scratch_[size_t(i) * 4];
                o[0] = c[2], o[1] = c[1], o[2] = c[0], o[3] = c[3];
            }
            glColorPointer(4, GL_UNSIGNED_BYTE, 0, scratch_.data());
        }
        offset += 4;
    } else {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f); // Direct3D's diffuse for vertices without one
    }
    if (fvf_ & D3DFVF_SPECULAR)
        offset += 4;
    UINT sets = (fvf_ & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    UINT setOffset[8] = {}, setSize[8] = {};
    static const UINT floats[4] = {2, 3, 4, 1};
    for (UINT i = 0; i < sets && i < 8; ++i) {
        setOffset[i] = offset;
        setSize[i] = floats[(fvf_ >> (16 + 2 * i)) & 3];
        offset += 4 * setSize[i];
    }
    for (int s = 0; s < stageCount_; ++s) {
        StageApplied& a = applied_.stages[s];
        const int set = wanted.texcoordSet[s];
        const bool use = set >= 0;
        if (int(use) != a.texcoords) {
            SelectClientUnit(s);
            use ? glEnableClientState(GL_TEXTURE_COORD_ARRAY) : glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            a.texcoords = int(use);
        }
        if (use) {
            SelectClientUnit(s);
            glTexCoordPointer(GLint(setSize[set]), GL_FLOAT, GLsizei(stride), base + setOffset[set]);
        }
    }
    return 0;
}

HRESULT GlDevice::BackendDraw(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride)
{
    MakeCurrent();
    DrainErrors();
    UINT n = VertexCount(type, count);
    const bool white = DiffuseAllWhite(static_cast<const uint8_t*>(vertices), stride, n, fvf_);
    if (!applied_.valid || applied_.stateSerial != stateSerial_ || applied_.whiteDiffuse != white) {
        applied_.whiteDiffuse = white;
        ApplyRenderStates();
        ApplyStages(fvf_);
        applied_.stateSerial = stateSerial_;
    }
    ApplyTransforms();
    applied_.valid = true;
    const GLint first = BindArrays(static_cast<const uint8_t*>(vertices), stride, n);
    glDrawArrays(PrimitiveMode(type), first, GLsizei(n));
    return DrainErrors() ? D3DERR_INVALIDCALL : D3D_OK;
}

void GlDevice::BackendClear(DWORD flags, D3DCOLOR color, float z)
{
    MakeCurrent();
    ApplyTransforms(); // the viewport bounds the clear, through the scissor box
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        float c[4];
        ColorFloats(color, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_ZBUFFER) && info_.depthBuffer) {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        applied_.depthWrite = 1;
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glEnable(GL_SCISSOR_TEST);
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::CaptureFrame()
{
    FrameImage frame;
    frame.width = int(drawableWidth_);
    frame.height = int(drawableHeight_);
    std::vector<uint8_t> bottomUp(size_t(frame.width) * frame.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    size_t row = size_t(frame.width) * 4;
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(&frame.rgba[size_t(y) * row], &bottomUp[size_t(frame.height - 1 - y) * row], row);
    StoreCapturedFrame(std::move(frame));
}

HRESULT GlDevice::BackendPresent()
{
    MakeCurrent();
    ClientSize(&drawableWidth_, &drawableHeight_);
    if (FrameCaptureEnabled())
        CaptureFrame();
    // The frame goes to the driver here. On a surface that is not a window (the offscreen
    // driver's pbuffer) the swap does nothing, not even a flush: the software rasterizer
    // would gather hundreds of frames unrasterized and draw the whole backlog when the
    // context is destroyed, which held the shutdown for seconds on a loaded machine.
    // Flushed, only a few frames are in flight, as behind a window's swap.
    if (FinishEachPresentEnabled())
        glFinish();
    else
        glFlush();
    SDL_GL_SwapWindow(window_);
    pacer_.AfterSwap(window_);
    return D3D_OK;
}

} // namespace plat::gfx
