// Debug output of image values, colour maps and X images.

#include "basic_image/v_image.h"

#include "file_io/his_entry.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "raster_x/zbx_error_trap.h"

#include "runtime/mes_print.h"

#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// The environment is looked up on the first call and the static keeps the answer, so setting the
// variable later in the run has no effect and the notice is printed once at most.
bool debug_mode()
{
    static const bool on = [] {
        // Presence alone counts: the variable set to "0" or to nothing switches the mode on as
        // well.
        const bool set = std::getenv("image_debug") != nullptr;
        if (set)
            mes_print("INFO: debug mode in v_image is switched on.\n");
        return set;
    }();
    return on;
}

// Prints the text followed by the local time, and nothing at all outside debug mode.
// print_for_debug passes an empty text, so its line begins with a blank.
void timed_line(const char* text)
{
    if (!debug_mode())
        return;
    char stamp[64] = {};
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // localtime_r fills the local struct, so the static buffer that localtime shares with other
    // callers stays untouched.
    localtime_r(&now, &parts);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
    mes_printf("%s %s\n", text, stamp);
}

// Counts the different byte values in the data with one flag per possible value: the bytes 3, 3, 7
// give 2. Null data gives 0. Padding bytes at row ends within data_size are counted too.
int distinct_bytes(const Basic_image& image)
{
    std::array<bool, 256> seen{};
    int n = 0;
    for (int i = 0; image.data != nullptr && i < image.data_size; ++i) {
        // Plain char may be signed; without the cast the byte 200 would become -56 and index in
        // front of the array.
        const auto v = static_cast<unsigned char>(image.data[i]);
        if (!seen[v]) {
            seen[v] = true;
            ++n;
        }
    }
    return n;
}

// Takes plain values instead of an object, so that a Basic_image and an XImage come out in the
// same layout. Most parameters are ints, so the compiler does not notice two swapped ones: keep
// the order in step at both calls.
void header_lines(int width, int height, int xoffset, int format, int byte_order, int unit, int bit_order, int pad,
                  int depth, int bpl, int bpp, const void* data)
{
    mes_printf("   width             : %d\n", width);
    mes_printf("   height            : %d\n", height);
    mes_printf("   xoffset           : %d\n", xoffset);
    mes_printf("   format            : %d (XYPixmap=%d)\n", format, 1);
    mes_printf("   byte_order        : %d (LSBFirst=%d MSBFirst=%d)\n", byte_order, 0, 1);
    mes_printf("   bitmap_unit       : %d (8, 16, 32)\n", unit);
    mes_printf("   bitmap_bit_order  : %d (LSBFirst=%d MSBFirst=%d)\n", bit_order, 0, 1);
    mes_printf("   bitmap_pad        : %d (8, 16, 32)\n", pad);
    mes_printf("   depth             : %d\n", depth);
    mes_printf("   bytes_per_line    : %d\n", bpl);
    mes_printf("   bits_per_pixel    : %d (ZPixmap only)\n", bpp);
    // The pointer is printed as an address and not followed, so null is fine here.
    mes_printf("   data              : %lx\n", reinterpret_cast<unsigned long>(data));
}

// Turns a missing entry into a printable word, because a null pointer must not reach the %s in the
// callers' formats.
const char* entry_text(const Zor_history_entry* entry)
{
    return entry != nullptr ? entry->entry.content() : "NULL";
}

} // namespace

