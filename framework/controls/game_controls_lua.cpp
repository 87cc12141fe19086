/*
 * Four script constructors run through one template, which differs between them only in the
 * control type and in the script name passed to the window reader.
 */
#include "framework/controls/game_controls_lua.h"

#include "engine/script/lua_args.h"
#include "engine/script/lua_handles.h"
#include "framework/controls/animation_ctrl.h"
#include "framework/controls/cup_ctrl.h"
#include "framework/controls/editor_toolbar_ctrl.h"
#include "framework/controls/face_ctrl.h"

using namespace kiln;

namespace
{

// The control joins the window it is created with, which owns it from then on.
template <class T> int Create(lua_State* L, const char* function)
{
    cWindow* window = ReadLuaWindow(L, 1, function);
    // Without a window the name is not read and nothing is allocated; a null handle is pushed, so
    // the script still receives the one result announced below.
    PushLuaHandle(L, window ? new T(ReadLuaText(L, 2), window) : nullptr);
    return 1;
}

} // namespace

int CreateFaceCtrlLua(lua_State* L)
{
    return Create<cFaceCtrl>(L, "createFaceCtrl");
}

int CreateCupCtrlLua(lua_State* L)
{
    return Create<cCupCtrl>(L, "createCupCtrl");
}

int CreateAnimationCtrlLua(lua_State* L)
{
    return Create<cAnimationCtrl>(L, "createAnimationCtrl");
}

int CreateEditorToolbarCtrlLua(lua_State* L)
{
    return Create<cEditorToolbarCtrl>(L, "createEditorToolbarCtrl");
}
