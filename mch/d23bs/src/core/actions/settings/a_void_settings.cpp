// The setting switches of the module: the unit, the standard and the
// digits spread to every parameter of their kind that the model already
// gives a default; the default font and line style spread to the object
// types' properties and the parameters of their kind alike. Each switch's
// own parameter stores what it was given as its optional: the model's from
// the dialog, the running script's from a script. The line style of a
// group goes to each of its objects whose type has a line style.

#include "d23bs_core/d23bs_classes_actions_configure.h"
#include "d23bs_core/d23bs_classes_actions_inrect.h"
#include "d23bs_core/d23bs_classes_actions_optional.h"
#include "d23bs_core/d23bs_classes_actions_other.h"
#include "d23bs_core/d23bs_classes_actions_output.h"
#include "d23bs_core/s_draw_attributes.h"
#include "d23bs_core/s_iterate.h"
#include "d23bs_core/s_refresh.h"
#include "d23bs_core/s_setting_hooks.h"
#include "d23bs_schema/d23bs_nodes_values.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_configure.h"
#include "d23bs_schema/d23bs_nodes_actions_inrect.h"
#include "d23bs_schema/d23bs_nodes_actions_optional.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"

#include "basic_records/v_group_rec.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"

#include <utility>

namespace {

Zor_basket_rec* settings_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// A parameter or property is of a kind when it takes that value type or
// enumeration (reference nodes hold what they refer to in `down`).
bool of_kind(const zor_node_rec* node, const zor_node_rec* kind)
{
    return node->number != 0 && (node->typ == appl_ref_value_of_par || node->typ == appl_ref_enum_of_par) &&
           node->down == kind;
}

// The new value for one node that already has a model optional.
struct Spread {
    const zor_node_rec* kind;
    const Zor_value* value = nullptr;  // or
    zor_node_rec* field = nullptr;
    bool model_level = true;
    bool script_level = false;
    void set(zor_node_rec* node, Zor_basket_rec* model) const
    {
        for (const auto& [level, on] : {std::pair{dbm_optional_level_model, model_level},
                                       std::pair{dbm_optional_level_kex, script_level}}) {
            if (!on)
                continue;
            if (value != nullptr)
                dbm_set_optional_value(node, value, level, model);
            else
                dbm_set_optional_enum(node, field, level, model);
        }
    }
};

void spread_to(zor_node_rec* member, const Spread& spread, Zor_basket_rec* model)
{
    for (; member != nullptr; member = member->right)
        if (of_kind(member, spread.kind) && dbm_optional_is_set_for_model(member, model))
            spread.set(member, model);
}

// Every object type of the applications' schemas.
template <class Visit>
void for_each_object_type(Visit visit)
{
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (const zor_node_rec* root = apps[i] != nullptr ? apps[i]->get_root() : nullptr)
            for (zor_node_rec* type = cdl_get_objects_of_application(root); type != nullptr; type = type->right)
                if (type->number != 0)
                    visit(type);
}

// Every action's parameters of the kind (but the switch's own), and with
// `properties` also every object type's properties of the kind.
void spread_setting(const zor_node_rec* own_action, const Spread& spread, bool properties)
{
    Zor_basket_rec* model = settings_model();
    if (model == nullptr)
        return;
    if (properties)
        for_each_object_type(
            [&](zor_node_rec* type) { spread_to(cdl_get_properties_of_object(type), spread, model); });
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (const zor_node_rec* root = apps[i] != nullptr ? apps[i]->get_root() : nullptr)
            for (zor_node_rec* action = cdl_get_actions_of_application(root); action != nullptr;
                 action = action->right)
                if (action->number != 0 && action != own_action)
                    spread_to(cdl_get_pars_of_action(action), spread, model);
}

// The unit and the standard are written at the model's level, and at the
// script's as well while one runs.
void spread_enum(const zor_node_rec* own_action, const zor_node_rec* kind, zor_node_rec* field)
{
    Spread spread{kind};
    spread.field = field;
    spread.script_level = kex_active();
    spread_setting(own_action, spread, false);
}

// The digits, the font and the line style are written at one level: the
// script's while one runs, else the model's.
void spread_value(const zor_node_rec* own_action, const zor_node_rec* kind, const Zor_value* value, bool properties)
{
    Spread spread{kind};
    spread.value = value;
    spread.script_level = kex_active();
    spread.model_level = !spread.script_level;
    spread_setting(own_action, spread, properties);
}

void store_optional(Zor_par* par, const Dbm_reason* reason)
{
    int level = 0;
    if (reason == &dbm_pre_or_post_for_dialog)
        level = dbm_optional_level_model;
    else if (reason == &dbm_pre_or_post_for_kex)
        level = dbm_optional_level_kex;
    if (level == 0 || !par->is_set())
        return;
    if (const Zor_value* value = par->get_value())
        dbm_set_optional_value(par->get_node(), value, level, settings_model());
    else if (zor_node_rec* field = par->get_enum())
        dbm_set_optional_enum(par->get_node(), field, level, settings_model());
}

// The first property of the type that takes a line style; none.
zor_node_rec* style_property(const zor_node_rec* type)
{
    if (type == nullptr)
        return nullptr;
    for (zor_node_rec* property = cdl_get_properties_of_object(type); property != nullptr; property = property->right)
        if (of_kind(property, &n_d23bs_styletype_rec))
            return property;
    return nullptr;
}

}  // namespace

