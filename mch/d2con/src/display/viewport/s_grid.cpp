/*
 * Computes and draws the dotted grid of a 2D viewport, with a line of text that gives its step.
 * The settings live in the options record attached to the viewport's view, and each drawing works
 * out the layout afresh from that record and the current zoom and pan. No layout is kept, so
 * erasing means drawing the same dots again with the erase GC. This matches only while the record
 * and the view are as they were at drawing time, so the functions that hide or replace a grid
 * erase first and change the record afterwards.
 */
#include "d2con_display/s_grid.h"

#include "d2con_display/o_d2_viewport.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_vp_options_rec.h"
#include "d23bs_values/s_settings.h"

#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Dots of one request; a longer row goes out in several.
constexpr std::size_t dots_per_request = 512;

bool grid_defined(const D2con_vp_options_rec& o) { return o.get_own_world(); }
bool grid_shown(const D2con_vp_options_rec& o) { return o.get_grid_on(); }

void draw_row(Display* display, Window window, GC gc, int32_t y, const std::vector<int32_t>& columns)
{
    // Offsets are relative: the first dot at the start column, every
    // further one the given distance to the right.
    std::vector<XPoint> dots;
    dots.reserve(std::min(columns.size(), dots_per_request));
    int32_t x = 0;
    for (int32_t offset : columns) {
        x += offset;
        // XPoint holds shorts, so a column beyond 32767 cannot be expressed; the columns run to
        // the right, so the rest of the row is dropped too.
        if (x > 32767)
            break;
        XPoint p;
        // CoordModePrevious takes the first point of a request from the window's origin. After a
        // full request has gone out, the next dot therefore needs the running x and the row's y
        // again, not its offset.
        if (dots.empty()) {
            p.x = static_cast<short>(x);
            p.y = static_cast<short>(y);
        } else {
            p.x = static_cast<short>(offset);
            p.y = 0;
        }
        dots.push_back(p);
        if (dots.size() == dots_per_request) {
            XDrawPoints(display, window, gc, dots.data(), static_cast<int>(dots.size()), CoordModePrevious);
            dots.clear();
        }
    }
    if (!dots.empty())
        XDrawPoints(display, window, gc, dots.data(), static_cast<int>(dots.size()), CoordModePrevious);
}

}  // namespace

// Gives null when the viewport, its view or the view's record is missing, or when the attached
// data is of another type. Callers can therefore pass a null viewport and test the result alone.
D2con_vp_options_rec* d2con_viewport_options(Zor_viewport_window* viewport)
{
    Basic_view* view = viewport != nullptr ? viewport->get_corresponding_view() : nullptr;
    Basic_view_rec* record = view != nullptr ? view->record() : nullptr;
    return record != nullptr ? dynamic_cast<D2con_vp_options_rec*>(record->add_data) : nullptr;
}

// Spreads a fractional step over whole pixels by carrying the rounding error along, so that
// columns stay within about half a pixel of their exact place. Start 0 and step 10.4 give the
// offsets 0, 10, 11, 10, 11, 10, that is the columns 0, 10, 21, 31, 42, 52.
std::vector<int32_t> d2con_grid_columns(int32_t start, double step, double width)
{
    std::vector<int32_t> offsets;
    // Written as a negation so that a NaN step is refused as well.
    if (!(step > 0) || !std::isfinite(step) || width < start)
        return offsets;
    // The start column counts too: start 0, step 10 and width 95 give 10 columns, the last at 90.
    const double count = std::floor((width - start) / step) + 1;
    if (count > 1e6)
        return offsets;
    const int32_t whole = static_cast<int32_t>(step);
    const double fraction = step - whole;
    double accumulated = 0;
    offsets.push_back(start);
    for (int32_t i = 1; i < static_cast<int32_t>(count); ++i) {
        int32_t next = whole;
        accumulated += fraction;
        if (accumulated >= 0.5) {
            ++next;
            accumulated -= 1.0;
        }
        offsets.push_back(next);
    }
    return offsets;
}

// Moves the grid by powers of ten until its dots are 10 to 100 pixels apart, changing world step
// and pixel length together so that they still describe the same grid. A size of 1 at 0.5 pixels
// becomes a step of 100 at 50 pixels. A length that is not positive and finite gives 0 pixels,
// which grid_layout takes as nothing to draw.
double d2con_grid_adapted_step(double grid_size, double screen_step, double* pixels)
{
    double step = grid_size;
    double length = screen_step;
    if (!(length > 0) || !std::isfinite(length)) {
        *pixels = 0;
        return step;
    }
    while (length < 10) {
        length *= 10;
        step *= 10;
    }
    while (length > 100) {
        length /= 10;
        step /= 10;
    }
    *pixels = length;
    return step;
}

