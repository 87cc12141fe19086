/*
 * Supplies time, sleeping, a single-instance lock, standard folders, language and path conversion
 * from POSIX calls and environment variables. The counter and the time of day go through
 * replaceable function pointers, with the system clocks used while those are null. Folder creation
 * converts separators through ToOsPath first, then builds the path one level at a time.
 */
#include "platform/os/os.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace plat
{

namespace
{
CounterSource g_counterSource = nullptr;
LocalTimeSource g_localTimeSource = nullptr;

int64_t RealCounter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Nanoseconds, matching the fixed frequency: 2 s and 5 ns give 2000000005.
    return int64_t(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

bool MakeDirs(const std::string& osPath)
{
    const std::string path = ToOsPath(osPath);
    if (path.empty())
        return false;
    std::string cur;
    // Runs one step past the end so the last name is made without a trailing slash. "/a/b" makes
    // "/a", then "/a/b"; the empty text before the first slash is skipped.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!cur.empty() && cur != "/") {
                if (mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST)
                    return false;
            }
        }
        if (i < path.size())
            cur += path[i];
    }
    struct stat st {
    };
    // EEXIST also comes back for a plain file, so the result has to be checked as a folder.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

int64_t QueryPerformanceCounter()
{
    return g_counterSource ? g_counterSource() : RealCounter();
}

int64_t QueryPerformanceFrequency()
{
    // Fixed, so a replacement counter must also count in nanoseconds.
    return 1000000000LL;
}

void SetPerformanceCounterSource(CounterSource source)
{
    g_counterSource = source;
}

void SetLocalTimeSource(LocalTimeSource source)
{
    g_localTimeSource = source;
}

LocalTime GetLocalTime()
{
    if (g_localTimeSource)
        return g_localTimeSource();
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm t{};
    time_t secs = tv.tv_sec;
    localtime_r(&secs, &t);
    return {t.tm_hour, t.tm_min, t.tm_sec, int(tv.tv_usec / 1000)};
}

void SleepMilliseconds(unsigned ms)
{
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    // An interrupted sleep leaves the remaining time in ts, and the loop sleeps on for just that.
    // 1500 ms starts as 1 s and 500000000 ns.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

int CreateNamedMutex(const std::string& name)
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (dir && *dir) ? dir : "";
    if (folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        folder = (tmp && *tmp) ? tmp : "/tmp";
    }
    std::string path = folder + "/" + name + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -2;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? -1 : -2;
    }
    // The descriptor is the handle; the lock is held while it stays open. The lock file itself is
    // left on disk.
    return fd;
}

void CloseNamedMutex(int handle)
{
    if (handle >= 0) {
        flock(handle, LOCK_UN);
        close(handle);
    }
}

std::string GetExecutablePath()
{
    char buf[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0)
        return {};
    // readlink adds no terminating zero, so the length comes from n.
    return std::string(buf, size_t(n));
}

std::string GetUserProfileFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

std::string GetAppDataFolder(bool create)
{
    std::string folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored and the home folder used instead.
    if (xdg && *xdg == '/') {
        folder = xdg;
    } else {
        std::string home = GetUserProfileFolder();
        if (home.empty())
            return {};
        folder = home + "/.local/share";
    }
    // Stops at one character so that "/" survives.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (create && !MakeDirs(folder))
        return {};
    return folder;
}

std::string GetUserLanguage()
{
    // The same order of precedence the C library uses for messages.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The first variable that is set and not empty decides, even when it yields "". "de_DE.UTF-8"
    // gives "de"; "C.UTF-8" gives "".
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (!v || !*v)
            continue;
        std::string s(v);
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0)
            return {};
        size_t end = s.find_first_of("_.@-");
        return s.substr(0, end);
    }
    return {};
}

std::string ToOsPath(const std::string& path)
{
    std::string out = path;
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

bool MakeDirectories(const std::string& path)
{
    return MakeDirs(path);
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    return std::fopen(ToOsPath(path).c_str(), mode);
}

} // namespace plat
