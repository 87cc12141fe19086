#pragma once
// Where the GUI and the console read the real input state: the pointer position (client
// pixels of the main window, y down) when a window is activated, and whether the left Ctrl
// key is held. They read the main window's own state unless a test sets a source of its
// own; a null source goes back to the main window.
namespace kiln
{

using CursorPositionSource = void (*)(int* x, int* y);
using KeyHeldSource = bool (*)();

void SetCursorPositionSource(CursorPositionSource source);
void ReadCursorPosition(int* x, int* y);

void SetLeftCtrlSource(KeyHeldSource source);
bool ReadLeftCtrlDown();

} // namespace kiln
