// The setters of the controls: those every control answers, addressing one part of a
// composite control by the optional trailing part index, and those of one kind of control.
#include <algorithm>

#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/edit_ctrl.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/list_ctrl.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/slider_ctrl.h"
#include "engine/script/lua_api_functions.h"
#include "engine/script/lua_handles.h"

namespace kiln::lua_api
{

namespace
{

// Reads a boolean the call needs; logs and gives false when it is not there.
bool NeedBoolean(lua_State* L, int index, const char* function, bool* value)
{
    // *value is meant to be used only after true; callers stop on false, so a refused argument
    // changes nothing on the control.
    if (ReadLuaBoolean(L, index, value))
        return true;
    RefuseLuaCall(function, index, "a boolean");
    return false;
}

bool NeedNumber(lua_State* L, int index, const char* function, double* value)
{
    if (ReadLuaNumber(L, index, value))
        return true;
    RefuseLuaCall(function, index, "a number");
    return false;
}

// Shared body of the setters that differ only in the member function they call. The null test
// comes first, so without a control argument 2 is neither read nor reported. Returning 0 tells Lua
// that the call has no results.
int SetFlag(lua_State* L, const char* function, void (cCtrl::*set)(bool))
{
    cCtrl* c = ReadLuaCtrl(L, 1, function);
    bool on = false;
    if (c && NeedBoolean(L, 2, function, &on))
        (c->*set)(on);
    return 0;
}

// The same steps for a setter that only one kind of control has. Callers name T themselves, since
// it also selects the type ReadLuaCtrlOf looks for; `expected` is the wording for that type.
template <class T>
int SetKindFlag(lua_State* L, const char* function, const char* expected, void (T::*set)(bool))
{
    T* c = ReadLuaCtrlOf<T>(L, 1, function, expected);
    bool on = false;
    if (c && NeedBoolean(L, 2, function, &on))
        (c->*set)(on);
    return 0;
}

// The frame's centre cell, or the button's single picture: the one operation the two
// script functions share.
int SetFrameFlag(lua_State* L, const char* function)
{
    cCtrl* c = ReadLuaCtrl(L, 1, function);
    if (!c)
        return 0;
    // Both casts are tried whichever script function was called, so drawFrameCtrlInnerRect on a
    // button sets its single frame, and setButtonSingleFrame on a frame sets its inner rectangle.
    auto* frame = dynamic_cast<cFrameCtrl*>(c);
    auto* button = dynamic_cast<cButtonSysCtrl*>(c);
    // The kind is checked before the boolean is read, so a call wrong in both reports argument 1
    // only.
    if (!frame && !button) {
        RefuseLuaCall(function, 1, "a frame or a button");
        return 0;
    }
    bool on = false;
    if (!NeedBoolean(L, 2, function, &on))
        return 0;
    if (frame)
        frame->SetDrawInnerRect(on);
    else
        button->SetSingleFrame(on);
    return 0;
}

} // namespace

int SetCtrlRect(lua_State* L)
{
    if (cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlRect")) {
        // The rectangle takes a single argument, which is why the part index follows at 3 rather
        // than after four numbers.
        const Rect r = ReadLuaRect(L, 2);
        c->SetRect(r.x, r.y, r.w, r.h, ReadLuaPart(L, 3));
    }
    return 0;
}

int SetCtrlUVRect(lua_State* L)
{
    if (cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlUVRect")) {
        const Rect r = ReadLuaRect(L, 2);
        c->SetUVRect(r.x, r.y, r.w, r.h, ReadLuaPart(L, 3));
    }
    return 0;
}

int SetCtrlFrame(lua_State* L)
{
    if (cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlFrame")) {
        const Rect r = ReadLuaRect(L, 2);
        // The border is one more argument between rectangle and part, moving the part index to 4.
        const vec2 b = ReadLuaBorder(L, 3);
        c->SetFrame(r.x, r.y, r.w, r.h, b.x, b.y, ReadLuaPart(L, 4));
    }
    return 0;
}

int SetCtrlUVFrame(lua_State* L)
{
    if (cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlUVFrame")) {
        const Rect r = ReadLuaRect(L, 2);
        const vec2 b = ReadLuaBorder(L, 3);
        c->SetUVFrame(r.x, r.y, r.w, r.h, b.x, b.y, ReadLuaPart(L, 4));
    }
    return 0;
}

int ShowCtrl(lua_State* L)
{
    return SetFlag(L, "showCtrl", &cCtrl::Show);
}

int EnableCtrl(lua_State* L)
{
    return SetFlag(L, "enableCtrl", &cCtrl::Enable);
}

int IgnoreCtrl(lua_State* L)
{
    return SetFlag(L, "ignoreCtrl", &cCtrl::Ignore);
}

int SetCtrlTexture(lua_State* L)
{
    if (cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlTexture"))
        c->SetTexture(ReadLuaText(L, 2), ReadLuaPart(L, 3));
    return 0;
}

int SetCtrlColor(lua_State* L)
{
    cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlColor");
    double rgb[3] = {};
    if (!c)
        return 0;
    // All three channels are read before the colour is set, so a bad one leaves the control's
    // colour as it was. They sit at arguments 2, 3 and 4, which puts the part index at 5.
    for (int i = 0; i < 3; ++i)
        if (!NeedNumber(L, 2 + i, "setCtrlColor", &rgb[i]))
            return 0;
    c->SetColor(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]),
                ReadLuaPart(L, 5));
    return 0;
}

