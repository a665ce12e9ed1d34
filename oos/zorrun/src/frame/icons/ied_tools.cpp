/*
 * Turns positions and sizes given in the editor's enlarged view into icon squares by dividing them
 * by raster_size, and changes the icon's bitmap there. The outline tools reach the pixels through
 * draw_point, which skips squares off the bitmap, so they clip nothing themselves; fill does its
 * own pixel test. Operations that work on the bitmap as a whole go through whole_image or call
 * Zor_bitmap directly, and redraw only if the bitmap reports success. The undo step has to come
 * before the first pixel changes, and once per tool call, so that one undo takes back a whole
 * shape. Text and copied areas pass between calls through Zor_bitmap's clipboards.
 */
#include "frame/icon_editor.h"

#include "frame/ima_icon_cache.h"
#include "raster/zor_bitmap.h"
#include "runtime/mes_print.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

// The drawing tools of the icon editor. Points, lines, boxes, circles and
// fills paint square by square; the whole-image operations are the
// bitmap's, followed by a full redraw. Every tool first stores an undo step.

unsigned long Zor_icon_editor::get_drawing_color(int column, int row, int button, bool for_fill) const
{
    switch (button) {
    case 1:
        return foreground;
    case 2:
        return background;
    // Button 4 toggles a square, so its colour depends on what is there now. A fill covers many
    // squares and needs one fixed colour, which is the background.
    case 4:
        if (for_fill)
            return background;
        // With foreground 5 and background 0, a square of 0 turns to 5, and one of 5 or 7 turns to
        // 0. Painting a square twice with this button can therefore undo the first painting.
        return get_pixel(column, row) == static_cast<int>(background) ? foreground : background;
    default:
        mes_printf("ERROR: Zor_icon_editor::get_drawing_color - unexpected button %d\n", button);
        return foreground;
    }
}

// Paints one square and returns false for one off the bitmap. It stores no undo step, since the
// calling tool has done that once for its whole shape.
zor_boolean Zor_icon_editor::draw_point(int column, int row, int button)
{
    if (bitmap == nullptr || column < 0 || row < 0 || column >= bitmap->w || row >= bitmap->h)
        return false;
    // The colour has to be fetched before set_pixel, because button 4 decides by the old pixel.
    const unsigned long colour = get_drawing_color(column, row, button);
    set_pixel(column, row, colour);
    draw_square(column, row, colour);
    return true;
}

void Zor_icon_editor::method_draw_point(int x, int y, int button)
{
    if (bitmap == nullptr)
        return;
    bitmap->store_undo();
    // The division cuts off the rest: at raster_size 10, x = 37 falls in column 3.
    draw_point(x / raster_size, y / raster_size, button);
    draw_icon_area(false);
}

void Zor_icon_editor::method_draw_line(int x1, int y1, int x2, int y2, int button)
{
    if (bitmap == nullptr)
        return;
    bitmap->store_undo();
    const int c1 = x1 / raster_size, r1 = y1 / raster_size, c2 = x2 / raster_size, r2 = y2 / raster_size;
    // The line is walked from the second point towards the first, so dx and dy point from c2, r2
    // to c1, r1.
    const int dx = c1 - c2, dy = r1 - r2;
    // The longer axis gives the number of steps, so neighbouring squares of the line touch. If
    // both ends share a square, 0.9 avoids dividing by zero below and still truncates to 0 steps,
    // which paints that one square.
    double n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0)
        n = 0.9;
    // Starting in the middle of the square makes the later truncation act as rounding. From (0,0)
    // to (4,2) n is 4, the walk starts at 4.5, 2.5 and moves by -1, -0.5, painting (4,2), (3,2),
    // (2,1), (1,1) and (0,0).
    double px = c2 + 0.5, py = r2 + 0.5;
    const int steps = static_cast<int>(n);
    for (int i = 0; i <= steps; ++i) {
        draw_point(static_cast<int>(px), static_cast<int>(py), button);
        px += dx / n;
        py += dy / n;
    }
    draw_icon_area(false);
}

