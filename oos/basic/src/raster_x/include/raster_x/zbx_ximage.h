#pragma once

// Raster images on the X display: X images, pixmaps, snapshots of windows
// and widgets, drawing into windows and widgets, and the image clipboard
// with widgets as source or target.
//
// Colour indices: on a display of depth 8 or less they are the display's
// pixel values. On a deeper (TrueColor) display the image's colour map
// gives each index its colour: drawing turns an index into the pixel of its
// colour, and reading gives each distinct pixel an index (the colour table's
// number of that colour where the frame's translation has one, else a free
// index), or a 24-bit image when more than 256 colours occur.
//
// The display and colour table are the frame's default ones
// (col_get_default_display). Every call switches X error reporting off and
// catches X errors for its length; failures print one line and answer
// false, null or 0.

#include "raster/zor_bitmap.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

// The largest side of an image, pixmap or window area handled here (the X
// protocol's limit for sizes).
inline constexpr int zbx_max_side = 32767;

zor_boolean zbm_read_x_image(Zor_bitmap& image, XImage* ximage, zor_boolean black_and_white);
// A new X image of depth 1 (only) made from the image; the caller destroys it.
XImage* zbm_write_x_image(const Zor_bitmap& image, Display* display, Visual* visual, int depth, int format,
                          int offset, int bitmap_pad, int bytes_per_line);
// Puts the pixels into an X image of depth 1 or 8; where the sizes differ,
// the common top-left part is written.
zor_boolean zbm_write_to_x_image(Zor_bitmap& image, XImage* ximage, zor_boolean merge);
// Reads a file, scales it to width x height (-1: the X image's) and puts it
// into an X image of depth 8.
zor_boolean zbm_write_to_x_image(const char* filename, XImage* ximage, int width, int height);
// Scales an X image of depth 1 in place.
XImage* zbm_resize_x_image(XImage* ximage, int new_w, int new_h, zor_boolean black_and_white);
// A new pixmap of the depth on the display's root window; 0 on failure.
Pixmap zbm_write_to_pixmap(const Zor_bitmap& image, int depth);

// The image becomes the area of a drawable; w or h -1 (or too large) is the
// rest of the drawable from (x, y).
zor_boolean zbm_snapshot(Zor_bitmap& image, Drawable drawable, int x, int y, int w, int h);
// The image becomes the area of a realised, managed widget; w or h of 0 or
// less is the widget's.
zor_boolean zbm_snapshot(Zor_bitmap& image, Widget widget, int x, int y, int w, int h);

// Draws the image into an area of a window (w or h negative: to the
// window's edge); scaled to the area, or its top-left part with keep_size.
zor_boolean zbm_draw(const Zor_bitmap& image, Window window, int x, int y, int w, int h, zor_boolean transparent,
                     zor_boolean allocate_colors, zor_boolean keep_size, zor_boolean contrast);
zor_boolean zbm_draw(const Zor_bitmap& image, Widget widget, int x, int y, int w, int h, zor_boolean transparent,
                     zor_boolean allocate_colors, zor_boolean keep_size, zor_boolean contrast);
// Clears an area of a widget's window to its background.
zor_boolean zbm_clear(Widget widget, int x, int y, int w, int h);

// The image clipboard with a widget as source or target.
zor_boolean zbm_clipboard_copy(Widget widget, int x, int y, int w, int h);
zor_boolean zbm_clipboard_cut(Widget widget, int x, int y, int w, int h);
zor_boolean zbm_clipboard_paste(Widget widget, int x, int y, zor_boolean transparent, zor_boolean contrast);

// Captures: an X image of any depth as an 8-bit one whose pixels are the
// colour table's pixels (the source itself when it has depth 8); false
// (and null) for an image of a single colour.
zor_boolean zbm_convert_to_8bit(XImage* source, XImage** result);
// The area of a window from (x + 10, y + 10), tried smaller by 10 pixels
// until it can be fetched, as an 8-bit X image the caller destroys; null
// for an area of 10 x 10 pixels or less.
XImage* zbm_snapshot_window(Window window, int x, int y, int w, int h);

// Draws an outline figure of the shape kinds (0 rectangle, 1 square, 2
// ellipse, 3 circle, 6 line, 7 point) with the GC as it is; other kinds draw
// nothing. The shape widgets on the screen and the masks of the images
// share it, so both look the same.
void zbx_draw_figure(Display* display, Drawable drawable, GC gc, int kind, int x, int y, int w, int h);

// Installs the display services of the raster images (white and black
// pixels, pixel colours, shapes and texts drawn by the server).
void zbm_install_x_interfaces();
