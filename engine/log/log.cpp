/*
 * Sends one log call to up to three receivers: the hook, which sees it even without an application
 * object, then the console and the HTML file held by g_Logger. The hook and the file get the
 * filled message, while the console gets an unfilled format and the two arguments.
 */
#include "engine/log/log.h"

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/log/console.h"

namespace kiln
{

Logger* g_Logger = nullptr;

namespace
{
LogHook g_hook = nullptr;
void* g_hookUser = nullptr;
} // namespace

void SetLogHook(LogHook hook, void* user)
{
    g_hook = hook;
    g_hookUser = user;
}

void LogMessage(const char* sender, const char* level, const char* format, const FormatArg& first,
                const FormatArg& second)
{
    if (g_hook)
        g_hook(g_hookUser, sender ? sender : "", level ? level : "",
               Format(format ? format : "", first, second));
    if (!g_Game || !g_Logger)
        return;
    if (LogConsoleSink* console = g_Logger->GetConsole()) {
        // With sender "DX8", level "^5" and format "code %i" this gives "^7DX8^6: ^5code %i" and a
        // newline; the console fills in the rest.
        std::string composed =
            Format("^7%s^6: %s%s\n", FormatArg(sender), FormatArg(level), FormatArg(format));
        console->Print(composed, first, second);
    }
    if (HtmlLog* html = g_Logger->GetHtmlLog(); html && html->IsOpen())
        html->Line(sender, level, Format(format ? format : "", first, second));
}

Logger::Logger(float w, float h) : width(w), height(h)
{
    // Set before the sinks exist, so that the LogMessage below can already reach the console.
    g_Logger = this;
    console_ = std::make_unique<cConsole>(w, h, h * 5.0f / 6.0f);
    html_ = std::make_unique<HtmlLog>();
    if (!html_->IsOpen())
        LogMessage("Log", LOG_ERROR, "Can't write the log file %s",
                   ShownPath(PathRecord(std::string("{AppPath}/_log.html")).full));
}

Logger::~Logger()
{
    if (html_)
        html_->Close();
    html_.reset();
    console_.reset();
    if (g_Logger == this)
        g_Logger = nullptr;
}

} // namespace kiln
