// The image value's colours: colour tables, system and X colours, the
// background, colour changes, greys, inverse, lightness, black and white,
// and the colour map built from the pixels or allocated on the display.

#include "basic_image/v_image.h"

#include "colours/bim_image_cells.h"
#include "basic_image_x/bim_display_colors.h"

#include "frame/zor_viewport_window.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_error_trap.h"

#include "runtime/mes_print.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

using Replacements = std::array<std::optional<Basic_colormap_entry>, basic_colormap_size>;

void note_display_colors() { basic_display_colors = bim_display_color_count(); }

// Indexes at or above this limit are left out by color_statistics and query_colormap.
int display_limit() { return basic_display_colors < basic_colormap_size ? basic_display_colors : basic_colormap_size; }

bool entry_is_grey(const Basic_colormap_entry& e) { return bim_is_grey(e.red, e.green, e.blue); }

// Each byte of the image's pixel rows (`bytes_per_line` apart, width
// bytes each, never beyond `data_size`).
template <class F>
void for_each_pixel_byte(const Basic_image& image, F f)
{
    if (image.data == nullptr || image.data_size <= 0 || image.width <= 0 || image.height <= 0)
        return;
    // A bytes_per_line smaller than the width is taken as rows without padding: for a width of 5,
    // a value of 8 gives a stride of 8, but a value of 3 gives 5.
    const int64_t stride = image.bytes_per_line >= image.width ? image.bytes_per_line : image.width;
    for (int64_t y = 0; y < image.height; ++y)
        for (int64_t x = 0; x < image.width; ++x) {
            // The stride is at least the width, so offsets only grow during the walk. The first
            // one past data_size therefore ends the whole walk, not just the row.
            const int64_t at = y * stride + x;
            if (at >= image.data_size)
                return;
            f(reinterpret_cast<unsigned char*>(image.data)[at]);
        }
}

// Maps every pixel through the replacements and enters them at the index of
// their pixel (the first one for a pixel wins); `nr_of_colors` stays.
template <class Report>
void apply_replacements(Basic_image& image, const Replacements& repl, Report report)
{
    bool reported = false;
    for_each_pixel_byte(image, [&](unsigned char& byte) {
        const int index = image.colour_index_of(byte);
        const std::optional<Basic_colormap_entry>& r = repl[static_cast<std::size_t>(index)];
        // A replacement with a pixel outside the map leaves the byte as it is without a message.
        // Only a missing replacement is reported, and just the first in a call, so that a large
        // image does not print one message per pixel.
        if (!r || r->pixel < 0 || r->pixel >= basic_colormap_size) {
            if (!r && !reported) {
                report(index);
                reported = true;
            }
            return;
        }
        byte = static_cast<unsigned char>(r->pixel);
    });
    // The map is rebuilt from the replacements alone, so an entry without one disappears. If
    // entries 3 and 7 both go to pixel 12, their bytes all become 12 and slot 12 gets the colour
    // given for entry 3. The count is saved around empty_colormap and may then exceed the number
    // of entries left.
    const int kept = image.nr_of_colors;
    image.empty_colormap();
    for (const std::optional<Basic_colormap_entry>& r : repl)
        if (r && r->pixel >= 0 && r->pixel < basic_colormap_size && image.colormap[r->pixel].pixel == -1)
            image.colormap[r->pixel] = *r;
    image.nr_of_colors = kept;
}

// A replacement colour that stays grey when the entry was grey.
Basic_colormap_entry displayed(bim::Colour_context& cells, const XColor& wanted, bool was_grey)
{
    // The nearest cell to a grey can be slightly tinted. In that case a second lookup takes the
    // grey closest to the level of the cell found, not of the colour wanted.
    XColor found = cells.nearest(wanted);
    if (was_grey && !bim_is_grey(found))
        found = cells.best_grey(bim_grey_level(found));
    return bim::to_entry(found);
}

} // namespace

_XDisplay* Basic_image::get_display(Zor_viewport_window* viewport)
{
    // A viewport without a drawing widget is treated like no viewport. The default display can be
    // null, which get_zor_colortable checks for.
    if (viewport != nullptr && viewport->get_drawing_widget() != nullptr)
        return XtDisplay(viewport->get_drawing_widget());
    return col_get_default_display();
}

