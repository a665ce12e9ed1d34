/*
 * Holds the state of the icon being edited and moves it between the bitmap with its colour map,
 * the 256-entry palette in ra, ga and ba, and the display interface that paints it. set_bitmap
 * binds a bitmap the caller owns and rebuilds the palette from it; methods that need the bitmap
 * test the pointer first. Palette indexes and bitmap pixel values are different numberings, so the
 * code goes from one to the other by way of the RGB colour. Pixel writes set raster_updated, which
 * draw_icon_area consumes to skip a preview that would show nothing new.
 */
#include "frame/icon_editor.h"

#include "frame/ima_icon_cache.h"
#include "kex/kex_error.h"
#include "raster/zor_bitmap.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

// The one editor shared by the dialogs and the script functions. Its constructor already reads the
// icon size from ima_props during static initialization.
Zor_icon_editor icon_editor;

namespace {

// Without a display the icon background pixel stands for white.
constexpr int cache_background_rgb = 255;

}  // namespace

Zor_icon_editor::Zor_icon_editor() { init(); }

Zor_icon_editor::~Zor_icon_editor() = default;  // own_bitmap goes with it

void Zor_icon_editor::init()
{
    bitmap = nullptr;
    std::memset(ra, 0, sizeof ra);
    std::memset(ga, 0, sizeof ga);
    std::memset(ba, 0, sizeof ba);
    select_icon = load_icon = false;
    // Never 0, because the pick methods divide screen coordinates by it.
    raster_size = 1;
    raster_border = scroll_nr = 0;
    app_nr = 0;
    text_angle = 0;
    foreground = background = 0;
    bg_r = bg_g = bg_b = 0;
    copy_paste_box[0] = copy_paste_box[1] = 0;
    raster_updated = false;
    preview_w = ima_props.get_icon_width();
    preview_h = ima_props.get_icon_height();
    // A size of 0 or below means not set; the getters then answer with the current icon width.
    resized_size = clipped_size = -1;
}

zor_boolean Zor_icon_editor::init_session(zor_boolean select, zor_boolean load)
{
    select_icon = select;
    load_icon = load;
    preview_w = ima_props.get_icon_width();
    preview_h = ima_props.get_icon_height();
    // An unset or empty variable keeps the earlier size. "48" gives 48; text without a leading
    // number gives 0 from atoi, which counts as not set.
    if (const char* size = std::getenv("icon_editor_size"); size != nullptr && *size != 0)
        resized_size = std::atoi(size);
    // Taken once per session, so the clipped size stays the same while ima_edit_icon_intern
    // switches the global icon size.
    clipped_size = ima_props.get_icon_width();
    return true;
}

int Zor_icon_editor::get_resized_size() const
{
    return resized_size <= 0 ? ima_props.get_icon_width() : resized_size;
}

int Zor_icon_editor::get_clipped_size() const
{
    return clipped_size <= 0 ? ima_props.get_icon_width() : clipped_size;
}

zor_boolean Zor_icon_editor::set_resized_size(int size)
{
    resized_size = size;
    return true;
}

zor_boolean Zor_icon_editor::set_clipped_size(int size)
{
    clipped_size = size;
    return true;
}

// Stores only the address: the caller must keep the image alive until bitmap is cleared. Building
// the palette also changes the image, as its colour map is cleaned and its background may be
// recoloured.
zor_boolean Zor_icon_editor::set_bitmap(Zor_bitmap& image)
{
    bitmap = &image;
    return set_palette_from_bitmap();
}

zor_boolean Zor_icon_editor::bind_raster(int width, int height, int raster)
{
    if (bitmap == nullptr || raster <= 0)
        return false;
    // Width and height are in screen units, raster is the side of one enlarged pixel. 320 by 320
    // with raster 10 gives a 32 by 32 bitmap and a border of 5; 325 also gives 32, since the
    // division drops the rest.
    raster_size = raster;
    raster_border = raster / 2;
    if (!bitmap->resize(width / raster, height / raster))
        return false;
    preview_w = bitmap->w;
    preview_h = bitmap->h;
    return true;
}

