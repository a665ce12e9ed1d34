// The angle actions: six constant directions, sign change, absolute value,
// reduction to one turn, sum, difference, product with a number and the
// quotient by a number. Each answers the event "redefine" by cutting its
// result loose: the result keeps its value and follows its inputs no more.

#include "actions/a_value_action.h"

#include "d23bs_core/d23bs_classes.h"
#include "d23bs_core/s_value_math.h"
#include "d23bs_schema/d23bs_nodes.h"
#include "d23bs_values/v_an_rec.h"

#include "basic_records/v_dreal.h"
#include "runtime/mes.h"

#include <cmath>

namespace {

// The node number of the basic module's request "redefine".
constexpr int32_t redefine_request = (1 << 14) + 1142;

// Only the one request is answered with true; a null node and every other number give false, so
// the caller can tell that the event was not taken here.
zor_boolean redefine(Zor_action* action, zor_node_rec* node)
{
    // The number compared is 16384 + 1142 = 17526.
    if (node == nullptr || node->number != redefine_request)
        return false;
    if (Zor_object* result = action->select_result())
        dbm_free_object_actions(result, false);
    // The request counts as answered even when the action has no result to cut loose.
    return true;
}

// The common last step of the angle actions. A false ok leaves the result as it was, and store
// itself never changes ok: if the result cannot be had, nothing is written and ok stays true.
void store(Zor_action* action, zor_boolean& ok, double radians)
{
    if (!ok)
        return;
    if (D23bs_result<D23bs_angle> result{action})
        result->set_value(radians);
}

// One angle parameter through a formula.
template <class Formula>
void unary(Zor_action* action, zor_node_rec* a_node, zor_boolean& ok, Formula formula)
{
    // The parameter is fetched before ok is tested, so the fetch takes place even for an action
    // that has already failed; only the calculation is skipped.
    const D23bs_an_rec* a = zor_par_record<D23bs_angle>(action, a_node);
    if (!ok)
        return;
    // An absent record fails the action instead of being counted as an angle of 0.
    if (a == nullptr) {
        ok = false;
        return;
    }
    store(action, ok, formula(a->get_value()));
}

// Both records are fetched before either is tested, and both must be there. The formula gets a1
// first and a2 second, which matters for the difference.
template <class Formula>
void binary(Zor_action* action, zor_node_rec* a1_node, zor_node_rec* a2_node, zor_boolean& ok, Formula formula)
{
    const D23bs_an_rec* a1 = zor_par_record<D23bs_angle>(action, a1_node);
    const D23bs_an_rec* a2 = zor_par_record<D23bs_angle>(action, a2_node);
    if (!ok)
        return;
    if (a1 == nullptr || a2 == nullptr) {
        ok = false;
        return;
    }
    store(action, ok, formula(a1->get_value(), a2->get_value()));
}

}  // namespace

// Gives code outside this file the same answer as the classes below, since redefine itself is
// local to it.
zor_boolean d23bs_angle_redefine(Zor_action* action, zor_node_rec* node) { return redefine(action, node); }

// The constant directions read no parameter, so only an ok that is already false keeps them from
// storing. Like all values that go through store, the constants must be in radians.
void D23bs_angle_horizontalpl::EXECUTE(zor_boolean& ok) { store(this, ok, d23bs_angle_0); }
void D23bs_angle_half::EXECUTE(zor_boolean& ok) { store(this, ok, d23bs_angle_45); }
void D23bs_angle_verticalplus::EXECUTE(zor_boolean& ok) { store(this, ok, d23bs_angle_90); }
void D23bs_angle_oneandahalf::EXECUTE(zor_boolean& ok) { store(this, ok, d23bs_angle_135); }
void D23bs_angle_horizontalmi::EXECUTE(zor_boolean& ok) { store(this, ok, d23bs_angle_180); }
void D23bs_angle_verticalminu::EXECUTE(zor_boolean& ok) { store(this, ok, d23bs_angle_270); }

