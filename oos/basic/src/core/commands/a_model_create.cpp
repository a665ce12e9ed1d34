// "model_create": a new, empty, writable model with a name, opened in a
// viewport scheme.

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_model_commands.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <string>

using namespace basic_cmd;

namespace {

// The counter of default model names and the scheme chosen last.
int name_counter = 1;
zor_node_rec* last_scheme = nullptr;
zor_boolean three_d_schemes = false;

zor_node_rec* default_scheme()
{
    zor_node_rec* scheme = Basic_sys_globals::get_default_vp_scheme();
    // Before the settings name one, the plain 2D scheme: it is always allowed.
    return scheme != nullptr ? scheme : &n_basic_vp_scheme_d2;
}

}  // namespace

void basic_set_3d_schemes(zor_boolean on) { three_d_schemes = on; }

zor_boolean basic_vp_scheme_is_allowed(zor_node_rec* field, zor_boolean report)
{
    bool allowed = false;
    if (field == &n_basic_vp_scheme_d2) {
        allowed = true;
    } else if (field == &n_basic_vp_scheme_d3 || field == &n_basic_vp_scheme_d2_and_d3) {
        allowed = three_d_schemes;
    } else if (field == &n_basic_vp_scheme_d2_and_struct) {
        allowed = !three_d_schemes;
    } else if (field != &n_basic_vp_scheme_default) {
        mes_printf("ERROR: basic/a_void,c/voi_vp_scheme_is_allowed - scheme '%s' not yet implemented.\n",
                   field != nullptr && field->name != nullptr ? field->name : "(NULL)");
        mes_flush();
    }
    if (!allowed && report)
        mes_report_error(application(), 56, MES_ERROR, "Window scheme '%s' cannot be used in this context.",
                         field != nullptr && field->name != nullptr ? field->name : "(NULL)");
    return allowed;
}

void Basic_model_create::EXECUTE(zor_boolean& ok)
{
    const auto* name = value_of<Basic_shortstring>(this, n_basic_model_create_name);
    zor_node_rec* scheme = select_enum_par(&n_basic_model_create_vp_scheme);
    if (!ok)
        return;
    if (name == nullptr || name->text[0] == 0) {
        mes_report_error(application(), 33, MES_WARNING, "No name was specified");
        ok = false;
        return;
    }
    Zor_object* model = dbm_new_model(name->text, "", true, true, this, model_kind());
    Zor_basket_rec* basket = basket_of(model);
    if (basket == nullptr) {
        ok = false;
        return;
    }
    basket->read_only = false;
    Basic_command_ui_interface& ui = basic_command_ui();
    ui.post_cancel_event();
    set_active_layer(basket);
    ok = ui.create_viewport_scheme(model, scheme);
    ui.flush_events_for_kex();
}

void Basic_model_create::PRE_ACTION(const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(&n_basic_vp_scheme); f != nullptr; f = f->right)
        if (!basic_vp_scheme_is_allowed(f, false))
            dbm_node_set_attribute(f, att_enum_field_implicit, true);
}

void Basic_model_create::POST_ACTION(const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(&n_basic_vp_scheme); f != nullptr; f = f->right)
        dbm_node_set_attribute(f, att_enum_field_implicit, false);
}

void Basic_model_create_name::INIT_VAL_PAR(Zor_action*)
{
    const char* base = mes_translate_message(application(), 336, MES_LABEL, "new_model");
    const std::string text = std::string(base != nullptr ? base : "new_model") + "_" + std::to_string(name_counter++);
    change_value<Basic_shortstring>(this, [&text](Basic_shortstring& s) { s.set(text.c_str()); });
}

// A script that leaves the name out gets the default name, as the dialog
// offers it.
zor_boolean Basic_model_create_name::SKIP(Zor_action* action)
{
    INIT_VAL_PAR(action);
    return true;
}

void Basic_model_create_name::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    if (!interactive_check(reason) && !script_check(reason))
        return;
    const auto* name = dynamic_cast<const Basic_shortstring*>(get_value());
    if (name != nullptr && name->text[0] != 0)
        return;
    mes_report_error(application(), 33, MES_WARNING, "No name was specified");
    ok = false;
}

void Basic_model_create_vp_scheme::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    if (interactive_check(reason)) {
        ok = basic_vp_scheme_is_allowed(get_enum(), true);
    } else if (!script_check(reason)) {
        return;
    }
    if (ok)
        last_scheme = get_enum();
}

void Basic_model_create_vp_scheme::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    if (last_scheme == nullptr)
        last_scheme = default_scheme();
    set_enum(last_scheme);
}

zor_boolean Basic_model_create_vp_scheme::SKIP(Zor_action*)
{
    set_enum(default_scheme());
    return true;
}
