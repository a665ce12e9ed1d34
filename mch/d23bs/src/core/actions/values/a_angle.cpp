// The angle actions: six constant directions, sign change, absolute value,
// reduction to one turn, sum, difference, product with a number and the
// quotient by a number. Each answers the event "redefine" by cutting its
// result loose: the result keeps its value and follows its inputs no more.

#include "actions/values/a_value_formula.h"

#include "d23bs_core/d23bs_classes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"

#include <cmath>

namespace {

// The node number of the basic module's request "redefine".
constexpr int32_t redefine_request = (1 << 14) + 1142;

// Recognises the request by its number, 16384 + 1142 = 17526, and not by the node's address. Null
// and other nodes answer false and change nothing.
zor_boolean redefine(Zor_action* action, zor_node_rec* node)
{
    if (node == nullptr || node->number != redefine_request)
        return false;
    // An action without a result has nothing to cut loose, yet the request still counts as
    // answered.
    if (Zor_object* result = action->select_result())
        dbm_free_object_actions(result, false);
    return true;
}

}  // namespace

// Opens the file-local routine to callers elsewhere, so they get the same answer as the handlers
// defined at the end.
zor_boolean d23bs_angle_redefine(Zor_action* action, zor_node_rec* node) { return redefine(action, node); }

// The six constants read no parameter; each stores a fixed direction as its result.
void D23bs_angle_horizontalpl::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_angle>(this, ok, d23bs_angle_0); }
void D23bs_angle_half::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_angle>(this, ok, d23bs_angle_45); }
void D23bs_angle_verticalplus::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_angle>(this, ok, d23bs_angle_90); }
void D23bs_angle_oneandahalf::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_angle>(this, ok, d23bs_angle_135); }
void D23bs_angle_horizontalmi::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_angle>(this, ok, d23bs_angle_180); }
void D23bs_angle_verticalminu::EXECUTE(zor_boolean& ok) { d23bs_store_value<D23bs_angle>(this, ok, d23bs_angle_270); }

void D23bs_angle_inverse::EXECUTE(zor_boolean& ok)
{
    // The first type is the result and the next the input. The formula only changes the sign: 90
    // degrees becomes -90, not 270.
    d23bs_compute<D23bs_angle, D23bs_angle>(this, ok, [](double a) { return -a; }, D23BS_PAR(angle_inverse_a));
}

void D23bs_angle_abs::EXECUTE(zor_boolean& ok)
{
    // Drops the sign without adding a turn, so -90 degrees becomes 90, where a reduction to one
    // turn would not.
    d23bs_compute<D23bs_angle, D23bs_angle>(this, ok, [](double a) { return std::fabs(a); }, D23BS_PAR(angle_abs_a));
}

void D23bs_angle_mod360::EXECUTE(zor_boolean& ok)
{
    d23bs_compute<D23bs_angle, D23bs_angle>(this, ok, d23bs_normalize_angle, D23BS_PAR(angle_mod360_a));
}

void D23bs_angle_sum::EXECUTE(zor_boolean& ok)
{
    // The formula does not reduce: 270 and 180 degrees add up to 450.
    d23bs_compute<D23bs_angle, D23bs_angle, D23bs_angle>(this, ok, [](double a1, double a2) { return a1 + a2; },
                                                         D23BS_PAR(angle_sum_a1), D23BS_PAR(angle_sum_a2));
}

void D23bs_angle_difference::EXECUTE(zor_boolean& ok)
{
    // The order of the parameters counts: 45 minus 90 degrees is -45, and the reverse is 45.
    d23bs_compute<D23bs_angle, D23bs_angle, D23bs_angle>(this, ok, [](double a1, double a2) { return a1 - a2; },
                                                         D23BS_PAR(angle_difference_a1),
                                                         D23BS_PAR(angle_difference_a2));
}

void D23bs_angle_scalprod::EXECUTE(zor_boolean& ok)
{
    // The input types, the lambda's arguments and the parameter nodes must keep one order, number
    // first and angle second; moving one alone would read a parameter as the wrong type.
    d23bs_compute<D23bs_angle, D23bs_number, D23bs_angle>(this, ok, [](double r, double a1) { return r * a1; },
                                                          D23BS_PAR(angle_scalprod_r), D23BS_PAR(angle_scalprod_a1));
}

void D23bs_angle_qotient::EXECUTE(zor_boolean& ok)
{
    // Goes through a helper of its own instead of a lambda with a plain division, so the handling
    // of the divisor belongs there.
    d23bs_quotient<D23bs_angle>(this, ok, D23BS_PAR(angle_qotient_a), D23BS_PAR(angle_qotient_r));
}

// Defines one class's event handler as a call of redefine, ignoring the second argument. The class
// must already declare handle_node_event, and a new angle action that declares it needs a line in
// this list or a definition elsewhere.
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
