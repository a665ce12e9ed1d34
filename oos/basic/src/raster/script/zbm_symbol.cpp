/*
 * Converts a Zor_bitmap to and from script values, and writes one out as an include file. Reading
 * begins in read_from_symbol, which goes by the type of the value: a string is loaded as a file
 * name, an object is resolved to an image through the installed script hooks, and a group goes to
 * read_group, which tells the layouts apart by the types of their items. Writing works on a copy
 * of the image and builds a group from it. The group readers may leave a half-filled image when
 * they fail, and rely on read_from_symbol to reset it.
 */
#include "raster/zor_bitmap.h"
#include "raster/zbm_script_hooks.h"

#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <array>
#include <cctype>
#include <memory>
#include <unistd.h>

// The script view of an image: a file name, or a group of width, height and
// either rows of colour indices with colour entries, one colour, or row
// strings. Every count, index and colour that a value gives is checked.

namespace {

// The items of a group, each dereferenced, in group order. The pointers are borrowed, so the group
// must outlive the list. Anything that is not a group gives an empty list, so callers need no type
// test of their own: their checks on the number of items refuse it.
std::vector<const Kex_symbol_rec*> elements(const Kex_symbol_rec* group)
{
    std::vector<const Kex_symbol_rec*> out;
    element_pointer at = nullptr;
    if (kex_virtual_symbol_rec::type(group) != symbol_group)
        return out;
    for (bool more = kex_group_get_first(group, &at); more && at; more = kex_group_next(&at))
        out.push_back(at->deref());
    return out;
}

// Accepts only an integer cell within lo..hi, both included. A value out of range is refused, not
// clamped, and *value is then left as it was.
bool read_int(const Kex_symbol_rec* cell, int lo, int hi, int* value)
{
    if (kex_virtual_symbol_rec::type(cell) != symbol_integer)
        return false;
    const int v = cell->get_integer_value();
    if (v < lo || v > hi)
        return false;
    *value = v;
    return true;
}

Kex_symbol_rec integer_cell(int value)
{
    Kex_symbol_rec cell;
    cell.set_integer(value);
    return cell;
}

// One colour entry: index and a group of red, green, blue.
bool read_colour_entry(const Kex_symbol_rec* entry, Zor_bitmap& image)
{
    const auto parts = elements(entry);
    if (parts.size() != 2)
        return false;
    int index = 0;
    const auto rgb = elements(parts[1]);
    int c[3] = {0, 0, 0};
    // The three components are collected in c first, so a bad one leaves the image's colour at
    // this index unchanged. The range 0 to 255 also keeps index inside the colour tables.
    if (!read_int(parts[0], 0, 255, &index) || rgb.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!read_int(rgb[static_cast<std::size_t>(i)], 0, 255, &c[i]))
            return false;
    image.r[index] = static_cast<uint8_t>(c[0]);
    image.g[index] = static_cast<uint8_t>(c[1]);
    image.b[index] = static_cast<uint8_t>(c[2]);
    return true;
}

bool file_exists(const char* name)
{
    // The expanded name is owned here and must go back with delete[]. A null expansion counts as
    // no file.
    char* expanded = fut_extend_filename(name);
    const bool there = expanded && ::access(expanded, F_OK) == 0;
    delete[] expanded;
    return there;
}

// Builds an image from row strings. A width or height of -1 means not given: the notation and
// width then come from the first row, and the number of strings is the height. The rows are read
// as one bit a pixel and the image is then raised to depth 8, the depth the colour readers also
// produce.
bool read_monochrome(Zor_bitmap& image, const std::vector<const Kex_symbol_rec*>& strings, int width, int height)
{
    std::vector<std::string> rows;
    for (const Kex_symbol_rec* cell : strings) {
        if (kex_virtual_symbol_rec::type(cell) != symbol_string)
            return false;
        // The length is passed along so that the row does not depend on a terminating zero.
        rows.emplace_back(cell->get_string_value(), static_cast<std::size_t>(cell->get_string_length()));
    }
    if (height > 0 && static_cast<int>(rows.size()) != height)
        return false;
    std::vector<uint8_t> bits;
    int w = 0;
    if (!zbm_read_row_strings(rows, width, &w, &bits))
        return false;
    return image.set(w, static_cast<int>(rows.size()), 1, 0, bits.data()) && image.valid() && image.change_depth(8);
}

// Reads {width, height, {rows}, {colours}}. The caller has made sure that items[2] exists; the
// colours in items[3] are checked for here.
bool read_colour_pixels(Zor_bitmap& image, int width, int height, const std::vector<const Kex_symbol_rec*>& items)
{
    const auto rows = elements(items[2]);
    if (static_cast<int>(rows.size()) != height || items.size() < 4)
        return false;
    // The size is checked before the buffer is allocated, since width and height come straight
    // from the script and may each be as large as INT32_MAX.
    std::size_t bytes = 0;
    if (!zbm_checked_data_size(width, height, 8, &bytes))
        return false;
    std::vector<uint8_t> pixels(bytes, 0);
    for (int y = 0; y < height; ++y) {
        const auto row = elements(rows[static_cast<std::size_t>(y)]);
        // A row may be longer than the width, and the surplus is ignored; a shorter one fails, as
        // its missing pixels would be read past the end.
        if (static_cast<int>(row.size()) < width)
            return false;
        for (int x = 0; x < width; ++x) {
            int v = 0;
            if (!read_int(row[static_cast<std::size_t>(x)], 0, 255, &v))
                return false;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = static_cast<uint8_t>(v);
        }
    }
    const auto colours = elements(items[3]);
    if (colours.empty())
        return false;
    image.set(width, height, 8, 0, pixels.data());
    // The colour map is initialised before the entries are read, so that they override it. When
    // two entries give the same index, the later one stands.
    image.init_colormap();
    for (const Kex_symbol_rec* entry : colours)
        if (!read_colour_entry(entry, image))
            return false;
    image.adapt_to_real_colormap();
    image.clean_colormap();
    return true;
}

bool read_group(Zor_bitmap& image, const Kex_symbol_rec* value)
{
    const auto items = elements(value);
    if (items.empty())
        return false;
    // The first item decides the layout: an object is a widget's image, a string is a file name or
    // the first row, and anything else must be the width.
    const int first_type = kex_virtual_symbol_rec::type(items[0]);
    if (first_type == symbol_object) {
        const Zor_bitmap* widget_image = zbm_image_of_value(items[0]);
        return widget_image != nullptr && widget_image->valid() && image.set(*widget_image, false);
    }
    if (first_type == symbol_string) {
        // A lone string is ambiguous, and an existing file wins. With no file of that name, {"1
        // 1"} is read as a row: the blank is no hexadecimal digit, so it gives an image three
        // pixels wide and one high.
        if (items.size() == 1 && file_exists(items[0]->get_string_value()))
            return image.set(items[0]->get_string_value());
        return read_monochrome(image, items, -1, -1);
    }
    int width = 0, height = 0;
    if (items.size() < 3 || !read_int(items[0], 1, INT32_MAX, &width) || !read_int(items[1], 1, INT32_MAX, &height))
        return false;
    const int third = kex_virtual_symbol_rec::type(items[2]);
    if (third == symbol_string)
        return read_monochrome(image, {items.begin() + 2, items.end()}, width, height);
    if (third != symbol_group)
        return false;
    const auto colour = elements(items[2]);
    if (colour.size() == 3 && int64_t{width} * height != 3) {
        int c[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            if (!read_int(colour[static_cast<std::size_t>(i)], 0, 255, &c[i]))
                return false;
        // One colour for the whole image: add_color reports the index that the colour got, and the
        // pixels are then filled with that index.
        int index = 0;
        if (!image.set(width, height, 8, 0, nullptr) || !image.valid() || !image.add_color(c[0], c[1], c[2], &index))
            return false;
        std::fill(image.pic.begin(), image.pic.end(), static_cast<uint8_t>(index));
        return true;
    }
    return read_colour_pixels(image, width, height, items);
}

}  // namespace

// Reads the same slot that zbm_install_script fills.
Zbm_script_interface& zbm_script() { return zor_interface_slot<Zbm_script_interface>().get(); }

Zbm_script_interface* zbm_install_script(Zbm_script_interface* script, const char* owner)
{
    return zor_interface_slot<Zbm_script_interface>().install(script, owner);
}

// The image stays the property of its widget; callers here copy it. A null value gives null
// without asking the hook.
const Zor_bitmap* zbm_image_of_value(const Kex_symbol_rec* value)
{
    return value != nullptr ? zbm_script().image_of_value(value->deref()) : nullptr;
}

// Stores {index, {red, green, blue}} for each colour index that has a nonzero count. Skipped
// indices leave gaps, which is why each entry carries its own index. The result is set up as a
// group before the checks, so a failure still leaves it initialised.
zor_boolean Zor_bitmap::write_colors_to_symbol(Kex_symbol_rec* result) const
{
    kex_init_group_return(result);
    std::array<int, 256> counts{};
    if (!valid() || depth != 8)
        return false;
    color_statistics(counts.data());
    for (int i = 0; i < 256; ++i) {
        if (counts[static_cast<std::size_t>(i)] == 0)
            continue;
        Kex_symbol_rec entry, rgb;
        kex_init_group_return(&entry);
        kex_init_group_return(&rgb);
        for (int v : {int{r[i]}, int{g[i]}, int{b[i]}}) {
            const Kex_symbol_rec c = integer_cell(v);
            kex_store_group_symbol(&rgb, &c);
        }
        const Kex_symbol_rec index = integer_cell(i);
        kex_store_group_symbol(&entry, &index);
        kex_store_group_symbol(&entry, &rgb);
        kex_store_group_symbol(result, &entry);
    }
    return true;
}

// Gives {width, height, {rows}, {colours}} when colored, else {width, height, row, row, ...} with
// the row strings directly in the outer group, as read_group expects them.
zor_boolean Zor_bitmap::write_to_symbol(Kex_symbol_rec* result, zor_boolean colored, zor_boolean invert, zor_boolean pixel_chars,
                                        zor_boolean hatch, int hatch_step, int hatch_color) const
{
    kex_init_group_return(result);
    if (!valid()) {
        mes_print("ERROR: Zor_bitmap::write_to_symbol - specified bitmap is invalid.\n");
        return false;
    }
    // Hexadecimal rows hold one bit a pixel and have no room for colour indices.
    if (!pixel_chars)
        colored = false;
    // Hatching and the changes of depth alter pixels, so they are done on a copy and this image
    // stays as it is.
    Zor_bitmap work(*this);
    if (work.depth != 8 && !work.change_depth(8))
        return false;
    const Kex_symbol_rec width = integer_cell(w), height = integer_cell(h);
    kex_store_group_symbol(result, &width);
    kex_store_group_symbol(result, &height);
    if (colored) {
        // Inverting needs the display's inverse colours: not done here.
        if (hatch && !work.draw_hatch(hatch_step, hatch_color))
            return false;
        Kex_symbol_rec rows;
        kex_init_group_return(&rows);
        for (int y = 0; y < h; ++y) {
            Kex_symbol_rec row;
            kex_init_group_return(&row);
            for (int x = 0; x < w; ++x) {
                const Kex_symbol_rec v = integer_cell(work.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]);
                kex_store_group_symbol(&row, &v);
            }
            kex_store_group_symbol(&rows, &row);
        }
        kex_store_group_symbol(result, &rows);
        Kex_symbol_rec colours;
        // The colours are taken from the copy, so that they match the indices just written,
        // hatching included.
        work.write_colors_to_symbol(&colours);
        kex_store_group_symbol(result, &colours);
        return true;
    }
    // The hatch is drawn after the reduction to black and white, with colour 1, and before the
    // pixels are packed into bits.
    if (!work.set_black_and_white(true, false) || (hatch && !work.draw_hatch(hatch_step, 1)) || !work.change_depth(1))
        return false;
    if (invert) {
        // Invert the pixels, not the padding bits of each row.
        const std::size_t row_bytes = static_cast<std::size_t>((w + 7) / 8);
        // At width 10 a row takes 2 bytes: all 8 bits of the first are flipped, but only the
        // lowest 2 of the second.
        for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y)
            for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x)
                work.pic[y * row_bytes + x / 8] = static_cast<uint8_t>(work.pic[y * row_bytes + x / 8] ^ (1u << (x % 8)));
    }
    for (const std::string& row : zbm_write_row_strings(w, h, work.pic.data(), pixel_chars)) {
        Kex_symbol_rec cell;
        cell.set_string(row.c_str(), row.size());
        kex_store_group_symbol(result, &cell);
    }
    return true;
}

