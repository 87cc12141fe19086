// One frame of 10,000 textured, alpha-blended 32 x 32 sprites from 8 textures: through the
// engine's render batch on the OpenGL device, and through SDL2's own renderer (its OpenGL
// driver with its batching on, SDL_RenderGeometry) in a window of the same size. Sprites
// come grouped by texture (as the engine's callers draw) or with the texture changing at
// every sprite. The engine samples its sprite textures bilinearly; SDL's renderer samples
// nearest texels unless told otherwise, so it runs both ways ("linear" is the same sampling
// as the engine's). Both sides finish every frame (glFinish) before the next, so the time is
// that of frames drawn; "main_cpu_ms" is the main thread's CPU time per frame, apart from
// the driver's own threads, which is what the batch itself costs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/app/winmain.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "platform/gfx/gfx_control.h"
#include "platform/window/window.h"

namespace
{

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSprites = 10000, kTextures = 8, kSize = 32;

struct Sprite {
    float x, y;
    int texture;
};

// The same sprites for both renderers: spread over the window, texture by texture or
// changing texture at every sprite.
std::vector<Sprite> MakeSprites(bool grouped)
{
    std::vector<Sprite> sprites;
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 69069u + 1u) >> 8; };
    for (int i = 0; i < kSprites; ++i) {
        int texture = grouped ? i * kTextures / kSprites : i % kTextures;
        sprites.push_back({float(next() % (kWidth - kSize)), float(next() % (kHeight - kSize)), texture});
    }
    return sprites;
}

// RGBA texels of texture t: a colour of its own, alpha fading across the sprite.
std::vector<uint8_t> TexturePixels(int t)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            rgba.insert(rgba.end(),
                        {uint8_t(40 * t), uint8_t(255 - 30 * t), uint8_t(x * 8), uint8_t(64 + x * 6)});
    return rgba;
}

plat::LRESULT BenchWindowProc(plat::HWND w, unsigned m, plat::WPARAM wp, plat::LPARAM lp)
{
    return plat::DefWindowProc(w, m, wp, lp);
}

// The engine's renderer on its own device and window, made once.
struct EngineScene {
    EngineScene()
    {
        plat::RegisterClass("KilnRenderBench", &BenchWindowProc);
        kiln::g_Fullscreen = 0;
        kiln::g_hWnd = plat::CreateWindowEx(0, "KilnRenderBench", "render batch", plat::WS_CAPTION, 0, 0,
                                            kWidth, kHeight);
        kiln::CreateRender();
        plat::SetPresentPacing(false); // frames as fast as they are drawn, as SDL's are here
        plat::SetFinishEachPresent(true);
        ok = kiln::g_hWnd && kiln::LoadDirect3D() && kiln::CreateDirect3DDevice();
        if (!ok)
            return;
        kiln::g_Render->fullArea = kiln::IntRect{0, 0, kWidth, kHeight};
        kiln::g_Render->RestoreState();
        for (int t = 0; t < kTextures; ++t) {
            kiln::Image image(kiln::PF_R8G8B8A8, kSize, kSize, 1);
            std::vector<uint8_t> rgba = TexturePixels(t);
            uint8_t* p = image.LevelData(0);
            for (size_t i = 0; i < rgba.size(); i += 4) // the device's order: B, G, R, A
                p[i] = rgba[i + 2], p[i + 1] = rgba[i + 1], p[i + 2] = rgba[i], p[i + 3] = rgba[i + 3];
            textures[t] = kiln::RegisterTexture("sprite" + std::to_string(t), image);
        }
    }

