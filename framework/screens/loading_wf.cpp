/*
 * Prepares the loading textures when the window is created, requests them when it is shown and
 * releases them when it is hidden. Creation also counts the numbered pictures, and that count
 * limits both the rotation and the release. Each event is then passed on to the base class.
 */
#include "framework/screens/loading_wf.h"

#include "engine/fs/path_record.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/window.h"
#include "engine/render/texture.h"
#include "engine/text/format.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

namespace
{

const char kFolder[] = "{StaticPath}/texture/system/";

std::string PictureName(int i)
{
    return Format("loading_image%i", i);
}

// Requests (or releases) a registered texture and reads (or frees) it at once.
void Want(const std::string& name, bool wanted)
{
    // A name that is not registered is skipped, so a missing picture does no harm here.
    const auto found = Textures().find(name);
    if (found == Textures().end() || !found->second)
        return;
    found->second->SetWanted(wanted);
    found->second->Apply();
}

} // namespace

void cLoadingWF::Register()
{
    LoadTexture(PathRecord(std::string(kFolder) + "loading_base"), true);
    LoadTexture(PathRecord(std::string(kFolder) + "loading_progress"), true);
    pictureCount = 0;
    // Numbers are tried from 0 up to the first failure, so they must have no gaps: with pictures
    // 0, 1 and 3 the count is 2 and 3 is never shown.
    while (LoadTexture(PathRecord(std::string(kFolder) + PictureName(pictureCount)), true) == 0)
        ++pictureCount;
}

void cLoadingWF::Shown()
{
    Want("loading_base", true);
    Want("loading_progress", true);
    const std::string picture = PictureName(nextPicture);
    Want(picture, true);
    if (image)
        image->SetTexture(picture, 0);
    ++nextPicture;
    // Three pictures run 0, 1, 2, 0. With none, the index returns to 0 each time.
    if (nextPicture >= pictureCount)
        nextPicture = 0;
}

void cLoadingWF::Hidden()
{
    Want("loading_base", false);
    Want("loading_progress", false);
    // Shown has already moved nextPicture on, so all pictures are released instead of working out
    // which one was used.
    for (int i = 0; i < pictureCount; ++i)
        Want(PictureName(i), false);
}

int cLoadingWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    switch (code) {
    case WE_CREATED:
        Register();
        break;
    case WE_FILLED:
        if (auto* progress = FindWindowControlOf<cProgressBarSysCtrl>(window, "progress"))
            progress->SetRadial(true);
        image = FindWindowControl(window, "image");
        break;
    case WE_SHOWN:
        Shown();
        break;
    case WE_HIDDEN:
        Hidden();
        break;
    default:
        break;
    }
    return cWindowFunction::OnEvent(window, code, p1, p2);
}
