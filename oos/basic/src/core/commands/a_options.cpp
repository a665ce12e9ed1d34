// The options of the user interface: the two rulers, the menu column's
// side, the status window's place, the user ruler, the dialog of special
// characters, the function keys, two cursor settings and the load rule of
// user definitions. The settings are the system settings'; the main window
// follows them through Basic_options_ui_interface.

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_configure.h"
#include "basic_core/s_options_ui.h"
#include "basic_core/s_ud_frame.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_func_act_grp_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_node.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_value.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

#include <memory>

using namespace basic_cmd;

namespace {

// The action group whose icons the second ruler shows, until the next
// user_ruler.
zor_node_rec*& user_ruler_group()
{
    static zor_node_rec* group = nullptr;
    return group;
}

void toggle_ruler(bool second) { basic_options_ui().toggle_ruler(second); }

}  // namespace

void Basic_option_columns::EXECUTE(zor_boolean& ok)
{
    if (ok)
        basic_options_ui().switch_menu_side();
}

void Basic_option_ruler::EXECUTE(zor_boolean& ok)
{
    if (ok)
        toggle_ruler(false);
}

void Basic_option_ruler2::EXECUTE(zor_boolean& ok)
{
    if (ok)
        toggle_ruler(true);
}

void Basic_option_status_win::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    basic_options_ui().toggle_status_window();
}

void Basic_option_cursor_icon::EXECUTE(zor_boolean& ok)
{
    if (ok)
        glob_system_globals().set_cursor_icon_on(!glob_system_globals().get_cursor_icon_on());
}

void Basic_option_execcursor::EXECUTE(zor_boolean& ok)
{
    if (ok)
        glob_system_globals().set_execcursor_on(!glob_system_globals().get_execcursor_on());
}

void Basic_option_keypad::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    if (!basic_options_ui().toggle_special_characters()) {
        mes_report_error(application(), 47, 2, "No dialog box with special characters could be created");
        ok = false;
    }
}

void Basic_option_func_keys::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Basic_fun_key_defs_val* keys = glob_system_globals().get_glob_fun_key_defs();
    if (keys == nullptr) {
        ok = false;
        return;
    }
    // Each definition finds its action again, loading the user definition
    // that provides it when needed.
    for (const Basic_fun_key_defs_val::Definition& d : std::vector(keys->definitions))
        keys->find_target(d.key, d.modifier, nullptr);
    std::unique_ptr<Zor_value> edited(dbm_new_value(&n_basic_fun_key_defs_val));
    if (!edited) {
        ok = false;
        return;
    }
    edited->COPY(keys, 0);
    // Without a dialog nobody confirms: the settings stay as they are.
    if (!pcl_dialog().select_simple_value(&n_basic_fun_key_defs_val, edited.get(), nullptr, false)) {
        ok = false;
        return;
    }
    keys->COPY(edited.get(), 0);
}

// ---- the user ruler -------------------------------------------------------------------------------

void Basic_user_ruler::PRE_ACTION(const Dbm_reason*)
{
    // The ruler is shown before its action group is asked.
    if (!glob_system_globals().ruler2_on)
        toggle_ruler(true);
}

void Basic_user_ruler::EXECUTE(zor_boolean& ok)
{
    const auto* group = value_of<Basic_func_act_grp_rec>(this, n_basic_user_ruler_ag);
    if (!ok)
        return;
    if (group == nullptr || group->act_grp == nullptr) {
        ok = false;
        return;
    }
    user_ruler_group() = group->act_grp;
    basic_options_ui().show_user_ruler(group->act_grp);
}

void Basic_user_ruler_ag::INIT_VAL_PAR(Zor_action*)
{
    change_value<Basic_func_act_grp_rec>(this, [](Basic_func_act_grp_rec& g) { g.act_grp = user_ruler_group(); });
}

// ---- the load rule of user definitions ------------------------------------------------------------

// The rule is stored by its parameter's completion hook.
void Basic_option_load_rule::EXECUTE(zor_boolean&) {}

// In the dialog a rule set already for the active model is shown as given.
void Basic_option_load_rule::PRE_ACTION(const Dbm_reason* reason)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    if (interactive(reason) && active != nullptr &&
        dbm_optional_is_set_for_model(&n_basic_option_load_rule_extern, active->get_model()))
        basic_ud_frame().post_prop_or_par_event(&n_basic_option_load_rule_extern);
}

void Basic_option_load_rule_extern::POST_ACTION(Zor_action*, const Dbm_reason*)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    if (!is_value_set() || get_value() == nullptr || active == nullptr)
        return;
    // The rule holds for the model of the active basket, from a script as
    // from the dialog: the optionals keep no level of their own for
    // scripts, where the rule would be dropped.
    dbm_node_set_attribute(&n_basic_option_load_rule_extern, att_par_model_optional, true);
    dbm_set_optional_value(&n_basic_option_load_rule_extern, get_value(), dbm_optional_level_model,
                           active->get_model());
}
