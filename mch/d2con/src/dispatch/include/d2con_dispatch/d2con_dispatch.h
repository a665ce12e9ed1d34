#pragma once

// The display side of the module "d2con" that decides by viewport type:
// the dispatchers of the parameters' show, cursor and draft controls, the
// dispatchers the module puts on the parameters of the modules below it
// (basic, d23bs, lavis), grid snapping of picked positions and the 2D
// viewport's tooltip answer.
//
// A dispatcher first lets the modules below handle the call (for their
// own parameters), then serves the viewport types of d2con: its own
// "d2_viewport" and the structure view's "structure". It never serves the
// basic module's "x_2d_viewport" and "x_3d_viewport". Each dispatcher answers
// whether the call was handled; the spec of a node holds the dialog's form
// of it (the same routine without the answer).

#include "dbm/dbm_defs.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"
#include "frame/win_events.h"
#include "runtime/zor_interfaces.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <span>

class Zor_viewport_window;
class Zor_window;
struct zor_viewport_coord;
struct zor_node_list_rec;
struct Zor_par_node_spec;

// The node numbers of the viewport types d2con serves.
inline constexpr int32_t d2con_d2_viewport_number = 41321103;
inline constexpr int32_t d2con_structure_viewport_number = 131825677;

enum class D2con_vp_kind { none, d2_viewport, structure };
// Which of d2con's viewport types the viewport is (none for no viewport).
D2con_vp_kind d2con_vp_kind(const Zor_viewport_window* viewport);
D2con_vp_kind d2con_vp_kind_of_window(Zor_window* window);

// ---- d2con's own parameters ---------------------------------------------------------
// The handlers of a parameter class, in the dialog's signatures; the actions
// and object classes register them. A parameter without a registered
// handler is still served in d2con's viewports (there is nothing to show).
using D2con_show_par_handler = dia_show_control_par_fn;
using D2con_show_prop_handler = dia_show_control_prop_fn;
using D2con_cursor_handler = dia_par_cursor_fn;
using D2con_draft_par_handler = dia_draft_control_par_fn;
using D2con_draft_prop_handler = dia_draft_control_prop_fn;

struct D2con_par_handlers {
    D2con_show_par_handler show_par = nullptr;
    D2con_show_prop_handler show_prop = nullptr;
    D2con_cursor_handler cursor = nullptr;
    D2con_draft_par_handler draft_par = nullptr;
    D2con_draft_prop_handler draft_prop = nullptr;
};
// Registers the handlers of one of d2con's parameter nodes (replacing those
// registered before); answers the ones it replaced.
D2con_par_handlers d2con_set_par_handlers(zor_node_rec* node, const D2con_par_handlers& handlers);
// The handlers registered for the node (all empty when none are).
D2con_par_handlers d2con_par_handlers_of(const zor_node_rec* node);

// The dispatchers of d2con's own parameters (the show, cursor and draft
// controls of the node specs that the schema's control table lists).
zor_boolean d2con_show_par_dispatch(Zor_par* par, Zor_action* action, zor_boolean remove,
                                    Zor_viewport_window* viewport, const Dbm_reason* reason);
zor_boolean d2con_show_prop_dispatch(zor_node_rec* node, Zor_object* object, zor_boolean remove,
                                     Zor_viewport_window* viewport, const Dbm_reason* reason);
zor_boolean d2con_cursor_dispatch(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                  Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                                  zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                                  zor_boolean start, const Dbm_reason* reason);
// The deciding viewport is that of the first position.
zor_boolean d2con_draft_par_dispatch(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                     zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok);
zor_boolean d2con_draft_prop_dispatch(Zor_par* par, Zor_object* object, zor_viewport_coord* first,
                                      zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                      zor_boolean* ok);
// Fills the control members of the specs of the listed nodes.
void d2con_install_own_par_controls();
// Puts the dialog's forms of the dispatchers above into the chosen control
// members of a node's spec (a property's or a parameter's): for the modules
// above whose parameters these dispatchers serve.
void d2con_install_dispatch_controls(Zor_par_node_spec* spec, bool property, bool show, bool cursor, bool draft);
// The pick and show routines of the positions of graphical instances.
void d2con_install_graphinst_controls();
// The drafts, the sketch actions' positions and the tracing commands' picks
// (the display side's routines on their parameters); the sketch part alone.
void d2con_install_command_controls();
void d2con_install_sketch_controls();

// ---- the parameters of the modules below ---------------------------------------------
// The structure view's cursor routines of its own node and of the basic
// nodes it also serves, asked before d2con's: true when the structure view
// handled the call in the window. The structure view's display side
// installs its side (from a library above this one); until it has cursor
// routines of its own the base handles nothing.
class D2con_structure_cursor_interface {
public:
    static constexpr const char* interface_name = "d2con structure view cursor";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~D2con_structure_cursor_interface() = default;
    virtual zor_boolean cursor(Zor_par* /*par*/, zor_boolean /*is_par*/, Zor_action* /*action*/,
                               Zor_object* /*object*/, Zor_window* /*window*/, GC /*gc*/,
                               zor_fref_cursor_routine* /*move*/, zor_fref_cursor_routine* /*drag*/,
                               void** /*move_data*/, void** /*drag_data*/, zor_boolean /*start*/,
                               const Dbm_reason* /*reason*/)
    {
        return false;
    }
};
// Null puts the base back; answers the one installed before.
D2con_structure_cursor_interface* d2con_install_structure_cursor(D2con_structure_cursor_interface* cursor,
                                                                 const char* owner);
// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> d2con_dispatch_interfaces();

// The dispatcher d2con puts on a node of another module: first that module's
// own routine (and for a basic node the d23bs and lavis ones), then d2con's
// addition for its viewport type. False for a node that has none.
zor_boolean d2con_foreign_show_dispatch(Zor_par* par, Zor_action* action, zor_boolean remove,
                                        Zor_viewport_window* viewport, const Dbm_reason* reason);
zor_boolean d2con_foreign_cursor_dispatch(Zor_par* par, zor_boolean is_par, Zor_action* action,
                                          Zor_object* object, Zor_window* window, GC gc,
                                          zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                                          void** move_data, void** drag_data, zor_boolean start,
                                          const Dbm_reason* reason);
// Gives the 57 nodes of basic, d23bs and lavis the module's specs (each a
// copy of the node's spec with only d2con's dispatcher as control), once;
// the owners' controls must be installed before.
void d2con_link_sub_applics();
// The number of foreign nodes the module serves.
int d2con_sub_applic_count();
// Whether d2con's spec is on the node.
bool d2con_serves_foreign_node(const zor_node_rec* node);

// Installs both sets once (part of d2con_connect_install).
void d2con_dispatch_install();

// ---- grid snapping and tooltips ---------------------------------------------------
// Moves the point (x, y, model coordinates) to the grid of the viewport
// when its options have their own world, the grid and snapping on.
void d2con_snap_to_grid(Zor_viewport_window* viewport, double point[2]);
// The 2D viewport's answer to is_special_window: true for the basic
// module's feature node "has_tooltip" (number 17738) only.
zor_boolean d2con_viewport_is_special(const void* schema_node);
