#pragma once

// What the records need of the module's globals, objects and viewports,
// which live above them: one interface a layer, installed once at start-up
// (runtime/zor_interfaces.h) by the module's core (its INIT) and by its
// display side. Every base is the batch behaviour of a program without
// that layer (no viewport, no active transformation, the module's default
// settings).

#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <span>
#include <string>

class D2con_bitmap_rec;
class D2con_plot_props_rec;
class D2con_sketch_props_rec;
class Zor_group_rec;
class Zor_object;
class Zor_viewport_window;
struct GDGMatrix;
struct GDGVector;
struct contourelement_rec;

// The module's globals and objects (d2con_core).
class D2con_values_core_interface {
public:
    static constexpr const char* interface_name = "d2con values core";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D2con_values_core_interface() = default;
    // The active transformation object of the active model; none.
    virtual Zor_object* active_transformation() { return nullptr; }
    // The midline overshoot of the active model; 3.5.
    virtual double midline_overshoot() { return 3.5; }
    // The first world of the active model, made when it is missing; none.
    virtual Zor_object* first_world() { return nullptr; }
    // The matrix that places a transformation object's elements in 3D: the
    // matrix of the object's own record (false when it has none).
    virtual bool transformation_matrix(Zor_object* transformation, GDGMatrix* matrix);
    // While graphical instances are drawn: true and the instance's matrix;
    // false.
    virtual bool graphinst_matrix(GDGMatrix* /*matrix*/) { return false; }
    // Reports a curve construction's geometry status (0 sound) as the
    // module's warning; nothing is reported. True for 0.
    virtual bool geometry_check(int32_t code) { return code == 0; }
    // A number as the drawing shows it: the fixed-point form with the digits.
    virtual std::string format_number(double value, int16_t digits, bool strip_zeros);
    // Sorted contours must close (the open-contour check is set to
    // "close"); false.
    virtual bool check_open_contour() { return false; }
    // Self-intersecting planes are accepted; false.
    virtual bool permit_selfintersect() { return false; }
    // Traces a bitmap's image into lines and arcs of the model, which the
    // group receives; nothing is traced (false, with a message).
    virtual bool bitmap_vectorize(D2con_bitmap_rec& bitmap, Zor_group_rec* results);
    // The sketch properties a script set become those in force; kept nowhere.
    virtual void sketch_props_given(const D2con_sketch_props_rec& /*props*/) {}
};
D2con_values_core_interface& d2con_values_core();
// Null puts the base back; answers the one installed before.
D2con_values_core_interface* d2con_install_values_core(D2con_values_core_interface* core, const char* owner);

// The viewports and dialogs (d2con_display).
class D2con_values_display_interface {
public:
    static constexpr const char* interface_name = "d2con values display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D2con_values_display_interface() = default;
    // The viewport that new elements are placed in; none.
    virtual Zor_viewport_window* current_viewport() { return nullptr; }
    // The own world of a 2D construction viewport whose options say it has
    // one; none for another viewport.
    virtual Zor_object* viewport_own_world(Zor_viewport_window* /*viewport*/) { return nullptr; }
    // The object is shown in the viewport; false.
    virtual bool visible_in_viewport(Zor_object* /*object*/, Zor_viewport_window* /*viewport*/) { return false; }
    // True when the view's window is a 2D construction viewport; with a
    // point also the conversion of the window position (x, y) into the
    // world's internal coordinates (snapped to the viewport's grid). False
    // without windows.
    virtual bool bitmap_window_to_intern(Zor_object* /*view*/, Zor_object* /*world*/, double /*x*/, double /*y*/,
                                         GDGVector* /*point*/)
    {
        return false;
    }
    // The plot properties' form under the parent with the confirming
    // button; none.
    virtual void* plot_props_form(D2con_plot_props_rec* /*record*/, void* /*parent*/, void* /*confirm*/)
    {
        return nullptr;
    }
    // Whether the user refuses to make the contour (or the plane) although
    // its chain is open at the element; nothing is asked and open chains
    // are made.
    virtual bool refuse_open_chain(contourelement_rec* /*element*/, bool /*is_contour*/) { return false; }
};
D2con_values_display_interface& d2con_values_display();
D2con_values_display_interface* d2con_install_values_display(D2con_values_display_interface* display,
                                                              const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> d2con_values_interfaces();

// The installed answers (or the bases).
Zor_object* d2con_hook_active_transformation();
double d2con_hook_midline_overshoot();
Zor_viewport_window* d2con_hook_current_viewport();
Zor_object* d2con_hook_viewport_own_world(Zor_viewport_window* viewport);
bool d2con_hook_visible_in_viewport(Zor_object* object, Zor_viewport_window* viewport);
Zor_object* d2con_hook_first_world();
// False when the object is no transformation with a record.
bool d2con_hook_transformation_matrix(Zor_object* transformation, GDGMatrix* matrix);
bool d2con_hook_graphinst_matrix(GDGMatrix* matrix);
bool d2con_hook_geometry_check(int32_t code);
std::string d2con_hook_format_number(double value, int16_t digits, bool strip_zeros);
bool d2con_hook_check_open_contour();
bool d2con_hook_permit_selfintersect();
bool d2con_hook_bitmap_vectorize(D2con_bitmap_rec& bitmap, Zor_group_rec* results);
