#pragma once

// What the structure view's commands, its visualisation method and its
// saved record need of the structure windows, which live on the display.
// The display side installs its implementation of this interface; the
// batch base has no structure window: the view commands refuse with
// "This kind of operation is only allowed on structure windows", nothing is
// drawn, no object is near a pick (1e300) or inside a rectangle, no window
// has a state to save, and every colour is index 0.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class Basic_selection_rec;
class Zor_object;
class Zor_viewport_window;
class struct_info;
struct zor_pick_coord;

// The five commands that change only what a structure window shows.
enum class Lavis_view_command { show_substructure, expand_one_level, toggle_direction, make_detail, centre };

// What a structure window saves with its view: its structure information,
// the direction, fill mode, scale and offsets of its tree, and every shown
// element as (parent element's object, object), pre-order.
struct Lavis_window_state {
    struct_info* info = nullptr;
    int32_t orientation = 1;
    int32_t fill = 1;
    double scale = 0.33;
    int32_t x_offset = 0;
    int32_t y_offset = 0;
    std::vector<std::pair<Zor_object*, Zor_object*>> entries;
};

class Lavis_display_interface {
public:
    static constexpr const char* interface_name = "lavis display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Lavis_display_interface() = default;

    // The lists, the registry of tree viewports and the strategies (the
    // module's INIT_GRAPHICS).
    virtual void init_graphics() {}
    // The elements of the owners of the new and then the old active basket
    // are refreshed in every structure window.
    virtual void active_basket_changed(Zor_object* /*new_owner*/, Zor_object* /*old_owner*/) {}
    // The state of the structure window; false for any other window.
    virtual bool window_state(Zor_viewport_window*, Lavis_window_state*) { return false; }
    // A view command with its picks (the second only for make_detail).
    virtual void view_command(Lavis_view_command command, const Basic_selection_rec* first,
                              const Basic_selection_rec* second, zor_boolean& ok);
    // The visualisation method "structure" of user objects.
    virtual void draw(Zor_object*, zor_boolean /*highlight*/, zor_boolean /*erase*/, Zor_viewport_window*,
                      void** /*data*/)
    {
    }
    virtual double distance(Zor_object*, const zor_pick_coord&, void**) { return 1e300; }
    virtual zor_boolean in_rectangle(Zor_object*, const zor_pick_coord&, const zor_pick_coord&, void**)
    {
        return false;
    }
    // A user object made by a command that drops its action: no one else
    // draws it for the first time, and until then no window shows it.
    virtual void draw_first_time(Zor_object*) {}
    // The colour index of a colour name, and of a colour word 0xRRGGBB.
    virtual uint32_t color_index(const char*) { return 0; }
    virtual uint32_t rgb_index(uint32_t) { return 0; }
};

Lavis_display_interface& lavis_display();
// Null puts the batch base back; answers the one installed before.
Lavis_display_interface* lavis_install_display(Lavis_display_interface* display, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> lavis_core_interfaces();

// The messages of the structure view's commands (catalogue of the module
// unless noted).
enum class Lavis_message {
    not_a_structure_window = 1,     // "This kind of operation is only allowed on structure windows"
    own_detail = 3,                 // "A window cannot be its own detail"
    cyclic_detail = 4,              // "Cyclic structure details are not possible"
    direction_in_overview = 5,      // "Please set direction in the overview window"
    no_element = 6,                 // "No structure element selected"
    closed_layer = 8,               // "Cannot move to a closed layer (UDO)"
    box_too_small = 11,             // basic: "This box is too small"
    into_own_sublayer = 62,         // basic: "A layer can not be moved to one of its sublayers"
    into_other_model = 64,          // basic: "A layer can not be moved from one model to another"
    locked_layer = 69,              // system: "An object or a set of objects cannot be moved to a locked layer"
};
// Reports the message at level 2 from its catalogue (the level of the
// basic module's refusals).
void lavis_report(Lavis_message message);
