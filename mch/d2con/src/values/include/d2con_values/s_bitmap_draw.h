#pragma once

// The drawing of a bitmap into one window: every pixel a filled
// quadrilateral in window coordinates, so that the image follows the
// world's scale and rotation and the view's zoom.
//
// - Culling: a frame whose window box and the window do not meet (with a
//   margin of 20 pixels to the left and top) is not drawn at all.
// - Reduction: an image shown at fewer than 0.8 screen pixels per image
//   pixel is first reduced to the frame's size in screen pixels, each
//   screen pixel taking the most frequent value of its block of image
//   pixels other than the background.
// - Runs: equal pixels that follow each other in a row make one
//   quadrilateral; pixels of the background index are left to the
//   background fill; only every q-th row is drawn for the options'
//   quality q.
//
// The window is given by its output driver, its size and the conversion
// of the world's internal coordinates into window coordinates, so that the
// drawing needs no viewport of its own.

#include "d2con_values/v_bitmap_rec.h"

#include "grs/grs.h"

#include <cstdint>
#include <functional>
#include <vector>

// An internal point of the bitmap's world in window coordinates; false
// when it cannot be converted.
using D2con_to_window = std::function<bool(const GDGVector& intern, Point* window)>;

struct D2con_bitmap_window {
    grs_rec* driver = nullptr;
    D2con_to_window to_window;
    double width = 0.0;
    double height = 0.0;
    // The frame of a highlight or an erase is drawn with the pen the caller
    // set; otherwise with colour 0.
    bool pen_set = false;
};

// The four frame corners ref, p1, p2, p3 and ref again, in window
// coordinates.
bool d2con_bitmap_frame_to_window(const D2con_bitmap_rec& bitmap, const D2con_to_window& to_window, Point frame[5]);
// True when nothing of the frame can show in a window of that size.
bool d2con_bitmap_is_outside_window(const Point frame[5], double width, double height);

// The most frequent index of the image's four corner blocks (a tenth of
// each side; the first pixel for an image below 4 pixels a side); -1
// without pixels.
int d2con_image_background_index(const Basic_image& image);

// Pixels of a width and height, one byte each, row after row.
struct D2con_bitmap_pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;
};
// The image as it is drawn in a frame of those window points: itself when
// it has 0.8 screen pixels per image pixel or more each way (false), else
// reduced to the frame's screen size (true).
bool d2con_bitmap_adapt_pixels(const Basic_image& image, const Point frame[5], int background,
                               D2con_bitmap_pixels* out);

// Draws the bitmap into the window: with highlight its frame outline, with
// erase its frame filled, otherwise its pixels. False when the frame
// cannot be converted or the image has no pixels.
bool d2con_bitmap_draw_pixels(const D2con_bitmap_rec& bitmap, const D2con_bitmap_window& window, bool highlight,
                              bool erase);
