// The status-line feedback of the value actions' parameters: while the
// dialog asks for a parameter, the value of the object it holds is shown
// ("a = ", "l = ", "n = ", "p = " or the catalogue text of the parameter's
// node, message set 10, followed by the value with the digits in force).
// The display side calls it in the basic module's viewports and hands over
// to the dialog's feedback of the result where d23bs_feedback_hands_over
// says so.

#include "d23bs_core/a_feedback.h"

#include "actions/values/a_value_action.h"

#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_number.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_number_format.h"

#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <string>

namespace {

// The parameters shown with the record's own prefix.
bool default_prefix(const zor_node_rec* node)
{
    for (const zor_node_rec* n : {&n_d23bs_angle_inverse_a, &n_d23bs_angle_abs_a, &n_d23bs_angle_mod360_a,
                                  &n_d23bs_length_sin_a, &n_d23bs_length_cos_a, &n_d23bs_length_qotient_l,
                                  &n_d23bs_length_abs_l, &n_d23bs_length_inverse_l, &n_d23bs_number_ofprop_prop,
                                  &n_d23bs_string_oflength_l, &n_d23bs_string_ofangle_a})
        if (n == node)
            return true;
    return false;
}

// The references of the table-row selection are fetched and nothing shown.
bool shows_nothing(const zor_node_rec* node)
{
    return node == &n_d23bs_tab_dummy_refer_var_refer_angle || node == &n_d23bs_tab_dummy_refer_var_refer_length;
}

}  // namespace

bool d23bs_feedback_hands_over(const zor_node_rec* par_node)
{
    for (const zor_node_rec* n : {&n_d23bs_string_ofstring_start, &n_d23bs_string_ofstring_nr,
                                  &n_d23bs_string_oflength_l, &n_d23bs_string_ofangle_a,
                                  &n_d23bs_tab_dummy_refer_var_refer_angle, &n_d23bs_tab_dummy_refer_var_refer_length})
        if (n == par_node)
            return false;
    return true;
}

void d23bs_value_feedback(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window*,
                          const Dbm_reason*)
{
    if (par == nullptr || action == nullptr)
        return;
    zor_node_rec* node = par->get_node();
    Zor_object* object = action->select_obj_par(node);
    if (remove || object == nullptr || shows_nothing(node))
        return;
    std::string label;
    if (!default_prefix(node)) {
        const char* text = mes_translate_message(d23bs_application(), node->number, 10, node->name);
        label = text != nullptr ? text : node->name;
    }
    const char* prefix = label.empty() ? nullptr : label.c_str();
    if (auto* angle = zor_record_of<D23bs_angle>(object))
        angle->show_value(true, prefix);
    else if (auto* length = zor_record_of<D23bs_length>(object))
        length->show_value(true, prefix);
    else if (auto* prop = zor_record_of<D23bs_prop>(object))
        prop->show_value(true, prefix);
    else if (auto* number = zor_record_of<D23bs_number>(object))
        d23bs_show_number(number->data, true, prefix != nullptr ? prefix : "n = ");
}
