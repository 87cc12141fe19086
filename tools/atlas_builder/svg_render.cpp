/*
 * Loads an SVG, works out its pixel size, draws it on a Cairo image surface and converts that to a
 * Pixmap. Small holder structs own the library objects, so each early return releases what was
 * made so far. `picture` is assigned only after rendering has succeeded.
 */
#include "tools/atlas_builder/svg_render.h"

#include "tools/atlas_builder/cairo_pixmap.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace atlas_builder
{

namespace
{

constexpr double kLargestSide = 4096;

struct GErrorHolder {
    GError* error = nullptr;
    ~GErrorHolder()
    {
        if (error)
            g_error_free(error);
    }
    // The fallback is needed because rendering can also fail through Cairo's status, with no
    // GError set.
    std::string Text() const { return error && error->message ? error->message : "unknown error"; }
};

struct HandleHolder {
    RsvgHandle* handle = nullptr;
    ~HandleHolder()
    {
        if (handle)
            g_object_unref(handle);
    }
};

struct SurfaceHolder {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~SurfaceHolder()
    {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

} // namespace

bool RenderSvg(const std::string& path, Pixmap& picture, std::string& error)
{
    GErrorHolder gerror;
    HandleHolder svg;
    svg.handle = rsvg_handle_new_from_file(path.c_str(), &gerror.error);
    if (!svg.handle) {
        error = path + ": can't read the SVG: " + gerror.Text();
        return false;
    }
    // Set before the size is asked for, since it decides how physical units become pixels: 1in is
    // 96 pixels.
    rsvg_handle_set_dpi(svg.handle, 96.0);
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.handle, &width, &height) || width < 1 || height < 1 ||
        width > kLargestSide || height > kLargestSide) {
        error = path + ": the SVG needs a width and a height in pixels (1 to 4096) on its root";
        return false;
    }
    // A fractional size rounds up so nothing is cut off, 32.5 to 33, while the small allowance
    // keeps 32.0000001 at 32.
    const int w = static_cast<int>(std::ceil(width - 1e-6)), h = static_cast<int>(std::ceil(height - 1e-6));
    SurfaceHolder target;
    target.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    target.cr = cairo_create(target.surface);
    // Cairo returns objects in an error state rather than null, and the context takes over its
    // surface's error, so one check covers both.
    if (cairo_status(target.cr) != CAIRO_STATUS_SUCCESS) {
        error = path + ": can't make a drawing surface";
        return false;
    }
    // The unrounded size, so the drawing isn't stretched to the rounded-up surface.
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(svg.handle, target.cr, &viewport, &gerror.error) ||
        cairo_status(target.cr) != CAIRO_STATUS_SUCCESS) {
        error = path + ": the SVG fails to render: " + gerror.Text();
        return false;
    }
    picture = PixmapFromCairo(target.surface);
    return true;
}

} // namespace atlas_builder
