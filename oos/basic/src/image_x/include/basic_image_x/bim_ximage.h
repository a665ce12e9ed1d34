#pragma once

// X images of image values: 8-bit captures of windows, drawing 8-bit X
// images, and the byte buffers the values copy.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

// The model converter captures nothing; its main sets this once.
void bim_set_model_conversion(bool on);
bool bim_model_conversion();

// An 8-bit X image of an X image of any depth, whose pixels are the colour
// table's pixels for the source's colours (the source itself when it has
// depth 8). False, and null, without a source, or for an image of a single
// colour. The widget names the display (the frame's default display).
zor_boolean convert_to_8bit(XImage* source, Widget widget, XImage** result);

// The area of the widget's window from (x + 10, y + 10), as large as it
// fits into the window, tried smaller by 10 pixels while both sides stay
// above 10, as an 8-bit X image; null for an area of 10 x 10 pixels or
// less, in the model converter and when no capture succeeds. With `store`
// the capture becomes the pixels of the model image (a failed one resets
// them); the model image then owns the X image.
XImage* snapshot_window(Display* display, Widget widget, int x, int y, int width, int height, zor_boolean store);
// The same capture of a window, never stored; the caller destroys it.
XImage* bim_capture_window(Display* display, Window window, int x, int y, int width, int height);

// An X image of depth 8 with pixels (false for none).
zor_boolean image_ximage_is_8bit(const XImage* image);

// Draws an 8-bit X image (depth 8 with data; anything else is ignored). On
// a deeper drawable the pixels go through the frame's colour translation.
void put_ximage(Display* display, Drawable drawable, GC gc, XImage* image, int src_x, int src_y, int dest_x,
                int dest_y, unsigned width, unsigned height);

// Frees the old buffer, stores the length and makes the buffer a new copy
// of the source (null for a null source or a length of 0 or less, and the
// length then 0, so that no buffer is handed out unfilled).
void copy_buffer(const char* source, int length, char** buffer, int* out_length);

// Shows an image file with its description (and the title above it) in
// the history viewer; false, with a message when `verbose`, when the file
// gives no X image.
zor_boolean show_bitmap(const char* name, const char* title, zor_boolean verbose);
// The raster images' viewer becomes show_bitmap (Zor_bitmap::view).
void bim_install_viewer();

class Zor_viewport_window;
class Basic_user;

// Keeps a capture of the viewport's drawing area for a later preview (only
// with backing store, in the interactive program, the screen driver
// current and the viewport unobscured). The snapshot lives until the next
// one of that viewport slot replaces it.
void viewport_snapshot(Zor_viewport_window* viewport);
// Keeps a capture of the viewport window's drawing area for the model of a
// user-defined action or object; the model's preview uses it when no
// viewport shows the model at save time.
void definition_snapshot(Basic_user* model, Zor_viewport_window* window);
// The same from a window of the size (the frame's viewports give theirs).
void bim_definition_snapshot(Basic_user* model, Display* display, Window window, int width, int height);
// Whether the model keeps a definition snapshot.
bool bim_has_definition_snapshot(const Basic_user* model);

// Where the viewports' visibility comes from (0 unobscured). The frame's
// main loop does not follow visibility events yet: the base answers that
// every viewport is unobscured.
class Bim_viewport_interface {
public:
    static constexpr const char* interface_name = "image viewports";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Bim_viewport_interface() = default;
    virtual int visibility(const Zor_viewport_window* /*viewport*/) { return 0; }
};
Bim_viewport_interface* bim_install_viewports(Bim_viewport_interface* viewports, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> basic_image_x_interfaces();