void Zor_icon_editor::method_draw_box(int x, int y, int width, int height, int button)
{
    if (bitmap == nullptr)
        return;
    bitmap->store_undo();
    int column = x / raster_size, row = y / raster_size, w = width / raster_size, h = height / raster_size;
    // A box may be given with a negative width or height; it is turned round so that column and
    // row are its top left corner. Column 7 with w = -3 becomes column 4 with w = 3.
    if (w < 0) {
        column += w;
        w = -w;
    }
    if (h < 0) {
        row += h;
        h = -h;
    }
    // The ends are included, so w = 3 paints four columns.
    for (int i = 0; i <= w; ++i) {
        draw_point(column + i, row, button);
        draw_point(column + i, row + h, button);
    }
    // The sides leave out the corners, which the loop above has painted; a second visit would
    // toggle them back under button 4.
    for (int i = 1; i < h; ++i) {
        draw_point(column, row + i, button);
        draw_point(column + w, row + i, button);
    }
    draw_icon_area(false);
}

// Mirrors one computed point of an eighth of the circle into the other eighths, around the centre
// cx, cy.
void Zor_icon_editor::circle_points(int cx, int cy, int u, int v, int button)
{
    draw_point(cx + u, cy + v, button);
    draw_point(cx + v, cy - u, button);
    draw_point(cx - v, cy + u, button);
    draw_point(cx - u, cy - v, button);
    // At u == 0 and at u == v these four points are the same squares as the four above, and
    // painting them again would toggle them back under button 4.
    if (u != 0 && u != v) {
        draw_point(cx - u, cy + v, button);
        draw_point(cx - v, cy - u, button);
        draw_point(cx + v, cy + u, button);
        draw_point(cx + u, cy - v, button);
    }
}

void Zor_icon_editor::method_draw_circle(int x, int y, int width, int height, int button)
{
    if (bitmap == nullptr)
        return;
    bitmap->store_undo();
    const int cx = (x + width / 2) / raster_size, cy = (y + height / 2) / raster_size;
    // The radius comes from the width alone; the height only helps to place the centre.
    const int radius = (width / 2) / raster_size;
    // Integer circle stepping: d tells whether v stays or drops by one as u grows. Radius 3 starts
    // with d = -3 and paints (0,3); d becomes 3 and (1,3) follows; then v drops and u and v meet
    // at 2.
    int u = 0, v = radius, d = 3 - 2 * radius;
    while (u < v) {
        circle_points(cx, cy, u, v, button);
        if (d < 0) {
            d += 4 * u + 6;
        } else {
            d += 4 * (u - v) + 10;
            --v;
        }
        ++u;
    }
    // The loop can also end with u already past v, as radius 1 goes from (0,1) to (1,0). Points on
    // the diagonal remain only when both meet exactly, like (2,2) for radius 3.
    if (u == v)
        circle_points(cx, cy, u, v, button);
    draw_icon_area(false);
}

// A 4-connected flood fill over the pick colour, with its pending points on
// a heap stack so that large icons cannot exhaust the call stack.
void Zor_icon_editor::fill(int column, int row, int pick, int button)
{
    // The paint colour is fixed once for the whole fill. It must differ from pick: a painted
    // square would otherwise still match and the loop would not end. method_fill_area checks this
    // before it calls.
    const unsigned long paint = get_drawing_color(column, row, button, true);
    std::vector<std::pair<int, int>> pending;
    pending.emplace_back(column, row);
    while (!pending.empty()) {
        const auto [c, r] = pending.back();
        pending.pop_back();
        // A square can be pending several times, once for each painted neighbour; the test on
        // taking it out drops the repeats.
        if (get_pixel(c, r) != pick)
            continue;  // outside, or already painted
        set_pixel(c, r, paint);
        draw_square(c, r, paint);
        // Pushed in reverse so that the right neighbour is visited first.
        pending.emplace_back(c, r - 1);
        pending.emplace_back(c, r + 1);
        pending.emplace_back(c - 1, r);
        pending.emplace_back(c + 1, r);
    }
}

void Zor_icon_editor::method_fill_area(int x, int y, int button)
{
    if (bitmap == nullptr || !bitmap->valid())
        return;
    bitmap->store_undo();
    // Fills treat button 4 as the background button, as get_drawing_color does for fills. Mapping
    // it here lets the comparison below use the colour that fill will paint.
    if (button == 4)
        button = 2;
    const int column = x / raster_size, row = y / raster_size;
    const int pick = get_pixel(column, row);
    if (pick < 0)
        return;
    // Another button is reported once and replaced by 1, so that fill's own colour lookup does not
    // report it again.
    if (button != 1 && button != 2) {
        mes_printf("ERROR: Zor_icon_editor::get_drawing_color - unexpected button %d\n", button);
        button = 1;
    }
    const unsigned long paint = button == 1 ? foreground : background;
    // Nothing would change, and fill relies on the two colours being different.
    if (static_cast<unsigned long>(pick) == paint)
        return;
    fill(column, row, pick, button);
    draw_icon_area(false);
    bitmap->init_background_color();
    bitmap->set_background_color(Zor_icon_cache::get_background());
    redraw();
}

