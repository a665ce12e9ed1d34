// The values taken from a variable: a number, a proportion, a length and
// an angle (the variable's degrees in radians). Values that do not fit the
// 32-bit range (for angles 32767) are kept and reported as a warning.

#include "actions/common/a_action.h"

#include "d2con_core/o_variable.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"

#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_length.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_core/d2con_classes_actions_angle.h"
#include "d2con_core/d2con_classes_actions_length.h"
#include "d2con_core/d2con_classes_actions_variable.h"

#include <cmath>

namespace {

constexpr double integer_limit = 2147483647.0;
constexpr double angle_limit = 32767.0;
constexpr double degrees_per_radian = 57.29577951308232;

void warn_above(double value, double limit)
{
    if (std::fabs(value) > limit)
        mes_report_error(d2con_application(), 35, MES_WARNING, "Number too large");
}

// The variable of the parameter; none, and message 40, for another object.
const D2con_var_rec* variable_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    const D2con_var_rec* v = zor_par_record<D2con_variable>(action, node);
    if (ok && v == nullptr)
        d2con_report_wrong_type(ok);
    return ok ? v : nullptr;
}

// Writes the value into the result's record with Set.
template <class Object, auto Set>
void write_result(Zor_action* action, double value)
{
    if (Zor_keyed_result<Object, &Object::access_val, &Object::update_val> result{action})
        Set(*result.get(), value);
}

}  // namespace

void D2con_number_var::EXECUTE(zor_boolean& ok)
{
    if (const D2con_var_rec* v = variable_par(this, &n_d2con_number_var_v, ok)) {
        write_result<D23bs_number, [](Basic_dreal& r, double x) { r.data = x; }>(this, v->value);
        warn_above(v->value, integer_limit);
    }
}

void D2con_prop_variable::EXECUTE(zor_boolean& ok)
{
    if (const D2con_var_rec* v = variable_par(this, &n_d2con_prop_variable_v, ok)) {
        write_result<D23bs_prop, [](D23bs_prop_rec& r, double x) { r.set_value(x); }>(this, v->value);
        warn_above(v->value, integer_limit);
    }
}

void D2con_length_variabel::EXECUTE(zor_boolean& ok)
{
    if (const D2con_var_rec* v = variable_par(this, &n_d2con_length_variabel_v, ok))
        write_result<D23bs_length, [](D23bs_len_rec& r, double x) { r.set_value(x); }>(this, v->value);
}

void D2con_angle_variabel::EXECUTE(zor_boolean& ok)
{
    if (const D2con_var_rec* v = variable_par(this, &n_d2con_angle_variabel_v, ok)) {
        const double radians = v->value / degrees_per_radian;
        write_result<D23bs_angle, [](D23bs_an_rec& r, double x) { r.set_value(x); }>(this, radians);
        warn_above(radians, angle_limit);
    }
}
