/*
 * Holds one image and one text bitmap in static slots and moves pixels between them, bitmaps in
 * memory and image files. Copy and cut share a helper that fills the image slot, and paste draws
 * that slot onto a bitmap or into a file. Text takes a longer path: it is rendered into the text
 * slot, recoloured on a private copy, and that copy stands in for the image slot during an
 * ordinary transparent paste. Pasting text therefore needs an earlier successful text copy, and it
 * leaves both slots as they were.
 */
#include "raster/zbm_display.h"
#include "raster/zor_bitmap.h"

#include "colour/zbm_colour_services.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

std::unique_ptr<Zor_bitmap> Zor_bitmap::clipboard;
std::unique_ptr<Zor_bitmap> Zor_bitmap::text_clipboard;

namespace {

// Remembers the last non-empty font passed to clipboard_copy_text, so a later call without a font
// reuses it, even if rendering with it failed.
std::string g_text_font = "6x10";

zor_boolean copy_or_cut(Zor_bitmap* source, const char* filename, int x, int y, int cw, int ch, bool cut)
{
    // A bitmap takes precedence over the file name, which is then ignored.
    if (source != nullptr) {
        // The slot takes ownership of the new sub-image. The previous content is dropped even when
        // the extraction fails, leaving the slot empty.
        Zor_bitmap::clipboard.reset(source->get_sub_image(x, y, cw, ch, 1, true));
        if (!Zor_bitmap::clipboard)
            return false;
        // Colour -1 makes draw_filled_box use the background colour. The region must already be in
        // the clipboard here, because this call overwrites it.
        return cut ? source->draw_filled_box(x, y, cw, ch, -1) : true;
    }
    if (filename != nullptr && *filename != 0) {
        Zor_bitmap file_image(filename);
        if (!file_image.valid())
            return false;
        // The loaded image becomes the source and the name is null, so the recursion is one level
        // deep.
        const zor_boolean done = copy_or_cut(&file_image, nullptr, x, y, cw, ch, cut);
        if (!cut || !done)
            return done;
        // A copy has returned by now, since it changes no pixels; a cut must store the cleared
        // region back in the file.
        return file_image.write_bitmap_file(filename, file_image.type, false);
    }
    mes_print("ERROR: Zor_bitmap::clipboard_copy - no source specified.\n");
    return false;
}

// The first used index that is not the background, or -1.
int foreground_index(const Zor_bitmap& image, int background)
{
    std::array<int, 256> counts{};
    image.color_statistics(counts.data());
    for (int i = 0; i < 256; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0 && i != background)
            return i;
    return -1;
}

// The index of red in the image's map, else the first unused one that is
// neither of the two given; -1 when the map is full.
int free_index(const Zor_bitmap& image, int avoid1, int avoid2)
{
    // Looks at pixel counts alone: an index whose map entry has a colour but which no pixel uses
    // counts as free. Searching for an existing red is left to paste_straight.
    std::array<int, 256> counts{};
    image.color_statistics(counts.data());
    for (int i = 0; i < 256; ++i)
        if (counts[static_cast<std::size_t>(i)] == 0 && i != avoid1 && i != avoid2)
            return i;
    return -1;
}

// Swaps a clipboard for the length of a scope.
class Clipboard_swap {
public:
    // Keeps a reference to the slot, which must outlive this object. The old bitmap is parked in
    // kept_ before the replacement moves in.
    Clipboard_swap(std::unique_ptr<Zor_bitmap>& slot, std::unique_ptr<Zor_bitmap> replacement) : slot_(slot)
    {
        kept_ = std::move(slot_);
        slot_ = std::move(replacement);
    }
    // Runs on every return path, so an early failure also restores the slot; the replacement is
    // destroyed here.
    ~Clipboard_swap() { slot_ = std::move(kept_); }
    Clipboard_swap(const Clipboard_swap&) = delete;
    Clipboard_swap& operator=(const Clipboard_swap&) = delete;

private:
    std::unique_ptr<Zor_bitmap>& slot_;
    std::unique_ptr<Zor_bitmap> kept_;
};

zor_boolean paste_straight(Zor_bitmap* target, const char* filename, int x, int y, int colour, zor_boolean contrast)
{
    // Works on a copy, so the same text can be pasted again in another colour.
    auto text = std::make_unique<Zor_bitmap>(*Zor_bitmap::text_clipboard);
    const int background = text->init_background_color();
    const int text_index = foreground_index(*text, background);
    if (text_index < 0)
        return true; // only background: nothing to paste
    if (colour == -1)
        colour = std::clamp(zbm_col::black_pixel(), 0, 255);
    colour = std::clamp(colour, 0, 255);
    // The text's own map supplies starting values that the display may overwrite through the
    // pointers. If the display returns false, the colour is not treated as white.
    int red = text->r[colour], green = text->g[colour], blue = text->b[colour];
    const bool shows_white = zbm_display().pixel_color(colour, &red, &green, &blue) && red == 255 && green == 255 &&
                             blue == 255;
    // The text must differ from its background after the recolouring: a
    // white text, or one whose colour is the background's index, first moves
    // the background away.
    if (shows_white || colour == background) {
        // An existing red is preferred, but not if its index is the text's old or new one. With
        // pixels on indexes 0 and 1, text index 1 and colour 0, an unsuitable red makes free_index
        // return 2.
        int moved = -1;
        if (!text->find_color(255, 0, 0, &moved) || moved == colour || moved == text_index)
            moved = free_index(*text, colour, text_index);
        if (moved < 0)
            return false;
        text->r[moved] = 255;
        text->g[moved] = text->b[moved] = 0;
        text->set_background_color(static_cast<unsigned long>(moved));
    }
    // One foreground index is recoloured, the lowest one in use. This has to follow the background
    // move, or text and background could merge into one index.
    text->change_color(text_index, colour);
    // The target keeps its own colour for the index (the display, when
    // there is one, has already answered for it).
    if (target != nullptr && target->valid() && target->depth == 8) {
        text->r[colour] = target->r[colour];
        text->g[colour] = target->g[colour];
        text->b[colour] = target->b[colour];
        text->add_color(colour);
    }
    text->init_background_color();
    // Must stay alive until the paste below has returned, because clipboard_paste reads the image
    // slot.
    Clipboard_swap swap(Zor_bitmap::clipboard, std::move(text));
    return Zor_bitmap::clipboard_paste(target, filename, x, y, true, contrast);
}

} // namespace

