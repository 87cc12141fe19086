#pragma once
// Kernel, shell-folder and C-runtime services the engine uses, on POSIX.
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat
{

// Performance counter: monotonic ticks and their frequency (ticks per second).
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();

// A test may replace the counter with a clock it advances itself; null restores the real one.
using CounterSource = int64_t (*)();
void SetPerformanceCounterSource(CounterSource source);

// Local time of day.
struct LocalTime {
    int hour, minute, second, millisecond;
};
LocalTime GetLocalTime();

// A test may fix the time of day (the game seeds its random numbers from it); null restores
// the real one.
using LocalTimeSource = LocalTime (*)();
void SetLocalTimeSource(LocalTimeSource source);

void SleepMilliseconds(unsigned ms);

// Named single-instance lock: an exclusive flock on a lock file named after the mutex in
// $XDG_RUNTIME_DIR, else the temp folder. Returns a handle >= 0, -1 when another process
// holds it, -2 when it cannot be made.
int CreateNamedMutex(const std::string& name);
void CloseNamedMutex(int handle);

// Folders, UTF-8, with "/" separators and no trailing separator.
std::string GetExecutablePath();           // the executable's full path, "" when unknown
std::string GetAppDataFolder(bool create); // $XDG_DATA_HOME or ~/.local/share, "" when unknown
std::string GetUserProfileFolder();        // $HOME, "" when unknown

// The user's ISO 639 language name from the environment's locale, such as "en" or "de";
// "" when none is set.
std::string GetUserLanguage();

} // namespace plat

namespace plat
{
// Creates a folder and every missing parent ("/" separators); true when it exists after.
bool MakeDirectories(const std::string& path);
// fopen on a path that may use "\" separators, which become "/" (the root is kept).
FILE* OpenFile(const std::string& path, const char* mode);
// Turns an engine path ("\" separators) into an OS path ("/" separators).
std::string ToOsPath(const std::string& path);
} // namespace plat
