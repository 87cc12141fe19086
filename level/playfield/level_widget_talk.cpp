// The opening talk of a level: the queued lines and what they show in the window "talk".
#include <string>

#include "engine/gui/ctrl.h"
#include "framework/controls/face_ctrl.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"
#include "level/playfield/level_widget.h"

namespace
{

// The lookups below go by these control names; each pair is indexed by side, 0 left and 1 right,
// as in TalkLine::side.
const char* const kTalkWindow = "talk";
const char* const kFaces[2] = {"left_face", "right_face"};
const char* const kFrames[2] = {"left_frame", "right_frame"};
const char* const kTexts[2] = {"left_text", "right_text"};

// Null both when the control is missing and when it is of another type, so callers need one test
// only.
cFaceCtrl* FindFace(int side)
{
    return dynamic_cast<cFaceCtrl*>(FindControl(kTalkWindow, kFaces[side]));
}

void ShowControl(const char* name, bool show)
{
    if (kiln::cCtrl* ctrl = FindControl(kTalkWindow, name))
        ctrl->Show(show);
}

void SetFace(cFaceCtrl* face, const TalkLine& line)
{
    face->SetImages(line.face, line.eye, line.mouth);
}

// The six controls a line needs, or false when the window lacks one.
struct TalkControls {
    cFaceCtrl* faces[2] = {};
    kiln::cCtrl* frames[2] = {};
    kiln::cCtrl* texts[2] = {};

    // Stops at the first missing control and leaves the later pointers null, so the arrays may be
    // used only after true.
    bool Find()
    {
        for (int side = 0; side < 2; ++side) {
            faces[side] = FindFace(side);
            frames[side] = FindControl(kTalkWindow, kFrames[side]);
            texts[side] = FindControl(kTalkWindow, kTexts[side]);
            if (!faces[side] || !frames[side] || !texts[side])
                return false;
        }
        return true;
    }
};

} // namespace

// The queue and its index are reset together, since talkShown indexes talkLines. Controls the
// window lacks are skipped.
void cLevelWidget::ResetTalk()
{
    talkLines.clear();
    talkShown = 0;
    for (int side = 0; side < 2; ++side) {
        ShowControl(kFrames[side], false);
        ShowControl(kTexts[side], false);
        if (cFaceCtrl* face = FindFace(side))
            face->SetImages("", "", "");
    }
}

void cLevelWidget::AddTalkLine(int side, const std::string& prefix, const std::string& textKey)
{
    TalkLine line{side, prefix + "_face", "", "", textKey};
    LoadFaceSprites(line.face, line.eye, line.mouth);
    talkLines.push_back(std::move(line));
}

// With prefix "speech_wife", the variant "sad" gives the eye "speech_wife_eye_sad" and an empty
// one "speech_wife_eye"; face and mouth have no variants.
void cLevelWidget::AddAnimatedTalkLine(int side, const std::string& prefix, const std::string& eyeVariant,
                                       const std::string& textKey)
{
    const std::string eye = eyeVariant.empty() ? prefix + "_eye" : prefix + "_eye_" + eyeVariant;
    TalkLine line{side, prefix + "_face", eye, prefix + "_mouth", textKey};
    LoadFaceSprites(line.face, line.eye, line.mouth);
    talkLines.push_back(std::move(line));
}

// talkShown counts the lines already put up, so this turns true while the last line is still on
// screen: with three lines, right after the third NextTalkLine.
bool cLevelWidget::IsTalkFinished()
{
    return talkLines.empty() || talkShown >= static_cast<int32_t>(talkLines.size());
}

void cLevelWidget::StartTalk()
{
    cFaceCtrl* faces[2] = {FindFace(0), FindFace(1)};
    TalkControls controls;
    // A talk that could not show its lines would hold the level behind the bars: the level
    // window comes instead.
    if (!faces[0] || !faces[1] || !controls.Find()) {
        ReturnToLevelWindow();
        return;
    }
    // Each side takes the portrait of its first queued line, so the second speaker is visible
    // before speaking. A side outside 0 and 1 is skipped because it indexes the arrays.
    bool set[2] = {false, false};
    for (const TalkLine& line : talkLines) {
        if (line.side < 0 || line.side > 1 || set[line.side])
            continue;
        SetFace(faces[line.side], line);
        set[line.side] = true;
        if (set[0] && set[1])
            break;
    }
    FadeIn();
    ShowScreen(kTalkWindow, 2);
    // Must come before NextTalkLine, which does nothing once the index has reached the end of the
    // queue.
    talkShown = 0;
    NextTalkLine();
}

void cLevelWidget::NextTalkLine()
{
    if (IsTalkFinished())
        return;
    TalkControls controls;
    if (!controls.Find())
        return;
    const TalkLine& line = talkLines[static_cast<size_t>(talkShown)];
    // Any side other than 1 speaks on the left, which keeps the index within the arrays.
    const int s = line.side == 1 ? 1 : 0;
    const int o = 1 - s;
    SetFace(controls.faces[s], line);
    controls.frames[s]->Show(true);
    controls.texts[s]->SetText(Text(line.textKey), 0);
    controls.texts[s]->Show(true);
    // The listener loses frame and text but keeps the portrait.
    controls.frames[o]->Show(false);
    controls.texts[o]->Show(false);
    ++talkShown;
}

void cLevelWidget::ReturnToLevelWindow()
{
    FadeOut();
    ShowScreen("level", 2);
}
