// The witness-line commands: measure_witnessbend bends one witness line of
// a dimension, measure_witnessclip cuts a gap into one. Both change the
// dimension in place; the witness-line edit checks the request, reports a
// refusal and records the manipulation in the dimension.

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_witness_edit.h"
#include "v2uru_core/v2uru_classes.h"
#include "v2uru_schema/v2uru_nodes.h"

#include "basic_records/v_int.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

namespace {

double length_of(Zor_action* action, zor_node_rec* node)
{
    const auto* l = dynamic_cast<D23bs_length*>(action->select_obj_par(node));
    return l != nullptr && l->record() != nullptr ? l->record()->get_value() : 0.0;
}

double angle_of(Zor_action* action, zor_node_rec* node)
{
    const auto* a = dynamic_cast<D23bs_angle*>(action->select_obj_par(node));
    return a != nullptr && a->record() != nullptr ? a->record()->get_value() : 0.0;
}

int number_of(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* v = dynamic_cast<const Basic_int*>(action->select_value_par(node, found));
    return found && v != nullptr ? v->data : 0;
}

// The edit applied to the dimension's record; the update is closed whatever
// the edit answered and starts no evaluation of its own.
template <class Edit>
void edit_witness_line(Zor_action* action, zor_node_rec* meas_node, zor_boolean& ok, Edit edit)
{
    auto* measure = dynamic_cast<V2uru_measure*>(action->select_obj_par(meas_node));
    if (!ok)
        return;
    if (measure == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_measure_rec* record = measure->access_geo(key);
    if (record == nullptr) {
        ok = false;
        return;
    }
    ok = edit(*record);
    measure->update_geo(key, false);
}

}  // namespace

void V2uru_measure_witnessben::EXECUTE(zor_boolean& ok)
{
    const int nr = number_of(this, &n_v2uru_measure_witnessben_nr);
    const double len1 = length_of(this, &n_v2uru_measure_witnessben_len1);
    const double angle = angle_of(this, &n_v2uru_measure_witnessben_angle);
    const double len2 = length_of(this, &n_v2uru_measure_witnessben_len2);
    edit_witness_line(this, &n_v2uru_measure_witnessben_meas, ok,
                      [&](measure_rec& m) { return v2uru_bend_witness_line(m, nr, len1, angle, len2); });
}

void V2uru_measure_witnesscli::EXECUTE(zor_boolean& ok)
{
    const int nr = number_of(this, &n_v2uru_measure_witnesscli_nr);
    const double len1 = length_of(this, &n_v2uru_measure_witnesscli_len1);
    const double len2 = length_of(this, &n_v2uru_measure_witnesscli_len2);
    edit_witness_line(this, &n_v2uru_measure_witnesscli_meas, ok,
                      [&](measure_rec& m) { return v2uru_clip_witness_line(m, nr, len1, len2); });
}
