// The scene's 2D camera: a zoom that never shows anything outside the level, a position
// clamped to the level or centred on a level smaller than the screen, and the conversions
// between window, virtual screen and world.
#include <algorithm>
#include <cmath>

#include "engine/gui/input_source.h"
#include "engine/render/render.h"
#include "scene/base/base_widget.h"

using kiln::Matrix4;
using kiln::Rect;
using kiln::vec2;

namespace
{

// A point (x, y, 0, 1) times a row-vector matrix.
vec2 Transform(const Matrix4& m, const vec2& p)
{
    // The point is a row vector with z 0, so row 2 of the matrix plays no part and row 3 holds the
    // translation. For the view matrix, a translation times a scale, w comes out as 1.
    const float w = p.x * m(0, 3) + p.y * m(1, 3) + m(3, 3);
    vec2 out{p.x * m(0, 0) + p.y * m(1, 0) + m(3, 0), p.x * m(0, 1) + p.y * m(1, 1) + m(3, 1)};
    // A w of 1 needs no division, and a w of 0 would divide by zero, so both leave the point as it
    // is.
    if (w != 0.0f && w != 1.0f)
        out = out * (1.0f / w);
    return out;
}

// The inverse by cofactors; the identity when the determinant is too small.
Matrix4 Inverse(const Matrix4& m)
{
    const float* a = m.m;
    // The s values are the 2x2 minors of the first four-by-two half of the matrix and the c values
    // those of the second half. The determinant and all sixteen cofactors are built from these
    // twelve.
    const float s0 = a[0] * a[5] - a[4] * a[1], s1 = a[0] * a[6] - a[4] * a[2],
                s2 = a[0] * a[7] - a[4] * a[3];
    const float s3 = a[1] * a[6] - a[5] * a[2], s4 = a[1] * a[7] - a[5] * a[3],
                s5 = a[2] * a[7] - a[6] * a[3];
    const float c5 = a[10] * a[15] - a[14] * a[11], c4 = a[9] * a[15] - a[13] * a[11];
    const float c3 = a[9] * a[14] - a[13] * a[10], c2 = a[8] * a[15] - a[12] * a[11];
    const float c1 = a[8] * a[14] - a[12] * a[10], c0 = a[8] * a[13] - a[12] * a[9];
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    Matrix4 r;
    // A scale by zoom on x and y has a determinant of zoom squared, so zoom 2 gives 4, far from
    // this limit.
    if (std::fabs(det) < 1.1920929e-7f) {
        r.SetScale(1.0f, 1.0f, 1.0f);
        return r;
    }
    const float k = 1.0f / det;
    float* b = r.m;
    b[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * k;
    b[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * k;
    b[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * k;
    b[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * k;
    b[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * k;
    b[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * k;
    b[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * k;
    b[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * k;
    b[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * k;
    b[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * k;
    b[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * k;
    b[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * k;
    b[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * k;
    b[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * k;
    b[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * k;
    b[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * k;
    return r;
}

// Clamped to [half, size - half] when the level is larger than the screen, else centred.
float PlaceAxis(float position, float zoom, float size, float screen)
{
    // Half of the world span visible on this axis. With zoom 2 and a 1024 screen it is 256, so a
    // 2048 level keeps the position within 256 to 1792. At zoom 0.5 a 1024 level covers only 512
    // of the screen and is centred at 512.
    const float half = screen / 2.0f / zoom;
    if (zoom * size > screen)
        return std::min(std::max(position, half), size - half);
    return size / 2.0f;
}

} // namespace

void cBaseWidget::UpdateCamera()
{
    // At the fit zoom the whole level is in view: 2048 by 768 gives min(0.5, 1) = 0.5, and the
    // height, then shorter than the screen, is centred. The cap of 4 is applied last, so it wins
    // over a larger fit.
    const float fit = std::min(kVirtualWidth / levelWidth, kVirtualHeight / levelHeight);
    zoom = std::min(std::max(zoom, fit), 4.0f);
    // Rounding comes before the placement, so a clamped or centred position may still be
    // fractional.
    cameraPos = {std::round(cameraPos.x), std::round(cameraPos.y)};
    cameraPos.x = PlaceAxis(cameraPos.x, zoom, levelWidth, kVirtualWidth);
    cameraPos.y = PlaceAxis(cameraPos.y, zoom, levelHeight, kVirtualHeight);
    const float hw = kVirtualWidth / 2.0f / zoom, hh = kVirtualHeight / 2.0f / zoom;
    Matrix4 move, scaleBy;
    // The move puts the camera position at (hw, hh), and the scale then takes that point to the
    // screen centre: with zoom 2 and camera x 300, world x 300 goes to 256 and then to 512.
    move.SetTranslation(hw - cameraPos.x, hh - cameraPos.y, 0.0f);
    scaleBy.SetScale(zoom, zoom, 1.0f);
    Matrix4::Product(viewMatrix, move, scaleBy);
}

// Moves the zoom by three times the remaining distance per second and lets the pan glide to a
// stop. Both go through the setters, so the level limits hold at each step. From zoom 1 towards 2
// with dt 0.1, the first step gives 1.3.
void cBaseWidget::EaseCamera(float dt)
{
    const float d = zoomTarget - zoom;
    if (std::fabs(d) > 0.0001f) {
        // Steps shrink with the distance and would not reach the target exactly, so the last
        // 0.00033 or so is taken in one jump.
        if (std::fabs(3.0f * d) < 0.001f)
            SetZoom(zoomTarget);
        else
            SetZoom(zoom + 3.0f * d * dt);
    }
    if (panVelocity.x != 0.0f || panVelocity.y != 0.0f) {
        SetCameraPos(cameraPos.x + panVelocity.x * dt, cameraPos.y + panVelocity.y * dt);
        // Dividing by 1 + 5 dt slows the pan without reversing it for a positive dt: at dt 0.1 a
        // speed of 300 becomes 200.
        panVelocity = panVelocity * (1.0f / (1.0f + 5.0f * dt));
        // Division alone would leave a tiny speed for a long time; zeroing each axis lets the
        // outer test end the pan.
        if (std::fabs(panVelocity.x) < 0.001f)
            panVelocity.x = 0.0f;
        if (std::fabs(panVelocity.y) < 0.001f)
            panVelocity.y = 0.0f;
    }
}

// A window wider than 4:3 shows the virtual screen in its centred 4:3 area.
void cBaseWidget::WindowToVirtual(vec2& out, const vec2& window)
{
    // Stands in when there is no renderer or its area is empty, which also keeps the divisions
    // below away from zero.
    kiln::IntRect area{0, 0, 1024, 768};
    if (kiln::g_Render && kiln::g_Render->fullArea.width > 0 && kiln::g_Render->fullArea.height > 0)
        area = kiln::g_Render->fullArea;
    // For 1920 by 1080 this is 1440, leaving 240 on each side: window x 240 maps to 0 and 1680 to
    // 1024. An area of 4:3 or narrower uses its full width.
    const int w43 = static_cast<int>(static_cast<float>(area.height) * 1.3333334f);
    int offsetX = area.x, divisor = area.width;
    if (w43 < area.width) {
        offsetX = (area.width - w43) / 2;
        divisor = w43;
    }
    out.x = (window.x - static_cast<float>(offsetX)) * kVirtualWidth / static_cast<float>(divisor);
    // Window y grows downwards and virtual y upwards, so the top of the window maps to 768.
    out.y = (1.0f - window.y / static_cast<float>(area.height)) * kVirtualHeight;
}

void cBaseWidget::VirtualToWorld(vec2& out, const vec2& point)
{
    // The result is only as fresh as viewMatrix: after writing cameraPos or zoom directly,
    // UpdateCamera must run first.
    out = Transform(Inverse(viewMatrix), point);
}

void cBaseWidget::WorldToVirtual(vec2& out, const vec2& point)
{
    out = Transform(viewMatrix, point);
}

void cBaseWidget::WorldRectToVirtual(Rect& out, const Rect& rect)
{
    // Only the corner is transformed. Width and height pass through unscaled, which DrawLabel
    // relies on to keep text the same size at any zoom.
    vec2 origin;
    WorldToVirtual(origin, {rect.x, rect.y});
    out = {origin.x, origin.y, rect.w, rect.h};
}

// The pointer as the GUI reads it (the main window's, unless a test gives its own).
void cBaseWidget::GetCursorVirtualPos(vec2& out)
{
    int x = 0, y = 0;
    kiln::ReadCursorPosition(&x, &y);
    WindowToVirtual(out, {static_cast<float>(x), static_cast<float>(y)});
}

void cBaseWidget::GetCursorWorldPos(vec2& out)
{
    vec2 point;
    GetCursorVirtualPos(point);
    VirtualToWorld(out, point);
}

void cBaseWidget::SetLevelSize(float width, float height)
{
    levelWidth = width;
    levelHeight = height;
    UpdateCamera();
}

void cBaseWidget::SetCameraPos(float x, float y)
{
    cameraPos = {x, y};
    UpdateCamera();
}

void cBaseWidget::SetZoom(float value)
{
    // The stored zoom may differ from the value once it is limited. zoomTarget stays as it was, so
    // EaseCamera pulls back towards it unless the caller sets it too.
    zoom = value;
    UpdateCamera();
}
