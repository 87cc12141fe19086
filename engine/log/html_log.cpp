/*
 * Keeps the log as an XHTML page through one C stream: opening writes the page head, each message
 * is escaped and flushed, and closing writes the tail. Colour codes in the text become spans, and
 * spanOpen_ remembers between calls whether one is still open. Line and Print first ask Full,
 * which ends their output once the file has grown to bound_. If the file can't be opened, file_
 * stays null and Line, Print and Close do nothing.
 */
#include "engine/fs/file_system.h"
#include "engine/fs/path_record.h"
#include "engine/log/log.h"
#include "engine/render/text_layout.h"
#include "platform/os/files.h"
#include "platform/os/os.h"

namespace kiln
{

namespace
{
const char* const kHeader[] = {
    // clang-format off
    "<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' 'http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd'>",
    // clang-format on
    "<html xmlns='http://www.w3.org/1999/xhtml'>",
    "<head>",
    "  <title>kiln15 log file</title>",
    "  <meta http-equiv='Content-Type' content='text/html; charset=utf-8' />",
    "  <style type='text/css'>",
    "    <!--",
    "    body { font-size:10pt; font-family:monospace; background-color: darkgray }",
    "    .error { color:darkred }",
    "    .warning { color:saddlebrown }",
    "    .sender { font-weight:bolder; color:white }",
    "    .text {}",
    "    .time { color:darkgreen }",
    "    -->",
    "  </style>",
    "</head>",
    "<body><p>",
};

// '6' has no colour of its own: like any unlisted character it gives null, so the text falls back
// to the colour of its class.
const char* SpanColour(char digit)
{
    switch (digit) {
    case '0':
        return "black";
    case '1':
        return "blue";
    case '2':
        return "green";
    case '3':
        return "lightblue";
    case '4':
        return "red";
    case '5':
        return "purple";
    case '7':
        return "white";
    default:
        return nullptr;
    }
}
} // namespace

HtmlLog::HtmlLog()
{
    cFileSystem::CreateFolder(PathRecord(std::string("{AppPath}")).full);
    PathRecord file(std::string("{AppPath}/_log.html"));
    Open(file.full);
    if (file_ && cFileSystem::grantEveryoneAccess)
        cFileSystem::SetAccess(file);
}

HtmlLog::HtmlLog(const std::string& path, size_t bound) : bound_(bound)
{
    Open(path);
}

HtmlLog::~HtmlLog()
{
    Close();
}

void HtmlLog::Open(const std::string& path)
{
    // Only a regular file: a FIFO of that name would block the start until it is read.
    file_ = plat::OpenFileStream(path, "wb");
    if (!file_)
        return;
    for (const char* line : kHeader) {
        std::fputs(line, file_);
        std::fputs(" \n", file_);
    }
    std::fflush(file_);
}

void HtmlLog::Close()
{
    if (!file_)
        return;
    std::fputs("</p></body>\n</html>\n", file_);
    std::fclose(file_);
    // Null makes a second Close do nothing; Logger closes the log by hand and the destructor then
    // calls Close again.
    file_ = nullptr;
}

// The "^" at `at` closes an open colour span; the whole character after it may open a new
// one (a multi-byte character is never split, so the file stays valid UTF-8; a damaged byte
// counts as a character of its own). Returns the index of the code's last byte; a "^" at
// the very end ends the text.
size_t HtmlLog::EscapeColourCode(const std::string& text, size_t at, std::string& out)
{
    if (spanOpen_) {
        out += "</span>";
        spanOpen_ = false;
    }
    const size_t n = text.size();
    if (at + 1 >= n)
        return n;
    const char* next = text.data() + at + 1;
    const uint32_t code = ReadCodePoint(next, text.data() + n);
    // The test below 0x80 keeps the cast from folding a wider character onto a digit: U+0134 would
    // otherwise become 0x34, '4', and open a red span.
    if (const char* colour = code < 0x80 ? SpanColour(static_cast<char>(code)) : nullptr) {
        out += "<span style='color:";
        out += colour;
        out += "'>";
        spanOpen_ = true;
    }
    // For "^4Hi" with at = 0, next stands at 2 after the digit, so 1 is returned and the loop's
    // ++i goes on at 'H'. A character with no colour is dropped just the same.
    return static_cast<size_t>(next - text.data()) - 1;
}

void HtmlLog::WriteEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char ch = text[i];
        switch (ch) {
        case '\n':
            if (spanOpen_) {
                out += "</span>";
                spanOpen_ = false;
            }
            out += "<br />\n";
            break;
        case ' ':
            // A run of spaces would collapse to one in a browser, so a space at the start or
            // beside another one is made non-breaking; a single space between words stays plain
            // and lets the line wrap.
            if (i == 0 || text[i - 1] == ' ' || (i + 1 < n && text[i + 1] == ' '))
                out += "&nbsp;";
            else
                out += ' ';
            break;
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '^':
            i = EscapeColourCode(text, i, out);
            break;
        default:
            out += ch;
            break;
        }
    }
    std::fwrite(out.data(), 1, out.size(), file_);
}

bool HtmlLog::Full()
{
    if (stopped_)
        return true;
    // The size is tested before a line is written, so the last line may carry the file past the
    // bound. A failed ftell gives -1 and counts as full.
    const long size = std::ftell(file_);
    if (size >= 0 && static_cast<size_t>(size) < bound_)
        return false;
    stopped_ = true;
    std::fputs("<span class='sender'>Log: </span><span class='error'>", file_);
    WriteEscaped(Format("The log file has reached %i bytes; nothing more is written to it",
                        static_cast<long long>(bound_)));
    std::fputs("</span><br />\n", file_);
    std::fflush(file_);
    return true;
}

void HtmlLog::Line(const char* sender, const char* level, const std::string& message)
{
    if (!file_ || Full())
        return;
    const char* cls = "text";
    // The first character is tested so that an empty level is not read past its end; the digit
    // alone picks the class, so "^4" gives error and "^5" warning.
    if (level && level[0] && level[1] == '4')
        cls = "error";
    else if (level && level[0] && level[1] == '5')
        cls = "warning";
    std::fputs("<span class='sender'>", file_);
    std::fputs(sender ? sender : "", file_);
    std::fputs(": </span><span class='", file_);
    std::fputs(cls, file_);
    std::fputs("'>", file_);
    WriteEscaped(message);
    std::fflush(file_);
    // A colour span the message left open would swallow the rest of the line.
    if (spanOpen_) {
        std::fputs("</span>", file_);
        spanOpen_ = false;
    }
    std::fputs("</span><br />\n", file_);
    std::fflush(file_);
}

void HtmlLog::Print(const char* format, const FormatArg& first, const FormatArg& second)
{
    if (!file_ || Full())
        return;
    WriteEscaped(Format(format ? format : "", first, second));
    std::fflush(file_);
}

} // namespace kiln