void Basic_image::print_for_debug(const char* title) const
{
    mes_printf("\n%s\n", title != nullptr ? title : "");
    timed_line("");
    mes_printf("   this              : %lx\n", reinterpret_cast<unsigned long>(this));
    header_lines(width, height, xoffset, format, byte_order, bitmap_unit, bitmap_bit_order, bitmap_pad, depth,
                 bytes_per_line, bits_per_pixel, data);
    mes_printf("   data_size         : %d\n", data_size);
    // The first four characters are shown when at least four are there; with a cdata_size of 3 the
    // address alone is printed.
    if (cdata != nullptr && cdata_size >= 4)
        mes_printf("   cdata             : %lx %c%c%c%c ...\n", reinterpret_cast<unsigned long>(cdata), cdata[0], cdata[1],
                   cdata[2], cdata[3]);
    else
        mes_printf("   cdata             : %lx\n", reinterpret_cast<unsigned long>(cdata));
    mes_printf("   cdata_size        : %d\n", cdata_size);
    // Puts the stored colour count beside a fresh count of the values found in the data, so that a
    // difference between the two shows up.
    mes_printf("   nr_of_colors      : %d (in data: %d)\n", nr_of_colors, distinct_bytes(*this));
    mes_print("colormap:\n");
    // The smaller of the two limits bounds the loop. Slots with pixel -1 hold no colour and are
    // left out, so the printed indexes may have gaps.
    const int limit = basic_display_colors < basic_colormap_size ? basic_display_colors : basic_colormap_size;
    for (int i = 0; i < limit; ++i)
        if (colormap[i].pixel != -1)
            mes_printf("   [%d] pixel:%3d red:%5d green:%5d blue:%5d\n", i, colormap[i].pixel, colormap[i].red,
                       colormap[i].green, colormap[i].blue);
    mes_printf("   history_entry     : '%s'\n", entry_text(history_entry));
    mes_printf("   no_static_data    : %d\n", no_static_data ? 1 : 0);
    mes_printf("   no_uncompress     : %d\n", no_uncompress ? 1 : 0);
    mes_printf("   is_image_dummy    : %d\n", is_image_dummy ? 1 : 0);
    mes_printf("   len_version       : %d\n", len_version);
    mes_printf("   version           : %lx\n", reinterpret_cast<unsigned long>(version));
    mes_printf("   nr_image_versions : %d\n", nr_image_versions);
    mes_printf("   image_versions    : %lx\n", reinterpret_cast<unsigned long>(image_versions));
    // Both the array and its single pointers may be null; a null version still gets its line, so
    // the indexes stay complete.
    for (int i = 0; image_versions != nullptr && i < nr_image_versions; ++i)
        mes_printf("   [%d] history_entry     : '%s'\n", i,
                   image_versions[i] != nullptr ? entry_text(image_versions[i]->history_entry) : "NULL");
}

// Writes the pixels as text, one line per image row, replacing a file that is already there. A
// null path and a failed fopen end in the same error message, with nothing written.
void Basic_image::print_data_for_debug(const char* path) const
{
    std::FILE* file = path != nullptr ? std::fopen(path, "w") : nullptr;
    if (file == nullptr) {
        mes_printf("ERROR: Basic_image::print_data_for_debug - fopen failed: '%s'  %d x %d\n", path != nullptr ? path : "",
                   width, height);
        return;
    }
    // The number of occupied colormap slots goes into the heading and also chooses the pixel
    // format below: exactly two means a picture of blanks and ones.
    int used = 0;
    for (const Basic_colormap_entry& e : colormap)
        used += e.pixel != -1;
    std::fprintf(file, "'%s'  %d x %d nr_of_colors:%d\n", path, width, height, used);
    if (width > 0 && height > 0 && data != nullptr) {
        const long white = col_get_white_pixel();
        // The 64-bit counters make r * width + c a 64-bit calculation: row 50000 of an image 50000
        // wide lies at 2500000000, beyond the range of int.
        for (int64_t r = 0; r < height; ++r) {
            for (int64_t c = 0; c < width; ++c) {
                const int64_t at = r * width + c;
                // Leaves the current row only. Later rows still get their line ends, so the text
                // has height lines even when the data is short.
                if (at >= data_size)
                    break;
                const int v = static_cast<unsigned char>(data[at]);
                // In the two-colour form white becomes a blank and the other value a 1; a negative
                // white pixel is taken as 0. In the other form values are padded to two places, so
                // those from 100 up make their column wider.
                if (used == 2)
                    std::fputs(v == (white < 0 ? 0 : white) ? " " : "1", file);
                else
                    std::fprintf(file, "%2d ", v);
            }
            std::fputc('\n', file);
        }
    }
    std::fputc('\n', file);
    std::fclose(file);
    mes_printf("INFO : Basic_image::print_data_for_debug - written debug file '%s' %d x %d\n", path, width, height);
}