// Only the sign changes, with no reduction to one turn: 45 degrees is handed on as -45, not as
// 315.
void D23bs_angle_inverse::EXECUTE(zor_boolean& ok)
{
    unary(this, &n_d23bs_angle_inverse_a, ok, [](double a) { return -a; });
}

void D23bs_angle_abs::EXECUTE(zor_boolean& ok)
{
    unary(this, &n_d23bs_angle_abs_a, ok, [](double a) { return std::fabs(a); });
}

// The library function is itself the formula; this is the one action here that asks for the
// reduction.
void D23bs_angle_mod360::EXECUTE(zor_boolean& ok)
{
    unary(this, &n_d23bs_angle_mod360_a, ok, d23bs_normalize_angle);
}

// The sum may pass a full turn: 270 and 180 degrees are handed on as 450, and reducing that is
// left to the mod360 action.
void D23bs_angle_sum::EXECUTE(zor_boolean& ok)
{
    binary(this, &n_d23bs_angle_sum_a1, &n_d23bs_angle_sum_a2, ok, [](double a1, double a2) { return a1 + a2; });
}

void D23bs_angle_difference::EXECUTE(zor_boolean& ok)
{
    binary(this, &n_d23bs_angle_difference_a1, &n_d23bs_angle_difference_a2, ok,
           [](double a1, double a2) { return a1 - a2; });
}

// The operands are of different kinds, a number and an angle, so binary does not fit; the order of
// fetching, testing ok and testing for null is the same. A factor of 2.5 and 90 degrees give 225.
void D23bs_angle_scalprod::EXECUTE(zor_boolean& ok)
{
    const Basic_dreal* r = zor_par_record<D23bs_number>(this, &n_d23bs_angle_scalprod_r);
    const D23bs_an_rec* a1 = zor_par_record<D23bs_angle>(this, &n_d23bs_angle_scalprod_a1);
    if (!ok)
        return;
    if (r == nullptr || a1 == nullptr) {
        ok = false;
        return;
    }
    store(this, ok, r->data * a1->get_value());
}

void D23bs_angle_qotient::EXECUTE(zor_boolean& ok)
{
    const D23bs_an_rec* a = zor_par_record<D23bs_angle>(this, &n_d23bs_angle_qotient_a);
    const Basic_dreal* r = zor_par_record<D23bs_number>(this, &n_d23bs_angle_qotient_r);
    if (!ok)
        return;
    if (a == nullptr || r == nullptr) {
        ok = false;
        return;
    }
    // This test must follow the null test, because it reads r, and must come before the division.
    // ok is set to false before the message, and the result keeps its earlier value.
    if (!d23bs_divisor_usable(r->data)) {
        ok = false;
        mes_report_error(d23bs_application(), 1, 2, "Division by zero recognized");
        return;
    }
    store(this, ok, a->get_value() / r->data);
}

// The macro writes the same event method for each class in the list and drops the event's data,
// which redefine does not need. A new angle action that should answer "redefine" needs a line
// here.
#define D23BS_REDEFINE(Class) \
    zor_boolean Class::handle_node_event(zor_node_rec* node, void*) { return redefine(this, node); }
D23BS_REDEFINE(D23bs_angle_horizontalpl)
D23BS_REDEFINE(D23bs_angle_half)
D23BS_REDEFINE(D23bs_angle_verticalplus)
D23BS_REDEFINE(D23bs_angle_oneandahalf)
D23BS_REDEFINE(D23bs_angle_horizontalmi)
D23BS_REDEFINE(D23bs_angle_verticalminu)
D23BS_REDEFINE(D23bs_angle_inverse)
D23BS_REDEFINE(D23bs_angle_abs)
D23BS_REDEFINE(D23bs_angle_mod360)
D23BS_REDEFINE(D23bs_angle_sum)
D23BS_REDEFINE(D23bs_angle_difference)
D23BS_REDEFINE(D23bs_angle_scalprod)
D23BS_REDEFINE(D23bs_angle_qotient)
D23BS_REDEFINE(D23bs_angle_table)
D23BS_REDEFINE(D23bs_angle_fromattrib)
#undef D23BS_REDEFINE
