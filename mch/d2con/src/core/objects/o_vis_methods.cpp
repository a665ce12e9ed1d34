// The drawing methods of points, lines, circles, ellipses, splines, worlds, variables, bitmaps, vectors,
// contours and planes: each hands its call to
// the display side with the kind it draws.

#include "d2con_core/d2con_classes_vis.h"
#include "d2con_core/s_drawing.h"

// The slot is asked anew on each call and no reference is kept here, so the methods below depend
// on what d2con_install_drawing put into that same slot.
D2con_drawing_interface& d2con_drawing()
{
    return zor_interface_slot<D2con_drawing_interface>().get();
}

// Returned by reference, so a caller can clear the flag as well as read it. DRAW_DIRECT sets it
// before handing on the call, whatever the display side then does; highlighting, measuring and
// picking leave it alone. Nothing in this file sets it back to false, so whoever wants to know
// whether a step drew something must clear it first.
bool& d2con_element_drawn()
{
    // One flag for the whole program, shared by the classes, objects and viewports drawn.
    static bool drawn = false;
    return drawn;
}

// Slots are told apart by interface type, so this fills the one d2con_drawing reads. The result of
// the slot's install is passed back unchanged.
D2con_drawing_interface* d2con_install_drawing(D2con_drawing_interface* drawing, const char* owner)
{
    return zor_interface_slot<D2con_drawing_interface>().install(drawing, owner);
}

// Defines the same six methods for a class, differing only in the kind they pass on. Both picks
// end in one display call: a pick at a point passes null as the second corner, a pick in a
// rectangle passes the address of its own parameter, which is good only until the call returns.
// The body ends in a brace, so uses take no semicolon. A line comment inside the body would
// swallow the lines joined after it by the backslashes.
#define D2CON_VIS_METHOD(Class, kind)                                                                             \
    void Class::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,                         \
                            Zor_viewport_window* viewport, void** data)                                           \
    {                                                                                                             \
        d2con_element_drawn() = true;                                                                             \
        d2con_drawing().draw(kind, object, highlight, erase, viewport, data);                                     \
    }                                                                                                             \
    void Class::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,            \
                                 void** data)                                                                     \
    {                                                                                                             \
        d2con_drawing().highlight(kind, object, erase, viewport, data);                                           \
    }                                                                                                             \
    double Class::DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void** data)                \
    {                                                                                                             \
        return d2con_drawing().distance(kind, object, at, best, data);                                            \
    }                                                                                                             \
    zor_boolean Class::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,                           \
                                       const zor_pick_coord& second, void** data)                                 \
    {                                                                                                             \
        return d2con_drawing().in_rectangle(kind, object, first, second, data);                                   \
    }                                                                                                             \
    void Class::PICK_COMPLEX(const zor_pick_coord& at, Zor_group_rec* result, Zor_object* user, void** data)      \
    {                                                                                                             \
        d2con_drawing().pick(kind, at, nullptr, result, user, data);                                              \
    }                                                                                                             \
    void Class::PICK_COMPLEX_IN_RECTANGLE(const zor_pick_coord& first, const zor_pick_coord& second,              \
                                          Zor_group_rec* result, Zor_object* user, void** data)                   \
    {                                                                                                             \
        d2con_drawing().pick(kind, first, &second, result, user, data);                                           \
    }

// A class listed here must declare all six methods. The variants have kinds of their own, so the
// display side can tell them apart: a pick at a point on D2con_plane_no_fill arrives as
// plane_no_fill with a null second corner, not as plane. A new drawable class needs a line here
// and a kind that the display side knows.
D2CON_VIS_METHOD(D2con_point_normal, D2con_drawing_kind::point)
D2CON_VIS_METHOD(D2con_line_normal, D2con_drawing_kind::line)
D2CON_VIS_METHOD(D2con_line_endless_none, D2con_drawing_kind::line_endless_none)
D2CON_VIS_METHOD(D2con_world_normal, D2con_drawing_kind::world)
D2CON_VIS_METHOD(D2con_bitmap_normal, D2con_drawing_kind::bitmap)
D2CON_VIS_METHOD(D2con_circle_normal, D2con_drawing_kind::circle)
D2CON_VIS_METHOD(D2con_ellips_normal, D2con_drawing_kind::ellips)
D2CON_VIS_METHOD(D2con_spline_normal, D2con_drawing_kind::spline)
D2CON_VIS_METHOD(D2con_variable_normal, D2con_drawing_kind::variable)
D2CON_VIS_METHOD(D2con_vector_normal, D2con_drawing_kind::vector)
D2CON_VIS_METHOD(D2con_contour_normal, D2con_drawing_kind::contour)
D2CON_VIS_METHOD(D2con_plane_normal, D2con_drawing_kind::plane)
D2CON_VIS_METHOD(D2con_plane_no_fill, D2con_drawing_kind::plane_no_fill)
D2CON_VIS_METHOD(D2con_plane_no_hatch, D2con_drawing_kind::plane_no_hatch)
