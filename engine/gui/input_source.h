#pragma once
// Where the GUI and the console read the real input state: the pointer position (client
// pixels of the main window, y down) when a window is activated, and whether the left Ctrl
// key is held. The entry code points them at the window layer; tests at values of their
// own. Without a source the pointer reads as (0, 0) and Ctrl as released.
namespace kiln
{

using CursorPositionSource = void (*)(int* x, int* y);
using KeyHeldSource = bool (*)();

void SetCursorPositionSource(CursorPositionSource source);
void ReadCursorPosition(int* x, int* y);

void SetLeftCtrlSource(KeyHeldSource source);
bool ReadLeftCtrlDown();

} // namespace kiln