Zor_colortable* Basic_image::get_zor_colortable(Zor_viewport_window* viewport)
{
    // Null means either no display or no colour table for it, and only the first prints a message
    // here. Callers test the result and add their own.
    Display* d = get_display(viewport);
    Zor_colortable* table = d != nullptr ? col_find_colortable(d) : nullptr;
    if (d == nullptr)
        mes_print("ERROR: Basic_image::get_zor_colortable - no Display found.\n");
    return table;
}

Zor_color Basic_image::get_zor_color(const int32_t* pixel, Zor_viewport_window* viewport)
{
    if (pixel == nullptr) {
        mes_print("ERROR: Basic_image::get_zor_color - specified Zor_color is null.\n");
        return Zor_color();
    }
    Zor_colortable* table = get_zor_colortable(viewport);
    if (table == nullptr) {
        mes_print("ERROR: Basic_image::get_zor_color - could not find colormap.\n");
        return Zor_color();
    }
    // The trap lives until the return, so it covers the colour lookup in the expression below.
    zbx::X_error_trap trap(table->get_display());
    return table->get_color(static_cast<unsigned long>(*pixel));
}

void Basic_image::get_zor_colors(Zor_color* colors) const
{
    // The array must have room for basic_colormap_size colours, as a value is written for every
    // slot, used or not.
    if (colors == nullptr)
        return;
    const bool display = bim_display_available();
    for (int i = 0; i < basic_colormap_size; ++i) {
        const Basic_colormap_entry& e = colormap[i];
        // An unused slot gets the word 0xFFFFFFFF. The words built without a display have a zero
        // top byte, so they cannot be confused with it: red 0xFF00, green 0x8000 and blue 0 give
        // 0x00FF8000.
        if (e.pixel == -1)
            colors[i] = Zor_color::from_word(0xFFFFFFFFu);
        else if (display)
            colors[i] = get_zor_color(&e.pixel, nullptr);
        else
            // Without a display the entry's own colour is the answer.
            colors[i] = Zor_color::from_word(static_cast<std::uint32_t>((e.red >> 8) << 16 | (e.green >> 8) << 8 |
                                                                        (e.blue >> 8)));
    }
}

Basic_colormap_entry Basic_image::get_x_color(const Zor_color* color, Zor_viewport_window* viewport)
{
    Basic_colormap_entry none;
    if (color == nullptr) {
        mes_print("ERROR: Basic_image::get_x_color - specified Zor_color is null.\n");
        return none;
    }
    Zor_colortable* table = get_zor_colortable(viewport);
    if (table == nullptr) {
        mes_print("ERROR: Basic_image::get_x_color - could not find colormap.\n");
        return none;
    }
    return bim::to_entry(bim_x_color_of(table, *color));
}

Basic_colormap_entry Basic_image::special_x_color(int kind) { return bim::to_entry(::special_x_color(kind)); }

zor_boolean Basic_image::x_alloc_color(Basic_colormap_entry* color)
{
    if (color == nullptr)
        return false;
    // The work is done on a copy, so a refused allocation leaves the caller's entry as it was.
    XColor c = bim::to_xcolor(*color);
    if (!bim_x_alloc_color(&c))
        return false;
    *color = bim::to_entry(c);
    return true;
}

