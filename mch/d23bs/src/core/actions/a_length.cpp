// The length actions: sign change, absolute value, sum, difference, product
// with a number, quotient by a number, sine and cosine of an angle (stored
// as they are, without a unit) and a length read from a text in the current
// unit.

#include "actions/a_value_action.h"

#include "d23bs_core/d23bs_classes.h"
#include "d23bs_core/s_evaluate.h"
#include "d23bs_core/s_value_math.h"
#include "d23bs_schema/d23bs_nodes.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_len_rec.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>

namespace {

// Takes the value as the record keeps it. A number in the user's current unit must not come
// through here; the text action below uses set_in_unit for that.
void store(Zor_action* action, zor_boolean& ok, double millimetres)
{
    if (!ok)
        return;
    if (D23bs_result<D23bs_length> result{action})
        result->set_value(millimetres);
}

// Works as the angle actions' helper does, on length records: fetch, leave if ok is already false,
// fail on an absent record, then store what the formula gives.
template <class Formula>
void unary(Zor_action* action, zor_node_rec* l_node, zor_boolean& ok, Formula formula)
{
    const D23bs_len_rec* l = zor_par_record<D23bs_length>(action, l_node);
    if (!ok)
        return;
    if (l == nullptr) {
        ok = false;
        return;
    }
    store(action, ok, formula(l->get_value()));
}

// One absent operand is enough to fail the action; it is not replaced by 0. The formula gets l1
// before l2, so the difference is l1 - l2.
template <class Formula>
void binary(Zor_action* action, zor_node_rec* l1_node, zor_node_rec* l2_node, zor_boolean& ok, Formula formula)
{
    const D23bs_len_rec* l1 = zor_par_record<D23bs_length>(action, l1_node);
    const D23bs_len_rec* l2 = zor_par_record<D23bs_length>(action, l2_node);
    if (!ok)
        return;
    if (l1 == nullptr || l2 == nullptr) {
        ok = false;
        return;
    }
    store(action, ok, formula(l1->get_value(), l2->get_value()));
}

// The bridge between the two kinds of value: it reads an angle record but stores a length.
template <class Formula>
void of_angle(Zor_action* action, zor_node_rec* a_node, zor_boolean& ok, Formula formula)
{
    const D23bs_an_rec* a = zor_par_record<D23bs_angle>(action, a_node);
    if (!ok)
        return;
    if (a == nullptr) {
        ok = false;
        return;
    }
    // The angle is reduced to one turn before the formula sees it: 450 degrees is taken as 90,
    // whose sine is 1.
    store(action, ok, formula(d23bs_normalize_angle(a->get_value())));
}

}  // namespace

void D23bs_length_inverse::EXECUTE(zor_boolean& ok)
{
    unary(this, &n_d23bs_length_inverse_l, ok, [](double l) { return -l; });
}

// The sign is dropped after the record is read, so the input keeps its own: -12 stays -12 there
// and gives 12 here.
void D23bs_length_abs::EXECUTE(zor_boolean& ok)
{
    unary(this, &n_d23bs_length_abs_l, ok, [](double l) { return std::fabs(l); });
}

void D23bs_length_sum::EXECUTE(zor_boolean& ok)
{
    binary(this, &n_d23bs_length_sum_l1, &n_d23bs_length_sum_l2, ok, [](double l1, double l2) { return l1 + l2; });
}

void D23bs_length_diff::EXECUTE(zor_boolean& ok)
{
    binary(this, &n_d23bs_length_diff_l1, &n_d23bs_length_diff_l2, ok, [](double l1, double l2) { return l1 - l2; });
}

// A number and a length are different record types, so this repeats the steps of binary by hand. A
// negative factor is allowed and turns the sign: -2 times 15 gives -30.
void D23bs_length_prod::EXECUTE(zor_boolean& ok)
{
    const Basic_dreal* r = zor_par_record<D23bs_number>(this, &n_d23bs_length_prod_r);
    const D23bs_len_rec* l1 = zor_par_record<D23bs_length>(this, &n_d23bs_length_prod_l1);
    if (!ok)
        return;
    if (r == nullptr || l1 == nullptr) {
        ok = false;
        return;
    }
    store(this, ok, r->data * l1->get_value());
}

void D23bs_length_qotient::EXECUTE(zor_boolean& ok)
{
    const D23bs_len_rec* l = zor_par_record<D23bs_length>(this, &n_d23bs_length_qotient_l);
    const Basic_dreal* r = zor_par_record<D23bs_number>(this, &n_d23bs_length_qotient_r);
    if (!ok)
        return;
    if (l == nullptr || r == nullptr) {
        ok = false;
        return;
    }
    // The null test above must come first, since the divisor is read here. An unusable divisor
    // fails the action and reports it before anything is stored, so the old result stays.
    if (!d23bs_divisor_usable(r->data)) {
        ok = false;
        mes_report_error(d23bs_application(), 1, 2, "Division by zero recognized");
        return;
    }
    store(this, ok, l->get_value() / r->data);
}

// The sine is stored as a bare value: 30 degrees gives a length of 0.5 in the record's own
// measure, whatever unit is current.
void D23bs_length_sin::EXECUTE(zor_boolean& ok)
{
    of_angle(this, &n_d23bs_length_sin_a, ok, [](double a) { return std::sin(a); });
}

void D23bs_length_cos::EXECUTE(zor_boolean& ok)
{
    of_angle(this, &n_d23bs_length_cos_a, ok, [](double a) { return std::cos(a); });
}

void D23bs_length_ofstring::EXECUTE(zor_boolean& ok)
{
    // The parameter itself is needed besides its record, because only it can say whether the text
    // was given.
    Zor_par* par = find_par(&n_d23bs_length_ofstring_s);
    const Basic_dynstring* text = zor_par_record<D23bs_blstring>(this, &n_d23bs_length_ofstring_s);
    const bool given = par != nullptr && par->is_given();
    if (!ok)
        return;
    D23bs_result<D23bs_length> result{this};
    // Unlike the other actions here, a text that is absent or not given does not fail this one: ok
    // stays as it was and the result is not touched.
    if (!result || !given || text == nullptr)
        return;
    // A text that is no number gives 0; the text is the model's, so it is
    // evaluated restricted and with the decimal comma a user may type.
    result->set_in_unit(0.0);
    const D23bs_evaluated value = d23bs_evaluate_text(text->data.content(), true);
    // Any other kind of outcome leaves the 0 written above. A typed "2,5" is meant to arrive here
    // as 2.5 and is then stored in the current unit.
    if (value.kind == D23bs_evaluated::Kind::number)
        result->set_in_unit(value.number);
}

// Answering true is all that happens: nothing is changed or freed. The number is 16384 + 1253 =
// 17637; a null node and other numbers give false.
zor_boolean D23bs_length_table::handle_node_event(zor_node_rec* node, void*)
{
    // The duplication tool may not make a length from a table absolute.
    return node != nullptr && node->number == (1 << 14) + 1253;
}
