/*
 * Matches colours against the display's cells or, where no display is available, against a private
 * copy of the image's colour map. Colour_context decides between the two once, in its constructor,
 * and later lookups follow that choice. On the private copy the grey and nearest-colour tables are
 * built at first use and then kept, so the order of the first calls matters. Nothing here writes
 * back to the image.
 */
#include "colours/bim_image_cells.h"

#include "basic_image_x/bim_display_colors.h"

namespace bim {

XColor to_xcolor(const Basic_colormap_entry& e)
{
    return bim_xcolor(e.pixel < 0 ? bim_no_pixel : static_cast<unsigned long>(e.pixel), e.red, e.green, e.blue);
}

Basic_colormap_entry to_entry(const XColor& c)
{
    Basic_colormap_entry e;
    // A pixel too large for int32_t becomes -1, so a converted pixel is either -1 or at least 0.
    e.pixel = c.pixel == bim_no_pixel || c.pixel > 0x7fffffffUL ? -1 : static_cast<int32_t>(c.pixel);
    e.red = c.red;
    e.green = c.green;
    e.blue = c.blue;
    return e;
}

Image_cells::Image_cells(const Basic_image& image)
{
    for (int i = 0; i < basic_colormap_size; ++i)
        cells_[i] = image.colormap[i];
}

bool Image_cells::query(int cell, XColor* color)
{
    if (cell < 0 || cell >= basic_colormap_size || cells_[cell].pixel == -1)
        return false;
    *color = to_xcolor(cells_[cell]);
    color->pixel = static_cast<unsigned long>(cell);
    return true;
}

bool Image_cells::alloc(XColor* color)
{
    // The lowest free cell is taken; with none free the caller's colour stays untouched.
    for (int i = 0; i < basic_colormap_size; ++i)
        if (cells_[i].pixel == -1) {
            color->pixel = static_cast<unsigned long>(i);
            cells_[i] = to_entry(*color);
            return true;
        }
    return false;
}

Colour_context::Colour_context(const Basic_image& image) : display_(bim_display_available())
{
    if (!display_)
        own_.emplace(image);
}

XColor Colour_context::best_grey(int level)
{
    if (display_)
        return get_best_grey(level);
    if (!greys_)
        greys_ = bim_make_grey_table(*own_, "Basic_image::get_best_grey");
    return bim_best_grey(*greys_, level, "Basic_image::get_best_grey");
}

XColor Colour_context::nearest(XColor color)
{
    if (display_) {
        get_nearest_display_color(&color);
        return color;
    }
    // The image's colours, with the greys an operation allocated before.
    if (!nearest_)
        nearest_ = bim_make_nearest_table(*own_);
    // Greys allocated after the table was built are not among its candidates.
    bim_nearest_cell(*nearest_, &color);
    return color;
}

} // namespace bim
