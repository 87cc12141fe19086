/*
 * Plays the comics and moves on to the next screen. SetupComics only stores the lists, and
 * AfterLoad hands them to the frame and caption found in the level, so it has to be called before
 * AfterLoad. InputPlay then advances both objects together, and the frame alone decides when the
 * comics end.
 */
#include "scene/screens/comics_widget.h"

#include "engine/app/winmain.h"
#include "framework/game/middle.h"
#include "scene/screens/comics_frame.h"
#include "scene/screens/screen_scene.h"

namespace
{

constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kSpace = 32;

template <class Kind> Kind* FirstOfType(cBaseWidget& scene, int type)
{
    ObjectList found;
    scene.FindObjectsByType(found, type, -1);
    // Only the first object found counts; null when there is none or it is of another class.
    return found.empty() ? nullptr : dynamic_cast<Kind*>(found.front());
}

} // namespace

const PalettePage& ComicsPalettePage()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const PalettePage page = {
        {"editor_info", 15, ""},
        {"editor_text", 16, ""},
        {"comics_base", 2, "simple=comics_base"},
    };
    return page;
}

void cComicsBaseWidget::SetupComics(const std::string& pictureList, const std::string& font,
                                    const std::string& keyList, const std::string& next)
{
    pictures = pictureList;
    fontName = font;
    textKeys = keyList;
    nextScreen = next;
}

void cComicsBaseWidget::OnFocus()
{
    EnterScreenScene(*this, &cMiddle::comicsLevel);
}

void cComicsBaseWidget::OnUnfocus()
{
    SaveScreenScene(*this, &cMiddle::comicsLevel);
    cBaseWidget::OnUnfocus();
}

void cComicsBaseWidget::AfterLoad()
{
    frame = FirstOfType<cComicsFrame>(*this, 15);
    if (frame)
        frame->SetPictures(pictures);
    text = FirstOfType<cComicsText>(*this, 16);
    if (text)
        text->SetTexts(fontName, textKeys);
    cBaseWidget::AfterLoad();
}

void cComicsBaseWidget::Clear()
{
    cBaseWidget::Clear();
    // Both pointers refer to objects of the scene, so they must not outlast its clearing;
    // InputPlay copes with null.
    frame = nullptr;
    text = nullptr;
}

int cComicsBaseWidget::InputPlay(int kind, MsgParam param)
{
    const bool key = kind == kiln::WI_KEY_DOWN;
    if (key && param == kEscape) {
        if (g_Middle)
            g_Middle->ChangeScreen(nextScreen, name);
    } else if ((key && (param == kEnter || param == kSpace)) || kind == kiln::WI_MOUSE_DOWN) {
        // Without a frame this stays 0 and only Escape leaves the comics. The caption's answer is
        // ignored, so a shorter caption list holds its last text while pictures remain.
        const int last = frame ? frame->OnMessage(OBJMSG_ADVANCE, 0) : 0;
        if (text)
            text->OnMessage(OBJMSG_ADVANCE, 0);
        if (last == 1 && g_Middle)
            g_Middle->ChangeScreen(nextScreen, name);
    }
    // The base class receives the input in every case, even after a change of screen was asked
    // for.
    return cBaseWidget::InputPlay(kind, param);
}

int cComicsBaseWidget::OnEnterPlay()
{
    ShowScreenOf("comics");
    return cBaseWidget::OnEnterPlay();
}

int cComicsBaseWidget::OnLeavePlay()
{
    HideScreens();
    return 0;
}

int cComicsBaseWidget::OnEditorCommand(int type, const std::string& command, int)
{
    if (type == 0 && command == "_save") {
        SaveScreenScene(*this, &cMiddle::comicsLevel);
        if (g_Middle)
            g_Middle->SaveComicsLevel();
    } else if (type == 0 && command == "second") {
        palette.Show(ComicsPalettePage());
    }
    // Reached by every command, known or not; the base class is not asked.
    PlayClick();
    return 0;
}
