/*
 * Publishes the engine's script functions as Lua globals by walking one constant table of names
 * and function pointers. Each entry is a LuaBoundary instantiation around a function from lua_api,
 * so Lua calls the wrapper rather than the function itself. The script state must exist before the
 * registration runs, and scripts can use these names only after it.
 */
#include "engine/script/lua_api.h"

#include "engine/script/lua_api_functions.h"
#include "engine/script/lua_args.h"

namespace kiln
{

namespace
{

struct LuaFunction {
    const char* name;
    lua_CFunction function;
};

using namespace lua_api;

// The function is a template argument because a lua_CFunction is a bare pointer with no room for
// extra data; each wrapper thus knows its target at compile time. The control setters repeat their
// script name as a literal for their refusal messages, so a rename has to be made in both places.
constexpr LuaFunction kFunctions[] = {
    {"setWindowTitle", LuaBoundary<SetWindowTitle>},
    {"setLocale", LuaBoundary<SetLocale>},
    {"changeLocale", LuaBoundary<ChangeLocale>},
    {"createFont", LuaBoundary<CreateFont>},
    {"initFont", LuaBoundary<InitFont>},
    {"setFontTexture", LuaBoundary<SetFontTexture>},
    {"setFontTransform", LuaBoundary<SetFontTransform>},
    {"fillFont", LuaBoundary<FillFont>},
    {"setWndActive", LuaBoundary<SetWndActive>},
    {"setWndModal", LuaBoundary<SetWndModal>},
    {"dump", LuaBoundary<Dump>},
    {"createCtrl", LuaBoundary<CreateCtrl>},
    {"setCtrlRect", LuaBoundary<SetCtrlRect>},
    {"setCtrlUVRect", LuaBoundary<SetCtrlUVRect>},
    {"setCtrlFrame", LuaBoundary<SetCtrlFrame>},
    {"setCtrlUVFrame", LuaBoundary<SetCtrlUVFrame>},
    {"showCtrl", LuaBoundary<ShowCtrl>},
    {"enableCtrl", LuaBoundary<EnableCtrl>},
    {"ignoreCtrl", LuaBoundary<IgnoreCtrl>},
    {"setCtrlTexture", LuaBoundary<SetCtrlTexture>},
    {"setCtrlColor", LuaBoundary<SetCtrlColor>},
    {"setCtrlText", LuaBoundary<SetCtrlText>},
    {"setCtrlFont", LuaBoundary<SetCtrlFont>},
    {"setCtrlAlign", LuaBoundary<SetCtrlAlign>},
    {"createImageCtrl", LuaBoundary<CreateImageCtrl>},
    {"createLabelCtrl", LuaBoundary<CreateLabelCtrl>},
    {"createFrameCtrl", LuaBoundary<CreateFrameCtrl>},
    {"drawFrameCtrlInnerRect", LuaBoundary<DrawFrameCtrlInnerRect>},
    {"createProgressBarSysCtrl", LuaBoundary<CreateProgressBarSysCtrl>},
    {"setProgressBarSysCtrlVertical", LuaBoundary<SetProgressBarSysCtrlVertical>},
    {"createTextBoxSysCtrl", LuaBoundary<CreateTextBoxSysCtrl>},
    {"createSliderSysCtrl", LuaBoundary<CreateSliderSysCtrl>},
    {"setSliderCtrlMinMax", LuaBoundary<SetSliderCtrlMinMax>},
    {"setSliderCtrlVertical", LuaBoundary<SetSliderCtrlVertical>},
    {"createButtonSysCtrl", LuaBoundary<CreateButtonSysCtrl>},
    {"setButtonSingleFrame", LuaBoundary<SetButtonSingleFrame>},
    {"createLinkSysCtrl", LuaBoundary<CreateLinkSysCtrl>},
    {"createEditSysCtrl", LuaBoundary<CreateEditSysCtrl>},
    {"setEditCtrlMaxLength", LuaBoundary<SetEditCtrlMaxLength>},
    {"createCheckBoxSysCtrl", LuaBoundary<CreateCheckBoxSysCtrl>},
    {"createListSysCtrl", LuaBoundary<CreateListSysCtrl>},
    {"setListSysCtrlMultiselect", LuaBoundary<SetListSysCtrlMultiselect>},
    {"createToolbarSysCtrl", LuaBoundary<CreateToolbarSysCtrl>},
};

} // namespace

void RegisterEngineLuaFunctions()
{
    if (!g_LuaState)
        return;
    // Each value but None is a bit of its own, so a script can add flags into the one number
    // setCtrlAlign takes: Right + Bottom is 0x04 + 0x20 = 0x24. Adding the same flag twice gives
    // another one, as Left + Left equals Center.
    RunScriptText(
        "align = { None = 0x00, Left = 0x01, Center = 0x02, Right = 0x04, Top = 0x08, Middle = 0x10, "
        "Bottom = 0x20 }");
    for (const LuaFunction& f : kFunctions)
        RegisterScriptFunction(f.name, f.function);
}

} // namespace kiln
