/*
 * Each read goes through a replaceable function pointer and falls back to the main window's own
 * function while that pointer is null, a choice made anew at every call.
 */
#include "engine/gui/input_source.h"

#include "engine/app/winmain.h"

namespace kiln
{

namespace
{
CursorPositionSource g_cursorSource = nullptr;
KeyHeldSource g_leftCtrlSource = nullptr;
} // namespace

void SetCursorPositionSource(CursorPositionSource source)
{
    g_cursorSource = source;
}

void ReadCursorPosition(int* x, int* y)
{
    *x = 0;
    *y = 0;
    (g_cursorSource ? g_cursorSource : &GetCursorPosition)(x, y);
}

void SetLeftCtrlSource(KeyHeldSource source)
{
    g_leftCtrlSource = source;
}

bool ReadLeftCtrlDown()
{
    return g_leftCtrlSource ? g_leftCtrlSource() : IsLeftCtrlDown();
}

} // namespace kiln
