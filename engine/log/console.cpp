#include "engine/log/console.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include <utf8.h>

#include "engine/gui/input_source.h"
#include "engine/log/console_links.h"
#include "engine/render/text_layout.h"
#include "engine/text/strings.h"
#include "platform/window/window.h"

namespace kiln
{

namespace
{

constexpr int kToggleChar = 96; // the grave accent

// Byte offset of the character index. The edit line may hold a history entry from the
// command list or a global's name, which need not be valid UTF-8: characters are stepped
// over as drawing reads them (a damaged byte is one character), never past the end.
size_t ByteOffset(const std::string& text, int index)
{
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < index && p != end; ++i)
        ReadCodePoint(p, end);
    return static_cast<size_t>(p - text.data());
}

int CharacterCount(const std::string& text)
{
    int n = 0;
    for (const char *p = text.data(), *end = p + text.size(); p != end; ++n)
        ReadCodePoint(p, end);
    return n;
}

void EraseCharacter(std::string& text, int index)
{
    const size_t from = ByteOffset(text, index);
    const size_t to = ByteOffset(text, index + 1);
    text.erase(from, to - from);
}

} // namespace

cConsole::cConsole(float width, float height, float openHeight)
    : width_(width), height_(height), openHeight_(openHeight)
{
    LoadHistory();
}

void cConsole::LoadHistory()
{
    // One Lua statement per line; empty lines are skipped.
    std::string text;
    if (ReadConsoleCommandList(text))
        history_ = SplitString("\n", text);
    historyIndex_ = static_cast<int>(history_.size());
}

void cConsole::Print(const std::string& format, const FormatArg& first, const FormatArg& second)
{
    const std::string text = Format(format.c_str(), first, second);
    // The pending line was shown as the last line by the previous print; it grows now.
    if (!lines_.empty() && !pending_.empty())
        lines_.pop_back();
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            lines_.push_back(pending_);
            pending_.clear();
        } else {
            pending_ += c;
        }
    }
    if (!pending_.empty())
        lines_.push_back(pending_);
    while (lines_.size() > kMaxLines)
        lines_.pop_front();
    lineCount_ = scroll_ = static_cast<int>(lines_.size());
}

bool cConsole::OnChar(int c)
{
    if (c == kToggleChar) {
        ToggleSlide();
        return true;
    }
    if (IsClosed())
        return false;
    if (ConsoleFontHasGlyph(font_, c)) {
        std::string encoded;
        utf8::unchecked::append(static_cast<uint32_t>(c), std::back_inserter(encoded));
        editLine_.insert(ByteOffset(editLine_, cursor_), encoded);
        ++cursor_;
    }
    return true; // a character the font can't draw is swallowed too
}

void cConsole::ToggleSlide()
{
    if (slidePosition_ <= 0.0f)
        slideSpeed_ = 2.0f * openHeight_;
    else if (slidePosition_ >= openHeight_)
        slideSpeed_ = -2.0f * openHeight_;
    else
        slideSpeed_ = -slideSpeed_;
}

bool cConsole::OnKeyDown(int key)
{
    if (IsClosed())
        return false;
    switch (key) {
    case plat::VK_BACK:
        if (cursor_ > 0)
            EraseCharacter(editLine_, --cursor_);
        break;
    case plat::VK_TAB:
        Complete();
        break;
    case plat::VK_RETURN:
        Submit();
        break;
    case plat::VK_PRIOR:
        PageUp();
        break;
    case plat::VK_NEXT:
        PageDown();
        break;
    case plat::VK_END:
        cursor_ = EditLength();
        break;
    case plat::VK_HOME:
        cursor_ = 0;
        break;
    case plat::VK_LEFT:
        cursor_ = std::max(cursor_ - 1, 0);
        break;
    case plat::VK_UP:
        RecallHistory(-1);
        break;
    case plat::VK_RIGHT:
        cursor_ = std::min(cursor_ + 1, EditLength());
        break;
    case plat::VK_DOWN:
        RecallHistory(1);
        break;
    case plat::VK_DELETE:
        if (cursor_ < EditLength())
            EraseCharacter(editLine_, cursor_);
        break;
    default:
        break;
    }
    return true;
}

