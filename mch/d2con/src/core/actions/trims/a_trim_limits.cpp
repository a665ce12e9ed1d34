// Which elements the dialog of `trim_cutelement` asks for: on the first
// execution the two limiting elements are left out (found from the pick)
// unless the user's stored choice of `inputparam` is "on"; while a trim is
// edited they are asked and `inputparam` is not.

#include "actions/common/a_action.h"

#include "d2con_core/s_settings.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_core/d2con_classes_actions_multi.h"

namespace {

void limits_implicit(bool implicit)
{
    dbm_node_set_attribute(&n_d2con_trim_cutelement_el2, att_par_implicit, implicit);
    dbm_node_set_attribute(&n_d2con_trim_cutelement_el3, att_par_implicit, implicit);
}

}  // namespace

void D2con_trim_cutelement::PRE_ACTION(const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    if (first_exec_on()) {
        zor_node_rec* stored =
            dbm_find_optional_enum(dbm_optional_level_model, &n_d2con_trim_cutelement_inputparam, d2con_settings_model());
        limits_implicit(stored != &n_d2con_input_param_on);
        dbm_node_set_attribute(&n_d2con_trim_cutelement_inputparam, att_par_implicit, false);
    } else {
        limits_implicit(false);
        dbm_node_set_attribute(&n_d2con_trim_cutelement_inputparam, att_par_implicit, true);
    }
}

void D2con_trim_cutelement_inputparam::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || !is_set())
        return;
    limits_implicit(get_enum() != &n_d2con_input_param_on);
}
