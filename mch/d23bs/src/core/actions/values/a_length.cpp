// The length actions: sign change, absolute value, sum, difference, product
// with a number, quotient by a number, sine and cosine of an angle (stored
// as they are, without a unit) and a length read from a text in the current
// unit.

#include "actions/values/a_value_runs.h"

#include "d23bs_core/d23bs_classes_actions_length.h"
#include "d23bs_core/s_evaluate.h"
#include "d23bs_core/s_length_runs.h"
#include "d23bs_core/s_par_reread.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"

#include "basic_records/v_dynstring.h"
#include "dbm/zor_par.h"

#include <cmath>

namespace {

// The formulas of the actions whose steps a run takes as well.
[[gnu::always_inline]] inline auto length_inverse()
{
    return d23bs_formula<D23bs_length, D23bs_length>([](double l) { return -l; }, D23BS_PAR(length_inverse_l));
}
[[gnu::always_inline]] inline auto length_abs()
{
    return d23bs_formula<D23bs_length, D23bs_length>([](double l) { return std::fabs(l); }, D23BS_PAR(length_abs_l));
}
[[gnu::always_inline]] inline auto length_sum()
{
    return d23bs_formula<D23bs_length, D23bs_length, D23bs_length>([](double l1, double l2) { return l1 + l2; },
                                                                   D23BS_PAR(length_sum_l1), D23BS_PAR(length_sum_l2));
}
[[gnu::always_inline]] inline auto length_diff()
{
    return d23bs_formula<D23bs_length, D23bs_length, D23bs_length>([](double l1, double l2) { return l1 - l2; },
                                                                   D23BS_PAR(length_diff_l1), D23BS_PAR(length_diff_l2));
}
[[gnu::always_inline]] inline auto length_prod()
{
    return d23bs_formula<D23bs_length, D23bs_number, D23bs_length>([](double r, double l1) { return r * l1; },
                                                                   D23BS_PAR(length_prod_r), D23BS_PAR(length_prod_l1));
}
[[gnu::always_inline]] inline auto length_qotient()
{
    return d23bs_quotient_of<D23bs_length>(D23BS_PAR(length_qotient_l), D23BS_PAR(length_qotient_r));
}

}  // namespace

void D23bs_length_inverse::EXECUTE(zor_boolean& ok)
{
    length_inverse().compute(this, ok);
}

void D23bs_length_abs::EXECUTE(zor_boolean& ok)
{
    length_abs().compute(this, ok);
}

void D23bs_length_sum::EXECUTE(zor_boolean& ok)
{
    length_sum().compute(this, ok);
}

void D23bs_length_diff::EXECUTE(zor_boolean& ok)
{
    length_diff().compute(this, ok);
}

void D23bs_length_prod::EXECUTE(zor_boolean& ok)
{
    length_prod().compute(this, ok);
}

void D23bs_length_qotient::EXECUTE(zor_boolean& ok)
{
    length_qotient().compute(this, ok);
}

void d23bs_register_length_runs()
{
    s_d23bs_length_inverse.step_run = &d23bs_step_run<length_inverse>;
    s_d23bs_length_abs.step_run = &d23bs_step_run<length_abs>;
    s_d23bs_length_sum.step_run = &d23bs_step_run<length_sum>;
    s_d23bs_length_diff.step_run = &d23bs_step_run<length_diff>;
    s_d23bs_length_prod.step_run = &d23bs_step_run<length_prod>;
    s_d23bs_length_qotient.step_run = &d23bs_step_run<length_qotient>;
}

// The sine and cosine of the angle reduced to one turn, stored as they are.
void D23bs_length_sin::EXECUTE(zor_boolean& ok)
{
    d23bs_compute<D23bs_length, D23bs_angle>(this, ok, [](double a) { return std::sin(d23bs_normalize_angle(a)); },
                                             D23BS_PAR(length_sin_a));
}

void D23bs_length_cos::EXECUTE(zor_boolean& ok)
{
    d23bs_compute<D23bs_length, D23bs_angle>(this, ok, [](double a) { return std::cos(d23bs_normalize_angle(a)); },
                                             D23BS_PAR(length_cos_a));
}

void D23bs_length_ofstring::EXECUTE(zor_boolean& ok)
{
    Zor_par* par = find_par(&n_d23bs_length_ofstring_s);
    const Basic_dynstring* text = zor_par_record<D23bs_blstring>(this, &n_d23bs_length_ofstring_s);
    // Read again after a later edit of the text; a refresh of the length
    // alone (a unit switched) keeps the millimetres it was read in.
    const bool given = d23bs_par_read_again(this, par);
    if (!ok)
        return;
    D23bs_result<D23bs_length> result{this};
    if (!result || !given || text == nullptr)
        return;
    // A text that is no number gives 0; the text is the model's, so it is
    // evaluated restricted and with the decimal comma a user may type.
    result->set_in_unit(0.0);
    const D23bs_evaluated value = d23bs_evaluate_text(text->data.content(), true);
    if (value.kind == D23bs_evaluated::Kind::number)
        result->set_in_unit(value.number);
}

zor_boolean D23bs_length_table::handle_node_event(zor_node_rec* node, void*)
{
    // The duplication tool may not make a length from a table absolute.
    return node != nullptr && node->number == (1 << 14) + 1253;
}