    // One frame; the number of draw calls it made.
    int Frame(const std::vector<Sprite>& sprites)
    {
        kiln::cRender& r = *kiln::g_Render;
        r.frame = kiln::FrameCounters();
        if (!kiln::cRender::Begin())
            return 0;
        r.SetClearColor(0.0f, 0.25f, 0.25f, 1.0f);
        r.ClearTarget();
        r.Begin2D(float(kWidth), float(kHeight), false);
        r.SetBlendMode(1, 0.0f);
        batch.Clear();
        const kiln::Rect uv(0, 0, 1, 1);
        for (const Sprite& s : sprites)
            batch.AddQuad(textures[s.texture].get(), uv, 0xFFFFFFFFu, kiln::Rect(s.x, s.y, kSize, kSize));
        batch.Flush();
        kiln::cRender::End();
        kiln::cRender::SwapBuffers();
        return r.frame.drawCalls;
    }

    bool ok = false;
    kiln::RenderBatch batch;
    std::array<kiln::TexturePtr, kTextures> textures;
};

// SDL's renderer on its OpenGL driver, in a second window of the same size.
struct SdlScene {
    SdlScene()
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        // Asking for a driver by name turns SDL's batching off unless it is asked for too.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window =
            SDL_CreateWindow("sdl renderer", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer)
            return;
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        driver = info.name;
        finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        for (int t = 0; t < kTextures; ++t) {
            textures[t] =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
            std::vector<uint8_t> rgba = TexturePixels(t);
            SDL_UpdateTexture(textures[t], nullptr, rgba.data(), kSize * 4);
            SDL_SetTextureBlendMode(textures[t], SDL_BLENDMODE_BLEND);
        }
        ok = true;
    }

    void Frame(const std::vector<Sprite>& sprites)
    {
        SDL_SetRenderDrawColor(renderer, 0, 63, 63, 255);
        SDL_RenderClear(renderer);
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        for (const Sprite& s : sprites) {
            SDL_Vertex v[4];
            const float xs[2] = {s.x, s.x + kSize}, ys[2] = {s.y, s.y + kSize};
            for (int i = 0; i < 4; ++i) {
                v[i].position = SDL_FPoint{xs[i & 1], ys[i >> 1]};
                v[i].color = SDL_Color{255, 255, 255, 255};
                v[i].tex_coord = SDL_FPoint{float(i & 1), float(i >> 1)};
            }
            SDL_RenderGeometry(renderer, textures[s.texture], v, 4, indices, 6);
        }
        SDL_RenderPresent(renderer);
        // The renderer's context is current after its present.
        if (finish)
            finish();
    }

    bool ok = false;
    const char* driver = "";
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    void (*finish)() = nullptr;
    std::array<SDL_Texture*, kTextures> textures{};
};

EngineScene& Engine()
{
    static EngineScene scene;
    return scene;
}

SdlScene& Sdl()
{
    static SdlScene scene;
    return scene;
}

double MainThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Times the frames of a scene: real time by the benchmark, the main thread's CPU time here.
template <class Frame> void TimeFrames(benchmark::State& state, Frame&& frame)
{
    frame(); // outside the timing: the driver compiles its shaders for the state used
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = MainThreadSeconds();
        frame();
        cpu += MainThreadSeconds() - start;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["main_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_RenderBatchFrame(benchmark::State& state)
{
    EngineScene& scene = Engine();
    if (!scene.ok) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    const std::vector<Sprite> sprites = MakeSprites(state.range(0) != 0);
    int drawCalls = 0;
    TimeFrames(state, [&] { drawCalls = scene.Frame(sprites); });
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_RenderBatchFrame)
    ->ArgName("grouped")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SdlRenderGeometryFrame(benchmark::State& state)
{
    SdlScene& scene = Sdl();
    if (!scene.ok) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    state.SetLabel(scene.driver);
    const std::vector<Sprite> sprites = MakeSprites(state.range(0) != 0);
    for (SDL_Texture* t : scene.textures)
        SDL_SetTextureScaleMode(t, state.range(1) != 0 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    TimeFrames(state, [&] { scene.Frame(sprites); });
}
BENCHMARK(BM_SdlRenderGeometryFrame)
    ->ArgNames({"grouped", "linear"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
