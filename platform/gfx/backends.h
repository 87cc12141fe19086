#pragma once
// The two back ends' Direct3D objects, made by the library's entry point.
#include "platform/gfx/d3d8.h"

namespace plat::gfx
{

IDirect3D8* CreateRecordingDirect3D();
IDirect3D8* CreateOpenGLDirect3D();

const char* BehaviourName(DWORD behaviorFlags);

} // namespace plat::gfx
