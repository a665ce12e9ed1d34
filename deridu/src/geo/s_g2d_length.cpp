// Length values over their expression trees, the style check and the pick
// reference hook.

#include "v3_geo/g2d_elements.h"

#include "runtime/mes_print.h"
#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_seams.h"
#include "v3_tables/v3_element.h"

#include <cmath>

namespace {

// Deepest nesting that is still evaluated, with the top element at depth 0. The limit stands in
// for a cycle check, so an expression without a cycle that nests deeper than this is refused as
// well.
constexpr int max_depth = 1000;

// Turns a table call that hands back a pointer and a flag into a yes or no. The out value is
// written only on success, so the caller's initial value survives a failure.
bool read_double(void (*call)(v3_element*, void**, std::uint8_t*), v3_element* element, double* out)
{
    if (element == nullptr) {
        return false;
    }
    void* value = nullptr;
    std::uint8_t ok = G2D_OK;
    call(element, &value, &ok);
    if (ok == 0 || value == nullptr) {
        return false;
    }
    *out = *static_cast<const double*>(value);
    return true;
}

void fail(std::uint8_t* ok, const char* text)
{
    mes_printf("%s\n", text);
    *ok = 0;
}

double length_of(v3_element* element, double x_factor, std::uint8_t* ok, int depth);

double parameter_length(v3_element* element, int number, double x_factor, std::uint8_t* ok, int depth)
{
    v3_element* const sub = g2d_values()->parameter(element, number);
    if (sub == nullptr) {
        fail(ok, "length: a length of the expression is missing");
        return 0.0;
    }
    return length_of(sub, x_factor, ok, depth + 1);
}

// A missing number is reported through ok and then counts as 0.0, so in a quotient the zero
// divisor check fires as well.
double parameter_number(v3_element* element, int number, std::uint8_t* ok)
{
    double value = 0.0;
    if (!read_double(g2d_values()->number_value, g2d_values()->parameter(element, number), &value)) {
        fail(ok, "length: a number of the expression is missing");
    }
    return value;
}

// Evaluates the tree recursively. x_factor goes down unchanged and is applied once at each typed
// length, not to the plain numbers: with a factor of 2, a product of 3 and a typed 4 gives 3 * (4
// * 2) = 24. A failure below only clears ok, and the arithmetic carries on with 0.0.
double length_of(v3_element* element, double x_factor, std::uint8_t* ok, int depth)
{
    if (depth > max_depth) {
        fail(ok, "length: the expression refers to itself");
        return 0.0;
    }
    const g2d_element_values* values = g2d_values();
    double own = 0.0;
    // Read ahead of the switch, but a missing stored value matters only to the typed and default
    // cases; the computed ones do not use it.
    const bool has_own = read_double(values->length_value, element, &own);
    switch (values->definition_number(element)) {
    case G2D_LENGTH_NEGATED:
        return -parameter_length(element, 624, x_factor, ok, depth);
    case G2D_LENGTH_ABSOLUTE:
        return std::fabs(parameter_length(element, 626, x_factor, ok, depth));
    case G2D_LENGTH_SUM: {
        const double a = parameter_length(element, 628, x_factor, ok, depth);
        return a + parameter_length(element, 629, x_factor, ok, depth);
    }
    case G2D_LENGTH_DIFFERENCE: {
        const double a = parameter_length(element, 631, x_factor, ok, depth);
        return a - parameter_length(element, 632, x_factor, ok, depth);
    }
    case G2D_LENGTH_PRODUCT: {
        const double n = parameter_number(element, 1654, ok);
        return n * parameter_length(element, 634, x_factor, ok, depth);
    }
    case G2D_LENGTH_QUOTIENT: {
        const double a = parameter_length(element, 637, x_factor, ok, depth);
        const double n = parameter_number(element, 1655, ok);
        // A zero divisor has no quotient; the element's stored value would
        // be a stale one.
        if (!(std::fabs(n) > G2D_EPS)) {
            // A NaN divisor lands here too, because the negated comparison is true for it.
            fail(ok, "length: division by zero");
            return 0.0;
        }
        return a / n;
    }
    case G2D_LENGTH_TYPED:
    case G2D_LENGTH_TYPED_2:
        own *= x_factor;
        [[fallthrough]];
    default:
        if (!has_own) {
            fail(ok, "length: the length has no value");
        }
        return own;
    }
}

} // namespace

// Sets ok to success first, and nothing below sets it back, so one failure sticks. Callers must
// test ok and not the result: a sum of 5 and a missing length returns 5.0 with ok at 0.
double g2d_length_value(v3_element* element, double x_factor, std::uint8_t* ok)
{
    *ok = G2D_OK;
    if (element == nullptr) {
        fail(ok, "length: no length element");
        return 0.0;
    }
    return length_of(element, x_factor, ok, 0);
}

void g2d_set_line_style(int type, const std::uint16_t style_pair[2], std::uint8_t* ok, std::uint16_t* destination)
{
    // Copied before the check, so destination holds the pair even when the style is refused.
    destination[0] = style_pair[0];
    destination[1] = style_pair[1];
    if (style_pair[0] == 5 && (type == G2D_TYPE_CIRCLE || type == G2D_TYPE_ELLIPSE)) {
        g2d_error_message(G2D_ERROR_STYLE, ok);
        return;
    }
    *ok = 1;
}

void g2d_pick_reference_hook(int event, v3_element* hook, v3_element* const* answer, v3_value_slot* parameter)
{
    if (event != 4 || answer == nullptr || *answer == nullptr || hook == nullptr || parameter == nullptr) {
        return;
    }
    const v3_element* picked = *answer;
    // Both pick coordinates must be within G2D_EPS of zero; only then is the parameter's content
    // pointer dropped.
    if ((hook->state & 4) != 0 && std::fabs(picked->pick[0]) < G2D_EPS && std::fabs(picked->pick[1]) < G2D_EPS) {
        parameter->content = nullptr;
    }
}
