// What a screen of textured fill costs the OpenGL driver, per million pixels, under the
// states the graphics device sets for its draws: blending with and without the alpha test,
// texture environments (GL_COMBINE against GL_MODULATE and GL_REPLACE), a vertex colour or
// none, nearest and linear filtering, texture upload formats, scissor, and the window's
// framebuffer (alpha, depth and stencil bits). Plain OpenGL in an SDL window, so one state
// is changed at a time; on a software rasterizer the driver's own threads do the filling, so
// the figure that counts is the whole process's CPU time ("cpu_ms_per_Mpx"), beside real
// time. The rasterizer's thread count is the driver's (LP_NUM_THREADS in the environment):
// run the program once per value.
#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// One frame fills 4 * 1024 * 768 = 3,145,728 pixels. The texture must be at least as large as the
// window in both directions for one texel to fall on one pixel.
constexpr int kWidth = 1024, kHeight = 768, kTexture = 1024, kQuads = 4;

// The bits asked of SDL for the window's framebuffer. SDL treats them as minimums, so the driver
// may give more.
struct Visual {
    const char* name;
    int alpha, depth, stencil;
};

const Visual kVisuals[] = {
    {"rgb8_depth16", 0, 16, 0}, // SDL's defaults, which the game's window had
    {"rgb8_nodepth", 0, 0, 0},
    {"rgba8_nodepth", 8, 0, 0},
    {"rgb8_depth24_stencil8", 0, 24, 8},
};

// Modulate and CombineModulate compute the same product of texture and vertex colour and differ
// only in how it is set up.
enum class Env { Replace, Modulate, CombineModulate };

// The defaults are an opaque, modulated, vertex-coloured, nearest-filtered draw from the BGRA
// texture; "opaque_modulate_colour" is exactly that. premultiplied only picks the blend factor, so
// it has no effect unless blend is set.
struct FillState {
    const char* name;
    bool blend = false, premultiplied = false, alphaTest = false;
    Env env = Env::Modulate;
    bool colourArray = true, linear = false, scissor = false, rgbaUpload = false;
};

// The game's sprites are blended and alpha-tested under GL_COMBINE with a vertex colour;
// each row changes what is named.
const FillState kStates[] = {
    {.name = "opaque_replace", .env = Env::Replace, .colourArray = false},
    {.name = "opaque_replace_colour_array", .env = Env::Replace},
    {.name = "opaque_modulate_colour"},
    {.name = "opaque_combine_colour", .env = Env::CombineModulate},
    {.name = "blend_combine_colour", .blend = true, .env = Env::CombineModulate},
    {.name = "blend_combine_colour_alphatest", .blend = true, .alphaTest = true, .env = Env::CombineModulate},
    {.name = "blend_modulate_colour", .blend = true},
    {.name = "blend_modulate_colour_alphatest", .blend = true, .alphaTest = true},
    {.name = "blend_modulate_constant_colour", .blend = true, .colourArray = false},
    {.name = "blend_replace", .blend = true, .env = Env::Replace, .colourArray = false},
    {.name = "blend_replace_alphatest",
     .blend = true,
     .alphaTest = true,
     .env = Env::Replace,
     .colourArray = false},
    {.name = "premultiplied_replace",
     .blend = true,
     .premultiplied = true,
     .env = Env::Replace,
     .colourArray = false},
    {.name = "blend_combine_colour_alphatest_linear",
     .blend = true,
     .alphaTest = true,
     .env = Env::CombineModulate,
     .linear = true},
    {.name = "opaque_replace_linear", .env = Env::Replace, .colourArray = false, .linear = true},
    {.name = "blend_combine_colour_alphatest_scissor",
     .blend = true,
     .alphaTest = true,
     .env = Env::CombineModulate,
     .scissor = true},
    {.name = "opaque_replace_scissor", .env = Env::Replace, .colourArray = false, .scissor = true},
    {.name = "blend_combine_colour_alphatest_rgba_upload",
     .blend = true,
     .alphaTest = true,
     .env = Env::CombineModulate,
     .rgbaUpload = true},
    {.name = "opaque_replace_rgba_upload", .env = Env::Replace, .colourArray = false, .rgbaUpload = true},
};

// Stripes of clear, half-covered and opaque texels, as sprites have.
std::vector<uint8_t> TexturePixels()
{
    std::vector<uint8_t> p(size_t(kTexture) * kTexture * 4);
    for (int y = 0; y < kTexture; ++y)
        for (int x = 0; x < kTexture; ++x) {
            uint8_t* t = &p[(size_t(y) * kTexture + x) * 4];
            // Squares of 32 texels, shifted by one band per row of squares, which gives diagonal
            // stripes. At x = 40, y = 0 the band is 1 and alpha is 128; at x = 70, y = 40 it is (2
            // + 1) % 3 = 0, which is clear.
            const int band = (x / 32 + y / 32) % 3;
            // The byte order is blue, green, red, alpha, for an upload as GL_BGRA. The casts wrap,
            // so the blue ramp repeats every 256 texels.
            t[0] = uint8_t(x), t[1] = uint8_t(y), t[2] = uint8_t(x ^ y);
            t[3] = band == 0 ? 0 : band == 1 ? 128 : 255;
        }
    return p;
}

