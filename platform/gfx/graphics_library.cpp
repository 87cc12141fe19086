/*
 * Answers requests for d3d8.dll with a built-in Direct3D 8. A caller loads the library, looks up
 * Direct3DCreate8 through the handle, and frees the handle last; a null result marks failure at
 * each step, including those forced through CurrentLibraryFault.
 */
#include <SDL.h>
#include <cstring>

#include "platform/gfx/backends.h"
#include "platform/gfx/d3d8.h"
#include "platform/gfx/gfx_internal.h"

namespace plat
{

struct GraphicsLibrary {
    // Remembered from load time, so that freeing gives back SDL's video and GL driver only if this
    // handle took them, even if the recording mode has changed since.
    bool recording = false;
};

namespace
{

IDirect3D8* Direct3DCreate8(UINT sdkVersion)
{
    if (gfx::CurrentLibraryFault() == LibraryFault::NoDirect3D || sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return IsRecordingGraphics() ? gfx::CreateRecordingDirect3D() : gfx::CreateOpenGLDirect3D();
}

} // namespace

HMODULE LoadGraphicsLibrary(const char* fileName)
{
    if (!fileName || std::strcmp(fileName, "d3d8.dll") != 0)
        return nullptr;
    if (gfx::CurrentLibraryFault() == LibraryFault::NoLibrary)
        return nullptr;
    auto* library = new GraphicsLibrary;
    library->recording = IsRecordingGraphics();
    if (library->recording)
        return library;
    // The OpenGL back end needs the video subsystem and a loadable GL driver.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        delete library;
        return nullptr;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        delete library;
        return nullptr;
    }
    return library;
}

PFN_DIRECT3DCREATE8 GetDirect3DCreate8(HMODULE library, const char* procName)
{
    if (!library || !procName || std::strcmp(procName, "Direct3DCreate8") != 0)
        return nullptr;
    if (gfx::CurrentLibraryFault() == LibraryFault::NoEntryPoint)
        return nullptr;
    return &Direct3DCreate8;
}

void FreeGraphicsLibrary(HMODULE library)
{
    if (!library)
        return;
    if (!library->recording) {
        // SDL counts both loads and subsystem starts, so each successful load is matched by one
        // release here, in reverse order.
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    delete library;
}

} // namespace plat
