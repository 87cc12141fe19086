// The talk queue as level start and entering play use it; the dialogue window's showing of
// the lines comes with the talk dialogues.
#include "framework/game/middle.h"
#include "level/playfield/level_widget.h"

void cLevelWidget::ResetTalk()
{
    talkLines.clear();
    talkShown = 0;
}

void cLevelWidget::AddTalkLine(int side, const std::string& prefix, const std::string& textKey)
{
    talkLines.push_back({side, prefix + "_face", std::string(), std::string(), textKey});
}

void cLevelWidget::AddAnimatedTalkLine(int side, const std::string& prefix, const std::string& eyeVariant,
                                       const std::string& textKey)
{
    const std::string eye = eyeVariant.empty() ? prefix + "_eye" : prefix + "_eye_" + eyeVariant;
    talkLines.push_back({side, prefix + "_face", eye, prefix + "_mouth", textKey});
}

bool cLevelWidget::IsTalkFinished()
{
    return talkLines.empty() || talkShown >= static_cast<int32_t>(talkLines.size());
}

void cLevelWidget::NextTalkLine()
{
    if (!IsTalkFinished())
        ++talkShown;
}

void cLevelWidget::StartTalk()
{
    talkShown = 0;
    NextTalkLine();
}

void cLevelWidget::ReturnToLevelWindow()
{
    if (g_Middle)
        g_Middle->ShowScreenWindow("level", 2);
}