// Apply hands this layout to OpenGL by stride and offset, so a field may move, but its type and
// component count must match the pointer calls there.
struct Vertex {
    float x, y, z;
    uint8_t bgra[4];
    float u, v;
};

// One window and context per framebuffer format; made again when the format changes.
class Surface
{
  public:
    // If the window or context can't be made, it returns early with ok_ still false, and
    // SurfaceFor then reports the surface as missing.
    explicit Surface(const Visual& v)
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        // SDL keeps these attributes from one window to the next, so they are reset first. The
        // sizes have to be set before SDL_CreateWindow, because the window's pixel format is
        // chosen from them.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        // The fixed-function calls below, such as glTexEnvi and glAlphaFunc, don't exist in a core
        // profile.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, v.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, v.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, v.stencil);
        window_ = SDL_CreateWindow("fill", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_)
            return;
        SDL_GL_SetSwapInterval(0);
        glGenTextures(2, textures_);
        const std::vector<uint8_t> bgra = TexturePixels();
        // The second texture holds the same picture with red and blue exchanged, so an rgba_upload
        // row differs from its counterpart only in the upload format.
        std::vector<uint8_t> rgba = bgra;
        for (size_t i = 0; i < rgba.size(); i += 4)
            std::swap(rgba[i], rgba[i + 2]);
        for (int t = 0; t < 2; ++t) {
            glBindTexture(GL_TEXTURE_2D, textures_[t]);
            // Only level 0 is given. The default minifying filter wants mipmaps and would leave
            // the texture incomplete, so nothing can be drawn from it until Apply sets a filter
            // without them.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTexture, kTexture, 0, t == 0 ? GL_BGRA : GL_RGBA,
                         GL_UNSIGNED_BYTE, t == 0 ? bgra.data() : rgba.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel, with the origin at the top left and y growing downwards.
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(0, 0, kWidth, kHeight);
        // The scissor box is the whole window, so the scissored rows fill as many pixels as the
        // others and show the cost of the test alone.
        glScissor(0, 0, kWidth, kHeight);
        // u1 is 1 and v1 is 768 / 1024 = 0.75, which maps one texel to one pixel.
        const float u1 = float(kWidth) / kTexture, v1 = float(kHeight) / kTexture;
        const float xs[2] = {0, float(kWidth)}, ys[2] = {0, float(kHeight)};
        // Bit 0 of a corner picks the right edge and bit 1 the bottom, so corner 2 is (0, 768)
        // with texture coordinates (0, 0.75). The two triangles share the edge between corners 1
        // and 2 and cover each pixel once.
        const int corners[6] = {0, 1, 2, 2, 1, 3};
        for (int i : corners)
            quad_.push_back(
                Vertex{xs[i & 1], ys[i >> 1], 0, {255, 255, 255, 255}, (i & 1) * u1, (i >> 1) * v1});
        ok_ = true;
    }
    ~Surface()
    {
        // The textures go first, while their context still exists, then the context and last the
        // window. After a failed construction only what was made is released.
        if (context_) {
            glDeleteTextures(2, textures_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_)
            SDL_DestroyWindow(window_);
    }
    // A copy would delete the same window, context and textures a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    bool Ok() const { return ok_; }

    // The surface is shared by all rows of a format, so every state a row can change is set here
    // in both directions; one that was only switched on would carry over into the next row. A new
    // field in FillState needs the same treatment.
    void Apply(const FillState& s)
    {
        glBindTexture(GL_TEXTURE_2D, textures_[s.rgbaUpload ? 1 : 0]);
        const GLint filter = s.linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glEnable(GL_TEXTURE_2D);
        ApplyEnv(s.env);
        s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBlendFunc(s.premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        s.alphaTest ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
        // Drops fragments whose alpha is 0, the clear stripes of the texture; half-covered ones
        // pass.
        glAlphaFunc(GL_GREATER, 0.0f);
        s.scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // These are pointers into the vector's own memory, read at each draw call, so quad_ must
        // not change after this. It is filled only in the constructor.
        const auto* base = reinterpret_cast<const uint8_t*>(quad_.data());
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), base);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, u));
        if (s.colourArray) {
            glEnableClientState(GL_COLOR_ARRAY);
            // GL_BGRA in place of a component count tells OpenGL that the bytes are stored blue
            // first; it is allowed only with normalised types such as unsigned bytes here.
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, bgra));
        } else {
            glDisableClientState(GL_COLOR_ARRAY);
            // Drawing with a colour array leaves the current colour undefined, so it is set to
            // white again for the rows without one.
            glColor4f(1, 1, 1, 1);
        }
    }

    void Frame()
    {
        glClearColor(0.0f, 0.25f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The quads lie exactly over each other and the depth test is off, so none hides another
        // and all four are processed in full.
        for (int q = 0; q < kQuads; ++q)
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(quad_.size()));
        // Waits until the rendering is finished. Without it the loop would mostly time the queuing
        // of commands, and work could spill past the clock readings in BM_Fill.
        glFinish();
    }

  private:
    static void ApplyEnv(Env env)
    {
        if (env != Env::CombineModulate) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env == Env::Replace ? GL_REPLACE : GL_MODULATE);
            return;
        }
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        // Index 0 of each table is for the colour channels and index 1 for alpha, which GL_COMBINE
        // sets up separately.
        const GLenum modes[2] = {GL_COMBINE_RGB, GL_COMBINE_ALPHA};
        const GLenum src0[2] = {GL_SRC0_RGB, GL_SRC0_ALPHA}, src1[2] = {GL_SRC1_RGB, GL_SRC1_ALPHA};
        const GLenum op0[2] = {GL_OPERAND0_RGB, GL_OPERAND0_ALPHA},
                     op1[2] = {GL_OPERAND1_RGB, GL_OPERAND1_ALPHA};
        for (int part = 0; part < 2; ++part) {
            // Colour is computed from the sources' colours and alpha from their alphas. Each part
            // becomes texture times primary colour, the result GL_MODULATE gives for this texture.
            const GLint operand = part == 0 ? GL_SRC_COLOR : GL_SRC_ALPHA;
            glTexEnvi(GL_TEXTURE_ENV, modes[part], GL_MODULATE);
            glTexEnvi(GL_TEXTURE_ENV, src0[part], GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, op0[part], operand);
            glTexEnvi(GL_TEXTURE_ENV, src1[part], GL_PRIMARY_COLOR);
            glTexEnvi(GL_TEXTURE_ENV, op1[part], operand);
        }
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 1.0f);
        glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint textures_[2] = {};
    std::vector<Vertex> quad_;
    bool ok_ = false;
};

