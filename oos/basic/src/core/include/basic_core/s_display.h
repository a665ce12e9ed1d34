#pragma once

// What the module's objects need of the viewports. The viewports live on the
// display side, which installs its implementation of this interface; the
// batch default has no viewport, so nothing is drawn there and no object is
// near a pick.
//
// The direct drawing of an object (basic_draw_direct and its kin) goes to
// the visualisation method that the object's type uses in the viewport: the
// method node in the type's spec slot for the viewport number, and that
// node's one instance. The per-viewport bits of an object are the bits of
// its graphic-state word: bit 0 shown, bit 1 marked (highlighted), bit 2 + n
// present, bit 12 + n visible, bit 22 + n drawn directly in viewport n; those
// of a type are in its spec's viewport word: bit n visible, bit 10 + n
// direct, bit 20 + n indirect.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Zor_viewport_window;
struct zor_pick_coord;
class Zor_vis_method;

class Basic_display_interface {
public:
    static constexpr const char* interface_name = "basic display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_display_interface() = default;

    // The viewport's number (0 to 9), -1 for no viewport.
    virtual int viewport_number(const Zor_viewport_window*) { return -1; }
    // The viewport's type node.
    virtual zor_node_rec* viewport_type(const Zor_viewport_window*) { return nullptr; }
    // Whether drawing reaches the viewports now (the strategy's switch).
    virtual zor_boolean drawing_on() { return false; }
    // A monochrome viewport highlights through HIGHLIGHT_DIRECT, a colour one
    // draws again in the highlight colour.
    virtual zor_boolean monochrome(const Zor_viewport_window*) { return false; }
    // Makes the highlight colour (with erase: the background colour) the
    // viewport's foreground.
    virtual void select_highlight_colour(Zor_viewport_window*, zor_boolean /*erase*/) {}
    // Whether the drawing data is the reason of a selection's highlight.
    virtual zor_boolean is_selection_highlight(void** /*data*/) { return false; }
    // The view object that the viewport shows, none without.
    virtual Zor_object* shown_view(const Zor_viewport_window*) { return nullptr; }
    // Whether the view lists the layer, and then whether it shows it.
    virtual zor_boolean view_lists_layer(Zor_object* /*view*/, Zor_object* /*layer*/, zor_boolean* /*shown*/)
    {
        return false;
    }
    // The graphics of an object that is deleted (taken away) or brought back.
    virtual void remove_graphics(Zor_object*) {}
    virtual void reeval_or_draw_first_time(Zor_object*) {}
    // A layer leaves, or comes back into, the layer lists of the views that
    // the viewports show.
    virtual void layer_left_views(Zor_object*) {}
    virtual void layer_back_in_views(Zor_object*) {}
    // The viewports whose view shows the object, and the main window when
    // the object owns the active model, show its new name.
    virtual void name_changed(Zor_object*) {}
    // A view's record changed (the record as it was before): the viewport
    // that shows the view is brought in line with it.
    virtual void view_changed(Zor_object* /*view*/, Zor_value* /*old_record*/) {}
    // A view was renamed: its viewport shows the new title.
    virtual void view_renamed(Zor_object*) {}
    // A view goes: its entry in the list of view positions loses it.
    virtual void view_destroyed(Zor_object*) {}
    // A new object type: each open viewport chooses its visualisation
    // method for it.
    virtual void object_type_added(zor_node_rec*) {}
};

Basic_display_interface& basic_display();
// Installs the display side (null puts the batch default back); answers the
// one installed before.
Basic_display_interface* basic_install_display(Basic_display_interface* display, const char* owner);

// Whether the module's cursor and feedback routines serve a viewport of
// this type: its own two viewport types, compared by node number, and no
// other (the other modules serve theirs).
zor_boolean basic_serves_viewport_type(const zor_node_rec* vptype);

// The visualisation method of a type in viewport n (its node and its
// instance), none when the type has none there.
zor_node_rec* basic_vis_method_node(const zor_node_rec* type, int viewport);
Zor_vis_method* basic_vis_method(const zor_node_rec* type, int viewport);

// Drawing an object directly through its type's visualisation method; the
// drawing operations do nothing while drawing is off. HIGHLIGHT on a colour
// viewport is DRAW_DIRECT with highlight set.
void basic_draw_direct(Zor_object* object, zor_boolean highlight, zor_boolean erase, Zor_viewport_window* viewport,
                       void** data);
void basic_highlight_direct(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport, void** data);
// 1e308 for an object without method in the pick viewport.
double basic_distance(Zor_object* object, const zor_pick_coord& at, double best, void** data);
zor_boolean basic_is_in_rectangle(Zor_object* object, const zor_pick_coord& first, const zor_pick_coord& second,
                                  void** data);
// The viewport of a pick coordinate.
Zor_viewport_window* basic_pick_viewport(const zor_pick_coord& at);

// The per-viewport bits (viewport n of 0 to 9; any other n reads as clear
// and sets nothing).
zor_boolean basic_is_present(Zor_object* object, int viewport);
zor_boolean basic_is_visible(Zor_object* object, int viewport);
zor_boolean basic_is_shown(Zor_object* object);
zor_boolean basic_is_marked(Zor_object* object);
void basic_set_present(Zor_object* object, int viewport, zor_boolean on);
void basic_set_visible(Zor_object* object, int viewport, zor_boolean on);
void basic_set_direct(Zor_object* object, int viewport);
// Shown set and marked cleared: the state of an object drawn the first time.
void basic_set_shown_not_marked(Zor_object* object);
zor_boolean basic_type_visible(const zor_node_rec* type, int viewport);
zor_boolean basic_type_direct(const zor_node_rec* type, int viewport);
// Visible in the viewport when the object's type is.
void basic_set_visible_from_type(Zor_object* object, int viewport);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> basic_core_interfaces();
