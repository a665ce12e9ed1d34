/*
 * Draws the image of a bitmap record into a window as filled quadrilaterals, one for a run of
 * equal colour indices in a row. d2con_bitmap_draw_pixels leads: it maps the record's corners to
 * window points, stops when the frame misses the window, takes the background index from the image
 * corners, reduces the pixels towards the frame's size and fills the runs. The steps share the
 * frame array: point 0 is the reference corner, point 1 ends the side along the columns, point 3
 * the side along the rows, and point 4 repeats point 0. Pixels stay colour indices until the
 * colour map is asked for a run's colour.
 */
#include "d2con_values/s_bitmap_draw.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Screen pixels per image pixel from which an image is drawn unreduced.
constexpr double full_resolution = 0.8;
// Quadrilaterals reaching this far left of and above the window still show.
constexpr double margin = 20.0;
// The X polygon shape of a quadrilateral.
constexpr int32_t convex_shape = 2;

// The margin applies to the left and upper sides only: in a window 800 wide, x = -20 is inside and
// x = 801 is not. Both ends of a range count as inside.
bool in_area(double x, double y, double width, double height)
{
    return x >= -margin && x <= width && y >= -margin && y <= height;
}

// Packs the high bytes of the 16-bit components as red, green, blue from the top: 0xff00, 0x8000,
// 0 gives 0xff8000.
int32_t rgb_of(const Basic_colormap_entry& e)
{
    return (e.red >> 8) << 16 | (e.green >> 8) << 8 | (e.blue >> 8);
}

// Must hold before the pixel bytes are indexed by row and column. The product is formed in 64
// bits, so large sides cannot overflow it.
bool has_rows(const Basic_image& image)
{
    return image.data != nullptr && image.width > 0 && image.height > 0 &&
           static_cast<int64_t>(image.width) * image.height <= image.data_size;
}
}  // namespace

// Fills all five points or answers false; after a failed corner the array may be partly written
// and must not be used. The fifth point closes the outline for a polyline.
bool d2con_bitmap_frame_to_window(const D2con_bitmap_rec& b, const D2con_to_window& to_window, Point frame[5])
{
    if (!to_window || frame == nullptr) {
        mes_print("ERROR: wrong call of function D2con_bitmap_rec::frame_to_vp.\n");
        return false;
    }
    if (b.world == nullptr) {
        mes_print("ERROR: D2con_bitmap_rec::frame_to_vp - world pointer is null.\n");
        return false;
    }
    const GDGVector corners[4] = {b.ref, b.p1, b.p2, b.p3};
    for (int i = 0; i < 4; ++i)
        if (!to_window(corners[i], &frame[i]))
            return false;
    frame[4] = frame[0];
    return true;
}

// Works on the upright bounding box of the frame, not on the slanted quadrilateral, and compares
// five sample points each way. In a window of 800 x 600, a box from (-5000, -5000) to (900, 700)
// has its corners and middle outside, but the window's corner (0, 0) lies in the box, so the
// answer is false.
bool d2con_bitmap_is_outside_window(const Point frame[5], double width, double height)
{
    double xmin = frame[0].x, xmax = frame[0].x, ymin = frame[0].y, ymax = frame[0].y;
    for (int i = 1; i < 4; ++i) {
        xmin = std::min(xmin, frame[i].x);
        xmax = std::max(xmax, frame[i].x);
        ymin = std::min(ymin, frame[i].y);
        ymax = std::max(ymax, frame[i].y);
    }
    // Whole pixels are compared: a right edge at -20.7 becomes -20 and still touches the margin.
    xmin = std::trunc(xmin);
    xmax = std::trunc(xmax);
    ymin = std::trunc(ymin);
    ymax = std::trunc(ymax);
    const double w = std::round(width), h = std::round(height);
    const double mx = std::trunc((xmin + xmax) / 2), my = std::trunc((ymin + ymax) / 2);
    const std::array<Point, 5> box_points = {{{xmin, ymin}, {xmin, ymax}, {xmax, ymin}, {xmax, ymax}, {mx, my}}};
    for (const Point& p : box_points)
        if (in_area(p.x, p.y, w, h))
            return false;
    // A frame larger than the window: the window's corners or middle in it.
    const std::array<Point, 5> window_points = {
        {{0, 0}, {0, h}, {w, 0}, {w, h}, {std::trunc(w / 2), std::trunc(h / 2)}}};
    for (const Point& p : window_points)
        if (p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax)
            return false;
    return true;
}

