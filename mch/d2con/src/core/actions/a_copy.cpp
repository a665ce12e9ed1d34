/*
 * Decides whether a result may take over a property that the user left out, and builds the
 * reflection at a mirror line.
 */
#include "actions/a_copy.h"

#include "actions/a_action.h"

#include "d2con_values/s_mirror_matrix.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

bool d2con_props_may_be_taken(Zor_action* action)
{
    Zor_object* result = action->select_result();
    return result != nullptr && !result->get_flag(flag_just_loaded) && action->first_exec_on();
}

bool d2con_result_prop_not_given(Zor_action* action, zor_node_rec* property)
{
    Zor_object* result = action->select_result();
    // The first parameter with this node decides. Without a result or such a parameter the answer
    // is false, so d2con_takes_prop takes nothing.
    for (Zor_par* par = result != nullptr ? result->get_master_action() : nullptr; par != nullptr;
         par = par->get_next())
        if (par->get_node() == property)
            return !par->is_given();
    return false;
}

bool d2con_takes_prop(Zor_action* action, zor_node_rec* property)
{
    return d2con_props_may_be_taken(action) && d2con_result_prop_not_given(action, property);
}

std::optional<GDGMatrix> d2con_mirror_matrix(const D2con_line_rec& mirror, zor_boolean& ok)
{
    const GDGVector direction(mirror.s_vec.x, mirror.s_vec.y, 0.0);
    // A line without length has no direction to normalise, so this test comes first. A vector of
    // (3, 4) becomes (0.6, 0.8).
    if (GDGVectorIsNull(direction)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return std::nullopt;
    }
    return d2con_line_reflection(mirror.start, GDGVectorNormalize(direction));
}