void cConsole::Complete()
{
    // The newest history entry that starts with the edit line; failing that, the name of a
    // script global that the last word of the edit line begins.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (it->compare(0, editLine_.size(), editLine_) == 0) {
            SetEditLine(*it);
            return;
        }
    }
    size_t start = editLine_.size();
    while (start > 0) {
        const unsigned char c = static_cast<unsigned char>(editLine_[start - 1]);
        if (!(std::isalnum(c) || c == '_'))
            break;
        --start;
    }
    const std::string word = editLine_.substr(start);
    if (word.empty())
        return;
    std::vector<std::string> names;
    for (const std::string& name : ListScriptGlobals())
        if (name.compare(0, word.size(), word) == 0)
            names.push_back(name);
    if (names.empty())
        return;
    // Several candidates complete as far as they agree.
    std::string common = names.front();
    for (const std::string& name : names) {
        size_t n = 0;
        while (n < common.size() && n < name.size() && common[n] == name[n])
            ++n;
        common.resize(n);
    }
    SetEditLine(editLine_.substr(0, start) + common);
}

void cConsole::Submit()
{
    RunConsoleCommand(editLine_.c_str());
    if (!editLine_.empty() && (history_.empty() || history_.back() != editLine_))
        history_.push_back(editLine_);
    historyIndex_ = static_cast<int>(history_.size());
    editLine_.clear();
    cursor_ = 0;
}

void cConsole::RecallHistory(int step)
{
    const int size = static_cast<int>(history_.size());
    historyIndex_ = std::clamp(historyIndex_ + step, 0, size);
    if (historyIndex_ < size)
        editLine_ = history_[historyIndex_];
    else if (step > 0)
        editLine_.clear();
    cursor_ = EditLength();
}

void cConsole::PageUp()
{
    if (ReadLeftCtrlDown()) {
        scroll_ = std::min(visibleLines_ - 1, lineCount_);
        return;
    }
    scroll_ = std::max(scroll_ - 1, visibleLines_ - 1);
    scroll_ = std::min(scroll_, lineCount_);
    scroll_ = std::max(scroll_, 0);
}

void cConsole::PageDown()
{
    if (ReadLeftCtrlDown())
        scroll_ = lineCount_;
    else
        scroll_ = std::min(scroll_ + 1, lineCount_);
}

void cConsole::SetEditLine(const std::string& text)
{
    editLine_ = text;
    cursor_ = EditLength();
}

int cConsole::EditLength() const
{
    return CharacterCount(editLine_);
}

bool cConsole::Render(float dt)
{
    // Fonts load after the first frames: look again until the font is there.
    if (!font_) {
        font_ = FindConsoleFont();
        // The count so far was made with lines one unit high; a console already at rest
        // would keep it.
        if (font_)
            CountVisibleLines();
    }
    Slide(dt);
    if (slidePosition_ <= 0.0f || !font_)
        return false;
    Draw();
    return true;
}

void cConsole::Slide(float dt)
{
    if (slideSpeed_ == 0.0f)
        return;
    slidePosition_ += slideSpeed_ * dt;
    if (slidePosition_ <= 0.0f) {
        slidePosition_ = 0.0f;
        slideSpeed_ = 0.0f;
    } else if (slidePosition_ >= openHeight_) {
        slidePosition_ = openHeight_;
        slideSpeed_ = 0.0f;
    }
    CountVisibleLines();
}

void cConsole::CountVisibleLines()
{
    const float lineHeight = ConsoleFontLineHeight(font_);
    visibleLines_ = static_cast<int>(slidePosition_ / (lineHeight != 0.0f ? lineHeight : 1.0f));
}

void cConsole::Draw()
{
    DrawConsole(*this, font_, width_, height_);
}

bool RunConsoleCommand(const char* text)
{
    return RunConsoleText(text ? text : "");
}

} // namespace kiln
