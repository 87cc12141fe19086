#pragma once
// The GUI's links to the renderer and to the application object's render batch.
namespace kiln
{

class cTexture;

// A window's controls draw into the application's render batch, emptied before and drawn
// after each window.
void BeginControlBatch();
void EndControlBatch();

// A 2D pass over width x height units with y up (the centred 4:3 area of the client with
// the letterbox), alpha blending and an alpha test at 0.05.
void BeginGuiPass(float width, float height, bool letterbox);
// Blending and alpha test off, the default vertex format and the full viewport again.
void EndGuiPass();
// One opaque white quad of the whole texture, through the render batch.
void DrawCursorQuad(cTexture* texture, float x, float y, float w, float h);

} // namespace kiln
