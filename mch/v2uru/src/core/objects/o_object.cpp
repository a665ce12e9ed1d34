/*
 * Guards shared by object classes: a value update needs the key of its own node, and a
 * state-change signal must lie between 0 and v2uru_max_state_change_signal; otherwise the failure
 * is reported and false returned.
 */
#include "v2uru_core/o_object.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_object.h"
#include "runtime/fau.h"
#include "runtime/mes.h"

zor_boolean v2uru_update_objval(Zor_object* object, Zor_key& key, const zor_node_rec* objval_node,
                                zor_boolean record_edit)
{
    if (key.node != objval_node) {
        fau_severe_error("You're updating this objval with the wrong key !");
        return false;
    }
    // A first evaluation is not journalled as an edit.
    if (record_edit && !object->first_eval_on())
        dbm_protocol_edit(object);
    return true;
}

zor_boolean v2uru_known_state_change(int signal)
{
    if (signal >= 0 && signal <= v2uru_max_state_change_signal)
        return true;
    mes_report_error(nullptr, 27, MES_WARNING, "Unrecognised STATE CHANGE signal sent");
    return false;
}
