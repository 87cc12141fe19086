/*
 * Connects the option controls to the live settings. Their pointers are found at the fill event,
 * the values are read again at each showing, and a change takes effect at once, with no separate
 * confirmation. The sample played for the sound slider belongs to the window and lives until the
 * destroy event.
 */
#include "framework/screens/options_wf.h"

#include "engine/app/winmain.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/slider_ctrl.h"
#include "engine/gui/window.h"
#include "engine/sound/sound_manager.h"
#include "framework/profile/player_base.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"
#include "platform/audio/audio.h"

using namespace kiln;

void cOptionsWF::Fill(cWindow* window)
{
    sound = FindWindowControlOf<cSliderCtrl>(window, "slSound");
    music = FindWindowControlOf<cSliderCtrl>(window, "slMusic");
    fullscreen = FindWindowControlOf<cCheckBoxSysCtrl>(window, "cbWindowed");
    hints = FindWindowControlOf<cCheckBoxSysCtrl>(window, "cbHints");
    // The sample is created once and kept if the layout is filled again.
    if (!typing)
        typing = std::make_unique<cSound>("typing");
}

void cOptionsWF::ShowValues()
{
    // Reading at each showing, not at filling, picks up settings that were changed elsewhere in
    // the meantime.
    if (sound && g_SoundManager)
        sound->SetValue(g_SoundManager->GetSoundVolume());
    if (music && g_SoundManager)
        music->SetValue(g_SoundManager->GetMusicVolume());
    if (fullscreen)
        fullscreen->SetCheck(g_Fullscreen != 0);
    if (hints) {
        cPlayerBase* player = CurrentPlayer();
        // Without a current player the box is shown unticked, and OnChecked then changes nothing.
        hints->SetCheck(player && player->hints);
    }
}

bool cOptionsWF::TypingPlays() const
{
    // A sample that has no channel yet counts as not playing; the channel must be tested before it
    // is queried.
    return typing && typing->channel && plat::ChannelIsActive(typing->channel) == plat::AUDIO_ACTIVE_PLAYING;
}

void cOptionsWF::OnSlider(cWindow* window, int index)
{
    if (IsControl(window, index, "slSound") && sound) {
        // Moving the slider can send many changes, so the sample starts again only after it has
        // finished. It lets the player hear the new volume; the music slider has no such sample.
        if (typing && !TypingPlays())
            typing->Play();
        // Here 1 selects the sound volume, and 2 below selects the music volume.
        if (g_SoundManager)
            g_SoundManager->SetVolume(1, sound->GetValue());
    } else if (IsControl(window, index, "slMusic") && music) {
        if (g_SoundManager)
            g_SoundManager->SetVolume(2, music->GetValue());
    }
}

void cOptionsWF::OnChecked(cWindow* window, int index, int checked)
{
    if (IsControl(window, index, "cbWindowed")) {
        SetFullscreen(checked != 0);
    } else if (IsControl(window, index, "cbHints")) {
        // The choice is written straight into the current player's profile object.
        if (cPlayerBase* player = CurrentPlayer())
            player->hints = checked == 1;
    }
}

void cOptionsWF::OnClicked(cWindow* window, int index)
{
    // The mode tells where the window was opened: 1 returns to the main menu, 2 to the pause
    // window, and for other values the back button does nothing. The language and service windows
    // are opened in the same mode.
    const int mode = ScreenWindowMode();
    if (IsControl(window, index, "btBack")) {
        if (mode == 1)
            ShowScreen("menu", 1);
        else if (mode == 2)
            ShowScreen("escape", 2);
    } else if (IsControl(window, index, "btLanguage")) {
        ShowScreen("locale", mode);
    } else if (IsControl(window, index, "btService")) {
        ShowScreen("service_selector", mode);
    }
}

int cOptionsWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    // This stands outside the IsActive() test so that the sample is released even when the window
    // is not active.
    if (code == WE_DESTROYED)
        typing.reset();
    if (IsActive()) {
        switch (code) {
        case WE_FILLED:
            Fill(window);
            break;
        case WE_SHOWN:
            ShowValues();
            break;
        case WE_KEY_DOWN:
            if (p1 == 27)
                PressControl(window, "btBack");
            break;
        case WE_SLIDER_CHANGED:
            OnSlider(window, p2);
            break;
        case WE_CHECKED:
            OnChecked(window, p2, p1);
            break;
        case WE_CLICKED:
            OnClicked(window, p2);
            return 1;
        default:
            break;
        }
    }
    return cBaseWF::OnEvent(window, code, p1, p2);
}