// ---- raster display ----------------------------------------------------------------------

void Zor_icon_editor::set_pixel(int x, int y, unsigned long pixel)
{
    if (bitmap == nullptr)
        return;
    bitmap->draw_point(x, y, static_cast<int>(pixel));
    raster_updated = true;
}

// Answers -1 without a valid bitmap or outside the picture. Pixels lie row by row: in a picture 32
// wide, column 3 of row 2 is element 67.
int Zor_icon_editor::get_pixel(int x, int y) const
{
    if (bitmap == nullptr || !bitmap->valid() || x < 0 || y < 0 || x >= bitmap->w || y >= bitmap->h)
        return -1;
    return bitmap->pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->w) + static_cast<std::size_t>(x)];
}

Ied_display_interface& ied_display() { return zor_interface_slot<Ied_display_interface>().get(); }

Ied_display_interface* ied_install_display(Ied_display_interface* display, const char* owner)
{
    return zor_interface_slot<Ied_display_interface>().install(display, owner);
}

void Zor_icon_editor::draw_square(int x, int y, unsigned long pixel) { ied_display().paint_square(x, y, pixel); }

void Zor_icon_editor::redraw()
{
    if (bitmap == nullptr || !bitmap->valid())
        return;
    for (int y = 0; y < bitmap->h; ++y)
        for (int x = 0; x < bitmap->w; ++x) {
            const int pixel = get_pixel(x, y);
            set_pixel(x, y, static_cast<unsigned long>(pixel));
            draw_square(x, y, static_cast<unsigned long>(pixel));
        }
    // With the flag set, the unforced call below always reaches the preview.
    raster_updated = true;
    draw_icon_area(false);
}

void Zor_icon_editor::draw_icon_area(zor_boolean force)
{
    // Many pixel writes cost a single preview this way; force is for callers that need it drawn
    // even without a change.
    if (!raster_updated && !force)
        return;
    // The preview window belongs to the dialog; without it only the state
    // is kept.
    ied_display().draw_preview(force);
    raster_updated = false;
}

// ---- palette -------------------------------------------------------------------------------

void Zor_icon_editor::rgb_of(unsigned long pixel, int* red, int* green, int* blue) const
{
    // The pixel is unsigned, so a -1 from get_pixel arrives as a huge number and, like 256 and
    // above, falls back to entry 0.
    const std::size_t i = pixel < 256 ? pixel : 0;
    *red = bitmap != nullptr ? bitmap->r[i] : 0;
    *green = bitmap != nullptr ? bitmap->g[i] : 0;
    *blue = bitmap != nullptr ? bitmap->b[i] : 0;
}

