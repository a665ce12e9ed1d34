#pragma once

// What definition mode needs of the frame: the eight definition buttons
// (for actions and for object types each an init, an edit, an abort and a
// close button), the viewport window a master command or an edit opens on
// its master, the preview a define keeps from that window, and the hint
// the load-rule dialog gets when the rule is set already. The display side
// installs it; the batch default has no frame (no buttons, no windows, no
// preview, nothing posted).

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

enum class Basic_ud_button { init, edit, abort, close };

class Basic_ud_frame_interface {
public:
    static constexpr const char* interface_name = "basic definition frame";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_ud_frame_interface() = default;

    // Enables or disables one definition button of the kind.
    virtual void set_button(bool /*udot*/, Basic_ud_button, bool /*enabled*/) {}
    // Opens one viewport window on the master at fractions of the work
    // area; the window (an opaque handle), none when none was made.
    virtual void* open_master_window(Zor_object* /*model*/, double /*left*/, double /*top*/, double /*right*/,
                                     double /*bottom*/)
    {
        return nullptr;
    }
    // The master's preview taken from the window and kept with the master
    // until the definition is saved.
    virtual void keep_master_preview(Zor_object* /*model*/, void* /*window*/) {}
    // Closes the window when it is still open (the user may have closed
    // it meanwhile).
    virtual void close_master_window(void* /*window*/) {}
    // Tells the dialog that the parameter's value is set already.
    virtual void post_prop_or_par_event(zor_node_rec* /*node*/) {}
    // The viewports that show the model are drawn again (a model that
    // became a master shows its new name).
    virtual void redraw_model_windows(Zor_object* /*model*/) {}
    // The viewports show a new object type as their views' vis methods
    // ask.
    virtual void apply_vis_specs(zor_node_rec* /*type*/) {}
    // The frame's action column shows the actions of the current action
    // group again, the entry of the node marked (unloaded definitions
    // leave it).
    virtual void show_action_group_entries(zor_node_rec* /*marked*/) {}
    // The frame's command columns (action groups, actions, parameters) are
    // built again from the current menu and group.
    virtual void rebuild_command_columns() {}
};

Basic_ud_frame_interface& basic_ud_frame();
// Null puts the batch default back; answers the one installed before.
Basic_ud_frame_interface* basic_install_ud_frame(Basic_ud_frame_interface* frame, const char* owner);

// The windows that master commands and edits opened, by master model: a
// define or an abort closes that window again.
void basic_master_viewport_put(Zor_object* model, void* window);
void* basic_master_viewport_get(Zor_object* model);
void basic_master_viewport_forget(Zor_object* model);

// The user closes the last window of a model: a master in definition mode
// is defined, as the define of the dialog would build it from the master
// (its definition form is not there to show), with the saving offer of an
// edit asked. False for any other model.
bool basic_master_close_definition(Zor_object* model);

// The buttons as definition mode of the kind leaves them: while defining,
// the init and edit buttons of both kinds are off and the abort and close
// buttons of that kind on; outside it the other way round.
void basic_ud_buttons(bool udot, bool defining);
