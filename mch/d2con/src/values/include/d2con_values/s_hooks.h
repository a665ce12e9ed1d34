#pragma once

// What the records need of the module's globals, viewports and objects,
// which live above them: one set of functions that the module's core
// installs at start-up. Every default is the batch behaviour of a program
// without the module's globals (no viewport, no active transformation, the
// module's default settings).

#include <cstdint>
#include <string>

class D2con_bitmap_rec;
class Zor_group_rec;
class Zor_object;
class Zor_viewport_window;
struct GDGMatrix;

struct D2con_values_hooks {
    // The active transformation object of the active model; none by default.
    Zor_object* (*active_transformation)() = nullptr;
    // The midline overshoot of the active model; 3.5 by default.
    double (*midline_overshoot)() = nullptr;
    // The viewport that new elements are placed in; none by default.
    Zor_viewport_window* (*current_viewport)() = nullptr;
    // The own world of a 2D construction viewport whose options say it has
    // one; none for another viewport and by default.
    Zor_object* (*viewport_own_world)(Zor_viewport_window* viewport) = nullptr;
    // The object is shown in the viewport; false by default.
    bool (*visible_in_viewport)(Zor_object* object, Zor_viewport_window* viewport) = nullptr;
    // The first world of the active model, made when it is missing; none by
    // default.
    Zor_object* (*first_world)() = nullptr;
    // The matrix that places a transformation object's elements in 3D; by
    // default the matrix of the object's own record (identity for none).
    bool (*transformation_matrix)(Zor_object* transformation, GDGMatrix* matrix) = nullptr;
    // While graphical instances are drawn: true and the instance's matrix;
    // false by default.
    bool (*graphinst_matrix)(GDGMatrix* matrix) = nullptr;
    // Reports a curve construction's geometry status (0 sound) as the
    // module's warning; by default nothing is reported. True for 0.
    bool (*geometry_check)(int32_t code) = nullptr;
    // A number as the drawing shows it (the module's number formatting);
    // by default the fixed-point form with the digits.
    std::string (*format_number)(double value, int16_t digits, bool strip_zeros) = nullptr;
    // Sorted contours must close (the open-contour check is set to
    // "close"); false by default.
    bool (*check_open_contour)() = nullptr;
    // Self-intersecting planes are accepted; false by default.
    bool (*permit_selfintersect)() = nullptr;
    // Traces a bitmap's image into lines and arcs of the model, which the
    // group receives; by default nothing is traced (false, with a message).
    bool (*bitmap_vectorize)(D2con_bitmap_rec& bitmap, Zor_group_rec* results) = nullptr;
};

// Installs the functions (those left null keep their defaults).
void d2con_set_values_hooks(const D2con_values_hooks& hooks);

// The installed functions, or their defaults.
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
