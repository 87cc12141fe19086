#pragma once
// The GUI's links to the application object's drawing: a window's controls draw into the
// application's render batch, emptied before and drawn after each window.
namespace kiln
{

void BeginControlBatch();
void EndControlBatch();

} // namespace kiln
