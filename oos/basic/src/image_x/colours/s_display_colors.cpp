/*
 * Answers colour queries and allocations for the default display from a cached copy of at most 256
 * cells. Requests go through bim_display_cells, which reads the cells at first use; the grey and
 * nearest-colour tables are derived from them when first needed. All of this sits in one static
 * Tables object, which is started afresh when the colour table's serial changes. If no cells can
 * be had, the functions return false, -1 or a colour with bim_no_pixel.
 */
#include "basic_image_x/bim_display_colors.h"

#include "basic_image/v_image.h"
#include "frame/win_startup.h"
#include "runtime/zor_rgb_list.h"
#include "raster_x/zbx_error_trap.h"

#include "runtime/mes_print.h"

#include <array>
#include <optional>

namespace {

Display* display() { return col_get_default_display(); }

Zor_colortable* table()
{
    Display* d = display();
    return d != nullptr ? col_find_colortable(d) : nullptr;
}

// The cells of the display as they were at first use. In true-colour mode
// a cell is a colour number of the frame's translation; numbers without a
// colour yet hold none.
class Display_cells : public Bim_cell_source {
public:
    Display_cells(Display* d, Zor_colortable* t) : d_(d), table_(t)
    {
        count_ = col_get_nr_colormap_entries(d, glob_app_shell);
        // The arrays below have 256 places, so a larger colormap must be cut to that before the
        // loop.
        if (count_ > 256)
            count_ = 256;
        // One trap covers the whole loop, so X errors while reading lead to a single message
        // instead of one per cell.
        zbx::X_error_trap trap(d);
        for (int i = 0; i < count_; ++i)
            present_[static_cast<std::size_t>(i)] = read_cell(i, &colors_[static_cast<std::size_t>(i)]);
        if (trap.failed())
            mes_print("ERROR: Basic_image::x_query_color - failed to query the display colors.\n");
    }

    int count() override { return count_; }

    bool query(int cell, XColor* color) override
    {
        if (cell < 0 || cell >= count_ || !present_[static_cast<std::size_t>(cell)])
            return false;
        *color = colors_[static_cast<std::size_t>(cell)];
        return true;
    }

    bool alloc(XColor* color) override
    {
        zbx::X_error_trap trap(d_);
        // In true-colour mode cells are numbers of a translation list and need their own way of
        // allocating; otherwise the X colormap gives the cell.
        const bool done = col_get_true_color_mode() ? alloc_number(color) : alloc_cell(color);
        // The trap is asked as well because X reports protocol errors through its error handler,
        // not through the return value.
        if (!done || trap.failed()) {
            mes_printf("ERROR: Basic_image::x_alloc_color - failed to alloc RGB %d, %d, %d\n", color->red,
                       color->green, color->blue);
            return false;
        }
        // The cell now holds this colour, whatever it held at first use.
        if (color->pixel < static_cast<unsigned long>(count_)) {
            // Only this copy of the cells is brought up to date. Grey and nearest tables already
            // built from it stay as they are.
            colors_[color->pixel] = *color;
            present_[color->pixel] = true;
        }
        return true;
    }

private:
    bool read_cell(int i, XColor* c)
    {
        if (col_get_true_color_mode() && i >= Zor_rgb_list::get_nr_rgb_values())
            return false;
        *c = bim_xcolor(col_translate_pixel(static_cast<unsigned long>(i)), 0, 0, 0);
        XQueryColor(d_, *table_->get_colormap(), c);
        c->pixel = static_cast<unsigned long>(i);
        return true;
    }

    bool alloc_cell(XColor* color)
    {
        // XAllocColor writes the colour it really gave into its argument. Working on a copy keeps
        // the caller's request intact on failure, and alloc prints it in its message.
        XColor c = bim_xcolor(0, color->red, color->green, color->blue);
        if (!XAllocColor(d_, *table_->get_colormap(), &c))
            return false;
        *color = bim_xcolor(c.pixel, c.red, c.green, c.blue);
        return true;
    }

    // True-colour mode: the colour number holding exactly this colour, or a
    // new number for it.
    bool alloc_number(XColor* color)
    {
        // Keeps the high byte of each part as 0xRRGGBB: 65535, 32768, 0 becomes 0xFF8000. Colours
        // that differ only in their low bytes therefore share one number.
        const std::uint32_t word = (static_cast<std::uint32_t>(color->red >> 8) << 16) |
                                   (static_cast<std::uint32_t>(color->green >> 8) << 8) | (color->blue >> 8);
        int number = -1;
        const int n = Zor_rgb_list::get_nr_rgb_values();
        for (int i = 0; i < n && number < 0; ++i) {
            std::uint32_t w = 0;
            if (col_get_color_by_number(i, &w) && (w & 0xFFFFFFu) == word)
                number = i;
        }
        if (number < 0) {
            // The number of existing values is also the next free number. Reaching the cell count
            // means there is no room left.
            if (n >= count_ || !Zor_rgb_list::set_color_by_number(n, word))
                return false;
            number = n;
        }
        XColor shown{};
        // Reading the cell back gives the colour the display shows, with the number as its pixel.
        // It must follow set_color_by_number, as read_cell refuses numbers that aren't in the list
        // yet.
        if (!read_cell(number, &shown))
            return false;
        *color = shown;
        return true;
    }

