#pragma once
// The developer console: a drop-down overlay that keeps every log line in colour, shows the
// newest ones above an edit line, and runs what is typed there as Lua text, with a command
// history prefilled from "{StaticPath}/conf/concom.txt". Keys reach it only while the
// application object's console switch is on.
#include <deque>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace kiln
{

class cFont;

class cConsole : public LogConsoleSink
{
  public:
    // The most lines kept; the oldest go first, so a long run cannot grow without bound.
    static constexpr size_t kMaxLines = 5000;

    cConsole(float width, float height, float openHeight);

    void Print(const std::string& format, const FormatArg& first, const FormatArg& second) override;
    bool OnKeyDown(int key);
    bool OnChar(int c);
    // Slides and draws; true when something was drawn.
    bool Render(float dt);

    bool IsClosed() const { return slidePosition_ <= 0.0f; }
    const std::deque<std::string>& GetLines() const { return lines_; }
    const std::vector<std::string>& GetHistory() const { return history_; }
    int GetHistoryIndex() const { return historyIndex_; }
    const std::string& GetEditLine() const { return editLine_; }
    int GetCursor() const { return cursor_; }
    int GetScroll() const { return scroll_; }
    int GetVisibleLines() const { return visibleLines_; }
    float GetSlidePosition() const { return slidePosition_; }
    float GetSlideSpeed() const { return slideSpeed_; }

  private:
    void LoadHistory();
    void ToggleSlide();
    void Slide(float dt);
    void CountVisibleLines();
    void Draw();
    void Complete();
    void Submit();
    void RecallHistory(int step);
    void PageUp();
    void PageDown();
    void SetEditLine(const std::string& text);
    int EditLength() const;

    std::deque<std::string> lines_;
    std::string pending_; // text printed without a line end, shown as the last line
    int lineCount_ = 0;
    int visibleLines_ = 0;
    int scroll_ = 0;
    std::vector<std::string> history_;
    int historyIndex_ = 0;
    std::string editLine_;
    int cursor_ = 0; // in characters
    float slidePosition_ = 0.0f;
    float slideSpeed_ = 0.0f;
    float width_, height_, openHeight_;
    cFont* font_ = nullptr;
};

// Runs the text through the script host; true when it loaded and ran without error.
bool RunConsoleCommand(const char* text);

} // namespace kiln
