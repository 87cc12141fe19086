#pragma once
// One call that every part of the system logs through: a line to the console and to the
// HTML file "{AppPath}/_log.html". It does nothing while the application object is absent.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/text/format.h"

namespace kiln
{

inline constexpr const char* LOG_ERROR = "^4";
inline constexpr const char* LOG_WARNING = "^5";
inline constexpr const char* LOG_NORMAL = "^6";

void LogMessage(const char* sender, const char* level, const char* format, const FormatArg& first = kNoArg,
                const FormatArg& second = kNoArg);

// The console side of the log: receives a format with its colour codes and the two cells.
class LogConsoleSink
{
  public:
    virtual ~LogConsoleSink() = default;
    virtual void Print(const std::string& format, const FormatArg& first, const FormatArg& second) = 0;
};

// The HTML sink: "{AppPath}/_log.html", rewritten at every start, flushed after every line.
class HtmlLog
{
  public:
    HtmlLog(); // creates {AppPath} and opens the file
    // Opens the given file (tests), with a bound of its own.
    explicit HtmlLog(const std::string& path, size_t bound = kBound);
    ~HtmlLog(); // writes the footer and closes

    bool IsOpen() const { return file_ != nullptr; }
    void Line(const char* sender, const char* level, const std::string& message);
    void Print(const char* format, const FormatArg& first = kNoArg, const FormatArg& second = kNoArg);
    void Close();

    // Writes a text escaped for HTML, turning "^" colour codes into spans.
    void WriteEscaped(const std::string& text);

    // The file stops growing at about this size, with one line saying so: a script that
    // prints in a loop must not fill the disk.
    static constexpr size_t kBound = size_t(16) << 20;

  private:
    void Open(const std::string& path);
    // True once the file has reached its bound; the first time, that is written.
    bool Full();
    size_t EscapeColourCode(const std::string& text, size_t at, std::string& out);

    bool spanOpen_ = false;
    bool stopped_ = false;
    size_t bound_ = kBound;
    FILE* file_ = nullptr;
};

// Holder of the two sinks; one instance, made by the application object after the GUI.
class Logger
{
  public:
    Logger(float width, float height);
    ~Logger();

    LogConsoleSink* GetConsole() const { return console_.get(); }
    HtmlLog* GetHtmlLog() const { return html_.get(); }
    // The console is built by the GUI layer; it is handed over when it exists.
    void SetConsole(std::unique_ptr<LogConsoleSink> console) { console_ = std::move(console); }

    float width, height;

  private:
    std::unique_ptr<LogConsoleSink> console_;
    std::unique_ptr<HtmlLog> html_;
};

extern Logger* g_Logger;

// Tests observe log lines through a hook that sees every call, with or without the
// application object: sender, level and the filled message.
using LogHook = void (*)(void* user, const char* sender, const char* level, const std::string& message);
void SetLogHook(LogHook hook, void* user);

} // namespace kiln
