// The scalar arithmetic commands: each computes its result scalar from one
// or two scalar objects. A division by a number too small to be divided by
// (below the smallest normal double) is refused and leaves the result as
// it was.

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/o_scalar.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/zor_application.h"
#include "dbm/zor_action.h"
#include "runtime/mes.h"

#include <cfloat>
#include <cmath>

namespace {

// The number a scalar parameter's object holds; false when none is there.
bool scalar_of(const Zor_action* action, zor_node_rec* par_node, double& value)
{
    auto* scalar = dynamic_cast<Basic_scalar*>(action->select_obj_par(par_node));
    if (scalar == nullptr)
        return false;
    objval_access_rec access;
    value = scalar->get_val(access)->data;
    return true;
}

// Stores a number into the action's result scalar without marking it changed.
void store_result(Zor_action* action, double value)
{
    auto* result = dynamic_cast<Basic_scalar*>(action->select_result());
    if (result == nullptr)
        return;
    objval_access_rec access;
    result->get_val(access)->data = value;
    result->update_val(access, false);
}

template <class Compute>
void run_binary(Zor_action* action, zor_node_rec* x_node, zor_node_rec* y_node, zor_boolean& ok, Compute compute)
{
    double x = 0.0;
    double y = 0.0;
    const bool have_x = scalar_of(action, x_node, x);
    const bool have_y = scalar_of(action, y_node, y);
    if (!ok)
        return;
    if (!have_x || !have_y) {
        ok = false;
        return;
    }
    double value = 0.0;
    if (!compute(x, y, value)) {
        ok = false;
        return;
    }
    store_result(action, value);
}

}  // namespace

void Basic_scalar_plus::EXECUTE(zor_boolean& ok)
{
    run_binary(this, &n_basic_scalar_plus_x, &n_basic_scalar_plus_y, ok, [](double x, double y, double& r) {
        r = x + y;
        return true;
    });
}

void Basic_scalar_minus::EXECUTE(zor_boolean& ok)
{
    run_binary(this, &n_basic_scalar_minus_x, &n_basic_scalar_minus_y, ok, [](double x, double y, double& r) {
        r = x - y;
        return true;
    });
}

void Basic_scalar_multiply::EXECUTE(zor_boolean& ok)
{
    run_binary(this, &n_basic_scalar_multiply_x, &n_basic_scalar_multiply_y, ok,
               [](double x, double y, double& r) {
                   r = x * y;
                   return true;
               });
}

void Basic_scalar_devide::EXECUTE(zor_boolean& ok)
{
    run_binary(this, &n_basic_scalar_devide_x, &n_basic_scalar_devide_y, ok, [](double x, double y, double& r) {
        // Subnormal divisors count as zero: their quotients overflow or
        // lose every digit.
        if (std::fabs(y) < DBL_MIN) {
            mes_report_error(dbm_find_application("basic"), 35, 2, "Division by zero recognized");
            return false;
        }
        r = x / y;
        return true;
    });
}

void Basic_scalar_invert::EXECUTE(zor_boolean& ok)
{
    double x = 0.0;
    const bool have_x = scalar_of(this, &n_basic_scalar_invert_x, x);
    if (!ok)
        return;
    if (!have_x) {
        ok = false;
        return;
    }
    // "invert" is the negation, not the reciprocal.
    store_result(this, -x);
}
