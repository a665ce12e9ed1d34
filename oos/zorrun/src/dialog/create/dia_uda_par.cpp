// Nested entries: an object created for a command, and one parameter of a
// user-defined action asked for a script's "$" argument.

#include "dialog/dia_create.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "value/dia_value_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "frame/zor_column_window.h"

namespace {

// A node counts as inside when it is a sibling from first onwards or dbm_x_subparnode_of_y places
// it below one. An empty list answers false.
bool inside(zor_node_rec* node, zor_node_rec* first)
{
    for (zor_node_rec* n = first; n != nullptr; n = n->right)
        if (n == node || dbm_x_subparnode_of_y(node, n))
            return true;
    return false;
}

// The alternative of the action whose branch the node is, else the node.
zor_node_rec* asked_node(zor_node_rec* action_node, zor_node_rec* par_node)
{
    // Only the direct branches of each alternative are compared. A plain parameter, or one nested
    // deeper in a branch, therefore comes back unchanged.
    for (zor_node_rec* n = cdl_get_pars_of_action(action_node); n != nullptr; n = n->right)
        if (n->typ == appl_alt_of_par)
            for (zor_node_rec* b = cdl_get_pars_of_alt(n); b != nullptr; b = b->right)
                if (b == par_node)
                    return n;
    return par_node;
}

// An exact match among the siblings wins. Only when none carries the node is the wider search of
// dbm_find_par_of_node used.
Zor_par* par_of(Zor_par* first, zor_node_rec* node)
{
    for (Zor_par* p = first; p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return p;
    return dbm_find_par_of_node(first, node);
}

// The nested bracket: the state reset in its mode, the text window, the
// mask and the windows' contents saved and cleared; all given back.
class Nested_bracket {
public:
    // The members are built before this body runs, so all three savers hold the old situation by
    // the time the state is reset. Keep the reset in the body for that reason.
    Nested_bracket() : windows_(true) { dia_reset_state(dia_state().mode); }

private:
    // Members are destroyed in reverse order, so the windows come back first, then the text
    // window, and the state last.
    Dia_state_guard state_;
    Dia_text_window_saver text_;
    Dia_windows_saver windows_;
};

} // namespace

// The outcome starts as false, so a null type reports failure. The caller may pass a null ok.
Zor_object* dia_sub_create_object(zor_node_rec* type, zor_boolean* ok)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    *ok = false;
    if (type == nullptr)
        return nullptr;
    // The bracket has to live until the return, because the result of dia_create_object is
    // computed before its destructor gives the outer dialog back.
    Nested_bracket bracket;
    if (Zor_column_window* entries = dia_column_window(dia_column_entries))
        entries->set_contents(type, dui_one_node_col_meth.draw_funct, dui_one_node_col_meth.high_funct,
                              dui_one_node_col_meth.decode_funct, nullptr, nullptr, nullptr, nullptr, type);
    // The abort flag stays local: a caller learns of an abort only through ok and the returned
    // object.
    zor_boolean abort = false;
    return dia_create_object(type, ok, &abort, nullptr);
}

Zor_par* dia_uda_par_dialog(Zor_action* action, Zor_object* object, zor_node_rec* action_node, zor_node_rec* par_node,
                            zor_boolean* ok, zor_boolean* abort)
{
    zor_boolean ok_local = false, abort_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    if (abort == nullptr)
        abort = &abort_local;
    if (par_node == nullptr)
        return nullptr;
    // This decides which list is worked on: the action's own parameters when the node belongs to
    // them, otherwise the object's master action.
    const zor_boolean action_mode = inside(par_node, cdl_get_pars_of_action(action_node));
    // The fields set below describe just this one parameter. The guard ends their effect on each
    // return path, the early one included.
    Dia_state_guard guard;
    dia_state_rec& st = dia_state();
    st.object_node = object != nullptr ? object->get_main_type() : nullptr;
    st.action_node = action_node;
    st.par_kind = dia_par_kind_none;
    st.par_node = nullptr;
    st.zor_action = action;
    st.zor_object = object;
    st.current_par = nullptr;
    st.current_value = nullptr;
    *abort = false;
    // Left for the script to read the pick position of its parameter.
    dia_push_pick_pos_mark();
    zor_node_rec* type = object != nullptr ? object->get_main_type() : nullptr;
    const bool has_pars = cdl_get_pars_of_action(action_node) != nullptr;
    const bool has_props = type != nullptr && dui_object_typ_has_or_inherited_props(type);
    Zor_par* par = nullptr;
    // With neither action parameters nor properties there is nothing to ask. That counts as
    // success, so a null result together with a true ok is not a failure.
    if (!has_pars && !has_props) {
        dia_clear_column(dia_column_pars);
        dia_clear_column(dia_column_values);
        *ok = true;
        return nullptr;
    }
    zor_node_rec* node = par_node;
    // An action node also decides the column when the parameter belongs to the object. In that
    // column a branch is represented by its alternative, so node may differ from par_node from
    // here on.
    if (action_mode || action_node != nullptr) {
        dia_fill_par_column(action_node);
        node = asked_node(action_node, par_node);
    } else {
        dia_fill_par_column(type);
        dia_clear_column(dia_column_values);
    }
    dia_highlight_in_column(dia_column_pars, node);
    Zor_sequence root;
    // The sequence works on the owner's list while the dialog runs. An exchange can change the
    // head of that list, which is why it is written back to the owner afterwards.
    root.set_list(action_mode ? (action != nullptr ? action->get_pars() : nullptr)
                              : (object != nullptr ? object->get_master_action() : nullptr));
    par = action_mode ? (action != nullptr ? action->find_par(node) : nullptr) : par_of(root.first(), node);
    zor_node_list_rec* draft_nodes = nullptr;
    // A sequence node is not asked here. For others the holder is passed by address, so that a
    // parameter exchanged in the dialog replaces the one found before.
    if (par != nullptr && node->typ != appl_sequence_of_par) {
        Zor_par* holder = par;
        dia_ask_par(action_mode, &root, &holder, action_mode ? action : nullptr, object, nullptr, ok, nullptr, false,
                    &draft_nodes);
        par = holder;
    }
    // The lists follow an alternative exchanged inside.
    if (action_mode && action != nullptr)
        action->set_pars(root.take_list());
    else if (object != nullptr)
        object->set_master_action(root.take_list());
    else
        root.take_list();
    dbm_free_nodelist(&draft_nodes);
    // The parameter returned is an element of the list just handed back to its owner, so the
    // caller must not free it.
    return *ok ? par : nullptr;
}

Zor_par* dia_sub_uda_par_dialog(Zor_action* action, Zor_object* object, zor_node_rec* action_node,
                                zor_node_rec* par_node, zor_boolean* ok)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    Nested_bracket bracket;
    // Events that would start another command are taken out of the mask while the nested question
    // is open. Stopping and cancelling are then added, so that the user can still leave it.
    for (const char* name : {"create_event", "edit_event", "delete_event", "manip_event", "temp_event"})
        dia_remove_mask(name);
    dia_add_mask("stop_temp_event");
    dia_add_mask("cancel_event");
    zor_boolean abort = false;
    return dia_uda_par_dialog(action, object, action_node, par_node, ok, &abort);
}