Basic_colormap_entry Basic_image::col_bitmap_bg()
{
    // The special colour is only the fallback for an image without usable pixels. Otherwise the
    // background comes from the pixels: the first byte of a tiny image, or the most frequent byte
    // in the four corners of a larger one.
    const XColor special = ::special_x_color(2);
    long chosen = special.pixel == bim_no_pixel ? -1 : static_cast<long>(special.pixel);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (data == nullptr || data_size <= 0) {
        mes_print("ERROR: Basic_image::col_bitmap_bg - bitmap array not filled\n");
    } else if (width <= 0 || height <= 0) {
        mes_printf("ERROR: Basic_image::col_bitmap_bg - bitmap too small: width:%d height:%d\n", width, height);
    } else if (width < 4 || height < 4) {
        chosen = bytes[0];
    } else {
        // The blocks are a tenth of each side but at least one pixel, so an image of 200 x 35 is
        // sampled in blocks of 20 x 3. From 4 x 4 pixels on, the four blocks cannot overlap and no
        // pixel counts twice.
        const int bw = std::max(1, width / 10), bh = std::max(1, height / 10);
        const int64_t stride = bytes_per_line >= width ? bytes_per_line : width;
        std::array<int64_t, 256> counts{};
        int64_t counted = 0;
        const auto block = [&](int x0, int y0) {
            for (int y = y0; y < y0 + bh; ++y)
                for (int x = x0; x < x0 + bw; ++x) {
                    const int64_t at = int64_t{y} * stride + x;
                    // The buffer may be shorter than the size promises; offsets beyond it are
                    // skipped, and counted shows whether any pixel was read.
                    if (at < data_size) {
                        ++counts[bytes[at]];
                        ++counted;
                    }
                }
        };
        block(0, 0);
        block(width - bw, 0);
        block(0, height - bh);
        block(width - bw, height - bh);
        if (counted == 0) {
            mes_print("ERROR: Basic_image::col_bitmap_bg - error in algorithm.\n");
        } else {
            // The comparison is strict, so among equally frequent bytes the lowest wins: with 40
            // pixels each of 5 and 9 the result is 5.
            int best = 0;
            for (int v = 1; v < 256; ++v)
                if (counts[static_cast<std::size_t>(v)] > counts[static_cast<std::size_t>(best)])
                    best = v;
            chosen = best;
        }
    }
    // The entry is copied as it stands, so its pixel is -1 if the map holds no colour there.
    if (chosen >= 0 && chosen < basic_colormap_size) {
        background = colormap[chosen];
    } else {
        // A fallback pixel without an entry: the special colour itself.
        background = bim::to_entry(special);
        background.pixel = -1;
    }
    return background;
}

void Basic_image::change_color(const Basic_color_change* changes)
{
    // The array must hold basic_colormap_size changes; an old colour with pixel -1 marks an unused
    // one.
    if (changes == nullptr)
        return;
    bool used = false;
    for (int i = 0; i < basic_colormap_size && !used; ++i)
        used = changes[i].old_color.pixel != -1;
    if (!used)
        return;
    Replacements repl;
    for (int i = 0; i < basic_colormap_size; ++i) {
        if (colormap[i].pixel == -1)
            continue;
        // Each used entry first replaces itself. Without this, apply_replacements would drop the
        // colours that no change mentions and report their pixels.
        repl[static_cast<std::size_t>(i)] = colormap[i];
        // The first matching change wins, and matching uses the entry's original colour, so
        // changes do not chain: with red to blue and blue to green, a red entry ends up blue. The
        // new colour needs a pixel within the map to be entered.
        for (int k = 0; k < basic_colormap_size; ++k)
            if (changes[k].old_color.pixel != -1 && image_colors_close(changes[k].old_color, colormap[i])) {
                repl[static_cast<std::size_t>(i)] = changes[k].new_color;
                break;
            }
    }
    apply_replacements(*this, repl, [](int) { mes_print("ERROR: bad mistake in Basic_image::change_color\n"); });
}

void Basic_image::color_statistics(int counts[basic_colormap_size]) const
{
    for (int i = 0; i < basic_colormap_size; ++i)
        counts[i] = 0;
    // Pixels at or above the limit or without an entry are not counted, so the counts can add up
    // to less than the number of pixels.
    const int limit = display_limit();
    for_each_pixel_byte(*this, [&](unsigned char& byte) {
        const int index = colour_index_of(byte);
        if (index < limit && colormap[index].pixel != -1)
            ++counts[index];
    });
}

double Basic_image::get_lightness() const
{
    if (data_size <= 0)
        return 0.0;
    int counts[basic_colormap_size];
    color_statistics(counts);
    // This is the mean of the entries' lightness weighted by their pixel counts. The divisor is
    // data_size, so bytes that were not counted weigh in as 0: 25 white pixels in 100 bytes, the
    // others uncounted, give 0.25.
    double sum = 0;
    for (int i = 0; i < basic_colormap_size; ++i)
        if (colormap[i].pixel != -1 && counts[i] > 0)
            // On the 8-bit scale, so that white has the lightness 1.
            sum += counts[i] * col_get_lightness(colormap[i].red >> 8, colormap[i].green >> 8, colormap[i].blue >> 8);
    return sum / data_size;
}

