// Lengths and angles as text, with the decimals and trailing zeros of a
// digits record, in millimetres or inches, radians, degrees or degrees,
// minutes and seconds.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_string.h"
#include "d23bs_core/s_value_text.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_len_rec.h"

#include "basic_records/v_dynstring.h"
#include "dbm/zor_par.h"

#include <string>

namespace {

// Null stands for a missing value as well as for one that is no digits record; both EXECUTE
// methods turn it into a failure.
const D23bs_digits_rec* digits_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<const D23bs_digits_rec*>(action->select_value_par(node, found));
}

}  // namespace

void D23bs_string_oflength::EXECUTE(zor_boolean& ok)
{
    const D23bs_digits_rec* digits = digits_par(this, &n_d23bs_string_oflength_digits);
    zor_node_rec* unit = select_enum_par(&n_d23bs_string_oflength_unit);
    const D23bs_len_rec* l = zor_par_record<D23bs_length>(this, &n_d23bs_string_oflength_l);
    if (!ok)
        return;
    if (digits == nullptr || l == nullptr) {
        ok = false;
        return;
    }
    // Only the inch field selects inches; any other field, or none, counts as millimetres.
    const double factor = unit == &n_d23bs_unit_inch ? d23bs_inch_factor : d23bs_mm_factor;
    const std::string text = d23bs_length_text(l->get_value(), factor, digits->get_digits(), digits->get_zeros());
    if (D23bs_result<D23bs_blstring> result{this})
        result->data = text.c_str();
}

void D23bs_string_ofangle::EXECUTE(zor_boolean& ok)
{
    const D23bs_digits_rec* digits = digits_par(this, &n_d23bs_string_ofangle_digits);
    zor_node_rec* unit = select_enum_par(&n_d23bs_string_ofangle_an_unit);
    const D23bs_an_rec* a = zor_par_record<D23bs_angle>(this, &n_d23bs_string_ofangle_a);
    if (!ok)
        return;
    if (digits == nullptr || a == nullptr) {
        ok = false;
        return;
    }
    // The form is settled before the result is opened, so an unknown field can leave with ok still
    // true and the stored text untouched.
    D23bs_angle_form form;
    if (unit == &n_d23bs_an_unit_radian)
        form = D23bs_angle_form::radian;
    else if (unit == &n_d23bs_an_unit_degree)
        form = D23bs_angle_form::degree;
    else if (unit == &n_d23bs_an_unit_minutes)
        form = D23bs_angle_form::minutes;
    else
        return; // any other field leaves the text as it was
    std::string text;
    // A failure does not end the method: ok goes false, and whatever d23bs_angle_text left in
    // text, empty if it wrote nothing, is still stored.
    if (!d23bs_angle_text(a->get_value(), form, digits->get_digits(), digits->get_zeros(), text))
        ok = false;
    if (D23bs_result<D23bs_blstring> result{this})
        result->data = text.c_str();
}

zor_boolean D23bs_string_oflength_unit::SKIP(Zor_action*)
{
    // The field is set before the skip is reported, so a skipped unit reads as millimetres.
    set_enum(&n_d23bs_unit_mm);
    return true;
}

zor_boolean D23bs_string_ofangle_an_unit::SKIP(Zor_action*)
{
    // A skipped unit needs a field here: with none of the three known ones, EXECUTE would return
    // without storing a text.
    set_enum(&n_d23bs_an_unit_degree);
    return true;
}