namespace {

// A whole-image operation of the bitmap: an undo step first, a full redraw
// when it succeeded.
template <class Operation>
zor_boolean whole_image(Zor_icon_editor& editor, Operation operation)
{
    if (editor.bitmap == nullptr)
        return false;
    editor.bitmap->store_undo();
    // The operation's result decides both the redraw and the return value. Operations joined with
    // && count as done only if each part succeeded.
    const zor_boolean done = operation(*editor.bitmap);
    if (done)
        editor.redraw();
    return done;
}

}  // namespace

void Zor_icon_editor::method_clear()
{
    whole_image(*this, [](Zor_bitmap& image) { return image.clear(-1); });
}

void Zor_icon_editor::method_invert()
{
    // The editor's palette is taken over from the inverted bitmap inside the operation, because
    // the redraw follows as soon as it returns.
    whole_image(*this, [this](Zor_bitmap& image) { return image.invert(true) && set_palette_from_bitmap(); });
}

void Zor_icon_editor::method_set_greyscale()
{
    whole_image(*this, [](Zor_bitmap& image) {
        return image.set_greyscale(true) && image.set_background_color(Zor_icon_cache::get_background());
    });
}

void Zor_icon_editor::method_set_black_and_white()
{
    whole_image(*this, [](Zor_bitmap& image) {
        return image.set_black_and_white(false, true) && image.set_background_color(Zor_icon_cache::get_background());
    });
}

void Zor_icon_editor::method_mirror_x()
{
    whole_image(*this, [](Zor_bitmap& image) { return image.mirror_at_x_axis(); });
}

void Zor_icon_editor::method_mirror_y()
{
    whole_image(*this, [](Zor_bitmap& image) { return image.mirror_at_y_axis(); });
}

void Zor_icon_editor::method_rotate(double degrees)
{
    // The angle is turned from degrees into radians: 90 becomes about 1.571.
    whole_image(*this, [degrees](Zor_bitmap& image) { return image.rotate(degrees * std::numbers::pi / 180, nullptr); });
}

zor_boolean Zor_icon_editor::method_zoom_in(int x, int y, int width, int height)
{
    int corner1[2] = {x / raster_size, y / raster_size};
    // Position and size are divided separately. At raster_size 10, x = 37 and width = 38 give
    // corners 3 and 3 + 3 = 6, although 37 + 38 = 75 lies in column 7.
    int corner2[2] = {x / raster_size + width / raster_size, y / raster_size + height / raster_size};
    return whole_image(*this, [&](Zor_bitmap& image) { return image.zoom_in(corner1, corner2); });
}

zor_boolean Zor_icon_editor::method_pan(int dx, int dy)
{
    // A shift of less than one square becomes 0: at raster_size 10, dx = 9 moves nothing and dx =
    // -15 moves by -1.
    return whole_image(*this, [&](Zor_bitmap& image) { return image.pan(dx / raster_size, dy / raster_size); });
}

zor_boolean Zor_icon_editor::method_undo()
{
    if (bitmap == nullptr)
        return false;
    // No undo step is stored here, as it would lie on top of the very step to be taken back.
    const zor_boolean done = bitmap->undo(1);
    if (done)
        redraw();
    return done;
}

zor_boolean Zor_icon_editor::method_redo()
{
    if (bitmap == nullptr)
        return false;
    const zor_boolean done = bitmap->redo();
    if (done)
        redraw();
    return done;
}

namespace {

// Colour and inverse flag of texts and ellipses: button 4 draws the
// foreground inverted over what is there.
int shape_colour(const Zor_icon_editor& editor, int button, const char* wrong_button, bool* inverse)
{
    *inverse = false;
    switch (button) {
    case 1:
        return static_cast<int>(editor.foreground);
    case 2:
        return static_cast<int>(editor.background);
    case 4:
        *inverse = true;
        // The pixels are not read here as in get_drawing_color; the flag leaves the inverting to
        // the bitmap.
        return static_cast<int>(editor.foreground);
    default:
        // wrong_button is used as the format, so it must hold exactly one conversion, for an int.
        mes_printf(wrong_button, button);
        return static_cast<int>(editor.foreground);
    }
}

}  // namespace

