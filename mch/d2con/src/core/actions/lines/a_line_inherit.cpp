// A line made from a source line takes over the source's end and style
// unless the user gave them: decided when the source is given, applied by
// the construction's first run.

#include "actions/lines/a_line_common.h"

#include "d2con_schema/d2con_nodes_objects.h"

#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

namespace {

// The module's switches: the result takes the source's end, its style.
struct Take_over {
    bool end = false;
    bool spec = false;
} take_over;

// Whether the result's own property of the node was given; a result
// without a property list (made by a program) has all of them.
bool property_given(Zor_object* result, zor_node_rec* node)
{
    for (Zor_par* par = result->get_master_action(); par != nullptr; par = par->get_next())
        if (par->get_node() == node)
            return par->is_given();
    return true;
}

}  // namespace

void d2con_take_over_source(Zor_action* action, Zor_object* source)
{
    Zor_object* result = action != nullptr ? action->select_result() : nullptr;
    take_over = {};
    if (result == nullptr || source == nullptr || result->get_flag(flag_just_loaded) || !action->first_exec_on())
        return;
    take_over.end = !property_given(result, &n_d2con_line_end);
    take_over.spec = !property_given(result, &n_d2con_line_spec);
    zor_node_rec* end = nullptr;
    if (take_over.end && source->GET_PROPERTY(&n_d2con_line_end, end))
        result->SET_PROPERTY(&n_d2con_line_end, end);
    if (take_over.spec) {
        D23bs_styletype_rec style;
        if (source->GET_PROPERTY(&n_d2con_line_spec, &style))
            result->SET_PROPERTY(&n_d2con_line_spec, &style);
    }
}

void d2con_apply_taken_over(const Zor_action* action, D2con_line_rec& result, const D2con_line_rec& source)
{
    const Zor_object* made = action->select_result();
    if (!action->first_exec_on() || action->get_flag(flag_programmed) || made == nullptr ||
        made->get_flag(flag_just_loaded))
        return;
    if (take_over.end)
        result.constr_type = source.constr_type;
    if (take_over.spec)
        result.style.COPY(&source.style, 0);
}
