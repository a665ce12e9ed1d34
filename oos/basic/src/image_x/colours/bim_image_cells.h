#pragma once

// Where an image value's colour operations find their cells: the display's
// (process-wide tables), or, without a display, the image's own colour map,
// whose free entries take the colours the operations need.

#include "basic_image/v_image.h"
#include "basic_image_x/bim_cells.h"

#include <optional>

namespace bim {

XColor to_xcolor(const Basic_colormap_entry& e);
Basic_colormap_entry to_entry(const XColor& c);

class Image_cells : public Bim_cell_source {
public:
    explicit Image_cells(const Basic_image& image);
    int count() override { return basic_colormap_size; }
    bool query(int cell, XColor* color) override;
    bool alloc(XColor* color) override;

private:
    Basic_colormap_entry cells_[basic_colormap_size];
};

// The cells an operation on the image works with.
class Colour_context {
public:
    explicit Colour_context(const Basic_image& image);
    XColor best_grey(int level);
    // Nearest cell's colour (and pixel); the colour unchanged when none.
    XColor nearest(XColor color);

private:
    bool display_ = false;
    std::optional<Image_cells> own_;
    std::optional<std::vector<Bim_grey>> greys_;
    std::optional<std::vector<hls_color>> nearest_;
};

// With a display: the pixels become the colour table's pixels of their
// colours, each entry at the index of its pixel with the colour the display
// shows (what reading a file gives on the screen). Without one nothing
// changes: the image's own indices stand.
void map_to_display_pixels(Basic_image& image);

} // namespace bim