void Zor_icon_editor::method_draw_ellips(int x, int y, int width, int height, int button)
{
    if (bitmap == nullptr)
        return;
    bitmap->store_undo();
    // At raster_size 10 a width of 65 gives rx = 3; with column 2 the centre is 5 and the ellipse
    // reaches from column 2 to 8.
    const int rx = width / (2 * raster_size), ry = height / (2 * raster_size);
    const int column = x / raster_size, row = y / raster_size;
    bool inverse = false;
    const int colour = shape_colour(*this, button, "ERROR: icon_editor.draw_ellips() - wrong button %d\n", &inverse);
    // The bitmap paints the shape without draw_square, so the view needs the full redraw.
    if (bitmap->draw_ellips(column + rx, row + ry, rx, ry, colour, true, inverse))
        redraw();
}

void Zor_icon_editor::method_vectorize()
{
    whole_image(*this, [](Zor_bitmap& image) { return image.vectorize(true, 1, nullptr, nullptr, true); });
}

// Renders the text into the shared text_clipboard and returns its size in view units, or 0 by 0 on
// failure. At raster_size 10 a text of 12 by 8 pixels gives 120 by 80. The icon is not touched, so
// there is no undo step. Both size pointers must be set.
zor_boolean Zor_icon_editor::method_enter_text(const char* text, int* width, int* height)
{
    *width = *height = 0;
    // An empty text keeps the last rendered one: rendering would drop it.
    if (text == nullptr || *text == 0)
        return false;
    if (!Zor_bitmap::clipboard_copy_text(text, text_font.empty() ? nullptr : text_font.c_str()) ||
        !Zor_bitmap::text_clipboard)
        return false;
    *width = Zor_bitmap::text_clipboard->w * raster_size;
    *height = Zor_bitmap::text_clipboard->h * raster_size;
    return true;
}

// Takes no text itself: method_enter_text has to render it first. Colour, inversion and angle are
// given only now, so one rendered text can be placed in different ways.
void Zor_icon_editor::method_text_area(int x, int y, int button)
{
    if (bitmap == nullptr)
        return;
    bitmap->store_undo();
    bool inverse = false;
    const int colour = shape_colour(*this, button, "ERROR: method_text_area - wrong button %d\n", &inverse);
    if (Zor_bitmap::clipboard_paste_text(bitmap, nullptr, x / raster_size, y / raster_size, colour, inverse,
                                         text_angle)) {
        redraw();
        draw_icon_area(false);
    }
}

zor_boolean Zor_icon_editor::method_copy_area(int x, int y, int width, int height)
{
    // Cleared first, so that a failed copy does not leave the size of an earlier one behind. On
    // success it holds the size in view units, not in squares.
    copy_paste_box[0] = copy_paste_box[1] = 0;
    if (bitmap == nullptr)
        return false;
    bitmap->store_undo();
    if (!Zor_bitmap::clipboard_copy(bitmap, nullptr, x / raster_size, y / raster_size, width / raster_size,
                                    height / raster_size))
        return false;
    copy_paste_box[0] = width;
    copy_paste_box[1] = height;
    return true;
}

zor_boolean Zor_icon_editor::method_cut_area(int x, int y, int width, int height)
{
    copy_paste_box[0] = copy_paste_box[1] = 0;
    if (bitmap == nullptr)
        return false;
    bitmap->store_undo();
    if (!Zor_bitmap::clipboard_cut(bitmap, nullptr, x / raster_size, y / raster_size, width / raster_size,
                                   height / raster_size))
        return false;
    // Unlike copying, cutting changes the icon, so it has to be shown again.
    redraw();
    draw_icon_area(false);
    copy_paste_box[0] = width;
    copy_paste_box[1] = height;
    return true;
}

void Zor_icon_editor::method_paste_area(int x, int y)
{
    if (bitmap == nullptr)
        return;
    bitmap->store_undo();
    // Only the position is given; copy_paste_box is not consulted here.
    if (Zor_bitmap::clipboard_paste(bitmap, nullptr, x / raster_size, y / raster_size, true, false)) {
        redraw();
        draw_icon_area(false);
    }
}
