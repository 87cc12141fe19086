/*
 * Holds one process-wide set of switches, pending faults, counters and the last captured frame.
 * Entry code and tests write it through the functions in plat, and the back ends read it, or use
 * up its faults, through those in plat::gfx. An injected fault does nothing by itself: it waits
 * here until a back end asks for it.
 */
#include "platform/gfx/gfx_control.h"

#include <utility>

#include "platform/gfx/gfx_internal.h"

namespace plat
{

namespace
{

struct ControlState {
    CallLog* recordingLog = nullptr;
    RecordingConfig recordingConfig;
    bool recording = false;
    LibraryFault libraryFault = LibraryFault::None;
    int deviceCreationFailures = 0;
    bool lossPending = false;
    int lossChecks = 1;
    int resetFailures = 0;
    int textureCreationFailures = 0;
    int textureUploadFailures = 0;
    bool compressedUploadAllowed = true;
    bool presentPacing = true;
    bool finishEachPresent = false;
    GraphicsStats stats;
    bool capture = false;
    bool haveFrame = false;
    FrameImage frame;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
ControlState& C()
{
    static ControlState state;
    return state;
}

// Uses up one pending failure: a count of 2 answers true, true, then false. Zero and negative
// counts answer false and stay as they are.
bool ConsumeCount(int& count)
{
    if (count <= 0)
        return false;
    --count;
    return true;
}

} // namespace

// The settings are copied, but the log is kept as a bare pointer that is not owned here.
void UseRecordingGraphics(CallLog* log, const RecordingConfig& config)
{
    C().recording = true;
    C().recordingLog = log;
    C().recordingConfig = config;
}

void UseOpenGLGraphics()
{
    C().recording = false;
    C().recordingLog = nullptr;
}

bool IsRecordingGraphics()
{
    return C().recording;
}

void SetGraphicsLibraryFault(LibraryFault fault)
{
    C().libraryFault = fault;
}
// Shares one field with SetGraphicsLibraryFault, so passing false also clears a NoEntryPoint or
// NoDirect3D fault.
void SetGraphicsLibraryRefused(bool refused)
{
    C().libraryFault = refused ? LibraryFault::NoLibrary : LibraryFault::None;
}

// Replaces what is left of an earlier count instead of adding to it, so 0 cancels it.
void FailDeviceCreations(int count)
{
    C().deviceCreationFailures = count;
}

// Only one loss can be pending; a second call before it is consumed just replaces its length.
void InjectDeviceLoss(int lostChecks)
{
    C().lossPending = true;
    C().lossChecks = lostChecks < 0 ? 0 : lostChecks;
}

void InjectResetFailure(int count)
{
    C().resetFailures = count;
}
void FailTextureCreations(int count)
{
    C().textureCreationFailures = count;
}
void FailTextureUploads(int count)
{
    C().textureUploadFailures = count;
}

// The choice of back end, the upload and present settings, the counters and frame capture are left
// alone. The old lossChecks value may stay, as it is read only while a loss is pending.
void ClearGraphicsFaults()
{
    ControlState& c = C();
    c.libraryFault = LibraryFault::None;
    c.deviceCreationFailures = 0;
    c.lossPending = false;
    c.resetFailures = 0;
    c.textureCreationFailures = 0;
    c.textureUploadFailures = 0;
}

void SetCompressedUploadAllowed(bool allowed)
{
    C().compressedUploadAllowed = allowed;
}

void SetPresentPacing(bool enabled)
{
    C().presentPacing = enabled;
}

void SetFinishEachPresent(bool enabled)
{
    C().finishEachPresent = enabled;
}

GraphicsStats GetGraphicsStats()
{
    return C().stats;
}
void ResetGraphicsStats()
{
    C().stats = GraphicsStats();
}

void SetFrameCapture(bool enabled)
{
    C().capture = enabled;
    // Turning capture off also discards the stored frame, so a later GetPresentedFrame cannot
    // return a stale one.
    if (!enabled) {
        C().haveFrame = false;
        C().frame = FrameImage();
    }
}

bool IsFrameCaptureOn()
{
    return C().capture;
}

// Copies the frame and keeps it, so repeated calls succeed; on false the caller's image is
// untouched.
bool GetPresentedFrame(FrameImage* frame)
{
    if (!frame || !C().haveFrame)
        return false;
    *frame = C().frame;
    return true;
}

namespace gfx
{

LibraryFault CurrentLibraryFault()
{
    return C().libraryFault;
}
bool ConsumeDeviceCreationFailure()
{
    return ConsumeCount(C().deviceCreationFailures);
}

// Reports each injected loss once. The output is written only when the answer is true.
bool ConsumeDeviceLoss(int* lostChecks)
{
    if (!C().lossPending)
        return false;
    C().lossPending = false;
    *lostChecks = C().lossChecks;
    return true;
}

bool ConsumeResetFailure()
{
    return ConsumeCount(C().resetFailures);
}
bool ConsumeTextureCreationFailure()
{
    return ConsumeCount(C().textureCreationFailures);
}
bool ConsumeTextureUploadFailure()
{
    return ConsumeCount(C().textureUploadFailures);
}
bool CompressedUploadAllowed()
{
    return C().compressedUploadAllowed;
}

bool PresentPacingEnabled()
{
    return C().presentPacing;
}

bool FinishEachPresentEnabled()
{
    return C().finishEachPresent;
}

// Gives the live counters for back ends to increment in place, whereas GetGraphicsStats returns a
// snapshot.
GraphicsStats& Stats()
{
    return C().stats;
}

CallLog* RecordingLog()
{
    return C().recordingLog;
}
const RecordingConfig& RecordingSettings()
{
    return C().recordingConfig;
}

bool FrameCaptureEnabled()
{
    return C().capture;
}

// Takes over the pixels without copying them and replaces the previous frame. The capture switch
// is not tested here; the caller checks FrameCaptureEnabled first.
void StoreCapturedFrame(FrameImage&& frame)
{
    C().frame = std::move(frame);
    C().haveFrame = true;
}

} // namespace gfx
} // namespace plat