int SetCtrlText(lua_State* L)
{
    if (cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlText"))
        c->SetText(ReadLuaText(L, 2), ReadLuaPart(L, 3));
    return 0;
}

int SetCtrlFont(lua_State* L)
{
    if (cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlFont"))
        c->SetFont(ReadLuaText(L, 2), ReadLuaPart(L, 3));
    return 0;
}

int SetCtrlAlign(lua_State* L)
{
    cCtrl* c = ReadLuaCtrl(L, 1, "setCtrlAlign");
    double flags = 0.0;
    // Lua hands the flags over as a floating-point number, so they are turned into an integer
    // before their bits can be used: Right + Bottom arrives as 36.0 and is passed on as 36.
    if (c && NeedNumber(L, 2, "setCtrlAlign", &flags))
        c->SetAlign(TruncateToInt(flags), ReadLuaPart(L, 3));
    return 0;
}

int DrawFrameCtrlInnerRect(lua_State* L)
{
    return SetFrameFlag(L, "drawFrameCtrlInnerRect");
}

int SetButtonSingleFrame(lua_State* L)
{
    return SetFrameFlag(L, "setButtonSingleFrame");
}

int SetProgressBarSysCtrlVertical(lua_State* L)
{
    // The member pointer fixes what is set and the type argument which controls are accepted; the
    // two must name the same class.
    return SetKindFlag<cProgressBarSysCtrl>(L, "setProgressBarSysCtrlVertical", "a progress bar",
                                            &cProgressBarSysCtrl::SetVertical);
}

int SetSliderCtrlVertical(lua_State* L)
{
    return SetKindFlag<cSliderCtrl>(L, "setSliderCtrlVertical", "a slider", &cSliderCtrl::SetVertical);
}

int SetListSysCtrlMultiselect(lua_State* L)
{
    return SetKindFlag<cListCtrl>(L, "setListSysCtrlMultiselect", "a list", &cListCtrl::SetMultiselect);
}

int SetSliderCtrlMinMax(lua_State* L)
{
    auto* slider = ReadLuaCtrlOf<cSliderCtrl>(L, 1, "setSliderCtrlMinMax", "a slider");
    double min = 0.0, max = 0.0;
    // The chain stops at the first argument that is refused, so the range is set with both ends or
    // not at all.
    if (slider && NeedNumber(L, 2, "setSliderCtrlMinMax", &min) &&
        NeedNumber(L, 3, "setSliderCtrlMinMax", &max))
        slider->SetMinMax(static_cast<float>(min), static_cast<float>(max));
    return 0;
}

int SetEditCtrlMaxLength(lua_State* L)
{
    auto* edit = ReadLuaCtrlOf<cEditCtrl>(L, 1, "setEditCtrlMaxLength", "an edit box");
    double length = 0.0;
    // Negative lengths become 0 before the cast; -1 cast straight to a 32-bit unsigned would turn
    // into 4294967295, which is in effect no limit.
    if (edit && NeedNumber(L, 2, "setEditCtrlMaxLength", &length))
        edit->SetMaxLength(static_cast<unsigned>(std::max(TruncateToInt(length), 0)));
    return 0;
}

} // namespace kiln::lua_api