std::string d2con_grid_text(double grid, double snap, bool gravity)
{
    char text[160];
    // With gravity on, very small or large steps switch to significant digits: 0.001 would read
    // 0.00 with two decimals.
    if (!gravity)
        std::snprintf(text, sizeof text, "grid : %.2lf", grid);
    else if (grid < 0.01 || grid > 1e9)
        std::snprintf(text, sizeof text, "grid : %.9lg   snap : %.2lf", grid, snap);
    else
        std::snprintf(text, sizeof text, "grid : %.2lf   snap : %.2lf", grid, snap);
    return text;
}

namespace {

// Where the dots of a viewport's grid go: its rows from the start row a
// step apart, each fifth with every column, the others with every fifth.
struct Grid_layout {
    double start_y = 0;
    double step = 0;  // pixels
    double height = 0;
    std::vector<int32_t> columns, major_columns;  // offsets
    std::string text;
};

bool grid_layout(D2con_d2_viewport* vp, Grid_layout* out)
{
    D2con_vp_options_rec* options = d2con_viewport_options(vp);
    if (vp == nullptr || options == nullptr || !grid_defined(*options) || !grid_shown(*options))
        return false;
    // The grid world is evaluated before its record is read below.
    if (vp->get_user() == nullptr || options->grid_world == nullptr || !options->grid_world->eval())
        return false;
    world_2d_rec* world = d2con_world_record_of(options->grid_world);
    if (world == nullptr || !(options->grid_distance > 0) || vp->get_normal_gc() == nullptr)
        return false;
    if (vp->get_x_display() == nullptr || vp->get_x_window() == 0)
        return false;
    const double per_view_unit = vp->world_to_viewport_length_x(1.0);
    // Grid distance to view units to pixels: distance 10, world scale 2 and 4 pixels per view unit
    // give 10 / 2 * 4 = 20 pixels.
    const double screen_step = options->grid_distance / world->scale * per_view_unit;
    double g = 0;
    const double step = d2con_grid_adapted_step(options->grid_distance, screen_step, &g);
    if (!(g > 0))
        return false;
    // The start corner: the window's upper left corner in the grid world,
    // on a multiple of five steps, back in the window.
    double vx = 0, vy = 0, vz = 0, dx = 0, dy = 0, dz = 1;
    vp->viewport_to_world(0, 0, &vx, &vy, &vz, &dx, &dy, &dz);
    double ix = 0, iy = 0;
    world->view_to_intern_xy(vx, vy, &ix, &iy);
    // Starting on a multiple of five steps ties the full rows and columns to the grid world, so
    // they do not change places among the dots when the view is panned.
    const double major = 5 * step;
    ix = std::trunc(ix / major) * major;
    iy = std::trunc(iy / major) * major;
    world->intern_to_view_xy(ix, iy, &vx, &vy);
    double px = 0, py = 0;
    vp->world_to_viewport(vx, vy, 0, &px, &py);
    const double major_pixels = 5 * g;
    // trunc goes towards zero, so the corner can land inside the window: with a major step of 50,
    // -130 becomes -100. Going back by a whole major step covers the gap and keeps row 0 and
    // column 0 major ones.
    if (px > 0)
        px -= major_pixels;
    if (py > 0)
        py -= major_pixels;
    const int32_t start_x = static_cast<int32_t>(px), start_y = static_cast<int32_t>(py);
    out->start_y = start_y;
    out->step = g;
    out->height = vp->get_view_height();
    out->columns = d2con_grid_columns(start_x, g, vp->get_view_width());
    // Every fifth column, as offsets of their own.
    out->major_columns.clear();
    // Majors are summed from the rounded columns rather than computed from 5 * g, so they fall
    // exactly on columns of the full rows. The offsets 0, 10, 11, 10, 11, 10 give the majors 0,
    // 52.
    int32_t at = 0, last_major = 0;
    for (std::size_t i = 0; i < out->columns.size(); ++i) {
        at += out->columns[i];
        if (i % 5 == 0) {
            out->major_columns.push_back(out->major_columns.empty() ? at : at - last_major);
            last_major = at;
        }
    }
    // The unit factor enters the text alone; the layout stays in world units. The grid figure is
    // the adapted step, the snap figure the distance as set.
    const double factor = d23bs_current_unit_factor();
    out->text = d2con_grid_text(step * factor, options->grid_distance * factor, options->get_snap_on());
    return true;
}

// The window columns of a row's offsets within [lo, hi].
std::vector<int32_t> columns_within(const std::vector<int32_t>& offsets, int32_t lo, int32_t hi)
{
    std::vector<int32_t> within;
    int32_t x = 0;
    for (int32_t offset : offsets) {
        x += offset;
        if (x > hi || x > 32767)
            break;
        if (x >= lo)
            within.push_back(x);
    }
    return within;
}

void draw_text(Display* display, Window window, GC gc, const std::string& text)
{
    // The test at the end of d2con_draw_grid_within relies on this position: it allows 8 pixels a
    // character from x 18, and y down to 34.
    XDrawString(display, window, gc, 18, 30, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

void d2con_draw_grid(D2con_d2_viewport* vp, bool erase)
{
    Grid_layout grid;
    if (!grid_layout(vp, &grid))
        return;
    vp->note_drawing();
    Display* display = vp->get_x_display();
    const Window window = vp->get_x_window();
    GC gc = erase ? vp->get_erase_gc() : vp->get_normal_gc();
    int row = 0;
    // y stays a double and is cut to a pixel for each row, so the cutting does not add up down the
    // window.
    for (double y = grid.start_y; y < grid.height; y += grid.step, ++row)
        draw_row(display, window, gc, static_cast<int32_t>(y), row % 5 == 0 ? grid.columns : grid.major_columns);
    draw_text(display, window, gc, grid.text);
}

void d2con_draw_grid_within(D2con_d2_viewport* vp, int32_t x, int32_t y, int32_t width, int32_t height)
{
    Grid_layout grid;
    if (width <= 0 || height <= 0 || !grid_layout(vp, &grid))
        return;
    vp->note_drawing();
    Display* display = vp->get_x_display();
    const Window window = vp->get_x_window();
    GC gc = vp->get_normal_gc();
    // Both edges are inclusive: x 100 and width 50 end at 149.
    const int32_t right = x + width - 1, bottom = y + height - 1;
    const std::vector<int32_t> all = columns_within(grid.columns, x, right);
    const std::vector<int32_t> majors = columns_within(grid.major_columns, x, right);
    std::vector<XPoint> dots;
    int row = 0;
    // The rows as the whole grid steps them, so that each dot falls where
    // the whole grid puts it.
    for (double at = grid.start_y; at < grid.height; at += grid.step, ++row) {
        const int32_t row_y = static_cast<int32_t>(at);
        // Rows above the place are skipped but still counted, since row % 5 decides which of them
        // get every column.
        if (row_y < y)
            continue;
        if (row_y > bottom || row_y > 32767)
            break;
        for (int32_t column : row % 5 == 0 ? all : majors)
            dots.push_back({static_cast<short>(column), static_cast<short>(row_y)});
    }
    // Positions here are absolute, so the dots can be split anywhere: 1300 go out as 512, 512 and
    // 276.
    for (std::size_t first = 0; first < dots.size(); first += dots_per_request) {
        const std::size_t n = std::min(dots_per_request, dots.size() - first);
        XDrawPoints(display, window, gc, dots.data() + first, static_cast<int>(n), CoordModeOrigin);
    }
    // The text reaches into the place only when the place is near the
    // upper left corner; the pen's clip keeps it there.
    if (x < 18 + 8 * static_cast<int32_t>(grid.text.size()) && y < 34)
        draw_text(display, window, gc, grid.text);
}

void d2con_set_grid(D2con_d2_viewport* vp, bool shown, bool gravity, Zor_object* grid_world, double grid_size)
{
    D2con_vp_options_rec* options = d2con_viewport_options(vp);
    if (options == nullptr)
        return;
    const bool ready = vp->is_init_graphic_ok() && vp->get_user() != nullptr;
    // The old grid has to go while the record still describes it; once the fields below are set,
    // its dots can no longer be worked out.
    if (grid_defined(*options) && grid_shown(*options) && ready)
        d2con_draw_grid(vp, true);
    // This marks the grid as defined, even when it is not shown; d2con_set_grid_shown and
    // d2con_set_gravity refuse to work without it.
    options->set_own_world(1);
    options->set_grid_on(shown ? 1 : 0);
    options->set_snap_on(gravity ? 1 : 0);
    options->grid_world = grid_world;
    options->grid_distance = grid_size;
    if (shown && ready)
        d2con_draw_grid(vp, false);
}

void d2con_set_grid_shown(D2con_d2_viewport* vp, bool on)
{
    D2con_vp_options_rec* options = d2con_viewport_options(vp);
    if (options == nullptr)
        return;
    if (!grid_defined(*options)) {
        if (on)
            mes_printf("tried to switch on the grid, when the grid is not defined");
        return;
    }
    if (vp->get_user() == nullptr)
        return;
    // grid_layout yields nothing while the grid is off, so the flag is set before drawing and
    // cleared after erasing.
    if (on) {
        options->set_grid_on(1);
        d2con_draw_grid(vp, false);
    } else {
        d2con_draw_grid(vp, true);
        options->set_grid_on(0);
    }
}

// Changes the flag and draws nothing. Unlike d2con_set_grid_shown, it reports an undefined grid
// when switching off as well.
void d2con_set_gravity(D2con_d2_viewport* vp, bool on)
{
    D2con_vp_options_rec* options = d2con_viewport_options(vp);
    if (options == nullptr)
        return;
    if (!grid_defined(*options)) {
        mes_printf("tried to switch on the gravity, when the grid is not defined");
        return;
    }
    options->set_snap_on(on ? 1 : 0);
}