zor_boolean Zor_bitmap::clipboard_copy(Zor_bitmap* source, const char* filename, int x, int y, int cw, int ch)
{
    return copy_or_cut(source, filename, x, y, cw, ch, false);
}

zor_boolean Zor_bitmap::clipboard_cut(Zor_bitmap* source, const char* filename, int x, int y, int cw, int ch)
{
    return copy_or_cut(source, filename, x, y, cw, ch, true);
}

zor_boolean Zor_bitmap::clipboard_paste(Zor_bitmap* target, const char* filename, int x, int y,
                                        zor_boolean transparent, zor_boolean contrast)
{
    if (!clipboard || !clipboard->valid())
        return false;
    if (target != nullptr)
        return clipboard->draw(*target, x, y, clipboard->w, clipboard->h, transparent, contrast);
    if (filename != nullptr && *filename != 0) {
        Zor_bitmap file_image(filename);
        // The file is rewritten only if drawing succeeded.
        if (file_image.valid())
            return clipboard->draw(file_image, x, y, clipboard->w, clipboard->h, transparent, contrast) &&
                   file_image.write_bitmap_file(filename, file_image.type, true);
        // With no valid image at that path, the clipboard itself is written as the file; position,
        // transparency and contrast play no part. The type is lowercased for the comparison, and
        // one outside the list becomes tif.
        std::string kind = get_bitmap_type(filename);
        std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
        if (kind != "gif" && kind != "bmp" && kind != "tif" && kind != "xbm" && kind != "bitm" && kind != "kex")
            kind = "tif";
        return clipboard->write_bitmap_file(filename, kind.c_str(), true);
    }
    mes_print("ERROR: Zor_bitmap::clipboard_paste - no target specified.\n");
    return false;
}

