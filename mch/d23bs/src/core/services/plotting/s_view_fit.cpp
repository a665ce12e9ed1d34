// Fitting, centring and the paper aspect of a plot rectangle.

#include "d23bs_core/s_view_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole numbers with halves away from zero, as the cursors round.
long whole(double v) { return std::lround(v); }

}  // namespace

// Finds the centre and the zoom that bring an extent into the view. An extent of 100 to 300 by 50
// to 150 in a view of 800 by 600 has its centre at 200, 100 and ratios 4 and 6; the zoom is 4
// times the fill factor. The extent is a copy, so the widening below does not reach the caller.
D23bs_extent_fit d23bs_fit_extent(D23bs_pixel_extent extent, double view_width, double view_height,
                                  double fill_factor)
{
    bool no_width = false;
    bool no_height = false;
    // Also taken for an inverted extent. A side of length 1 keeps the division below away from
    // zero.
    if (!(extent.min_x < extent.max_x)) {
        extent.max_x = extent.min_x + 1;
        no_width = true;
    }
    if (!(extent.min_y < extent.max_y)) {
        extent.max_y = extent.min_y + 1;
        no_height = true;
    }
    D23bs_extent_fit fit{};
    fit.centre_x = (extent.max_x + extent.min_x) / 2;
    fit.centre_y = (extent.max_y + extent.min_y) / 2;
    // A single point has no size to fit: the caller gets the centre but fits stays unset. With one
    // real side left, the zoom is still computed.
    if (no_width && no_height)
        return fit;
    const double zx = view_width / (extent.max_x - extent.min_x);
    const double zy = view_height / (extent.max_y - extent.min_y);
    fit.fits = true;
    // The smaller ratio lets both sides fit; the fill factor is capped at d23bs_max_fill_factor.
    fit.zoom = std::min(zx, zy) * std::min(fill_factor, d23bs_max_fill_factor);
    return fit;
}

double d23bs_center_zoom(double scale, double pixels_per_unit)
{
    // Reverses the last step of d23bs_center_scale_proposal: a proposal of 20 at 40 pixels per
    // unit gives zoom 2.
    return 4 * std::fabs(scale) / pixels_per_unit;
}

double d23bs_center_scale_proposal(double press_x, double release_x, double view_width, double pixels_per_unit)
{
    // A press and release on the same whole pixel give scale 1, which also avoids dividing by
    // zero.
    if (whole(press_x) == whole(release_x))
        return 1;
    // The press is the centre, so the dragged distance is half the width: 100 to 300 in a view of
    // 800 gives 800 / 400 = 2.
    const double sc = view_width / (std::fabs(release_x - press_x) * 2);
    return pixels_per_unit / 4 * sc;
}

// Moves the second corner away from the first until the rectangle has the paper's ratio. Corners
// 0, 0 and 100, 20 with paper height 100 and width 200 give hx 50, more than 20, so the corner
// becomes 100, 50. Note that the height comes before the width.
D23bs_pixel_point d23bs_paper_aspect_corner(D23bs_pixel_point first, D23bs_pixel_point second, double paper_height,
                                            double paper_width)
{
    const double hx = std::fabs(second.x - first.x) * paper_height / paper_width;
    const double wy = std::fabs(second.y - first.y) * paper_width / paper_height;
    const double dy = std::trunc(first.y - second.y);
    if (hx > std::fabs(dy))
        second.y = first.y <= second.y ? first.y + hx : first.y - hx;
    else
        second.x = first.x <= second.x ? first.x + wy : first.x - wy;
    return second;
}

D23bs_band d23bs_frame_band(D23bs_pixel_point cursor, double frame_width, double frame_height)
{
    const long x = whole(cursor.x);
    const long y = whole(cursor.y);
    D23bs_band band;
    // Lines hold two end points; rectangles hold left, top, width and height.
    band.lines = {{x - 3, y, x + 3, y}, {x, y - 3, x, y + 3}};
    band.rects = {{whole(cursor.x - frame_width / 2), whole(cursor.y - frame_height / 2), whole(frame_width),
                   whole(frame_height)}};
    return band;
}

D23bs_band d23bs_corner_band(D23bs_pixel_point cursor, const D23bs_pixel_point* first, double frame_width,
                             double frame_height)
{
    D23bs_band band;
    if (first != nullptr && frame_width > 0 && frame_height > 0) {
        const double dx = cursor.x - first->x;
        const double dy = cursor.y - first->y;
        // The larger ratio makes the frame reach the cursor in both directions: offsets 50 and 20
        // with a frame of 200 by 100 give k 0.25 and a rectangle of 50 by 25.
        const double k = std::max(std::fabs(dx) / frame_width, std::fabs(dy) / frame_height);
        const double w = k * frame_width;
        const double h = k * frame_height;
        const double left = dx < 0 ? first->x - w : first->x;
        const double top = dy < 0 ? first->y - h : first->y;
        band.rects.push_back({whole(left), whole(top), whole(w), whole(h)});
    }
    band.rects.push_back({whole(cursor.x) - 3, whole(cursor.y) - 3, 6, 6});
    return band;
}

D23bs_band d23bs_centre_band(D23bs_pixel_point cursor, D23bs_pixel_point press, double window_width,
                             double window_height)
{
    D23bs_band band;
    const long half_w = whole(std::fabs(cursor.x - press.x));
    // The height follows the window's ratio from the rounded half width: 40 in a window of 800 by
    // 600 gives 30. A window without width gives a flat rectangle instead of a division by zero.
    const long half_h = window_width > 0 ? whole(static_cast<double>(half_w) * window_height / window_width) : 0;
    const long cx = whole(press.x), cy = whole(press.y);
    band.rects.push_back({cx - half_w, cy - half_h, 2 * half_w, 2 * half_h});
    const long x = whole(cursor.x), y = whole(cursor.y);
    band.lines = {{x - 5, y, x + 5, y}, {x, y - 5, x, y + 5}};
    band.rects.push_back({x - 3, y - 3, 6, 6});
    return band;
}
