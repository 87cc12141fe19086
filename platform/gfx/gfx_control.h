#pragma once
// What the entry code and tests can ask of the graphics layer beyond the Direct3D calls:
// which back end "Direct3DCreate8" makes, faults to inject (a refused library, failed device
// creation, device loss, failed resets and texture failures), and the frames the OpenGL
// back end presented, as pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/d3d8.h"

namespace plat
{

class CallLog;

// What the recording back end reports about its adapter and window.
struct RecordingConfig {
    D3DFORMAT displayFormat = D3DFMT_X8R8G8B8;
    UINT displayWidth = 1024, displayHeight = 768;
    // The window's client size, which a windowed back buffer of size 0 takes.
    UINT clientWidth = 1024, clientHeight = 768;
    bool depthFormatUsable = true;  // CheckDeviceFormat of D16
    bool depthFormatMatches = true; // CheckDepthStencilMatch of D16
    bool displayModeAvailable = true;
    bool capsAvailable = true;
};

// Direct3DCreate8 makes a recording object that logs every call into `log` (which must
// outlive every object made from it). UseOpenGLGraphics goes back to the real back end.
void UseRecordingGraphics(CallLog* log, const RecordingConfig& config = RecordingConfig());
void UseOpenGLGraphics();
bool IsRecordingGraphics();

// Library faults: the library does not load; it loads without its entry point; the entry
// point makes no Direct3D object.
enum class LibraryFault { None, NoLibrary, NoEntryPoint, NoDirect3D };
void SetGraphicsLibraryFault(LibraryFault fault);
void SetGraphicsLibraryRefused(bool refused); // NoLibrary or None

// The next `count` CreateDevice calls fail, whatever their behaviour flags.
void FailDeviceCreations(int count);
// The device becomes lost: its next Present (or cooperative-level test) reports the loss, and
// the test answers "device lost" `lostChecks` times before it says "not reset".
void InjectDeviceLoss(int lostChecks = 1);
// The next `count` resets fail; the device stays not reset.
void InjectResetFailure(int count = 1);
// The next `count` CreateTexture calls fail with "out of video memory".
void FailTextureCreations(int count);
// The next `count` texture unlocks that carry pixels fail to reach the device.
void FailTextureUploads(int count);
// Clears every pending fault and the library fault.
void ClearGraphicsFaults();

// OpenGL back end: compressed DXT textures go to the driver as they are when it supports
// S3TC and this is allowed (the default); otherwise they are decoded on the CPU.
void SetCompressedUploadAllowed(bool allowed);

// OpenGL back end: a present that comes sooner than one display refresh after the last
// waits out the rest of the period (on by default). Tests that step many frames turn it off.
void SetPresentPacing(bool enabled);

// OpenGL back end: each present waits until the driver has finished drawing the frame (off
// by default). Benchmarks that time frames turn it on, so what is timed is drawn.
void SetFinishEachPresent(bool enabled);

// Counts kept by both back ends since the last ResetGraphicsStats.
struct GraphicsStats {
    uint64_t drawCalls = 0;
    uint64_t textureUploads = 0;    // texture levels sent to the device
    uint64_t texturePixelBytes = 0; // bytes of pixels the OpenGL back end handed the driver
    uint64_t texturesCreated = 0;
    uint64_t presents = 0;
    uint64_t resets = 0;
    uint64_t presentWaits = 0; // presents that waited out the rest of a refresh period
};
GraphicsStats GetGraphicsStats();
void ResetGraphicsStats();

// Frames read back by the OpenGL back end at Present (rows from the top, RGBA bytes).
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};
void SetFrameCapture(bool enabled);
bool IsFrameCaptureOn();
// The frame of the last Present while capture was on; false when there is none.
bool GetPresentedFrame(FrameImage* frame);

} // namespace plat
