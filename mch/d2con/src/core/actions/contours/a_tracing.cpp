// The contour and plane tracing commands: the tracing state lives from
// the start of the command to its end; every new parts entry starts a
// contour, a change of a setting starts the tracing again, undo takes the
// last pick back, and the execution makes the contour or plane of what
// was traced.

#include "actions/common/a_action.h"
#include "actions/planes/a_hatch.h"

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/d2con_classes_actions_plane.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_trace_picks.h"
#include "services/tracing/s_trace_result.h"
#include "d2con_core/s_trace_state.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"

#include <numbers>

namespace {

void start_tracing(Zor_action* action)
{
    d2con_tracing_end_replay();
    d2con_tracing_finish(action);
    d2con_tracing_restart(action);
    d2con_tracing_store_undo_stack(action, d2con_tracing_new_undo_stack());
}

// A setting changed: what was traced goes.
void setting_changed(Zor_action* action)
{
    if (action == nullptr || d2con_tracing_semantic_list(action) == nullptr)
        return;
    start_tracing(action);
    if (Zor_par* parts = action->find_par(d2con_contour_tracing_action(action) ? &n_d2con_contour_tracing_parts
                                                                              : &n_d2con_plane_tracing_parts);
        parts != nullptr && parts->is_set())
        d2con_tracing_unset_parts(action);
}

// The journal as it was before the tracing: the action it makes is
// journalled.
void journal_back_on(Zor_action* action)
{
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    if (list == nullptr || (list->flags & MakeContSemanticList::protocolWasOn) == 0)
        return;
    list->flags &= static_cast<uint8_t>(~MakeContSemanticList::protocolWasOn);
    if (!dbm_protocol_on())
        dbm_toggle_protocol(true);
}

void end_tracing(Zor_action* action)
{
    d2con_tracing_end_replay();
    d2con_tracing_finish(action);
    d2con_tracing_show(action);
}

// The contour or plane of what was traced; the journal gets it.
void make_result(Zor_action* action, bool plane, zor_boolean& ok)
{
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    if (!ok || list == nullptr)
        return;
    journal_back_on(action);
    ok = (plane ? d2con_tracing_create_plane(*list, action) : d2con_tracing_create_contour(*list, action)) != nullptr;
    d2con_tracing_show(action);
}

}  // namespace

void D2con_contour_tracing::PRE_ACTION(const Dbm_reason*) { start_tracing(this); }

void D2con_contour_tracing::POST_ACTION(const Dbm_reason*) { end_tracing(this); }

void D2con_contour_tracing::EXECUTE(zor_boolean& ok) { make_result(this, false, ok); }

void D2con_plane_tracing::PRE_ACTION(const Dbm_reason*) { start_tracing(this); }

void D2con_plane_tracing::POST_ACTION(const Dbm_reason*) { end_tracing(this); }

void D2con_plane_tracing::EXECUTE(zor_boolean& ok)
{
    if (!ok || d2con_tracing_semantic_list(this) == nullptr)
        return;
    if (!d2con_hatch_distance_allowed(select_obj_par(&n_d2con_plane_tracing_d), ok))
        return;
    make_result(this, true, ok);
}

void D2con_contour_tracing_z::POST_ACTION(Zor_action* action, const Dbm_reason*) { setting_changed(action); }
void D2con_contour_tracing_style::POST_ACTION(Zor_action* action, const Dbm_reason*) { setting_changed(action); }
void D2con_contour_tracing_draworscreen::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    setting_changed(action);
}
void D2con_contour_tracing_overlap_crossing::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    setting_changed(action);
}
void D2con_plane_tracing_z::POST_ACTION(Zor_action* action, const Dbm_reason*) { setting_changed(action); }
void D2con_plane_tracing_style::POST_ACTION(Zor_action* action, const Dbm_reason*) { setting_changed(action); }
void D2con_plane_tracing_draworscreen::POST_ACTION(Zor_action* action, const Dbm_reason*) { setting_changed(action); }
void D2con_plane_tracing_fill::POST_ACTION(Zor_action* action, const Dbm_reason*) { setting_changed(action); }
void D2con_plane_tracing_fill_color::POST_ACTION(Zor_action* action, const Dbm_reason*) { setting_changed(action); }

void D2con_contour_tracing_parts_seq::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    d2con_tracing_set_current_part(action, this);
    d2con_tracing_new_part(action, false);
}

void D2con_plane_tracing_parts_seq::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    d2con_tracing_set_current_part(action, this);
    d2con_tracing_new_part(action, false);
}

void D2con_contour_tracing_parts_seq_open::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    d2con_tracing_change_form(action, get_enum() != nullptr && get_enum() != &n_d2con_form_not_open);
}

void D2con_contour_tracing_parts_seq_undo::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    d2con_tracing_undo(action);
}

void D2con_plane_tracing_parts_seq_undo::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    d2con_tracing_undo(action);
}

void D2con_plane_tracing_d::INIT_OBJ_PAR(Zor_action*) { d2con_init_hatch_distance(get_object()); }

void D2con_plane_tracing_a::INIT_OBJ_PAR(Zor_action*) { d2con_init_hatch_angle(get_object()); }

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_contour_tracing_parts::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_plane_tracing_parts::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
