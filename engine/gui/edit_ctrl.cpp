/*
 * Turns key and character events into edits of a UTF-8 text. OnEvent passes keys to OnKey and
 * characters to OnCharacter; both fetch a copy of the text through the virtual GetText, edit it,
 * store it with SetText and post WE_EDIT_CHANGED. GetText here returns an empty string and SetText
 * does nothing, so a derived class must override both for typed text to accumulate.
 */
#include "engine/gui/edit_ctrl.h"

#include "engine/gui/ctrl_links.h"
#include "engine/gui/gui_events.h"

namespace kiln
{

namespace
{

bool IsContinuationByte(char c)
{
    // A continuation byte has 10 as its top two bits: 0xA9 & 0xC0 gives 0x80.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

size_t CodePointCount(const std::string& text)
{
    size_t n = 0;
    // Counting all bytes but the continuation bytes counts characters: C3 A9 is two bytes but one
    // code point.
    for (char c : text)
        n += !IsContinuationByte(c);
    return n;
}

// Drops the last code point: its continuation bytes and the byte that leads them.
void EraseLastCodePoint(std::string& text)
{
    while (!text.empty() && IsContinuationByte(text.back()))
        text.pop_back();
    // Text made of continuation bytes alone is already empty here, and pop_back on an empty string
    // is undefined.
    if (!text.empty())
        text.pop_back();
}

// A character code that names no code point (a lone surrogate, or beyond U+10FFFF) has no
// UTF-8 form.
bool AppendCodePoint(std::string& text, int c)
{
    const auto cp = static_cast<unsigned>(c);
    // Tested before any byte is added, so a refused code leaves the text unchanged.
    if (c < 0 || cp > 0x10FFFFu || (cp >= 0xD800u && cp <= 0xDFFFu))
        return false;
    if (cp < 0x80u) {
        text += static_cast<char>(cp);
    } else if (cp < 0x800u) {
        // Shifts bind tighter than the OR: U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        text += static_cast<char>(0xC0u | cp >> 6);
        text += static_cast<char>(0x80u | (cp & 0x3Fu));
    } else if (cp < 0x10000u) {
        text += static_cast<char>(0xE0u | cp >> 12);
        text += static_cast<char>(0x80u | (cp >> 6 & 0x3Fu));
        text += static_cast<char>(0x80u | (cp & 0x3Fu));
    } else {
        text += static_cast<char>(0xF0u | cp >> 18);
        text += static_cast<char>(0x80u | (cp >> 12 & 0x3Fu));
        text += static_cast<char>(0x80u | (cp >> 6 & 0x3Fu));
        text += static_cast<char>(0x80u | (cp & 0x3Fu));
    }
    return true;
}

// Grave accent, tilde, diaeresis and cedilla: the dead keys' characters.
bool IsNeverTyped(int c)
{
    return c == 96 || c == 126 || c == 168 || c == 184;
}

} // namespace

cEditCtrl::cEditCtrl(const std::string& controlName, cWindow* owner) : cCtrl(controlName, owner) {}

int cEditCtrl::OnEvent(int code, int p1, int p2)
{
    switch (code) {
    case CE_KEY_DOWN:
        OnKey(p1);
        break;
    case CE_CHAR:
        OnCharacter(p1);
        break;
    case CE_FOCUS_LOST:
        PostCtrlEvent(*this, WE_EDIT_FOCUS_LOST, 0);
        break;
    case CE_MOUSE_ENTER:
    case CE_MOUSE_LEAVE:
        cCtrl::OnEvent(code, p1, p2);
        break;
    default:
        break;
    }
    return 0;
}

void cEditCtrl::OnKey(int key)
{
    if (key == 8) {
        std::string text = GetText();
        // Nothing to erase means no change is reported.
        if (text.empty())
            return;
        EraseLastCodePoint(text);
        SetText(text, 0);
        PostCtrlEvent(*this, WE_EDIT_CHANGED, 0);
    } else if (key == 13) {
        PostCtrlEvent(*this, WE_EDIT_ENTER, 0);
    }
}

void cEditCtrl::OnCharacter(int c)
{
    if (!IsNeverTyped(c)) {
        std::string text = GetText();
        // The length is tested first because AppendCodePoint already alters the copy. A maxLength
        // of 0, the initial value, refuses all typing.
        if (CodePointCount(text) < maxLength && AppendCodePoint(text, c)) {
            SetText(text, 0);
            PostCtrlEvent(*this, WE_EDIT_CHANGED, 0);
        }
    }
    // Played for characters that were not appended as well.
    PlayCtrlSound("typing");
}

void cEditCtrl::SetText(const std::string&, int) {}

const char* cEditCtrl::GetClassName() const
{
    return "cEditCtrl";
}

std::string cEditCtrl::GetText() const
{
    return {};
}

void cEditCtrl::SetMaxLength(unsigned length)
{
    // A lower limit doesn't shorten the present text; it only stops further typing.
    maxLength = length;
}

unsigned cEditCtrl::GetMaxLength() const
{
    return maxLength;
}

} // namespace kiln
