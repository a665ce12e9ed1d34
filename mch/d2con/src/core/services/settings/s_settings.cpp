// The settings read from the switches' optionals. A setting that is not
// stored (or stored as a value of another kind) gives its fixed default.

#include "d2con_core/s_settings.h"

#include "d2con_core/s_core_interfaces.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dreal.h"
#include "basic_schema/basic_nodes_values.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_configure.h"
#include "d2con_schema/d2con_nodes_actions_optional.h"
#include "d2con_values/v_sketch_props_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "kex/kex_program.h"

namespace {

constexpr double default_midline_overshoot = 3.5;

// A running user kex has precedence: a value, object or enum stored at its level hides what the
// model holds. Otherwise the model is asked. When nothing is stored, or there is no model, the
// pointers stay null and the callers fall back to their defaults.
Dbm_optional_found lookup(zor_node_rec* node, Zor_basket_rec* model)
{
    Dbm_optional_found found;
    if (kex_user_kex_active()) {
        found.value = dbm_find_optional_value(dbm_optional_level_kex, node);
        found.object = dbm_find_optional_object(dbm_optional_level_kex, node);
        found.field = dbm_find_optional_enum(dbm_optional_level_kex, node);
        if (found.value != nullptr || found.object != nullptr || found.field != nullptr)
            return found;
    }
    if (model != nullptr)
        (void)dbm_optional_set_for_model(node, model, &found);
    return found;
}

bool boolean_setting(zor_node_rec* node, Zor_basket_rec* model, bool fallback)
{
    const Dbm_optional_found found = lookup(node, model);
    // The node tells the kind of the value and is what makes the static cast valid, so it has to
    // be compared first.
    if (found.value != nullptr && found.value->get_node() == &n_basic_boolean)
        return static_cast<const Basic_boolean*>(found.value)->data;
    return fallback;
}

// An object that is null or lies in no basket gives the model of the active basket;
// d2con_midline_overshoot relies on this by passing null.
Zor_basket_rec* model_of(Zor_object* object)
{
    Zor_basket_rec* basket = object != nullptr ? object->get_basket() : nullptr;
    return basket != nullptr ? basket->get_model() : d2con_settings_model();
}

// One state serves the whole program, apart from the settings stored per model. The in_use mark
// says that the display has to be told about the next change.
struct Sketch_state {
    D2con_sketch_props_rec props;
    bool in_use = false;
};
Sketch_state& sketch()
{
    static Sketch_state state;
    return state;
}

}  // namespace

Zor_basket_rec* d2con_settings_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

bool d2con_ignore_points() { return d2con_ignore_points_of_model(d2con_settings_model()); }

bool d2con_ignore_points_of_model(Zor_basket_rec* model)
{
    return boolean_setting(&n_d2con_drawing_ignore_poi_ip, model, true);
}

bool d2con_get_control_flag() { return boolean_setting(&n_d2con_set_image_text_onoff, d2con_settings_model(), true); }

double d2con_midline_overshoot() { return d2con_midline_overshoot_of(nullptr); }

double d2con_midline_overshoot_of(Zor_object* object)
{
    const Dbm_optional_found found = lookup(&n_d2con_set_midlineoversho_midline_overshoot, model_of(object));
    if (found.value != nullptr && found.value->get_node() == &n_basic_dreal)
        return static_cast<const Basic_dreal*>(found.value)->data;
    return default_midline_overshoot;
}

bool d2con_permit_selfintersect()
{
    return boolean_setting(&n_d2con_set_permitselfinte_permit, d2con_settings_model(), false);
}

bool d2con_check_open_contour()
{
    // Without a stored enum the field is null, so the check is off by default.
    return lookup(&n_d2con_set_checkopenconto_onoff, d2con_settings_model()).field == &n_d2con_contour_open_close;
}

// Three things are needed: a stored value, that value being true, and a stored mirror line. A
// switch turned on without a line counts as off.
bool d2con_automirror_on()
{
    Zor_basket_rec* model = d2con_settings_model();
    const Dbm_optional_found on = lookup(&n_d2con_automirror_onoff, model);
    return on.value != nullptr && boolean_setting(&n_d2con_automirror_onoff, model, false) &&
           lookup(&n_d2con_automirror_mirror, model).object != nullptr;
}

