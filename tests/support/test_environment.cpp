// Linked into every test program: the environment a test runs in, whoever starts it
// (CTest, a developer, a debugger).
#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

#include "platform/gfx/gfx_control.h"

extern "C" {
const char* __asan_default_options()
{
    return "detect_leaks=1";
}

// The GL driver stack (Mesa behind libglvnd) leaks in its own set-up.
const char* __lsan_default_suppressions()
{
    return "leak:libGLdispatch.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}
}

namespace
{
struct TestDefaults {
    TestDefaults()
    {
        // Headless video and silent audio unless the caller chose otherwise.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Tests step frames as fast as they can; the few that look at the pacing turn it on.
        plat::SetPresentPacing(false);
        // Keep the GL driver's libraries mapped until the end, so the leak checker can still
        // name them when it reports at exit (they are unloaded with the last context).
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libGLdispatch.so.0"})
            dlopen(lib, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    }
} g_testDefaults;
} // namespace