zor_boolean Zor_bitmap::clipboard_copy_text(const char* text, const char* font)
{
    // Dropped first, so that a failed copy leaves no older text behind to be pasted.
    text_clipboard.reset();
    if (text == nullptr || *text == 0)
        return false;
    if (font != nullptr && *font != 0)
        g_text_font = font;
    auto image = std::make_unique<Zor_bitmap>();
    if (!zbm_display().render_text(text, g_text_font.c_str(), image.get()))
        return false;
    if (!image->valid()) {
        mes_print("ERROR: Zor_bitmap::clipboard_copy_text - failed to create Zor_bitmap.\n");
        return true;
    }
    text_clipboard = std::move(image);
    return true;
}

zor_boolean Zor_bitmap::clipboard_paste_text(Zor_bitmap* target, const char* filename, int x, int y, int colour,
                                             zor_boolean contrast, double angle)
{
    if (!text_clipboard || !text_clipboard->valid())
        return false;
    // Written as a negated comparison so that a NaN angle also takes the unrotated path.
    if (!(std::fabs(angle) > 0.001))
        return paste_straight(target, filename, x, y, colour, contrast);
    const Zor_bitmap& text = *text_clipboard;
    // The text's upper left corner goes to the middle of a square twice as wide as the text. For a
    // width of 40 the side is 80 and the text starts at (40, 40); pasting at (100, 100) puts the
    // canvas at (60, 60), so that corner lands on (100, 100).
    const int side = 2 * text.w;
    if (int64_t{side} * side > max_pixels) {
        mes_print("ERROR: Zor_bitmap::clipboard_paste_text - text too long to turn.\n");
        return false;
    }
    auto canvas = std::make_unique<Zor_bitmap>(side, side, 8, -1, nullptr);
    Zor_bitmap source(text);
    if (!canvas->valid() || !source.draw(*canvas, side / 2, side / 2, text.w, text.h, true, false) ||
        !canvas->rotate(angle, nullptr))
        return false;
    // The canvas is centred on (x, y); what would lie left of or above the
    // image is cut off so that the rest stays in place.
    int cx = x - side / 2, cy = y - side / 2;
    if (cx < 0 || cy < 0) {
        // With x = 10 and a side of 80, cx is -30: 30 columns are cut and the remaining 50 are
        // pasted at 0, which keeps the canvas middle at column 10.
        const int skip_x = std::max(0, -cx), skip_y = std::max(0, -cy);
        if (skip_x >= side || skip_y >= side)
            return true;
        std::unique_ptr<Zor_bitmap> cut(canvas->get_sub_image(skip_x, skip_y, side - skip_x, side - skip_y, 1, false));
        if (!cut)
            return false;
        canvas = std::move(cut);
        cx = std::max(0, cx);
        cy = std::max(0, cy);
    }
    // paste_straight reads its text from the slot, so the turned canvas is placed there for the
    // call.
    Clipboard_swap swap(text_clipboard, std::move(canvas));
    return paste_straight(target, filename, cx, cy, colour, contrast);
}

zor_boolean Zor_bitmap::draw_text(const char* text, int x, int y, const char* font, int colour, zor_boolean contrast,
                                  double angle)
{
    if (!valid())
        return false;
    // Sets the copied text aside so that drawing does not replace it. The font name is not
    // restored: a font given here stays the default for later calls.
    Clipboard_swap swap(text_clipboard, nullptr);
    return clipboard_copy_text(text, font) && clipboard_paste_text(this, nullptr, x, y, colour, contrast, angle);
}
