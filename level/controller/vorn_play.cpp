// The controller's play tick and play input: the keys of play mode and the entry of the
// level messages, which the level rules handle.
#include "framework/game/middle.h"
#include "level/controller/vorn_widget.h"
#include "scene/base/game_link.h"
#include "units/base/game_messages.h"

namespace
{

constexpr int kEscapeKey = 27;
constexpr int kTabKey = 9;

bool IsGameMessage(int kind)
{
    return kind >= GAMEMSG_PATHS_CLOSED && kind <= GAMEMSG_TIME_WARNING;
}

} // namespace

int cVornWidget::InputPlay(int kind, MsgParam param)
{
    // While a level loads, its objects' set-up is covered by the link pass that follows.
    if (loadingLevel && IsGameMessage(kind))
        return 0;
    if (kind == kiln::WI_KEY_DOWN && param == kEscapeKey) {
        if (g_Middle)
            g_Middle->ShowScreenWindow("escape", 2);
        return 0;
    }
    if (kind == kiln::WI_KEY_DOWN && param == kTabKey && SceneEditorSwitch()) {
        showGrid = true;
        openEditorAfterLoad = true;
        StartLevel();
    }
    const int answer = OnPlayInput(kind, param);
    cLevelWidget::InputPlay(kind, param);
    return answer;
}

int cVornWidget::SendGameMessage(int code, MsgParam param)
{
    return OnInput(code, param);
}

int cVornWidget::OnEnterPlay()
{
    return cLevelWidget::OnEnterPlay();
}
