// The witness-line commands: measure_witnessbend bends one witness line of
// a dimension, measure_witnessclip cuts a gap into one. Both change the
// dimension in place; the witness-line edit checks the request, reports a
// refusal and records the manipulation in the dimension.

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_witness_edit.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

namespace {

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
    const int nr = v2uru_int_par(this, &n_v2uru_measure_witnessben_nr);
    const double len1 = v2uru_length_of(select_obj_par(&n_v2uru_measure_witnessben_len1));
    const double angle = v2uru_angle_of(select_obj_par(&n_v2uru_measure_witnessben_angle));
    const double len2 = v2uru_length_of(select_obj_par(&n_v2uru_measure_witnessben_len2));
    edit_witness_line(this, &n_v2uru_measure_witnessben_meas, ok,
                      [&](measure_rec& m) { return v2uru_bend_witness_line(m, nr, len1, angle, len2); });
}

void V2uru_measure_witnesscli::EXECUTE(zor_boolean& ok)
{
    const int nr = v2uru_int_par(this, &n_v2uru_measure_witnesscli_nr);
    const double len1 = v2uru_length_of(select_obj_par(&n_v2uru_measure_witnesscli_len1));
    const double len2 = v2uru_length_of(select_obj_par(&n_v2uru_measure_witnesscli_len2));
    edit_witness_line(this, &n_v2uru_measure_witnesscli_meas, ok,
                      [&](measure_rec& m) { return v2uru_clip_witness_line(m, nr, len1, len2); });
}