// A group picked in the dialog admits exactly the object types that have a
// line style, and offers them first.
void D23bs_inrect_changestyle_head_selected::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_key key;
    if (auto* group = dynamic_cast<Basic_group_rec*>(access_value(key))) {
        group->clear_allowed_types();
        group->clear_initial_sel_types();
        group->is_ok_name_allowed = false;
        for_each_object_type([group](zor_node_rec* type) {
            if (style_property(type) != nullptr) {
                group->append_allowed_type(type);
                group->prepend_initial_sel_type(type);
            }
        });
    }
    update_value(key);
}

// Each object of the group whose type has a line style takes the style;
// the others are left as they are. The model is brought up to date after.
void D23bs_inrect_changestyle::EXECUTE(zor_boolean& ok)
{
    zor_boolean found_style = false, found_group = false;
    Zor_value* style = select_value_par(&n_d23bs_inrect_changestyle_spec, found_style);
    const auto* group =
        dynamic_cast<const Basic_group_rec*>(select_value_par(&n_d23bs_inrect_changestyle_head_selected, found_group));
    if (!ok || style == nullptr || group == nullptr)
        return;
    group->traverse_by_type(
        nullptr,
        [](Zor_object* object, void* data) {
            if (zor_node_rec* property = style_property(object->get_main_type()))
                object->SET_PROPERTY(property, static_cast<Zor_value*>(data));
        },
        style);
    d23bs_refresh_after_setting(settings_model());
}

void D23bs_switch_units::EXECUTE(zor_boolean& ok)
{
    zor_node_rec* field = select_enum_par(&n_d23bs_switch_units_unit);
    if (!ok || field == nullptr)
        return;
    spread_enum(&n_d23bs_switch_units, &n_d23bs_unit, field);
    d23bs_note_unit_switch(field);
    d23bs_refresh_after_setting(settings_model());
    d23bs_setting_change().units_changed(field);
}

void D23bs_switch_standard::EXECUTE(zor_boolean& ok)
{
    zor_node_rec* field = select_enum_par(&n_d23bs_switch_standard_std);
    if (!ok || field == nullptr)
        return;
    spread_enum(&n_d23bs_switch_standard, &n_d23bs_standard, field);
    d23bs_refresh_after_setting(settings_model());
    d23bs_setting_change().standard_changed(field);
}

void D23bs_switch_digits::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    const Zor_value* value = select_value_par(&n_d23bs_switch_digits_digits, found);
    if (ok && value != nullptr)
        spread_value(&n_d23bs_switch_digits, &n_d23bs_digits_rec, value, false);
}

void D23bs_optional_fontnr::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    const Zor_value* value = select_value_par(&n_d23bs_optional_fontnr_fontnr, found);
    if (ok && value != nullptr)
        spread_value(&n_d23bs_optional_fontnr, &n_d23bs_font_rec, value, true);
}

void D23bs_optional_linepatte::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    const Zor_value* value = select_value_par(&n_d23bs_optional_linepatte_style, found);
    if (ok && value != nullptr)
        spread_value(&n_d23bs_optional_linepatte, &n_d23bs_styletype_rec, value, true);
}

void D23bs_switch_units_unit::POST_ACTION(Zor_action*, const Dbm_reason* reason) { store_optional(this, reason); }
void D23bs_switch_standard_std::POST_ACTION(Zor_action*, const Dbm_reason* reason) { store_optional(this, reason); }
void D23bs_switch_digits_digits::POST_ACTION(Zor_action*, const Dbm_reason* reason) { store_optional(this, reason); }
void D23bs_optional_fontnr_fontnr::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    store_optional(this, reason);
}
void D23bs_optional_linepatte_style::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    store_optional(this, reason);
}

// Output to a Windows device context does not exist on this system.
void D23bs_output_scaled_NT::EXECUTE(zor_boolean& ok) { ok = false; }

void D23bs_output_formated_NT::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    (void)select_value_par(&n_d23bs_output_formated_NT_device_context, found);
    (void)select_value_par(&n_d23bs_output_formated_NT_color_output, found);
    (void)select_value_par(&n_d23bs_output_formated_NT_sel, found);
    ok = false;
}
