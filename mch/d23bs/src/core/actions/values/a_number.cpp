// The number of a proportion, the four proportion constants and the
// reference action that the table-row selection makes to hold a value
// object; the reference action writes no journal line.

#include "actions/values/a_value_formula.h"

#include "d23bs_core/d23bs_classes_actions_number.h"
#include "d23bs_core/d23bs_classes_actions_prop.h"
#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_schema/d23bs_nodes_actions_number.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/v_prop_rec.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_object_reference.h"
#include "dbm/zor_par.h"

void D23bs_number_ofprop::EXECUTE(zor_boolean& ok)
{
    const D23bs_prop_rec* prop = zor_par_record<D23bs_prop>(this, &n_d23bs_number_ofprop_prop);
    if (!ok)
        return;
    if (prop == nullptr) {
        ok = false;
        return;
    }
    if (D23bs_result<D23bs_number> result{this})
        result->data = prop->get_prop();
}

void D23bs_prop_nul::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_prop>(this, ok, 0.0); }
void D23bs_prop_half::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_prop>(this, ok, 0.5); }
void D23bs_prop_one::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_prop>(this, ok, 1.0); }
void D23bs_prop_two::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_prop>(this, ok, 2.0); }

void D23bs_tab_dummy::EXECUTE(zor_boolean& ok)
{
    // The alternative stands in the list as the branch that was chosen.
    Zor_par* refer = find_par(&n_d23bs_tab_dummy_refer_var);
    for (zor_node_rec* branch : {&n_d23bs_tab_dummy_refer_var_refer_nil, &n_d23bs_tab_dummy_refer_var_refer_length,
                                 &n_d23bs_tab_dummy_refer_var_refer_angle, &n_d23bs_tab_dummy_refer_var_refer_string})
        if (refer == nullptr)
            refer = find_par(branch);
    if (!ok)
        return;
    if (D23bs_result<D23bs_nilprim> result{this})
        result->object = refer != nullptr ? refer->get_object() : nullptr;
}

void D23bs_tab_dummy::protocol_create() {}
void D23bs_tab_dummy::protocol_edit(Zor_object*) {}
