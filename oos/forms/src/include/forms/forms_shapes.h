#pragma once

// Lines, shapes and picture boxes: graphic elements drawn with Xlib into
// the window of a drawing widget (a form's work area or a picture box),
// and the picture box that shows a raster picture and reports the mouse.

#include "forms/forms_classes.h"
#include "frame/zor_color.h"

#include <cstdint>
#include <string>
#include <vector>

class Forms_PictureBox;
class Zor_bitmap;

// Draw modes of lines and shapes.
inline constexpr int for_xor_pen = 7;
inline constexpr int for_copy_pen = 13;

// A line has no widget of its own: `widget` is its drawing widget, and the
// element lives as long as that widget (its destroy callback deletes it).
// Drawing and erasing do nothing while the widget has no window; the first
// exposure draws it.
class Forms_Line : public Forms_Base {
public:
    Forms_Line(Forms_PictureBox* box, int x1, int y1, int x2, int y2);
    Forms_Line(Forms_Form* form, int x1, int y1, int x2, int y2);

    // true draws, false erases (with the background, or the same XOR).
    void draw(bool on);

    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int draw_mode = for_copy_pen;
    bool visible = true;
    Zor_color border_color;
};

// The outline figures of shapes, by type number; every other number is not
// available.
struct Forms_shape_type {
    int number;
    const char* name;
};
extern const std::vector<Forms_shape_type> forms_shape_types;
bool for_shape_type_available(int type);
// The number of a name (compared after lower-casing), -1 for none.
int for_shape_type_of_name(const char* name);

class Forms_Shape : public Forms_Base {
public:
    Forms_Shape(Forms_PictureBox* box, int left, int top, int width, int height);
    Forms_Shape(Forms_Form* form, int left, int top, int width, int height);

    void draw(bool on);

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int draw_mode = for_copy_pen;
    bool visible = true;
    // A new shape is a rectangle until the program chooses another type.
    int shape_type = 0;
    Zor_color border_color;
};

// The pixel of a line's or shape's colour on the drawing widget: the
// numbered colour's pixel from the default colour table when there is one,
// else the colour allocated in the widget's colour map; the widget's
// foreground for an undefined colour.
unsigned long for_element_pixel(Widget w, const Zor_color& colour);

// Reads the shared shadow pixels once (from a temporary push button) and
// makes the shared shape GC once the widget has a window.
void for_prepare_shape_resources(Widget w);
// Draws (draw true) or erases a figure of a shape type into a window;
// gc none takes the shared shape GC. Window 0 draws nothing.
void for_draw_shape(Window window, Display* display, GC gc, int type, int x, int y, int w, int h, int draw_mode,
                    unsigned long pixel, unsigned long background, bool draw);
// The three-dimensional frame around an icon (the rectangle grown by 3
// pixels to the right and the bottom). A pixel of -1 or gc none takes the
// shared resources.
void for_draw_icon_shadow(Widget widget, int x, int y, int width, int height, bool enabled, bool pressed,
                          bool cut_corners, bool flat, GC gc, long foreground, long background, long bottom_shadow,
                          long top_shadow, bool monochrome);
void for_draw_window_shadow(Window window, Display* display, int x, int y, int width, int height, bool enabled,
                            bool pressed, bool cut_corners, bool flat, GC gc, long foreground, long background,
                            long bottom_shadow, long top_shadow, bool monochrome);

// Draws a shape widget's figure into an image (its Shape, Left, Top, Width
// and Height, its border colour's display pixel, drawing, no contrast);
// false for no shape. The raster images sit below the widgets, so this is
// the widgets' service, not a member of the image.
zor_boolean draw_shape(Zor_bitmap& image, const Forms_Shape* shape);

// Shows a raster picture as the label of a drawn button and reports the mouse.
class Forms_PictureBox : public Forms_Core {
public:
    Forms_PictureBox(Forms_Frame* frame, int left, int top, int width, int height);
    Forms_PictureBox(Forms_Form* form, int left, int top, int width, int height, const char* name);

    // False (shown picture unchanged) for a value the raster images cannot
    // read or that gives no pixmap.
    bool set_Picture(const Kex_symbol_rec* value);
    // The shown pixmap as a colour picture value; an empty group for none.
    void get_Picture(Kex_symbol_rec* result) const;

private:
    void create(Widget parent, int left, int top, int width, int height);
};

// Binding the picture box's mouse events (the procedure gets box, button
// code, shift state, x, y; Click gets the box only).
enum class Forms_box_event { click, double_click, mouse_down, mouse_up, mouse_move };
bool for_bind_box_event(Forms_PictureBox* box, const Kex_symbol_rec& procedure, Forms_box_event event);

// The double-click rule: a press within this many milliseconds of the
// remembered press raises the event.
int frm_double_click_time();
void frm_double_click_handler(Widget w, XtPointer binding, XEvent* event, Boolean* go_on);

// The monochrome pixel form of a picture value: a group of optionally the
// width and height, then one string per pixel row (one character per pixel
// from 20 characters on, else hexadecimal digits of four pixels each).
// Packed bits: ceil(width / 8) bytes per row, bit 0 the leftmost pixel.
bool for_read_monochrome_pixels(const Kex_symbol_rec* value, int* width, int* height, std::vector<uint8_t>* bits);
std::vector<uint8_t> for_make_monochrome_bits(int width, int height, const std::vector<std::string>& rows,
                                              bool hexadecimal);
void for_write_monochrome_pixels(int width, int height, bool characters, const std::vector<uint8_t>& bits,
                                 Kex_symbol_rec* result);

extern Kex_object_type att_forms_Line;
extern Kex_object_type att_forms_Shape;
extern Kex_object_type att_forms_PictureBox;
