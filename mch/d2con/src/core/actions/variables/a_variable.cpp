// The variables made of a length, of an angle (in degrees) and of a plain
// number: a named value shown as "name = value" at a point, its text as
// high as the scale length in the units of the point's world.

#include "actions/common/a_action.h"
#include "actions/variables/a_variable_fill.h"

#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_core/d2con_classes_actions_variable.h"

#include <cmath>
#include <string>

namespace {

// Factor from the radians that angle records hold to the degrees a variable stores: pi / 2 becomes
// 90.
constexpr double degrees_per_radian = 180.0 / 3.141592653589793;
constexpr double default_text_height = 3.5;

using Variable_result = Zor_keyed_result<D2con_variable, &D2con_variable::access_geo, &D2con_variable::update_geo>;

}  // namespace

// Shared by the scale parameters of all four variable actions here, so their text heights start
// alike. An object that is no length, or a parameter without one, is left as it is.
void d2con_init_text_scale(Zor_object_par* par)
{
    auto* length = dynamic_cast<D23bs_length*>(par->get_object());
    if (length == nullptr)
        return;
    Zor_key key;
    if (D23bs_len_rec* r = length->access_val(key)) {
        r->set_in_unit(default_text_height);
        // Closes the access opened with the same key, so it runs only when that access gave a
        // record.
        length->update_val(key, false);
    }
}

// Every parameter is read and checked before the result is opened, so a refused call leaves an
// existing variable unchanged. A call that arrives with ok already false makes nothing.
bool d2con_fill_variable(Zor_action* action, const D2con_variable_pars& pars, char kind, double value,
                         const char* expression, zor_boolean& ok)
{
    const D23bs_len_rec* scale = zor_par_record<D23bs_length>(action, pars.scale);
    const D2con_point_rec* point = d2con_point_par(action, pars.point, ok);
    const Basic_dynstring* name = zor_par_record<D23bs_blstring>(action, pars.name);
    if (!ok)
        return false;
    const world_2d_rec* world = point != nullptr ? d2con_world_record_of(point->world) : nullptr;
    // The world's scale is the divisor of the text height below, so zero is refused together with
    // missing records.
    if (scale == nullptr || world == nullptr || name == nullptr || world->scale == 0.0) {
        d2con_report_wrong_type(ok);
        return false;
    }
    Variable_result result{action};
    if (!result)
        return false;
    D2con_var_rec& v = *result.get();
    v.kind = kind;
    v.value = value;
    v.var_name = name->data.content();
    // The sign of the scale length is dropped: a length of -7 in a world of scale 2 gives a height
    // of 3.5.
    v.text_height = std::fabs(scale->get_value()) / world->scale;
    v.position = point->get_point();
    v.copy_world(*point);
    // The rule "a+b" is kept as "( a+b )". Callers without a formula pass null and the field is
    // not written.
    if (expression != nullptr)
        v.expression = std::string("( ") + expression + " )";
    action->select_result()->set_name(name->data.content());
    return true;
}

namespace {

// A variable of the kind from the value parameter's record, converted.
template <class Object, class Convert>
void make_variable(Zor_action* action, zor_node_rec* value_node, const D2con_variable_pars& pars, char kind,
                   Convert convert, zor_boolean& ok)
{
    const auto* value = zor_par_record<Object>(action, value_node);
    // With ok already false no second error is reported. The dereference below relies on this
    // report clearing ok when the record is missing.
    if (ok && value == nullptr)
        d2con_report_wrong_type(ok);
    if (ok)
        d2con_fill_variable(action, pars, kind, convert(*value), nullptr, ok);
}

}  // namespace

void D2con_variable_oflength::EXECUTE(zor_boolean& ok)
{
    // The length goes in as its record gives it; the world's scale affects the text height only,
    // not the value.
    make_variable<D23bs_length>(
        this, &n_d2con_variable_oflength_l,
        {&n_d2con_variable_oflength_scale, &n_d2con_variable_oflength_point, &n_d2con_variable_oflength_name}, 'l',
        [](const D23bs_len_rec& l) { return l.get_value(); }, ok);
}

void D2con_variable_ofangle::EXECUTE(zor_boolean& ok)
{
    // The conversion happens here, before storing, so readers of an 'a' variable get degrees.
    make_variable<D23bs_angle>(
        this, &n_d2con_variable_ofangle_r,
        {&n_d2con_variable_ofangle_scale, &n_d2con_variable_ofangle_point, &n_d2con_variable_ofangle_name}, 'a',
        [](const D23bs_an_rec& r) { return r.get_value() * degrees_per_radian; }, ok);
}

void D2con_variable_real::EXECUTE(zor_boolean& ok)
{
    make_variable<D23bs_number>(
        this, &n_d2con_variable_real_r,
        {&n_d2con_variable_real_scale, &n_d2con_variable_real_point, &n_d2con_variable_real_name}, 'r',
        [](const Basic_dreal& r) { return r.data; }, ok);
}

void D2con_variable_oflength_scale::INIT_OBJ_PAR(Zor_action*)
{
    d2con_init_text_scale(this);
}

void D2con_variable_ofangle_scale::INIT_OBJ_PAR(Zor_action*)
{
    d2con_init_text_scale(this);
}

void D2con_variable_real_scale::INIT_OBJ_PAR(Zor_action*)
{
    d2con_init_text_scale(this);
}

// The rule action computes its value elsewhere but fills its variable through the same function,
// so its scale needs the same default.
void D2con_variable_rule_scale::INIT_OBJ_PAR(Zor_action*)
{
    d2con_init_text_scale(this);
}
