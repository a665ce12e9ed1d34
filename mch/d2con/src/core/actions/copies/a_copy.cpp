/*
 * Settles which properties a new copy inherits from its source and builds the matrix for mirror
 * images. Inheriting through the stored switches takes two steps: a decide call works out the
 * answers and keeps them in static storage, and a later take-over call reads them and moves style
 * and axes across. The decide call therefore has to run first, for the same copy, or the take-over
 * acts on the answers of an earlier one. d2con_takes_prop gives the same kind of answer at once,
 * without stored state.
 */
#include "actions/copies/a_copy.h"

#include "actions/common/a_action.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_mirror_matrix.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

bool d2con_props_may_be_taken(Zor_action* action)
{
    Zor_object* result = action->select_result();
    return result != nullptr && !result->get_flag(flag_just_loaded) && action->first_exec_on();
}

// Walks the parameters of the result's master action; the first one with this node decides. A node
// that is not in the list counts as given, so nothing is taken for it.
bool d2con_result_prop_not_given(Zor_action* action, zor_node_rec* property)
{
    Zor_object* result = action->select_result();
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

namespace {

struct Takeover {
    bool spec = false;
    bool axes = false;
};

// The circles' switches; ellipses keep a pair of their own, so that a
// circle copy picked in between never changes what an ellipse copy takes.
Takeover& takeover()
{
    static Takeover t;
    return t;
}

Takeover& ellips_takeover()
{
    static Takeover t;
    return t;
}

// Writes both switches on every call, so a null action or a null node clears its switch instead of
// leaving the answer of the copy before.
void decide(Takeover& t, Zor_action* action, zor_node_rec* spec, zor_node_rec* axes)
{
    const bool may = action != nullptr && d2con_props_may_be_taken(action);
    t.spec = may && spec != nullptr && d2con_result_prop_not_given(action, spec);
    t.axes = may && axes != nullptr && d2con_result_prop_not_given(action, axes);
}

void take_over(const Takeover& t, Zor_action* action, Zor_object* source, zor_node_rec* source_spec,
               zor_node_rec* source_axes, zor_node_rec* spec, zor_node_rec* axes)
{
    Zor_object* result = action != nullptr ? action->select_result() : nullptr;
    if (result == nullptr || source == nullptr)
        return;
    // The source may keep the property under another node than the result does, hence the two node
    // arguments. If the source cannot deliver it, the result keeps what it has.
    if (t.spec && spec != nullptr && source_spec != nullptr) {
        D23bs_styletype_rec style;
        if (source->GET_PROPERTY(source_spec, &style))
            result->SET_PROPERTY(spec, &style);
    }
    if (t.axes && axes != nullptr && source_axes != nullptr) {
        zor_node_rec* field = nullptr;
        if (source->GET_PROPERTY(source_axes, field) && field != nullptr)
            result->SET_PROPERTY(axes, field);
    }
}

}  // namespace

void d2con_decide_prop_takeover(Zor_action* action, zor_node_rec* spec, zor_node_rec* axes)
{
    decide(takeover(), action, spec, axes);
}

bool d2con_take_spec() { return takeover().spec; }
bool d2con_take_axes() { return takeover().axes; }

void d2con_take_over_props(Zor_action* action, Zor_object* source, zor_node_rec* source_spec,
                           zor_node_rec* source_axes, zor_node_rec* spec, zor_node_rec* axes)
{
    take_over(takeover(), action, source, source_spec, source_axes, spec, axes);
}

void d2con_decide_ellips_prop_takeover(Zor_action* action)
{
    decide(ellips_takeover(), action, &n_d2con_ellips_spec, &n_d2con_ellips_axes);
}

bool d2con_take_ellips_spec() { return ellips_takeover().spec; }
bool d2con_take_ellips_axes() { return ellips_takeover().axes; }

void d2con_take_over_ellips_props(Zor_action* action, Zor_object* source)
{
    take_over(ellips_takeover(), action, source, &n_d2con_ellips_spec, &n_d2con_ellips_axes, &n_d2con_ellips_spec,
              &n_d2con_ellips_axes);
}

// The null test has to come before the normalizing, which needs a length to divide by. A line with
// s_vec (3, 4) gives the direction (0.6, 0.8, 0). On success ok is left as the caller passed it.
std::optional<GDGMatrix> d2con_mirror_matrix(const D2con_line_rec& mirror, zor_boolean& ok)
{
    const GDGVector direction(mirror.s_vec.x, mirror.s_vec.y, 0.0);
    if (GDGVectorIsNull(direction)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return std::nullopt;
    }
    return d2con_line_reflection(mirror.start, GDGVectorNormalize(direction));
}