// Gives the stored line even while the switch is off, so d2con_automirror_on has to be asked
// separately.
Zor_object* d2con_get_automirror_line() { return lookup(&n_d2con_automirror_mirror, d2con_settings_model()).object; }

// Null stands for "not stored" and for a value of another kind; d2con_current_plot_props turns it
// into default properties.
Zor_value* d2con_get_plot_props()
{
    const Dbm_optional_found found = lookup(&n_d2con_set_plotprops_plot_props, d2con_settings_model());
    return found.value != nullptr && found.value->get_node() == &n_d2con_plot_props_rec ? found.value : nullptr;
}

const D2con_sketch_props_rec& d2con_sketch_props() { return sketch().props; }

void d2con_set_sketch_props(const D2con_sketch_props_rec& props)
{
    Sketch_state& s = sketch();
    // A caller may pass back the very reference that d2con_sketch_props returned, and copying the
    // record onto itself is then skipped.
    if (&props != &s.props)
        s.props.COPY(&props, 0);
    // The mark is cleared before the display is told, so each mark leads to one message, and a
    // further change made during that call sends no second one unless the properties were marked
    // again.
    if (s.in_use) {
        s.in_use = false;
        d2con_sketch_display().sketch_props_changed();
    }
}

void d2con_mark_sketch_props_in_use() { sketch().in_use = true; }

// Values entered in a dialog belong to the model, those from a kex to the kex level. Any other
// reason gives 0, which d2con_store_setting takes as "do not store".
int d2con_setting_level(const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        return dbm_optional_level_model;
    if (reason == &dbm_pre_or_post_for_kex)
        return dbm_optional_level_kex;
    return 0;
}

void d2con_store_setting(Zor_par* par, const Dbm_reason* reason)
{
    const int level = d2con_setting_level(reason);
    if (level == 0 || par == nullptr || !par->is_set())
        return;
    zor_node_rec* node = par->get_node();
    Zor_basket_rec* model = d2con_settings_model();
    // A parameter holds its content as a value, an enum or an object. They are tried in this order
    // and the first one present is stored under the parameter's own node, the key by which
    // lookup() finds it again.
    if (Zor_value* value = par->get_value())
        dbm_set_optional_value(node, value, level, model);
    else if (zor_node_rec* field = par->get_enum())
        dbm_set_optional_enum(node, field, level, model);
    else if (Zor_object* object = par->get_object())
        dbm_set_optional_object(node, object, level, model);
}

void d2con_show_stored_setting(zor_node_rec* par_node, const Dbm_reason* reason)
{
    // Only a dialog can move to a parameter, so for a kex nothing happens even when a setting is
    // stored.
    if (reason == &dbm_pre_or_post_for_dialog && dbm_optional_is_set_for_model(par_node, d2con_settings_model()))
        d2con_go_to_parameter(par_node);
}

// Goes through every application and visits the properties of its object types, then the
// parameters of its actions. Siblings are linked by their right pointers. A type or action with
// number 0 is left out together with its members, and so is the caller's own action, while a
// single member with number 0 is skipped alone.
void d2con_visit_schema_parameters(const zor_node_rec* own_action, const std::function<void(zor_node_rec*)>& visit)
{
    const auto members = [&](zor_node_rec* member) {
        for (; member != nullptr; member = member->right)
            if (member->number != 0)
                visit(member);
    };
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i) {
        const zor_node_rec* root = apps[i] != nullptr ? apps[i]->get_root() : nullptr;
        if (root == nullptr)
            continue;
        for (zor_node_rec* type = cdl_get_objects_of_application(root); type != nullptr; type = type->right)
            if (type->number != 0)
                members(cdl_get_properties_of_object(type));
        for (zor_node_rec* action = cdl_get_actions_of_application(root); action != nullptr; action = action->right)
            if (action->number != 0 && action != own_action)
                members(cdl_get_pars_of_action(action));
    }
}

void d2con_go_to_parameter(zor_node_rec* node)
{
    if (node != nullptr)
        d2con_core_display().go_to_parameter(node);
}
