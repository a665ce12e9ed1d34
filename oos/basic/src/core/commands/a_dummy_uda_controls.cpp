// The show, cursor and draft feedback of the parameters of user-defined
// actions: a parameter that stands for a property or an action parameter
// of the definition lets that target's own control work in the definition
// model, after the values the user gave so far went there; a parameter
// served by the action's program calls its procedure. The cursor routines
// that such a parameter installs open the scope of the program's cursor
// shapes for the duration of its move or drag procedure.

#include "basic_core/s_uda_par_controls.h"

#include "s_ud_forwarding.h"
#include "s_uda_served.h"

#include "basic_core/s_uda_run.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/zor_pick_coord.h"

#include <memory>

namespace {

Zor_object* result_of(Zor_action* action) { return action != nullptr ? action->select_result() : nullptr; }

Zor_basket_rec* definition_of(const Basic_uda_served_by& s) { return s.record != nullptr ? s.record->basket : nullptr; }

// The show feedback of a parameter of the program: on is true while the
// dialog shows it, false when it takes it away.
void show_by_program(const Basic_uda_served_by& s, Zor_par* par, Zor_action* action, zor_boolean remove,
                     Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    Basic_uda_call_args args;
    args.par = par;
    args.viewport = viewport;
    args.on = !remove;
    args.reason = reason;
    basic_uda_call_procedure(action, s.record, "show_par_", basic_uda_par_name(par), args);
}

void draft_by_program(const Basic_uda_served_by& s, Zor_par* par, Zor_action* action, const zor_viewport_coord* first,
                      const zor_viewport_coord* second, zor_boolean* ok)
{
    std::unique_ptr<Zor_value> made(dbm_new_value(&n_basic_selection_rec));
    auto* selection = dynamic_cast<Basic_selection_rec*>(made.get());
    if (selection == nullptr)
        return;
    if (first != nullptr)
        selection->press = *first;
    if (second != nullptr)
        selection->release = *second;
    Zor_key key;
    if (par->is_valuepar())
        par->access_value(key);
    Basic_uda_call_args args;
    args.par = par;
    args.value = selection;
    const bool drafted = basic_uda_call_procedure(action, s.record, "draft_par_", basic_uda_par_name(par), args);
    if (ok != nullptr)
        *ok = drafted;
    // A draft the program refused leaves the value as not given.
    if (drafted && par->is_valuepar())
        par->update_value(key);
}

}  // namespace

void basic_user_dummy_show_control_routine_par(Zor_par* par, Zor_action* action, zor_boolean remove,
                                               Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    constexpr const char* routine = "basic_user_dummy_show_control_routine_par";
    Basic_uda_depth depth;
    const Basic_uda_served_by s = basic_uda_served_by(par, routine);
    if (s.how == Basic_uda_served::kex) {
        show_by_program(s, par, action, remove, viewport, reason);
        return;
    }
    if (s.how != Basic_uda_served::delegated)
        return;
    Basic_transfer_scope transfers;
    Basic_active_basket_keep active(definition_of(s));
    basic_uda_hand_over(action, par, s, routine, false);
    basic_forward_show(s.info, remove, viewport, reason);
}

void basic_user_dummy_cursor_control_routine_par(Zor_par* par, zor_boolean, Zor_action* action,
                                                 Zor_object*, Zor_window* window, _XGC* gc,
                                                 Basic_prop_cursor_routine* move, Basic_prop_cursor_routine* drag,
                                                 void** move_data, void** drag_data, zor_boolean start,
                                                 const Dbm_reason* reason)
{
    constexpr const char* routine = "basic_user_dummy_cursor_control_routine_par";
    Basic_uda_depth depth;
    Zor_viewport_window* viewport = basic_uda_cursor().viewport_of(window);
    basic_store_draft_viewport(result_of(action), viewport);
    const Basic_uda_served_by s = basic_uda_served_by(par, routine);
    switch (s.how) {
    case Basic_uda_served::nobody: return;
    case Basic_uda_served::plain: basic_uda_report(routine, " --> Invalid par_info_rec for par node !"); return;
    case Basic_uda_served::kex: {
        if (move != nullptr)
            *move = &basic_uda_move_cursor;
        if (drag != nullptr)
            *drag = &basic_uda_drag_cursor;
        if (move_data != nullptr)
            *move_data = nullptr;
        if (drag_data != nullptr)
            *drag_data = nullptr;
        Basic_uda_context& c = basic_uda_context();
        c.cursor_action = action;
        c.cursor_record = s.record;
        c.cursor_par = par;
        c.cursor_viewport = viewport;
        return;
    }
    case Basic_uda_served::delegated: break;
    }
    // The target decides the cursor routines.
    Basic_transfer_scope transfers;
    Basic_active_basket_keep active(definition_of(s));
    basic_uda_hand_over(action, par, s, routine, false);
    basic_forward_cursor(s.info, window, gc, move, drag, move_data, drag_data, start, reason);
}

void basic_user_dummy_draft_control_routine_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                                zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                                zor_boolean* ok)
{
    constexpr const char* routine = "basic_user_dummy_draft_control_routine_par";
    Basic_uda_depth depth;
    basic_store_draft_viewport(result_of(action), first != nullptr ? first->viewport : nullptr);
    const Basic_uda_served_by s = basic_uda_served_by(par, routine);
    switch (s.how) {
    case Basic_uda_served::nobody: return;
    case Basic_uda_served::plain: basic_uda_report(routine, " --> Invalid par_info_rec for par node !"); return;
    case Basic_uda_served::kex: draft_by_program(s, par, action, first, second, ok); return;
    case Basic_uda_served::delegated: break;
    }
    Basic_transfer_scope transfers;
    Basic_active_basket_keep active(definition_of(s));
    basic_uda_hand_over(action, par, s, routine, true);
    basic_forward_draft(s.info, first, second, draft_nodes, ok);
    // The parameter is drafted here: no nodes of the definition go out.
    if (draft_nodes != nullptr && *draft_nodes != nullptr)
        dbm_free_nodelist(draft_nodes);
    if (draft_nodes != nullptr)
        *draft_nodes = nullptr;
    if (ok != nullptr && *ok && par->is_valuepar()) {
        Zor_key key;
        par->access_value(key);
        basic_uda_fetch_par_value(s.info, par);
        par->update_value(key);
    } else {
        basic_uda_fetch_par_value(s.info, par);
    }
}
