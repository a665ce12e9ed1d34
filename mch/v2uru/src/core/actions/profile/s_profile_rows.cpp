// A row of the profile adjustment while it is typed: its dimension, the
// branch of its alternative that fits it, and the value given shown on the
// dimension before it is applied (see v2uru_core/s_profile_adjust.h).

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_profile_adjust.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_command_records.h"
#include "v2uru_values/v_control_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

bool dialog_reason(const Dbm_reason* reason) { return reason == &dbm_pre_or_post_for_dialog; }

// The offer is a bit in the node itself, not in a parameter. The nodes are global, so the setting
// lasts beyond the present row until the other kind of dimension reverses it.
void set_offered(zor_node_rec* node, bool offered)
{
    if (offered)
        node->codeset &= ~att_par_implicit;
    else
        node->codeset |= att_par_implicit;
}

// Shows a plain value as the underlined real value, in the dimension's own unit, and init_value
// can later read it back from there. The other case sets digits to -1 and leaves box as it was.
// The measure must have a record.
void set_control(V2uru_measure* measure, bool plain, double value)
{
    V2uru_control_rec record;
    record.data() = measure->record()->control;
    if (plain) {
        record.data().box = 1;
        record.data().real_measure = value;
    } else {
        record.data().digits = -1;
    }
    measure->SET_PROPERTY(&n_v2uru_measure_control, &record);
}

}  // namespace

// Finds the row by the identity of the parameter among its direct members.
Zor_object* v2uru_profile_row_measure(Zor_action* action, const Zor_par* par)
{
    Zor_par* star = action != nullptr ? action->find_par(&n_v2uru_adjust_profile_s) : nullptr;
    if (star == nullptr || !star->is_starpar() || par == nullptr)
        return nullptr;
    for (Zor_par* row = static_cast<Zor_star*>(star)->first(); row != nullptr; row = row->get_next()) {
        if (!row->is_sequencepar())
            continue;
        Zor_object* measure = nullptr;
        bool holds = false;
        // The row is read to its end even after par is found, since the dimension may stand behind
        // it.
        for (Zor_par* p = static_cast<Zor_sequence*>(row)->first(); p != nullptr; p = p->get_next()) {
            if (p->get_node() == &n_v2uru_adjust_profile_s_ss_ssm)
                measure = p->get_object();
            holds = holds || p == par;
        }
        if (holds)
            return measure;
    }
    return nullptr;
}

void v2uru_profile_offer_alternative(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    auto* measure = dynamic_cast<V2uru_measure*>(v2uru_profile_row_measure(action, par));
    if (!dialog_reason(reason) || measure == nullptr || measure->get_is_created_by() == nullptr)
        return;
    const zor_node_rec* kind = measure->get_is_created_by()->get_node();
    zor_node_rec* length = &n_v2uru_adjust_profile_s_ss_ssa_ssal;
    zor_node_rec* angle = &n_v2uru_adjust_profile_s_ss_ssa_ssaa;
    // Stays null for dimensions made by other actions; both branches then keep the setting they
    // have.
    zor_node_rec* offered = nullptr;
    if (kind == &n_v2uru_measure_plc1plc2 || kind == &n_v2uru_measure_radiusofse)
        offered = length;
    else if (kind == &n_v2uru_measure_angle3poin)
        offered = angle;
    V2uru_profile_dialog_interface& dialog = v2uru_profile_dialog();
    if (offered != nullptr) {
        // Read before the bits are changed, so that the dialog is told of the branch just when the
        // offer really differs.
        const bool changed = dbm_node_has_attribute(offered, att_par_implicit) ||
                             !dbm_node_has_attribute(offered == length ? angle : length, att_par_implicit);
        set_offered(offered, true);
        set_offered(offered == length ? angle : length, false);
        if (changed)
            dialog.offer(&n_v2uru_adjust_profile_s_ss_ssa, offered);
    }
    if (dialog.is_marked(measure)) {
        dialog.erase(measure);
        dialog.draw(measure);
    }
    dialog.highlight(measure);
}

void v2uru_profile_preview_value(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    auto* measure = dynamic_cast<V2uru_measure*>(v2uru_profile_row_measure(action, par));
    if (!dialog_reason(reason) || measure == nullptr || measure->record() == nullptr)
        return;
    V2uru_profile_dialog_interface& dialog = v2uru_profile_dialog();
    const zor_node_rec* node = par->get_node();
    // The chosen branch takes the alternative's place, so par may carry the node of ssal or ssaa
    // although the routine is installed on ssa.
    const bool chosen = (node == &n_v2uru_adjust_profile_s_ss_ssa_ssal || node == &n_v2uru_adjust_profile_s_ss_ssa_ssaa) &&
                        par->is_set() && par->get_object() != nullptr;
    if (!chosen) {
        if (measure->record()->control.box == 1)
            dialog.highlight(measure);
        return;
    }
    double value = 0.0;
    obj_par_el_rec* element = nullptr;
    if (!v2uru_profile_find_value(par->get_object(), measure, v2uru_profile_created(action), &value, &element))
        return;
    // The old picture goes before the control data change, and the new one is drawn from the
    // changed data.
    dialog.erase(measure);
    // A value object without a creating action is shown as the number itself: an angle of pi / 2
    // arrives here as 90 and is written to real_measure.
    set_control(measure, par->get_object()->get_is_created_by() == nullptr, value);
    measure->note_display_change();
    dialog.draw(measure);
}

void v2uru_install_profile_routines()
{
    s_v2uru_adjust_profile_s_ss_ssa.pre_action = v2uru_profile_offer_alternative;
    s_v2uru_adjust_profile_s_ss_ssa.post_action = v2uru_profile_preview_value;
}