zor_boolean Zor_icon_editor::set_palette_from_bitmap()
{
    // Having no bitmap is not an error here; the palette simply stays as it is.
    if (bitmap == nullptr || !bitmap->valid())
        return true;
    int fg_r = 0, fg_g = 0, fg_b = 0;
    // The foreground is remembered as a colour before the colour map is touched, to be looked up
    // in the new palette at the end.
    rgb_of(foreground, &fg_r, &fg_g, &fg_b);
    bitmap->clean_colormap();
    std::array<int, 256> counts{};
    int used = bitmap->color_statistics(counts.data());
    int bg = bitmap->get_background_color();
    // A picture of exactly two colours gets a white background: with black on 192 192 192, the
    // grey turns into 255 255 255 and the black stays.
    if (used == 2 && !(bitmap->r[bg] == cache_background_rgb && bitmap->g[bg] == cache_background_rgb &&
                       bitmap->b[bg] == cache_background_rgb)) {
        bitmap->change_color(bitmap->r[bg], bitmap->g[bg], bitmap->b[bg], 255, 255, 255, nullptr);
        bitmap->uneval_background_color();
    }
    bitmap->set_background_color(Zor_icon_cache::get_background());
    // Recolouring and the new background can shift the counts, so they are cleared and taken a
    // second time.
    counts.fill(0);
    used = bitmap->color_statistics(counts.data());
    bg = bitmap->get_background_color();
    bg_r = bitmap->r[bg];
    bg_g = bitmap->g[bg];
    bg_b = bitmap->b[bg];
    // All entries start out as the background colour. Those behind the last used colour keep it,
    // and the first of them marks the end of the palette.
    std::memset(ra, bg_r, sizeof ra);
    std::memset(ga, bg_g, sizeof ga);
    std::memset(ba, bg_b, sizeof ba);
    // Used colours are packed to the front in pixel order: with background 0 and pixels 4 and 9 in
    // use, entries 0 and 1 take the colours of 4 and 9. Leaving out the background keeps the index
    // below 256.
    int next = 0;
    for (int i = 0; i < 256; ++i)
        if (counts[i] > 0 && i != bg) {
            ra[next] = bitmap->r[i];
            ga[next] = bitmap->g[i];
            ba[next] = bitmap->b[i];
            ++next;
        }
    // A blank picture has no colour but its background, so black is offered as the first one to
    // draw with.
    if (used == 1 && ra[0] == bg_r && ga[0] == bg_g && ba[0] == bg_b)
        ra[0] = ga[0] = ba[0] = 0;
    background = static_cast<unsigned long>(bg);
    // A foreground whose colour is gone from the palette gives way to the first entry, which is
    // added to the colour map if needed.
    if (get_palette_pixel(fg_r, fg_g, fg_b) < 0) {
        int pixel = -1;
        if (bitmap->add_color(ra[0], ga[0], ba[0], &pixel) && pixel >= 0)
            foreground = static_cast<unsigned long>(pixel);
    }
    return true;
}

int Zor_icon_editor::get_nr_palette_colors() const
{
    if (bitmap == nullptr) {
        mes_print("ERROR: Zor_icon_editor::get_nr_palette_colors - cannot get palette if there is no bitmap.");
        return 0;
    }
    // The background closes the list and is counted: two drawing colours give 3. Without a
    // background entry all 256 are in use.
    for (int i = 0; i < 256; ++i)
        if (ra[i] == bg_r && ga[i] == bg_g && ba[i] == bg_b)
            return i + 1;
    return 256;
}

// Gives a palette index, not a pixel value. The first match wins, so the background colour yields
// the entry that ends the palette.
int Zor_icon_editor::get_palette_pixel(int red, int green, int blue) const
{
    for (int i = 0; i < 256; ++i)
        if (ra[i] == red && ga[i] == green && ba[i] == blue)
            return i;
    return -1;
}

int Zor_icon_editor::get_palette_foreground() const
{
    if (bitmap == nullptr || !bitmap->valid()) {
        mes_print("ERROR: Zor_icon_editor::get_palette_foreground - bitmap does not exist or is invalid.");
        return 0;
    }
    int red = 0, green = 0, blue = 0;
    rgb_of(foreground, &red, &green, &blue);
    const int index = get_palette_pixel(red, green, blue);
    // A foreground that is not in the palette is reported as entry 0.
    return index < 0 ? 0 : index;
}

zor_boolean Zor_icon_editor::set_palette_foreground(int index, int red, int green, int blue)
{
    if (bitmap == nullptr || !bitmap->valid() || index < 0 || index > 255) {
        mes_print("ERROR: Zor_icon_editor::set_palette_foreground - bitmap does not exist or invalid pixel.");
        return false;
    }
    int pixel = -1;
    // A -1 in any component selects the entry as it stands, without writing to the palette.
    if (red == -1 || green == -1 || blue == -1) {
        if (!bitmap->find_color(ra[index], ga[index], ba[index], &pixel))
            pixel = -1;
    } else if (ra[index] == bg_r && ga[index] == bg_g && ba[index] == bg_b) {
        // An entry holding the background colour is free, so the new colour is added and nothing
        // drawn is recoloured. With entries 0 and 1 in use, filling entry 2 makes entry 3 the end
        // mark.
        ra[index] = static_cast<uint8_t>(red);
        ga[index] = static_cast<uint8_t>(green);
        ba[index] = static_cast<uint8_t>(blue);
        if (!bitmap->add_color(red, green, blue, &pixel))
            pixel = -1;
    } else {
        // An entry in use is changed in the picture too. The old colour is read from the palette
        // here, so the palette may be overwritten only afterwards.
        if (!bitmap->change_color(ra[index], ga[index], ba[index], red, green, blue, &pixel))
            pixel = -1;
        ra[index] = static_cast<uint8_t>(red);
        ga[index] = static_cast<uint8_t>(green);
        ba[index] = static_cast<uint8_t>(blue);
        redraw();
    }
    if (pixel < 0)
        return false;
    foreground = static_cast<unsigned long>(pixel);
    return true;
}