Surface* SurfaceFor(int visual)
{
    static std::unique_ptr<Surface> surface;
    static int current = -1;
    if (current != visual) {
        // The old surface must go before the new one is made. Otherwise its destructor would run
        // with the new context current, and its glDeleteTextures would hit the new textures.
        surface.reset();
        surface = std::make_unique<Surface>(kVisuals[visual]);
        // Recorded even when the construction failed, so a format without a context is tried once
        // and its remaining states get null at once.
        current = visual;
    }
    return surface->Ok() ? surface.get() : nullptr;
}

// Reads any POSIX clock as seconds: 2 s and 500,000,000 ns give 2.5. Only differences between two
// readings are used.
double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_Fill(benchmark::State& state, int visual, FillState fill)
{
    Surface* surface = SurfaceFor(visual);
    if (!surface) {
        state.SkipWithError("no OpenGL context for this framebuffer format");
        return;
    }
    surface->Apply(fill);
    surface->Frame(); // outside the timing: the driver compiles its shaders for the state
    // The process clock adds up the CPU time of all threads, the driver's included, so with
    // several threads at work it can run ahead of the wall clock.
    const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = Seconds(CLOCK_MONOTONIC);
    for (auto _ : state)
        surface->Frame();
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0, wall = Seconds(CLOCK_MONOTONIC) - wall0;
    // An iteration is 3.145728 million pixels, so 100 iterations make about 314.6; 0.5 s of CPU
    // time over them gives 500 / 314.6, about 1.59 ms per million. Starting the product with a
    // double keeps it out of int range limits.
    const double mpx = double(state.iterations()) * kQuads * kWidth * kHeight / 1e6;
    state.counters["cpu_ms_per_Mpx"] = cpu * 1e3 / mpx;
    state.counters["wall_ms_per_Mpx"] = wall * 1e3 / mpx;
}

// Every state on every framebuffer format, grouped by format so each window is made once.
int Register()
{
    // SurfaceFor keeps only one surface, so with the loops the other way round nearly every
    // benchmark would build a new window. The 4 formats and 18 states give 72 benchmarks.
    for (int v = 0; v < int(std::size(kVisuals)); ++v)
        for (const FillState& s : kStates) {
            // Names look like "fill/rgb8_depth16/opaque_replace", so a filter can select a format
            // or a state.
            const std::string name = std::string("fill/") + kVisuals[v].name + "/" + s.name;
            benchmark::RegisterBenchmark(name.c_str(), BM_Fill, v, s)
                ->MeasureProcessCPUTime()
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    return 0;
}

// Initialising this constant is what runs Register, ahead of main; its value is not used. It has
// to stay below kVisuals and kStates, which must be initialised before the loop reads them.
[[maybe_unused]] const int registered = Register();

} // namespace
