// The command adjust_profile: the dimensions of a viewport's profile made
// when the viewport is named, new values given row by row, applied on
// request and at the end, and the dimensions of before brought back.

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_profile_adjust.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_command_records.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_tree.h"

#include "basic_records/v_boolean.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <numbers>

namespace {

bool dialog_reason(const Dbm_reason* reason) { return reason == &dbm_pre_or_post_for_dialog; }

// A parameter that the action does not have counts as not set.
bool is_set(Zor_action* action, zor_node_rec* node)
{
    Zor_par* par = action->find_par(node);
    return par != nullptr && par->is_set();
}

// True needs three things at once: the value is a boolean, the parameter itself is set, and the
// boolean is true. A true value found for a parameter that is not set therefore reads as false.
bool flag(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* b = dynamic_cast<const Basic_boolean*>(action->select_value_par(node, found));
    return b != nullptr && is_set(action, node) && b->data;
}

// Shared by the viewport's post-action and the pre-actions of the deleted and created parameters,
// so it can run more than once for one command. Nothing happens unless the dialog shows the active
// model in the viewport.
void start(Zor_action* action)
{
    Zor_viewport_window* viewport = v2uru_profile_viewport(action);
    if (!v2uru_profile_dialog().shows_active_model(viewport))
        return;
    v2uru_profile_hide_measures(action, viewport, V2uru_profile_hide::hide);
    v2uru_profile_show_measures(action, viewport, V2uru_profile_mode::create, false);
}

void finish(Zor_action* action, bool cancelled)
{
    Zor_viewport_window* viewport = v2uru_profile_viewport(action);
    if (!v2uru_profile_dialog().shows_active_model(viewport))
        return;
    // A cancelled command passes false here even when the keep parameter is set and true, so keep
    // counts at execution alone.
    v2uru_profile_show_measures(action, viewport, V2uru_profile_mode::finish,
                                flag(action, &n_v2uru_adjust_profile_keep) && !cancelled);
    // The generated dimensions are dealt with first and the hidden ones restored after, the
    // reverse of the order in start.
    v2uru_profile_hide_measures(action, viewport, V2uru_profile_hide::restore);
}

// With execute false the rows up to the latest request are written, with execute true the rows
// left for the final pass; v2uru_profile_rows makes the split.
void apply(Zor_action* action, bool execute)
{
    v2uru_profile_apply_values(v2uru_profile_created(action), v2uru_profile_rows_of(action->find_par(&n_v2uru_adjust_profile_s)),
                               execute);
}

// The new value starts as the dimension shows it: its underlined real
// value when one was typed before, else its measured value.
void init_value(Zor_par* par, Zor_action* action, bool angle)
{
    auto* measure = dynamic_cast<V2uru_measure*>(v2uru_profile_row_measure(action, par));
    Zor_object* value = par->get_object();
    if (measure == nullptr || value == nullptr || !measure->eval() || measure->record() == nullptr)
        return;
    const V2uru_measure_rec& m = *measure->record();
    double v = m.norm;
    // An angle's real_measure is in degrees while the value object takes radians: 90 becomes about
    // 1.5708. m.norm and lengths pass unconverted.
    if (m.control.box == 1)
        v = angle ? m.control.real_measure * std::numbers::pi / 180.0 : m.control.real_measure;
    d23bs_set_object_value(value, v);
}

}  // namespace

void V2uru_adjust_profile::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    finish(this, false);
    apply(this, true);
}

void V2uru_adjust_profile::POST_ACTION(const Dbm_reason* reason)
{
    // Cancelled before the first execution: the generated dimensions go and
    // the hidden ones come back.
    if (dialog_reason(reason) && first_exec_on() && is_set(this, &n_v2uru_adjust_profile_deleted))
        finish(this, true);
}

void V2uru_adjust_profile_vp::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (dialog_reason(reason) && is_set())
        start(action);
}

void V2uru_adjust_profile_deleted::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (dialog_reason(reason))
        start(action);
}

void V2uru_adjust_profile_created::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (dialog_reason(reason))
        start(action);
}

void V2uru_adjust_profile_s_ss_regenerate::PRE_ACTION(Zor_action*, const Dbm_reason*) {}

// Only a regenerate given as true writes values at once. One given as false writes nothing here
// but still counts in the row range that v2uru_profile_rows works out later.
void V2uru_adjust_profile_s_ss_regenerate::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    const auto* b = dynamic_cast<const Basic_boolean*>(get_value());
    if (dialog_reason(reason) && is_set() && b != nullptr && b->data)
        apply(action, false);
}

void V2uru_adjust_profile_s_ss_ssa_ssal::INIT_OBJ_PAR(Zor_action* action) { init_value(this, action, false); }

void V2uru_adjust_profile_s_ss_ssa_ssaa::INIT_OBJ_PAR(Zor_action* action) { init_value(this, action, true); }