// Replaces the image by what the value describes. The undo steps, their position and their limit
// are taken aside before the reset and put back at the end, whether the reading succeeds or not.
zor_boolean Zor_bitmap::read_from_symbol(const Kex_symbol_rec* value)
{
    auto history = std::move(steps);
    const int cursor = number_steps, slots = max_steps;
    reset();
    const Kex_symbol_rec* cell = value ? value->deref() : nullptr;
    bool done = false;
    if (kex_virtual_symbol_rec::type(cell) == symbol_string)
        done = set(cell->get_string_value());
    else if (kex_virtual_symbol_rec::type(cell) == symbol_group)
        done = read_group(*this, cell);
    else if (kex_virtual_symbol_rec::type(cell) == symbol_object) {
        // A widget's own image, copied without its undo history; reading an
        // image from itself keeps it as it is.
        const Zor_bitmap* widget_image = zbm_image_of_value(cell);
        if (widget_image == this)
            widget_image = nullptr;
        done = widget_image != nullptr && widget_image->valid() && set(*widget_image, false);
    }
    if (!done) {
        // A reader may have stored pixels or colours before it met the error; this second reset
        // drops them.
        reset();
        kex_command_error("ERROR: Zor_bitmap::read_from_symbol - wrong syntax.\n       Syntax: string:filename | "
                          "group:{filename} | Forms_Bitmap | group:{Forms_Bitmap} | group:pixels/monochrome | "
                          "group:pixels/color | group:{width,height,{color}}",
                          999);
    }
    steps = std::move(history);
    number_steps = cursor;
    max_steps = slots;
    return done;
}

