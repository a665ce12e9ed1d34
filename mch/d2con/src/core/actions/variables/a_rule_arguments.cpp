// The dialog of a rule's arguments asks only for values: each entry it
// starts gets the next name of the formula that has no entry yet, and
// once every name of the formula has an entry with a value the list of
// arguments ends by itself. The prompts of a value name its argument.

#include "actions/common/a_action.h"
#include "actions/common/s_alt_routines.h"

#include "d2con_core/d2con_classes_actions_variable.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

#include "d23bs_core/o_blstring.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_settings.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Reset whenever an argument entry starts. The names met in the formula
// (identifiers), how many of them have an entry (named), and the named
// count when a value was last given (valued).
struct Argument_dialog {
    std::string formula;
    Zor_star* arguments = nullptr;
    Zor_action* action = nullptr;
    int identifiers = 0;
    int named = 0;
    int valued = 0;
};

Argument_dialog& state()
{
    static Argument_dialog dialog;
    return dialog;
}

bool for_dialog(const Dbm_reason* reason) { return reason == &dbm_pre_or_post_for_dialog; }

std::string text_of(Zor_object* object)
{
    const Basic_dynstring* text = zor_record_of<D23bs_blstring>(object);
    return text != nullptr ? text->data.content() : std::string();
}

Zor_par* argname_of(Zor_par* entry)
{
    if (entry == nullptr || !entry->is_sequencepar())
        return nullptr;
    for (Zor_par* m = static_cast<Zor_sequence*>(entry)->first(); m != nullptr; m = m->get_next())
        if (m->get_node() == &n_d2con_variable_rule_args_argument_argname)
            return m;
    return nullptr;
}

// A name of the formula gets its entry: the one already named so, else
// the first entry without a name, which takes it.
int settle_name(const char* name)
{
    Argument_dialog& s = state();
    // The two constants are no arguments.
    if (name == nullptr || strcasecmp(name, "pi") == 0 || strcasecmp(name, "e") == 0)
        return s.identifiers;
    for (Zor_par* entry = s.arguments != nullptr ? s.arguments->first() : nullptr; entry != nullptr;
         entry = entry->get_next()) {
        Zor_par* argname = argname_of(entry);
        if (argname == nullptr)
            continue;
        if (argname->is_set() && argname->get_object() != nullptr) {
            if (text_of(argname->get_object()) != name)
                continue;
            ++s.named;
            break;
        }
        Zor_object* made = d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, name, false, false, true);
        if (made != nullptr && argname->set_object(made))
            ++s.named;
        break;
    }
    return ++s.identifiers;
}

// The name of the entry that holds the parameter (empty when it has none).
std::string argument_name(Zor_action* action, Zor_par* par)
{
    Zor_par* star = action != nullptr ? action->find_par(&n_d2con_variable_rule_args) : nullptr;
    if (star == nullptr || !star->is_starpar())
        return {};
    for (Zor_par* entry = static_cast<Zor_star*>(star)->first(); entry != nullptr; entry = entry->get_next()) {
        if (!entry->is_sequencepar())
            continue;
        bool holds = false;
        for (Zor_par* m = static_cast<Zor_sequence*>(entry)->first(); m != nullptr && !holds; m = m->get_next())
            holds = m == par;
        Zor_par* argname = holds ? argname_of(entry) : nullptr;
        if (argname != nullptr && argname->is_set())
            return text_of(argname->get_object());
    }
    return {};
}

void clear_status() { d23bs_settings().show_status("", true); }

void argwert_pre_action(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (!for_dialog(reason))
        return;
    D2con_core_display_interface& display = d2con_core_display();
    if (display.dialog_creates())
        display.go_to_parameter(&n_d2con_variable_rule_args_argument_argwert);
    const std::string text =
        std::string(mes_get_catalog_text(d2con_application(), 2, 3, "value argument ")) + argument_name(action, par);
    d23bs_settings().show_status(text.c_str(), true);
}

void argwert_post_action(Zor_par*, Zor_action*, const Dbm_reason* reason)
{
    if (!for_dialog(reason))
        return;
    clear_status();
    const Argument_dialog& s = state();
    if (s.identifiers == s.named && s.named == s.valued)
        d2con_core_display().end_repetition();
}

// The prompt of an argument's value: the catalogue's text and the
// argument's name; empty for an entry without a name. Valid until the
// next prompt (the dialog copies it).
const char* value_prompt(Zor_action* action, Zor_par* par, int number, const char* text)
{
    static std::string prompt;
    const std::string name = argument_name(action, par);
    prompt = name.empty() ? std::string() : mes_get_catalog_text(d2con_application(), number, 3, text) + name;
    return prompt.c_str();
}

void value_given(Zor_par* par, const Dbm_reason* reason, bool clears_status)
{
    if (!for_dialog(reason))
        return;
    if (clears_status)
        clear_status();
    if (par->is_set())
        state().valued = state().named;
}

}  // namespace

// Each entry the dialog starts scans the formula again: the names already
// given keep their entries, the first of the others takes this one.
void D2con_variable_rule_args_argument::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!for_dialog(reason) || action == nullptr)
        return;
    Argument_dialog& s = state();
    s.action = action;
    s.formula = text_of(action->select_obj_par(&n_d2con_variable_rule_rule));
    Zor_par* star = action->find_par(&n_d2con_variable_rule_args);
    s.arguments = star != nullptr && star->is_starpar() ? static_cast<Zor_star*>(star) : nullptr;
    s.identifiers = 0;
    s.named = 0;
    s.valued = 0;
    Kex_program_area area;
    (void)area.kex_precompile_expression(s.formula.c_str(), kex_precompile_collect, settle_name, 0);
}

void D2con_variable_rule_args_argument_argname::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (for_dialog(reason) && is_set())
        clear_status();
}

const char* D2con_variable_rule_args_argument_argname::GET_PROMPT_FOR_PAR(Zor_action*)
{
    return mes_get_catalog_text(d2con_application(), 1, 3, "name of argument");
}

const char* D2con_variable_rule_args_argument_argwert_l::GET_PROMPT_FOR_PAR(Zor_action* action)
{
    return value_prompt(action, this, 3, "length for ");
}

const char* D2con_variable_rule_args_argument_argwert_w::GET_PROMPT_FOR_PAR(Zor_action* action)
{
    return value_prompt(action, this, 4, "angle for ");
}

const char* D2con_variable_rule_args_argument_argwert_s::GET_PROMPT_FOR_PAR(Zor_action* action)
{
    return value_prompt(action, this, 5, "string for ");
}

void D2con_variable_rule_args_argument_argwert_l::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    value_given(this, reason, true);
}

void D2con_variable_rule_args_argument_argwert_w::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    value_given(this, reason, true);
}

void D2con_variable_rule_args_argument_argwert_s::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    value_given(this, reason, true);
}

void D2con_variable_rule_args_argument_argwert_v::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    value_given(this, reason, false);
}

void d2con_install_rule_routines()
{
    s_d2con_variable_rule_args_argument_argwert.pre_action = argwert_pre_action;
    s_d2con_variable_rule_args_argument_argwert.post_action = argwert_post_action;
}
