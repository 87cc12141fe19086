// Linked into every test program: the environment a test runs in, whoever starts it
// (CTest, a developer, a debugger).
#include <cstdlib>

extern "C" {
// The GL driver stack (Mesa behind libglvnd) leaks in its own set-up; full stacks let the
// suppressions tell its leaks from ours.
const char* __asan_default_options()
{
    return "detect_leaks=1:fast_unwind_on_malloc=0";
}

const char* __lsan_default_suppressions()
{
    return "leak:libGLdispatch.so\n"
           "leak:plat::LoadGraphicsLibrary\n";
}
}

namespace
{
// Headless video and silent audio unless the caller chose otherwise.
struct HeadlessDefaults {
    HeadlessDefaults()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} g_headlessDefaults;
} // namespace