// Gives {type, width, height, number of colours, {colours}}. For a depth other than 8 the last
// group is still stored, but without entries.
zor_boolean Zor_bitmap::write_info_to_symbol(Kex_symbol_rec* result) const
{
    kex_init_group_return(result);
    if (!valid())
        return false;
    Kex_symbol_rec text;
    text.set_string(type);
    kex_store_group_symbol(result, &text);
    for (int v : {w, h, get_number_of_colors()}) {
        const Kex_symbol_rec c = integer_cell(v);
        kex_store_group_symbol(result, &c);
    }
    Kex_symbol_rec colours;
    write_colors_to_symbol(&colours);
    kex_store_group_symbol(result, &colours);
    return true;
}

zor_boolean Zor_bitmap::write_kex_bitmap(const char* filename, zor_boolean colored)
{
    if (!filename || !*filename || !valid()) {
        mes_print("ERROR: Zor_bitmap::write_kex_bitmap - specified bitmap is invalid.\n");
        return false;
    }
    // The variable name is made from the file name: "icons/my-icon.v2.bmp" loses its directory,
    // then its last suffix, and "my-icon.v2" becomes "my_icon_v2". The directory goes first, so
    // that a dot in it is not taken for the start of a suffix.
    std::string name = filename;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name = name.substr(0, dot);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    Kex_symbol_rec value;
    // One character a pixel is asked for, since hexadecimal rows would switch colored off.
    // Hatching is off, so the step and colour after it are not used.
    if (!write_to_symbol(&value, colored, false, true, false, 15, -1))
        return false;
    const std::string header = "// For use (as include file) for icons and Forms_PictureBox.\n\n" + name + "_bits = \n";
    return value.write_to_file(filename, header.c_str());
}
