#pragma once

// What the parameters of user-defined actions and the properties of
// user-defined object types share when they hand a dialog operation on to
// what they stand for in the definition: the parameter sequence of a
// target object, the stored controls of a node spec in their real
// signature, the scope of one operation's transfers, and the forwarding of
// each operation to the property (kind 2) or action parameter (kind 3)
// that a description names. The callers have made the definition the
// active basket and handed the values over.

#include "basic_core/s_uda_run.h"
#include "basic_core/s_udot_prop.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"

// The parameter sequence of a target object: its master action, or one
// built for the duration.
class Basic_target_properties {
public:
    explicit Basic_target_properties(Zor_object* object);
    ~Basic_target_properties();
    Basic_target_properties(const Basic_target_properties&) = delete;
    Basic_target_properties& operator=(const Basic_target_properties&) = delete;

    // The parameter of the property node; none when the sequence lacks it.
    Zor_par* find(const zor_node_rec* node) const;

private:
    Zor_object* object_;
    bool built_ = false;
};

// The transfers of one dialog operation: what they mark and save is given
// back at its end unless a user-defined action's execution, which owns
// them, runs. Made before anything that changes the current definition
// model, so that it ends after that is back.
class Basic_transfer_scope {
public:
    Basic_transfer_scope() : opened_(basic_uda_context().marker == dbm_invalid_marker) {}
    ~Basic_transfer_scope()
    {
        if (opened_ && basic_uda_context().definition_model == nullptr)
            basic_uda_release_saved_values();
    }
    Basic_transfer_scope(const Basic_transfer_scope&) = delete;
    Basic_transfer_scope& operator=(const Basic_transfer_scope&) = delete;

private:
    bool opened_;
};

// A control of the node's spec in its real signature; none without one.
template <class Fn>
Fn basic_par_control(const zor_node_rec* node, zor_fref_par_control Zor_par_node_spec::*slot)
{
    const Zor_par_node_spec* spec = node != nullptr ? dbm_par_spec(node) : nullptr;
    return spec != nullptr && spec->*slot != nullptr ? reinterpret_cast<Fn>(spec->*slot) : nullptr;
}

inline bool basic_dialog_or_kex(const Dbm_reason* reason)
{
    return reason == &dbm_pre_or_post_for_dialog || reason == &dbm_pre_or_post_for_kex;
}

// The target's pre or post action; a property's target object then takes
// the property from its parameter.
void basic_forward_pre_or_post(const prop_or_par_info_rec* info, const Dbm_reason* reason, bool pre);
// The target's show, cursor and draft controls with the caller's further
// arguments. A draft's target object takes the property from its
// parameter; the node list it hands back is the caller's to free.
void basic_forward_show(const prop_or_par_info_rec* info, zor_boolean remove, Zor_viewport_window* viewport,
                        const Dbm_reason* reason);
void basic_forward_cursor(const prop_or_par_info_rec* info, Zor_window* window, _XGC* gc,
                          Basic_prop_cursor_routine* move, Basic_prop_cursor_routine* drag, void** move_data,
                          void** drag_data, zor_boolean start, const Dbm_reason* reason);
void basic_forward_draft(const prop_or_par_info_rec* info, zor_viewport_coord* first, zor_viewport_coord* second,
                         zor_node_list_rec** draft_nodes, zor_boolean* ok);
