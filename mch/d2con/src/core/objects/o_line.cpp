/*
 * Stores how a line ends as a mode number in its record and translates between that number and the
 * schema's enumeration nodes. Setting the midline mode can also restyle the line, depending on
 * what the master action was given. Queries pass through a chain of handlers, from trimming
 * through depth and colour to the events shared with other objects, and the first one that answers
 * ends the chain.
 */
#include "d2con_core/o_line.h"
#include "runtime/mes_print.h"

#include "actions/trims/a_trim.h"
#include "services/trims/s_cut_line.h"
#include "d2con_core/s_globals.h"

#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "d23bs_values/v_styletype_rec.h"

#include "basic_schema/basic_nodes_enums.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"

namespace {

// Must stay the inverse of the SET_PROPERTY for enumeration nodes: a mode stored there but missing
// here makes GET_PROPERTY answer false.
zor_node_rec* field_of_mode(int16_t mode)
{
    switch (mode) {
    case d2con_line_not_limited:
        return &n_d2con_endless_not_limited;
    case d2con_line_is_limited:
        return &n_d2con_endless_is_limited;
    case d2con_line_is_midline:
        return &n_d2con_endless_is_midline;
    default:
        return nullptr;
    }
}

}  // namespace

D2con_line::D2con_line(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                       zor_node_rec* type)
    : D2con_styled_object(basket, creator, unique_nr, id, type)
{
}

void D2con_line::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    if (node != &n_d2con_line_end)
        return;
    if (field == &n_d2con_endless_is_limited) {
        record()->constr_type = d2con_line_is_limited;
    } else if (field == &n_d2con_endless_not_limited) {
        record()->constr_type = d2con_line_not_limited;
    } else if (field == &n_d2con_endless_is_midline) {
        record()->constr_type = d2con_line_is_midline;
        apply_midline_style();
    } else {
        // An unknown field is reported and the stored mode stays as it was.
        mes_printf("limited_set_prop:%s!!!\n", field != nullptr && field->name != nullptr ? field->name : "");
    }
}

// A centre line whose style the user did not give, on a line that was not
// read from a file, is drawn thin and dash-dotted.
void D2con_line::apply_midline_style()
{
    if (get_flag(flag_just_loaded))
        return;
    // The first style parameter found decides, and the search ends there. With no master action,
    // or no such parameter in its chain, the style stays untouched.
    for (Zor_par* par = get_master_action(); par != nullptr; par = par->get_next()) {
        if (par->get_node() != &n_d2con_line_spec)
            continue;
        if (!par->is_given()) {
            D23bs_styletype_rec& style = record()->style;
            style.set_thickness(0.25);
            style.set_style(3);
            style.set_broken_allowed(true);
        }
        return;
    }
}

zor_boolean D2con_line::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    if (node != &n_d2con_line_end)
        return false;
    zor_node_rec* of_mode = field_of_mode(record()->constr_type);
    if (of_mode == nullptr)
        return false;
    // Written just on success, so a caller's variable keeps its old value when false is returned.
    field = of_mode;
    return true;
}

zor_boolean D2con_line::IS_PROPERTY_SET(zor_node_rec* node)
{
    if (node == &n_d2con_line_z)
        return record()->z_object != nullptr;
    // Style and end mode are held in the record itself and count as set at any time; the depth is
    // a pointer and can be absent.
    return node == &n_d2con_line_spec || node == &n_d2con_line_end;
}

zor_boolean D2con_line::handle_node_event(zor_node_rec* node, void* data)
{
    // No area: the drawing order asks every element, answered before the rest.
    if (node == &n_d2con_plane)
        return false;
    if (d2con_line_cut_event(this, node, data))
        return true;
    D2con_line_rec& line = *record();
    // Here data is itself the property node being asked about, not a place for an answer.
    if (node == &n_basic_basic_multi_purpos_no_uneval) {
        auto* property = static_cast<zor_node_rec*>(data);
        return property == &n_d2con_line_z || property == &n_d2con_line_spec || property == &n_d2con_line_end;
    }
    if (d2con_z_level_event(node, data, line.z_object, &n_d2con_line_z) || d2con_colour_event(line, node, data))
        return true;
    if (node == &n_d23bs_iterate_setl) {
        // A null data still gets true, without a length. A midline gives the length of its stored
        // vector just as a limited line does, while an unlimited one gives a fixed constant.
        if (data != nullptr)
            *static_cast<double*>(data) =
                line.constr_type == d2con_line_not_limited ? d2con_endless_line_length : line.s_vec.length();
        return true;
    }
    return d2con_common_object_event(this, &line, node, data);
}

void D2con_line::STATE_CHANGE(int signal)
{
    // The base class sees the signal first, so its handling is complete before a trimmed element
    // is brought back.
    D2con_styled_object::STATE_CHANGE(signal);
    if (signal == pre_delete_create_action)
        d2con_bring_back_trimmed_element(this);
}