    Display* d_;
    Zor_colortable* table_;
    int count_ = 0;
    std::array<XColor, 256> colors_{};
    std::array<bool, 256> present_{};
};

// What was learnt of the default display's colour table; a new table (a
// new display, or the same one opened again) starts it anew.
struct Tables {
    std::uint64_t table_serial = 0;
    std::optional<Display_cells> cells;
    std::optional<std::vector<Bim_grey>> greys;
    std::optional<std::vector<hls_color>> nearest;
    std::array<std::optional<XColor>, 2> special;
};

Tables& tables()
{
    static Tables t;
    Zor_colortable* ct = table();
    // The serial is compared rather than the address, which a new table could share with one
    // already freed.
    if (ct != nullptr && ct->get_serial() != t.table_serial) {
        // Everything is dropped together, because cells, greys, nearest colours and special
        // colours all hold pixels of the old table.
        t = Tables{};
        t.table_serial = ct->get_serial();
    }
    return t;
}

} // namespace

bool bim_display_available() { return table() != nullptr; }

// The pointer leads into the static Tables object and holds only until a new colour table replaces
// it, so callers fetch it anew for each operation.
Bim_cell_source* bim_display_cells()
{
    Tables& t = tables();
    if (!t.cells) {
        Zor_colortable* ct = table();
        if (ct == nullptr)
            return nullptr;
        t.cells.emplace(display(), ct);
    }
    // Every operation that reads the display notes its cell count for the
    // image values (a reset puts 256 back).
    basic_display_colors = t.cells->count();
    return &*t.cells;
}

int bim_display_color_count()
{
    Bim_cell_source* cells = bim_display_cells();
    return cells != nullptr ? cells->count() : 256;
}

// The pixel is the input and stays unchanged; on false the colour parts do too. The limit of 256
// is tested before the pixel is narrowed to int.
bool x_query_color(XColor* color)
{
    Bim_cell_source* cells = bim_display_cells();
    if (cells == nullptr || color == nullptr || color->pixel >= 256)
        return false;
    XColor c{};
    if (!cells->query(static_cast<int>(color->pixel), &c))
        return false;
    color->red = c.red;
    color->green = c.green;
    color->blue = c.blue;
    color->flags = DoRed | DoGreen | DoBlue;
    return true;
}

bool bim_x_alloc_color(XColor* color)
{
    Bim_cell_source* cells = bim_display_cells();
    if (cells == nullptr) {
        // The message is needed only for this case, since Display_cells::alloc reports its own
        // failures.
        mes_printf("ERROR: Basic_image::x_alloc_color - failed to alloc RGB %d, %d, %d\n", color->red, color->green,
                   color->blue);
        return false;
    }
    return cells->alloc(color);
}

// The first call for a colour table may allocate cells on the display, as building the grey table
// fills missing levels. Later calls only search.
XColor get_best_grey(int level)
{
    Bim_cell_source* cells = bim_display_cells();
    if (cells == nullptr)
        return bim_xcolor(bim_no_pixel, level, level, level);
    Tables& t = tables();
    if (!t.greys)
        t.greys = bim_make_grey_table(*cells, "Basic_image::get_best_grey");
    return bim_best_grey(*t.greys, level, "Basic_image::get_best_grey");
}

// Returns the cell number and replaces the colour with that of the cell. On -1 the colour is
// unchanged.
int get_nearest_display_color(XColor* color)
{
    Bim_cell_source* cells = bim_display_cells();
    if (cells == nullptr || color == nullptr)
        return -1;
    Tables& t = tables();
    if (!t.nearest)
        t.nearest = bim_make_nearest_table(*cells);
    return bim_nearest_cell(*t.nearest, color);
}

XColor bim_x_color_of(Zor_colortable* t, const Zor_color& color)
{
    if (t == nullptr || !color.is_defined())
        return bim_xcolor(bim_no_pixel, 0, 0, 0);
    int r = 0, g = 0, b = 0;
    color.get_rgb(&r, &g, &b);
    zbx::X_error_trap trap(t->get_display());
    // The 8-bit parts move to the high byte with the low byte left at 0, so 255 becomes 65280 and
    // not 65535.
    return bim_xcolor(t->get_x_pixel(color.get_rgb()), r << 8, g << 8, b << 8);
}

// Handles two kinds and keeps each result in its own slot, so the X pixel is asked for once per
// colour table. Without a table nothing is stored, and a later call can still succeed.
XColor special_x_color(int kind)
{
    if (kind != col_hiding_background && kind != col_hiding_priority_2)
        return bim_xcolor(bim_no_pixel, 0, 0, 0);
    Zor_colortable* t = table();
    if (t == nullptr)
        return bim_xcolor(bim_no_pixel, 0, 0, 0);
    std::optional<XColor>& kept = tables().special[kind == col_hiding_background ? 0 : 1];
    if (!kept)
        kept = bim_x_color_of(t, Zor_color(static_cast<special_color>(kind)));
    return *kept;
}