namespace {

// Needs a picture of at least one pixel, as std::clamp requires its lower bound not to exceed the
// upper; callers test valid() first. In a picture 32 wide, column 32 becomes 31.
void clamp_point(const Zor_bitmap& image, int* column, int* row)
{
    *column = std::clamp(*column, 0, image.w - 1);
    *row = std::clamp(*row, 0, image.h - 1);
}

}  // namespace

int Zor_icon_editor::method_pick_foreground(int x, int y)
{
    if (bitmap == nullptr || !bitmap->valid())
        return -1;
    bitmap->store_undo();
    // Screen position to icon pixel: x 57 with raster size 10 is column 5. After clamping,
    // get_pixel cannot fail for this point.
    int column = x / raster_size, row = y / raster_size;
    clamp_point(*bitmap, &column, &row);
    foreground = static_cast<unsigned long>(get_pixel(column, row));
    int red = 0, green = 0, blue = 0;
    rgb_of(foreground, &red, &green, &blue);
    return get_palette_pixel(red, green, blue);
}

// Unlike method_pick_foreground this leaves the foreground alone. The outputs are preset, so
// without a valid bitmap the caller gets index -1 and black.
void Zor_icon_editor::method_pick_color(int x, int y, int* index, int* red, int* green, int* blue)
{
    *index = -1;
    *red = *green = *blue = 0;
    if (bitmap == nullptr || !bitmap->valid())
        return;
    bitmap->store_undo();
    int column = x / raster_size, row = y / raster_size;
    clamp_point(*bitmap, &column, &row);
    rgb_of(static_cast<unsigned long>(get_pixel(column, row)), red, green, blue);
    *index = get_palette_pixel(*red, *green, *blue);
}

// ---- files -------------------------------------------------------------------------------

zor_boolean Zor_icon_editor::method_load_file(const char* name)
{
    bool done = false;
    if (bitmap != nullptr && bitmap->valid() && name != nullptr) {
        bitmap->store_undo();
        const int width = bitmap->w, height = bitmap->h;
        const int kept_background = bitmap->get_background_color();
        // The file is read into the bitmap being edited, so its earlier size and background are
        // put back: a 64 by 64 file loaded into a 32 by 32 icon ends as 32 by 32. Each step runs
        // only if the one before worked.
        done = bitmap->read_bitmap_file(name) && bitmap->resize(width, height) &&
               bitmap->set_background_color(static_cast<unsigned long>(kept_background));
        if (done)
            redraw();
    }
    if (!done)
        kex_command_error("ERROR: KEX function IconEditor.load_file\n"
                          "       Syntax: IconEditor.load_file (string:filename)",
                          999);
    return done;
}

zor_boolean Zor_icon_editor::method_save_file(const char* name)
{
    bool done = false;
    if (bitmap != nullptr && name != nullptr && *name != 0) {
        // The extension of the file's own name: a dot in a folder name is none.
        const char* slash = std::strrchr(name, '/');
        const char* base = slash != nullptr ? slash + 1 : name;
        const char* dot = std::strrchr(base, '.');
        // "a.b/icon", "icon." and ".png" all count as having no extension and are written as tif;
        // "icon.png" gives png.
        const std::string extension = dot != nullptr && dot != base ? dot + 1 : "";
        done = bitmap->write_bitmap_file(name, !extension.empty() ? extension.c_str() : "tif", true);
    }
    if (!done)
        kex_command_error("ERROR: KEX function IconEditor.save_file\n"
                          "       Syntax: IconEditor.save_file (string:filename)",
                          999);
    return done;
}
