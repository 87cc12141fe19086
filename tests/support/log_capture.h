#pragma once
// Collects every log line made while it lives, with or without the application object.
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace kiln_test
{

class LogCapture
{
  public:
    struct Line {
        std::string sender, level, message;
    };

    LogCapture() { kiln::SetLogHook(&LogCapture::Hook, this); }
    ~LogCapture() { kiln::SetLogHook(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when some line's message contains the text (and, when given, comes from sender).
    bool Contains(const std::string& text, const std::string& sender = "") const
    {
        for (const auto& l : lines)
            if (l.message.find(text) != std::string::npos && (sender.empty() || l.sender == sender))
                return true;
        return false;
    }
    size_t Count(const std::string& text) const
    {
        size_t n = 0;
        for (const auto& l : lines)
            n += l.message.find(text) != std::string::npos;
        return n;
    }
    void Clear() { lines.clear(); }

    std::vector<Line> lines;

  private:
    static void Hook(void* user, const char* sender, const char* level, const std::string& message)
    {
        static_cast<LogCapture*>(user)->lines.push_back({sender, level, message});
    }
};

} // namespace kiln_test