void Basic_image::set_grey()
{
    // The tolerance of 10 on 16-bit components is much narrower than that of bim_is_grey. An entry
    // whose red and green differ by 300 still sends the whole map through the grey lookup.
    bool all_grey = true;
    for (const Basic_colormap_entry& e : colormap)
        if (e.pixel != -1 && (std::abs(e.red - e.green) >= 10 || std::abs(e.red - e.blue) >= 10))
            all_grey = false;
    if (all_grey)
        return;
    note_display_colors();
    bim::Colour_context cells(*this);
    Replacements repl;
    // The level is the weighted one of bim_grey_level: pure red, 65535 * 11 / 32, asks for a grey
    // near level 22527.
    for (int i = 0; i < basic_colormap_size; ++i)
        if (colormap[i].pixel != -1)
            repl[static_cast<std::size_t>(i)] = bim::to_entry(cells.best_grey(bim_grey_level(bim::to_xcolor(colormap[i]))));
    apply_replacements(*this, repl, [](int) { mes_print("ERROR: bad mistake in Basic_image::set_grey\n"); });
}

void Basic_image::set_inverse()
{
    note_display_colors();
    bim::Colour_context cells(*this);
    Replacements repl;
    for (int i = 0; i < basic_colormap_size; ++i) {
        // The reference stays valid and unchanged through the loop, because the map is only
        // rewritten by apply_replacements at the end.
        const Basic_colormap_entry& e = colormap[i];
        if (e.pixel == -1)
            continue;
        const XColor x = bim::to_xcolor(e);
        hls_color inverse(&x);
        inverse.make_contrast();
        // Passing whether the original entry was grey keeps the inverse of a grey image free of
        // tinted cells.
        repl[static_cast<std::size_t>(i)] = displayed(cells, inverse.get_xcolor(), entry_is_grey(e));
    }
    apply_replacements(*this, repl, [](int) {});
}

double Basic_image::set_lightness(double target)
{
    const double mean = get_lightness();
    // A difference of up to 0.01 counts as reached, which spares the image another round of colour
    // matching.
    if (std::abs(target - mean) <= 0.01)
        return mean;
    note_display_colors();
    bim::Colour_context cells(*this);
    Replacements repl;
    for (int i = 0; i < basic_colormap_size; ++i) {
        const Basic_colormap_entry& e = colormap[i];
        if (e.pixel == -1)
            continue;
        const XColor x = bim::to_xcolor(e);
        hls_color shifted(&x);
        // Every entry moves by the same amount, which keeps the differences between them: with a
        // mean of 0.4 and a target of 0.6, an entry at 0.3 is asked to go to 0.5.
        shifted.set_lightness(shifted.get_lightness() + (target - mean));
        repl[static_cast<std::size_t>(i)] = displayed(cells, shifted.get_xcolor(), entry_is_grey(e));
    }
    apply_replacements(*this, repl, [](int index) {
        mes_printf("ERROR: Basic_image::set_lightness - pixel %d not found in the colormap.\n", index);
    });
    // The mean is measured again because the colours were replaced by the nearest available ones,
    // so the result can miss the target.
    return get_lightness();
}

double Basic_image::adjust_lightness(double target) { return set_lightness(target); }

zor_boolean Basic_image::is_black_and_white(zor_boolean check) const
{
    if (nr_of_colors >= 3)
        return false;
    // Without the check the count alone decides, so an image of just red and blue passes too.
    if (!check)
        return true;
    // With a colour table, black and white are taken as that table gives them, because the
    // comparison below is exact and allows no tolerance.
    Zor_colortable* table = bim_display_available() ? col_find_colortable(col_get_default_display()) : nullptr;
    const auto colour_of = [&](int r, int g, int b) {
        if (table != nullptr)
            return bim::to_entry(bim_x_color_of(table, Zor_color::from_word(static_cast<std::uint32_t>(r << 16 | g << 8 | b))));
        Basic_colormap_entry e;
        e.red = static_cast<uint16_t>(r << 8);
        e.green = static_cast<uint16_t>(g << 8);
        e.blue = static_cast<uint16_t>(b << 8);
        return e;
    };
    const Basic_colormap_entry black = colour_of(0, 0, 0), white = colour_of(255, 255, 255);
    const auto same = [](const Basic_colormap_entry& a, const Basic_colormap_entry& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    };
    for (const Basic_colormap_entry& e : colormap)
        if (e.pixel != -1 && !same(e, black) && !same(e, white))
            return false;
    return true;
}

