#pragma once
// Shared by the two back ends: the pending faults and the counters of gfx_control.h.
#include "platform/gfx/gfx_control.h"

namespace plat::gfx
{

LibraryFault CurrentLibraryFault();
bool ConsumeDeviceCreationFailure();
// True when a loss is pending; `lostChecks` receives how long it lasts.
bool ConsumeDeviceLoss(int* lostChecks);
bool ConsumeResetFailure();
bool ConsumeTextureCreationFailure();
bool ConsumeTextureUploadFailure();
bool CompressedUploadAllowed();
bool PresentPacingEnabled();
bool FinishEachPresentEnabled();

GraphicsStats& Stats();

// The recording back end's log and configuration while it is selected.
CallLog* RecordingLog();
const RecordingConfig& RecordingSettings();

// Where GetPresentedFrame reads from; the OpenGL back end fills it at Present.
bool FrameCaptureEnabled();
void StoreCapturedFrame(FrameImage&& frame);

} // namespace plat::gfx
