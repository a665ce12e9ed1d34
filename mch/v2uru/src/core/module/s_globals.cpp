// The module's globals of a model and the hooks the module gives the
// construction and base value modules.

#include "v2uru_core/s_globals.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_measure_hooks.h"

#include "d23bs_core/s_create.h"
#include "d23bs_core/s_setting_hooks.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_prop.h"
#include "d2con_core/s_globals.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "runtime/id_manager.h"

#include <cstring>

namespace {

Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

Zor_object* find_global(Zor_basket_rec* model, int32_t index)
{
    return model != nullptr ? model->find_object_by_id(v2uru_global_object_number(index)) : nullptr;
}

// A value object is written when it is made, never on a later look-up: what
// a user changed in it stays.
Zor_object* value_object(int32_t index, zor_node_rec* type, double value, bool hidden, const char* name)
{
    return d2con_module_global_value(v2uru_application(), index, type, value, hidden, name);
}

// The result of an action made under the fixed number, executed and closed.
Zor_object* action_result(int32_t index, zor_node_rec* action_node, bool hidden, const char* name)
{
    return d2con_module_global_result(v2uru_application(), index, action_node, hidden, name);
}

// The globals belong to the module, made again in every new model: a
// journal that a later run replays finds them and never makes them.
void leave_to_the_module(Zor_basket_rec* model)
{
    if (model == nullptr)
        return;
    auto release = [](Zor_object* object) {
        if (object != nullptr) {
            object->set_flag(flag_must_be_protocolled, false);
            object->set_flag(flag_already_protocolled, false);
        }
    };
    for (int32_t index = v2uru_global::hidden_coord; index <= v2uru_global::hidden_length_0b; ++index) {
        const uint32_t number = v2uru_global_object_number(index);
        release(model->find_object_by_id(number));
        if (Zor_action* action = model->find_action_by_id(number)) {
            action->set_flag(flag_must_be_protocolled, false);
            action->set_flag(flag_already_protocolled, false);
            release(action->select_result());
        }
    }
}

Zor_object* named_global(const char* name, zor_node_rec* type, int32_t index, zor_node_rec* action_node)
{
    Zor_basket_rec* model = active_model();
    if (model == nullptr)
        return nullptr;
    if (Zor_object* found = model->find_object_by_name_of_type(name, type))
        return found;
    Zor_object* made = action_result(index, action_node, false, name);
    if (made != nullptr && (made->get_name() == nullptr || std::strcmp(made->get_name(), name) != 0))
        made->set_name(name);
    return made;
}

// The model's object for a setting node: the running user program's own,
// else the model's optional; none when neither is there.
Zor_object* setting_object(zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    if (kex_user_kex_active())
        if (Zor_object* own = dbm_find_optional_object(dbm_optional_level_kex, node))
            return own;
    Dbm_optional_found found;
    if (dbm_optional_set_for_model(node, active_model(), &found) && found.object != nullptr)
        return found.object;
    return nullptr;
}

}  // namespace

uint32_t v2uru_global_object_number(int32_t index)
{
    return static_cast<uint32_t>(glob_id_manager.make_id_for_object(v2uru_application(), index));
}

void v2uru_create_globals()
{
    using namespace v2uru_global;
    Zor_basket_rec* model = active_model();
    if (model == nullptr)
        return;
    if (find_global(model, hidden_coord) == nullptr)
        d23bs_find_or_create_coord_object(v2uru_application(), hidden_coord, &n_d23bs_coord, true, nullptr, 2.0, 2.0,
                                          0.0);
    action_result(italic_angle, &n_d23bs_angle_horizontalpl, false, "italic_angle");
    action_result(text_angle, &n_d23bs_angle_horizontalpl, false, "text_angle");
    action_result(auto_meas, &n_v2uru_angle_measauto, false, "auto_meas");
    action_result(text_prop, &n_d23bs_prop_one, false, "text_prop");
    value_object(hframe_prop, &n_d23bs_prop, v2uru_hframe_prop_value, false, "hframe_prop");
    if (find_global(model, hidden_string) == nullptr)
        d23bs_find_or_create_string_object(v2uru_application(), hidden_string, &n_d23bs_string, "1", true, nullptr);
    value_object(hidden_length_30, &n_d23bs_length, 30.0, true, nullptr);
    value_object(hidden_length_0, &n_d23bs_length, 0.0, true, nullptr);
    value_object(hidden_length_8, &n_d23bs_length, 8.0, true, nullptr);
    action_result(hidden_posttext, &n_v2uru_posttext_pnul, true, nullptr);
    value_object(hidden_length_0b, &n_d23bs_length, 0.0, true, nullptr);
    leave_to_the_module(model);
}

Zor_object* v2uru_text_prop_global()
{
    return named_global("text_prop", &n_d23bs_prop, v2uru_global::text_prop, &n_d23bs_prop_one);
}

Zor_object* v2uru_italic_angle_global()
{
    return named_global("italic_angle", &n_d23bs_angle, v2uru_global::italic_angle, &n_d23bs_angle_horizontalpl);
}

Zor_object* v2uru_text_angle_global()
{
    return named_global("text_angle", &n_d23bs_angle, v2uru_global::text_angle, &n_d23bs_angle_horizontalpl);
}

Zor_object* v2uru_text_prop_setting(zor_node_rec* node)
{
    Zor_object* own = setting_object(node);
    return own != nullptr ? own : v2uru_text_prop_global();
}

Zor_object* v2uru_italic_angle_setting(zor_node_rec* node)
{
    Zor_object* own = setting_object(node);
    return own != nullptr ? own : v2uru_italic_angle_global();
}

Zor_object* v2uru_text_height_setting(zor_node_rec* node)
{
    Zor_object* own = setting_object(node);
    return own != nullptr ? own : globals_d2con_get_std_textheight();
}

double v2uru_unit_factor(const zor_node_rec* unit)
{
    return unit != nullptr && unit->number == n_d23bs_unit_inch.number ? v2uru_inch_factor : 1.0;
}

namespace {
// The measures follow the unit the user switches to; the standard changes
// nothing of the module's own.
class Setting_change final : public D23bs_setting_change_interface {
public:
    void units_changed(zor_node_rec* unit) override { v2uru_units_changed(unit); }
};
}  // namespace

void v2uru_install_module_hooks()
{
    globals_d2con& g = glob_globals_d2con();
    g.new_model_hook = &v2uru_create_globals;
    g.length_value = &v2uru_length_value;
    static Setting_change setting_change;
    d23bs_install_setting_change(&setting_change, "v2uru core");
    // The model keeps a control of its own (the unit hook and
    // optional_digits store it, and it is saved with the model), and so may
    // a running program: those levels are what a new dimension's default
    // and the hook read back.
    dbm_node_set_attribute(&n_v2uru_measure_control, att_par_model_optional | att_par_kex_optional, true);
}
