// The GUI's links to the application object.
#include "engine/gui/ctrl.h"
#include "engine/gui/gui_draw.h"

namespace kiln
{

cGUI* GetApplicationGui()
{
    return nullptr;
}

void BeginControlBatch() {}

void EndControlBatch() {}

} // namespace kiln