void Basic_image::set_black_and_white(zor_boolean check)
{
    if (is_black_and_white(check))
        return;
    // The conversion runs on a separate raster image and is then taken back through set_image. If
    // the raster image is not valid, this one stays unchanged.
    Zor_bitmap image(*this);
    if (!image.valid())
        return;
    image.set_black_and_white(false, false);
    set_image(&image, false);
}

void Basic_image::query_colormap()
{
    note_display_colors();
    // Without a display the colours the map had answer for the cells.
    Basic_colormap_entry former[basic_colormap_size];
    // The colours must be saved before empty_colormap, since they are the starting values for the
    // cells found below.
    for (int i = 0; i < basic_colormap_size; ++i)
        former[i] = colormap[i];
    empty_colormap();
    // For any other depth the map stays empty.
    if (depth != 8)
        return;
    const int limit = display_limit();
    const bool display = bim_display_available();
    for_each_pixel_byte(*this, [&](unsigned char& byte) {
        const int index = colour_index_of(byte);
        // An index already entered is skipped, so each one is counted and queried once: indexes 3,
        // 3 and 7 add two colours.
        if (index >= limit || colormap[index].pixel != -1)
            return;
        ++nr_of_colors;
        XColor c = bim_xcolor(static_cast<unsigned long>(index), former[index].red, former[index].green,
                              former[index].blue);
        // When the query fails it leaves the colour alone, and the former components remain.
        if (display)
            x_query_color(&c);
        colormap[index] = bim::to_entry(c);
    });
}

void Basic_image::alloc_color_entry(const Basic_colormap_entry* entry)
{
    note_display_colors();
    // The entry's pixel serves as the slot to fill, so it has to lie within the map.
    if (entry == nullptr || entry->pixel == -1 || entry->pixel >= basic_colormap_size)
        return;
    Basic_colormap_entry e = *entry;
    Zor_colortable* table = bim_display_available() ? col_find_colortable(col_get_default_display()) : nullptr;
    if (table != nullptr) {
        // Dividing by 255 can exceed a byte, hence the cap: 65535 / 255 is 257 and becomes 255,
        // while 32768 gives 128.
        const Zor_color c(std::min(entry->red / 255, 255), std::min(entry->green / 255, 255),
                          std::min(entry->blue / 255, 255));
        zbx::X_error_trap trap(table->get_display());
        // Only the stored pixel changes; the slot is still chosen by the old one.
        e.pixel = static_cast<int32_t>(table->get_x_pixel(c.get_rgb()));
    }
    // Without a display the entry's pixel stays its index.
    colormap[entry->pixel] = e;
}

Basic_colormap_entry* Basic_image::realloc_colors()
{
    // The caller owns the returned array and must release it with delete[]. The copy is also
    // needed here, because alloc_color_entry writes into the map while the loop reads the former
    // entries.
    auto* former = new Basic_colormap_entry[basic_colormap_size];
    for (int i = 0; i < basic_colormap_size; ++i)
        former[i] = colormap[i];
    const int kept = nr_of_colors;
    empty_colormap();
    nr_of_colors = kept;
    for (int i = 0; i < basic_colormap_size; ++i)
        alloc_color_entry(&former[i]);
    // At this point each entry sits in the slot of its former pixel, while its own pixel may
    // already be a new one from the colour table.
    pixels_to_colormap();
    return former;
}

void bim::map_to_display_pixels(Basic_image& image)
{
    // Without a colour table there are no display pixels to map to, and the image stays as it is.
    Zor_colortable* table = bim_display_available() ? col_find_colortable(col_get_default_display()) : nullptr;
    if (table == nullptr || !image.has_8bit_pixels())
        return;
    note_display_colors();
    zbx::X_error_trap trap(table->get_display());
    Replacements repl;
    for (int i = 0; i < basic_colormap_size; ++i) {
        const Basic_colormap_entry& e = image.colormap[i];
        if (e.pixel == -1)
            continue;
        const Zor_color c(e.red >> 8, e.green >> 8, e.blue >> 8);
        XColor shown = bim_xcolor(table->get_x_pixel(c.get_rgb()), e.red, e.green, e.blue);
        // The entry then shows the colour the cell really has; if the query fails, the image's own
        // components stay.
        x_query_color(&shown);
        repl[static_cast<std::size_t>(i)] = bim::to_entry(shown);
    }
    apply_replacements(image, repl, [](int) {});
}
