// A user object whose definition (a user-defined action or object type) is
// named by the text of a string object, so that the definition in use can
// change when the text is constructed again. The name is checked against
// the definition in use: a text that names nothing, or a definition whose
// parameters differ from those in use, is refused (messages 88 to 90) and
// the previous definition stays.

#include "actions/a_value_action.h"

#include "d23bs_core/d23bs_classes.h"
#include "d23bs_core/s_user_definitions.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "basic_core/o_user.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <string>
#include <unordered_map>

namespace {

// The definition each result object (by its unique number) is an instance
// of in this run.
std::unordered_map<uint32_t, const zor_node_rec*>& in_use()
{
    static std::unordered_map<uint32_t, const zor_node_rec*> definitions;
    return definitions;
}

const zor_node_rec* definition_of(const Zor_object* result)
{
    if (result == nullptr)
        return nullptr;
    auto found = in_use().find(result->get_unique_nr());
    return found != in_use().end() ? found->second : nullptr;
}

std::string text_of(const Zor_object* string_object)
{
    const Basic_dynstring* text = d23bs_value_of<D23bs_blstring>(const_cast<Zor_object*>(string_object));
    return text != nullptr ? text->data.content() : std::string();
}

zor_node_rec* result_type(zor_node_rec* definition)
{
    return definition->typ == appl_actions_of_application ? cdl_get_ref_result_of_action(definition) : definition;
}

}  // namespace

void D23bs_user_outofstring::EXECUTE(zor_boolean& ok)
{
    Zor_object* name = select_obj_par(&n_d23bs_user_outofstring_str);
    if (!ok)
        return;
    auto* result = dynamic_cast<Basic_user*>(select_result());
    if (result == nullptr || name == nullptr) {
        ok = false;
        return;
    }
    const std::string text = text_of(name);
    zor_node_rec* definition = d23bs_find_user_definition(text.c_str());
    const zor_node_rec* previous = definition_of(result);
    if (definition == nullptr || !d23bs_same_parameter_nodes(definition, previous)) {
        mes_report_error(d23bs_application(), 88, 2, "String  %s  is not a valid UDA/UDOT name", text.c_str());
        ok = false;
        return;
    }
    in_use()[result->get_unique_nr()] = definition;
    zor_node_rec* type = result_type(definition);
    if (type != nullptr && result->get_main_type() != type)
        result->change_type(type);
    name->set_flag(1u << 6, true);
}

void D23bs_user_outofstring::PRE_ACTION(const Dbm_reason* reason) { Zor_action::PRE_ACTION(reason); }
void D23bs_user_outofstring::POST_ACTION(const Dbm_reason* reason) { Zor_action::POST_ACTION(reason); }

// The action's parameters are its text alone, so the framework's statements
// are the action's own: " = user_outofstring (" with the text object, and
// "edit (" with the action and its arguments.
void D23bs_user_outofstring::protocol_create() { Zor_action::protocol_create(); }
void D23bs_user_outofstring::protocol_edit(Zor_object* object) { Zor_action::protocol_edit(object); }

void D23bs_user_outofstring_str::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    // A script run is checked when it executes.
    if (reason != &dbm_check_for_dialog)
        return;
    const Zor_object* result = action != nullptr ? action->select_result() : nullptr;
    ok = d23bs_user_outofstring_check_name(text_of(get_object()).c_str(), definition_of(result));
}

void D23bs_user_outofstring_str::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object_par::PRE_ACTION(action, reason);
}

void D23bs_user_outofstring_str::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object_par::POST_ACTION(action, reason);
}
