#pragma once
// Makes a folder refuse new files while it lives. The superuser writes into any folder, so
// for it new files are also limited to zero bytes (and the limit's signal ignored).
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editor_test
{

class WriteBlocker
{
  public:
    explicit WriteBlocker(std::string folder) : folder_(std::move(folder))
    {
        ::chmod(folder_.c_str(), 0555);
        if (::geteuid() == 0) {
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            previous_ = std::signal(SIGXFSZ, SIG_IGN);
            rlimit none{0, saved_.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &none);
            limited_ = true;
        }
    }
    ~WriteBlocker()
    {
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &saved_);
            std::signal(SIGXFSZ, previous_);
        }
        ::chmod(folder_.c_str(), 0755);
    }
    WriteBlocker(const WriteBlocker&) = delete;
    WriteBlocker& operator=(const WriteBlocker&) = delete;

  private:
    std::string folder_;
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
    bool limited_ = false;
};

} // namespace editor_test