// Lists each pixel value once, at the first offset where it occurs, so even a large image gives at
// most 256 entries. The number in brackets is that offset, not a colormap index.
void Basic_image::print_pixels(const char* title) const
{
    mes_printf("%s    print pixels in data:%lx  data_size:%d \n", title != nullptr ? title : "",
               reinterpret_cast<unsigned long>(data), data_size);
    std::array<bool, 256> seen{};
    for (int i = 0; data != nullptr && i < data_size; ++i) {
        const auto v = static_cast<unsigned char>(data[i]);
        if (seen[v])
            continue;
        seen[v] = true;
        mes_printf("[%3d]  pixel:%d ", i, v);
        // The pixel value itself is the index into the colormap, and -1 in the slot found there
        // means that no colour is known for it.
        const Basic_colormap_entry& e = colormap[v];
        if (e.pixel == -1)
            mes_print(" ERROR: pixel not found in colormap.\n");
        else
            mes_printf(" red:%3d  green:%3d blue:%3d\n", e.red >> 8, e.green >> 8, e.blue >> 8);
    }
}

// A null image and one of width 0 are both reported as empty, before any other field is read.
void Basic_image::print_ximage(const XImage* image, const char* title)
{
    mes_printf("\n%s\n", title != nullptr ? title : "");
    if (image == nullptr || image->width == 0) {
        mes_print("   (empty)\n");
        return;
    }
    header_lines(image->width, image->height, image->xoffset, image->format, image->byte_order, image->bitmap_unit,
                 image->bitmap_bit_order, image->bitmap_pad, image->depth, image->bytes_per_line,
                 image->bits_per_pixel, image->data);
}

// The caller must pass an array of at least basic_colormap_size entries, as its length cannot be
// checked here. Colours are stored with 16 bits and shown with 8: 65280 >> 8 gives 255.
void Basic_image::print_colormap(const Basic_colormap_entry* entries, const char* title)
{
    mes_printf("----- colormap %s ----- \n", title != nullptr ? title : "");
    for (int i = 0; entries != nullptr && i < basic_colormap_size; ++i)
        if (entries[i].pixel != -1)
            mes_printf("[%3d] pixel:%5d r%3d g%3d b%3d\n", i, entries[i].pixel, entries[i].red >> 8,
                       entries[i].green >> 8, entries[i].blue >> 8);
}

// A null widget stands for the application shell. If that is missing as well, the heading appears
// with address 0 and no colours follow.
void Basic_image::print_widget_colormap(Widget widget, const char* title)
{
    if (widget == nullptr)
        widget = glob_app_shell;
    mes_printf("----- colormap of widget %lx: %s ----- \n", reinterpret_cast<unsigned long>(widget),
               title != nullptr ? title : "");
    if (widget == nullptr)
        return;
    Display* d = XtDisplay(widget);
    Colormap cmap = 0;
    XtVaGetValues(widget, XtNcolormap, &cmap, nullptr);
    // The loop asks for cells 0 to 255 whatever the size of the colormap, and XQueryColor raises
    // an X error for a cell that does not exist. The trap therefore has to be in place before the
    // first query.
    zbx::X_error_trap trap(d);
    for (int i = 0; i < 256; ++i) {
        // Zeroed for each cell, so a query that brings no answer prints zeros instead of the
        // previous cell's colour.
        XColor c{};
        c.pixel = static_cast<unsigned long>(i);
        XQueryColor(d, cmap, &c);
        mes_printf("[%3d] r%5d g%5d b%5d\n", i, c.red, c.green, c.blue);
    }
}