// Answers the most frequent index in four corner blocks, or -1 for an image without rows. The
// blocks measure a tenth of each side, at least one pixel: 200 x 50 gives four blocks of 20 x 5,
// so 400 pixels are counted.
int d2con_image_background_index(const Basic_image& image)
{
    if (!has_rows(image))
        return -1;
    const auto* p = reinterpret_cast<const unsigned char*>(image.data);
    // Such a small image has no meaningful corner blocks; its first pixel decides.
    if (image.width < 4 || image.height < 4)
        return p[0];
    const int bw = std::max(1, image.width / 10), bh = std::max(1, image.height / 10);
    std::array<int64_t, basic_colormap_size> counts{};
    for (const auto& [x0, y0] : {std::pair{0, 0}, std::pair{image.width - bw, 0}, std::pair{0, image.height - bh},
                                 std::pair{image.width - bw, image.height - bh}})
        for (int y = y0; y < y0 + bh; ++y)
            for (int x = x0; x < x0 + bw; ++x)
                ++counts[p[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)]];
    // On a tie max_element keeps the first maximum, so the lowest index wins.
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Fills `out` with the pixels to draw and answers whether they were reduced. The caller must have
// checked that the image has whole rows, because the sides are divisors here and the source is
// read unchecked.
bool d2con_bitmap_adapt_pixels(const Basic_image& image, const Point frame[5], int background,
                               D2con_bitmap_pixels* out)
{
    const int width = image.width, height = image.height;
    const double frame_w = std::round(std::hypot(frame[1].x - frame[0].x, frame[1].y - frame[0].y));
    const double frame_h = std::round(std::hypot(frame[3].x - frame[0].x, frame[3].y - frame[0].y));
    const auto* source = reinterpret_cast<const unsigned char*>(image.data);
    // A frame that is not finite takes this way too, since its lengths could not be converted to
    // integer sizes below. Otherwise both sides must reach the limit; one short side is enough to
    // reduce.
    const bool unreduced = !std::isfinite(frame_w) || !std::isfinite(frame_h) ||
                           (frame_w / width >= full_resolution && frame_h / height >= full_resolution);
    if (unreduced) {
        out->width = width;
        out->height = height;
        out->data.assign(source, source + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        return false;
    }
    // A side that is not reduced keeps its pixels: a frame far longer than
    // the image one way never makes an array of its own length.
    const int sw = static_cast<int>(std::clamp(frame_w, 1.0, static_cast<double>(width)));
    const int sh = static_cast<int>(std::clamp(frame_h, 1.0, static_cast<double>(height)));
    const double bx = static_cast<double>(width) / sw, by = static_cast<double>(height) / sh;
    // The block sides are rounded up so that the blocks reach the last pixel: width 100 shown in
    // 40 columns gives bx = 2.5 and nx = 3.
    int nx = static_cast<int>(bx), ny = static_cast<int>(by);
    if (int64_t{nx} * sw < width)
        ++nx;
    if (int64_t{ny} * sh < height)
        ++ny;
    // k ends one past the highest used colour map entry; pixel values from k on are not counted in
    // the blocks.
    int k = 0;
    for (int i = 0; i < basic_colormap_size; ++i)
        if (image.colormap[i].pixel != -1)
            k = i + 1;
    // Without a background index (-1) the array is filled with index 0.
    const auto bg = static_cast<uint8_t>(background < 0 ? 0 : background);
    std::vector<uint8_t> reduced(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh), bg);
    std::array<int, basic_colormap_size> counts{};
    for (int t = 0; t < sh; ++t)
        for (int u = 0; u < sw; ++u) {
            counts.fill(0);
            int best = -1, best_count = 0;
            for (int y = t * ny; y < std::min(t * ny + ny, height); ++y)
                for (int x = u * nx; x < std::min(u * nx + nx, width); ++x) {
                    const int v = source[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x)];
                    // Background pixels have no vote, so a thin line survives reduction even where
                    // the background outnumbers it. A block without a countable pixel keeps the
                    // fill value.
                    if (v == background || v >= k)
                        continue;
                    // The value that first reaches the highest count wins.
                    if (++counts[static_cast<std::size_t>(v)] > best_count) {
                        best_count = counts[static_cast<std::size_t>(v)];
                        best = v;
                    }
                }
            if (best >= 0)
                reduced[static_cast<std::size_t>(t) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(u)] =
                    static_cast<uint8_t>(best);
        }
    // With width 100, sw = 40 and nx = 3 the blocks cover 120 pixels, so columns 34 to 39 hold
    // background only. Without the spread the picture would be squeezed into part of the frame. An
    // excess of one pixel is left alone.
    if (std::abs(int64_t{nx} * sw - width) > 1 || std::abs(int64_t{ny} * sh - height) > 1) {
        // Blocks of whole pixels cover more than the image: spread what they
        // cover over the whole frame.
        const double fx = bx / nx, fy = by / ny;
        // The spread needs a second array, because one reduced column or row may be read for
        // several targets.
        std::vector<uint8_t> spread(reduced.size(), bg);
        for (int t = 0; t < sh; ++t) {
            // Dividing by sw and multiplying again drops the column part, leaving the start of the
            // source row.
            const int64_t row = static_cast<int64_t>(t * sw * fy) / sw * sw;
            for (int u = 0; u < sw; ++u) {
                // Continuing the example, fx = 2.5 / 3, so target column 39 reads reduced column
                // 32, which came from image columns 96 to 98.
                const int64_t at = row + static_cast<int64_t>(u * fx);
                if (at >= 0 && at < static_cast<int64_t>(reduced.size()))
                    spread[static_cast<std::size_t>(t) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(u)] =
                        reduced[static_cast<std::size_t>(at)];
            }
        }
        reduced = std::move(spread);
    }
    out->width = sw;
    out->height = sh;
    out->data = std::move(reduced);
    return true;
}

