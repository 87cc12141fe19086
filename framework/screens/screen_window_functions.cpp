/*
 * Turns a window name into a new window function object. A table pairs each name with a maker; the
 * lookup calls the maker it finds and hands the object over to the caller, who owns it.
 */
#include "framework/screens/screen_window_functions.h"

#include <functional>
#include <map>

#include "framework/screens/achieve_wf.h"
#include "framework/screens/base_wf.h"
#include "framework/screens/escape_wf.h"
#include "framework/screens/finish_wf.h"
#include "framework/screens/game_over_wf.h"
#include "framework/screens/level_wf.h"
#include "framework/screens/loading_wf.h"
#include "framework/screens/main_wf.h"
#include "framework/screens/map_wf.h"
#include "framework/screens/message_box_wf.h"
#include "framework/screens/options_wf.h"
#include "framework/screens/popup_wfs.h"
#include "framework/screens/profile_add_wf.h"
#include "framework/screens/profile_select_wf.h"
#include "framework/screens/talk_wf.h"
#include "framework/screens/train_wf.h"

using kiln::cWindowFunction;

namespace
{

using Maker = std::function<std::unique_ptr<cWindowFunction>()>;

template <class T> Maker Make()
{
    // The lambda's result converts to a pointer to cWindowFunction, so T must derive from that
    // class and be constructible without arguments.
    return [] { return std::make_unique<T>(); };
}

} // namespace

std::unique_ptr<cWindowFunction> MakeScreenWindowFunction(const std::string& windowName)
{
    // The table is built once, on the first call, and holds makers rather than objects, so listing
    // a window constructs nothing. Two names may share a class, as profile_add and profile_new do,
    // and each call still gets its own object. Names must match exactly, including case.
    static const std::map<std::string, Maker> makers = {
        {"messagebox", Make<cMessageBoxWF>()},
        {"menu", Make<cMainGDWF>()},
        {"options", Make<cOptionsWF>()},
        {"map", Make<cMapWF>()},
        {"profile_add", Make<cProfileAddWF>()},
        {"profile_new", Make<cProfileAddWF>()},
        {"profile_select", Make<cProfileSelectWF>()},
        {"escape", Make<cEscapeGDWF>()},
        {"level", Make<cLevelWF>()},
        {"hint", Make<cBaseWF>()},
        {"achieve", Make<cAchieveWF>()},
        {"talk", Make<cTalkWF>()},
        {"finish", Make<cFinishWF>()},
        {"level_achieve", Make<cAchievePopupWF>()},
        {"level_task", Make<cTaskPopupWF>()},
        {"game_over", Make<cGameOverWF>()},
        {"train", Make<cTrainWF>()},
        {"loading", Make<cLoadingWF>()},
    };
    // An unlisted name is no error: the caller gets a plain cWindowFunction, never null.
    const auto found = makers.find(windowName);
    // The editor's windows keep the default handling until the editor's functions exist.
    return found != makers.end() ? found->second() : std::make_unique<cWindowFunction>();
}
