#pragma once

// What the drawing methods of the module's objects need of the viewports.
// The drawing methods of the module's objects live here as classes of
// their schema nodes; their work is done by the display side, which installs
// its implementation of this interface. The batch default has no viewport:
// nothing is drawn, no object is near a pick (1e300) and none lies inside a
// rectangle.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <span>

class Basic_selection_rec;
class Basic_view;
class Zor_action;
class Zor_basket_rec;
class Zor_group_rec;
class Zor_object;
class Zor_viewport_window;
class D2con_struct_info;
struct zor_pick_coord;

// The drawing methods that the display side serves.
enum class D2con_drawing_kind {
    point,
    line,
    line_endless_none,
    world,
    bitmap,
    circle,
    ellips,
    spline,
    variable,
    vector,
    contour,
    plane,
    plane_no_fill,
    plane_no_hatch
};

// Output flags of a 2D viewport that the drawing methods read: the objects
// are drawn in descending order; the second-style pass is running.
inline constexpr uint16_t d2con_drawing_descending = 0x2;
inline constexpr uint16_t d2con_drawing_second_style = 0x100;

// How a model clip ended: the new model made; no 2D window of the active
// model to show the view in; the run could not be made (no model made).
enum class D2con_model_clip_outcome { done, no_window, failed };

// The grid of a 2D viewport as its view keeps it (distance in millimetres).
struct D2con_grid_state {
    bool defined = false;
    bool shown = false;
    bool gravity = false;
    Zor_object* world = nullptr;
    double distance = 0.0;
};

class D2con_drawing_interface {
public:
    static constexpr const char* interface_name = "d2con drawing";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~D2con_drawing_interface() = default;

    virtual void draw(D2con_drawing_kind, Zor_object*, zor_boolean /*highlight*/, zor_boolean /*erase*/,
                      Zor_viewport_window*, void** /*data*/)
    {
    }
    virtual void highlight(D2con_drawing_kind, Zor_object*, zor_boolean /*erase*/, Zor_viewport_window*,
                           void** /*data*/)
    {
    }
    virtual double distance(D2con_drawing_kind, Zor_object*, const zor_pick_coord&, double /*best*/, void**)
    {
        return 1e300;
    }
    virtual zor_boolean in_rectangle(D2con_drawing_kind, Zor_object*, const zor_pick_coord&, const zor_pick_coord&,
                                     void**)
    {
        return false;
    }
    // The output flags of a 2D viewport (d2con_drawing_descending...); 0
    // for any other window and without a display. Setting them answers
    // false for any other window.
    virtual uint16_t output_flags(Zor_viewport_window*) { return 0; }
    virtual bool set_output_flags(Zor_viewport_window*, uint16_t) { return false; }
    // The objects of the kind's type near the position (second null) or
    // inside the rectangle go into the result group.
    virtual void pick(D2con_drawing_kind, const zor_pick_coord& /*first*/, const zor_pick_coord* /*second*/,
                      Zor_group_rec* /*result*/, Zor_object* /*container*/, void** /*data*/)
    {
    }
    // The grid of a 2D viewport; false for any other window (and without
    // a display).
    virtual bool grid_state(Zor_viewport_window*, D2con_grid_state*) { return false; }
    // Defines the grid of a 2D viewport (erasing the old, drawing the new);
    // false for any other window.
    virtual bool set_grid(Zor_viewport_window*, const D2con_grid_state&) { return false; }
    // Redraws a 2D viewport completely, the visibility test of each object
    // switched off; false for any other window.
    virtual bool redraw_completely(Zor_viewport_window*) { return false; }
    // The model clip of a 2D view of the active model into a new model of
    // the name, on behalf of the action (the display side's
    // s_model_clip.h); without a display no window shows the model.
    virtual D2con_model_clip_outcome model_clip(Basic_view*, const char* /*name*/, Zor_action*)
    {
        return D2con_model_clip_outcome::no_window;
    }
    // The labels of a structure view window; none for any other window.
    virtual D2con_struct_info* structure_info(Zor_viewport_window*) { return nullptr; }
    // Builds a structure view window's tree again from its root and redraws
    // the window.
    virtual void rebuild_structure(Zor_viewport_window*) {}
    // Shows an object highlighted as a candidate for the parameter being
    // picked (on), or drawn as usual again (off).
    virtual void highlight_candidate(Zor_object*, bool /*on*/) {}
    // Whether the window is a structure view.
    virtual bool is_structure_view(Zor_viewport_window*) { return false; }
    // The basket a paste picked at the record's first position goes into:
    // the model shown in the record's window, or in a structure view the
    // layer whose element lies under the pick; none without a window that
    // shows a model. The pick's messages are kept only with `debug`.
    virtual Zor_basket_rec* paste_target(const Basic_selection_rec&, bool /*debug*/) { return nullptr; }
    // Whether the window hears of a clipboard copy picked in it: not the
    // 2D construction viewports nor the structure views.
    virtual bool hears_clipboard_copy(Zor_viewport_window*) { return false; }
    // The multi-purpose request (a field of "d2_multi_purpose") to the
    // window's node-event operation; its answer is not used.
    virtual void send_request(Zor_viewport_window*, zor_node_rec* /*request*/) {}
};

D2con_drawing_interface& d2con_drawing();
// Installs the display side (null puts the batch default back); answers the
// one installed before.
D2con_drawing_interface* d2con_install_drawing(D2con_drawing_interface* drawing, const char* owner);

// Set by the drawing method of every element kind when it draws one: a
// graphical instance learns from it whether it showed anything.
bool& d2con_element_drawn();

// The library's interfaces are listed in d2con_core/s_core_interfaces.h.
