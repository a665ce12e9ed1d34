#include "d23bs_core/s_model_settings.h"

#include "d23bs_schema/d23bs_nodes_values.h"
#include "d23bs_schema/d23bs_nodes_actions_configure.h"
#include "d23bs_values/v_digits_rec.h"

#include "basic_records/v_dreal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "kex/kex_program.h"

namespace {

// The default digits record's places.
constexpr int32_t default_places = 3;

Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// The switch's own parameter keeps what it was given at the model's level
// (from the dialog) and at the running script's; the option's levels of
// the configuration come after the model's.
Dbm_optional_found model_setting(zor_node_rec* node)
{
    Zor_basket_rec* model = active_model();
    if (model == nullptr)
        return {};
    Dbm_optional_found found = dbm_stored_optional(dbm_optional_level_model, node, model);
    if (found.value == nullptr && found.field == nullptr)
        (void)dbm_optional_set_for_model(node, model, &found);
    return found;
}

Dbm_optional_found script_setting(zor_node_rec* node)
{
    return kex_user_kex_active() ? dbm_stored_optional(dbm_optional_level_kex, node) : Dbm_optional_found{};
}

// The digits record in force, none for the default.
const D23bs_digits_rec* digits_in_force()
{
    const Zor_value* value = script_setting(&n_d23bs_switch_digits_digits).value;
    if (value == nullptr)
        value = model_setting(&n_d23bs_switch_digits_digits).value;
    return value != nullptr && value->get_node() == &n_d23bs_digits_rec ? static_cast<const D23bs_digits_rec*>(value)
                                                                         : nullptr;
}

}  // namespace

double d23bs_unit_factor_of(zor_node_rec* field)
{
    auto* convert = static_cast<Zor_enum_field*>(dbm_node_instance(field));
    if (convert == nullptr)
        return d23bs_mm_factor;
    Basic_dreal factor;
    factor.data = d23bs_mm_factor;
    convert->CONVERT(&factor);
    // A factor of 0 (or one that is no number) would divide lengths by zero.
    return factor.data > 0.0 ? factor.data : d23bs_mm_factor;
}

int32_t D23bs_model_settings::current_digits()
{
    const D23bs_digits_rec* digits = digits_in_force();
    return digits != nullptr ? digits->get_digits() : default_places;
}

bool D23bs_model_settings::current_zeros()
{
    const D23bs_digits_rec* digits = digits_in_force();
    return digits != nullptr && digits->get_zeros();
}

double D23bs_model_settings::current_unit_factor()
{
    zor_node_rec* field = script_setting(&n_d23bs_switch_units_unit).field;
    if (field == nullptr)
        field = model_setting(&n_d23bs_switch_units_unit).field;
    return d23bs_unit_factor_of(field);
}

double D23bs_model_settings::model_unit_factor()
{
    return d23bs_unit_factor_of(model_setting(&n_d23bs_switch_units_unit).field);
}

void d23bs_install_model_settings()
{
    // The display's side, installed first where a program connects the
    // display before the modules start, stays.
    if (dynamic_cast<D23bs_model_settings*>(&d23bs_settings()) != nullptr)
        return;
    static D23bs_model_settings settings;
    d23bs_install_settings(&settings, "d23bs core");
}