// Answers false when there is no driver, the frame cannot be mapped or the image has no rows. A
// frame judged outside the window is a success with nothing drawn.
bool d2con_bitmap_draw_pixels(const D2con_bitmap_rec& b, const D2con_bitmap_window& window, bool highlight,
                              bool erase)
{
    grs_rec* driver = window.driver;
    Point frame[5];
    if (driver == nullptr || !d2con_bitmap_frame_to_window(b, window.to_window, frame))
        return false;
    if (d2con_bitmap_is_outside_window(frame, window.width, window.height))
        return true;
    // Both modes need the frame only, so they work before the image is checked for rows. Erasing
    // wins when both flags are set. With pen_set the driver's current colour is kept.
    if (highlight || erase) {
        if (!window.pen_set)
            driver->color(0);
        if (erase)
            driver->fill_polygon(frame, 4, convex_shape);
        else
            driver->polyline(frame, 5);
        return true;
    }
    if (!has_rows(b))
        return false;
    const int bg = d2con_image_background_index(b);
    D2con_bitmap_pixels shown;
    d2con_bitmap_adapt_pixels(b, frame, bg, &shown);
    // The background is painted as one polygon under the runs; when it is switched off or its
    // entry is unused, those pixels are left untouched.
    if (b.options.draw_background && bg >= 0 && b.colormap[bg].pixel != -1) {
        driver->color(rgb_of(b.colormap[bg]));
        driver->fill_polygon(frame, 4, convex_shape);
    }
    // Steps of one shown column and one shown row in window coordinates. A frame side from (100,
    // 300) to (300, 300) with 100 columns gives sx = (2, 0). Both parts are needed because the
    // frame may be rotated.
    const Point sx{(frame[1].x - frame[0].x) / shown.width, (frame[1].y - frame[0].y) / shown.width};
    const Point sy{(frame[3].x - frame[0].x) / shown.height, (frame[3].y - frame[0].y) / shown.height};
    const double w = std::round(window.width), h = std::round(window.height);
    // At least 1, or the row loop would not advance. With 3, rows 0, 3, 6 and so on are drawn,
    // each still one row high.
    const int q = std::max(1, b.options.quality);
    const auto at = [&](int c, int r) {
        return shown.data[static_cast<std::size_t>(r) * static_cast<std::size_t>(shown.width) +
                          static_cast<std::size_t>(c)];
    };
    for (int r = 0; r < shown.height; r += q) {
        for (int c = 0; c < shown.width; ++c) {
            const int v = at(c, r);
            if (v == bg)
                continue;
            Point a[4];
            a[0] = {frame[0].x + c * sx.x + r * sy.x, frame[0].y + c * sx.y + r * sy.y};
            a[1] = {a[0].x + sx.x, a[0].y + sx.y};
            a[2] = {a[1].x + sy.x, a[1].y + sy.y};
            a[3] = {a[0].x + sy.x, a[0].y + sy.y};
            // Tested before the run is extended, so a run that enters from outside starts at its
            // first pixel with a corner in the area.
            if (!std::any_of(a, a + 4, [&](const Point& p) { return in_area(p.x, p.y, w, h); }))
                continue;
            // Stretches the far edge of the quadrilateral over equal neighbours and advances c
            // with it, so the outer loop goes on behind the run. Five equal pixels cost one
            // polygon.
            while (c + 1 < shown.width && at(c + 1, r) == v) {
                ++c;
                a[1] = {a[1].x + sx.x, a[1].y + sx.y};
                a[2] = {a[2].x + sx.x, a[2].y + sx.y};
            }
            // Checked after the run was consumed, so an unused colour is passed over once for the
            // whole run.
            if (b.colormap[v].pixel == -1)
                continue;
            driver->color(rgb_of(b.colormap[v]));
            driver->fill_polygon(a, 4, convex_shape);
        }
    }
    return true;
}
