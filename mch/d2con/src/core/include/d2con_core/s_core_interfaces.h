#pragma once

// What the module's objects and actions need of its display side
// (d2con_display), one interface a subject, each installed once at
// start-up (runtime/zor_interfaces.h). Every base is the batch behaviour:
// nothing is drawn, no pick was recorded, nothing is asked. The drawing
// methods' interface is d2con_core/s_drawing.h.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <span>

class Zor_action;
class Zor_object;
class Zor_par;
class Zor_viewport_window;
struct GDGVector;
struct show_info_rec;
struct zor_pick_coord;

// The dialog's picks and the feedback of the commands.
class D2con_core_display_interface {
public:
    static constexpr const char* interface_name = "d2con core display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D2con_core_display_interface() = default;
    // The pick position that the dialog recorded for a parameter; false
    // when it recorded none.
    virtual bool par_pick_position(Zor_par* /*par*/, zor_pick_coord* /*coord*/) { return false; }
    // The dialog goes straight to the parameter (as a click on it does).
    virtual void go_to_parameter(zor_node_rec* /*node*/) {}
    // The object the dialog edits while it is in its edit mode; none in
    // any other mode (and in batch).
    virtual Zor_object* edited_object() { return nullptr; }
    // A refused object of a transformed selection is highlighted while its
    // message is reported, then drawn normally again.
    virtual void flash_highlight(Zor_object* /*object*/) {}
    virtual void flash_draw(Zor_object* /*object*/) {}
    // The feedback of the picks inside graphical instances is taken off.
    virtual void clear_graphinst_feedback() {}
    // The colour word of the hiding background colour, which the fill
    // colour dialog shows for an undefined fill colour: the display's
    // colour resource; without a display black marked as the hiding
    // background (special colour 2).
    virtual uint32_t hiding_background() { return 0x03000000u; }
    // Whether the dialog edits an object now (its edit mode).
    virtual bool dialog_edits() { return false; }
    // Whether the dialog creates a new command now (its create mode).
    virtual bool dialog_creates() { return false; }
    // The repetition the dialog asks now is ended (as its OK does).
    virtual void end_repetition() {}
    // One pick is taken from the user and kept as the parameter's pick
    // position; false when none was given.
    virtual bool take_pick_for(Zor_par* /*par*/) { return false; }
};
D2con_core_display_interface& d2con_core_display();
// Null puts the base back; answers the one installed before.
D2con_core_display_interface* d2con_install_core_display(D2con_core_display_interface* display, const char* owner);

// The tracing of contours and planes in a viewport.
class D2con_tracing_display_interface {
public:
    static constexpr const char* interface_name = "d2con tracing display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D2con_tracing_display_interface() = default;
    // Whether the element can be seen in the viewport: every one counts.
    virtual bool element_shown(Zor_object* /*element*/, void* /*viewport*/) { return true; }
    // After every pick and replay the viewport shows the action's state.
    virtual void show_state(Zor_action* /*action*/) {}
    // How a replay reaches the dialog: whether the dialog asks the action's
    // input now; the parts were unset and are asked from the first; a
    // parts entry begins (of the form given for contour tracing); a pick at
    // a view point of the viewport (false when it cannot be sent).
    virtual bool replay_ready(Zor_action* /*action*/) { return false; }
    virtual void replay_restart(Zor_action* /*action*/, Zor_par* /*parts*/) {}
    virtual void replay_entry(Zor_action* /*action*/, bool /*open*/) {}
    virtual bool replay_click(Zor_action* /*action*/, const GDGVector& /*view*/, void* /*viewport*/) { return false; }
};
D2con_tracing_display_interface& d2con_tracing_display();
D2con_tracing_display_interface* d2con_install_tracing_display(D2con_tracing_display_interface* display,
                                                               const char* owner);

// The input of the point, line and circle sketches, whose constructions
// the display side makes; without it the sketches make nothing.
class D2con_sketch_display_interface {
public:
    static constexpr const char* interface_name = "d2con sketch display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D2con_sketch_display_interface() = default;
    virtual void pre_action(Zor_action* /*sketch*/) {}
    // ok: the click made a construction, which now holds the result.
    virtual void execute(Zor_action* /*sketch*/, zor_boolean& ok) { ok = false; }
    // The end of the sketch, done or given up: its state is freed.
    virtual void post_action(Zor_action* /*sketch*/) {}
    // The sketch properties in force changed after the sketch input took
    // them: what it cached of them is forgotten.
    virtual void sketch_props_changed() {}
};
D2con_sketch_display_interface& d2con_sketch_display();
D2con_sketch_display_interface* d2con_install_sketch_display(D2con_sketch_display_interface* display,
                                                             const char* owner);

// What the show routines draw in a viewport beside the status line;
// without a display nothing is drawn.
class D2con_show_display_interface {
public:
    static constexpr const char* interface_name = "d2con show display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D2con_show_display_interface() = default;
    // A show record's label in its 2D viewport.
    virtual void show_label(show_info_rec* /*record*/) {}
    // The axis lines of a relative point's or an image point's reference
    // (the x axis of the reference's world from the reference up to the
    // foot of the new point, then on to the new point), in the reason's
    // context; the reference position lies in the world object given.
    virtual void draft_axis(const GDGVector& /*reference*/, Zor_object* /*world*/, Zor_object* /*point*/,
                            bool /*erase*/, Zor_viewport_window* /*viewport*/, const Dbm_reason* /*reason*/)
    {
    }
    // The direction of the element a point is placed on and the start of
    // its counting (from its end when `from_end`), in the feedback context.
    virtual void draft_direction(Zor_object* /*element*/, bool /*erase*/, Zor_viewport_window* /*viewport*/,
                                 bool /*from_end*/)
    {
    }
};
D2con_show_display_interface& d2con_show_display();
D2con_show_display_interface* d2con_install_show_display(D2con_show_display_interface* display, const char* owner);

// Another module's say over the show routines' status text: a module that
// places constructions from templates keeps the status line for itself
// while one is placed. None is needed: by default nothing is suppressed.
class D2con_status_query_interface {
public:
    static constexpr const char* interface_name = "d2con status query";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~D2con_status_query_interface() = default;
    virtual bool suppressed() { return false; }
};
D2con_status_query_interface& d2con_status_query();
D2con_status_query_interface* d2con_install_status_query(D2con_status_query_interface* query, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h), the
// drawing methods' among them.
std::span<const Zor_interface_declaration> d2con_core_interfaces();
