// User definitions named by a text.

#include "d23bs_core/s_user_definitions.h"

#include "d23bs_core/s_application.h"
#include "d23bs_core/s_core_interfaces.h"
#include "d23bs_core/s_user_definition_stack.h"

#include "basic_core/s_ud_load.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "dbm/nod_manage.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cctype>
#include <string>

namespace {

// In a definition expression, and only there, a name of a loaded
// definition is its node.
bool in_definition_expression = false;

void definition_name(const char* name, Kex_symbol_rec* result)
{
    if (!in_definition_expression)
        return;
    for (int kind : {appl_actions_of_application, appl_objects_of_application})
        if (zor_node_rec* node = nod_find_node_by_name(name, kind); d23bs_is_user_definition(node)) {
            result->set_object(&kex_node_type, node);
            return;
        }
}

Kex_symbol_source& definition_names()
{
    static Kex_symbol_source source("d23bs user definitions", definition_name);
    return source;
}

zor_node_rec* from_expression(const char* text)
{
    Kex_program_area area;
    area.set_restricted(true);
    area.allow_symbol_source(&definition_names());
    Kex_symbol_rec cell;
    in_definition_expression = true;
    const int status = area.kex_evaluate_expression(text, &cell, 0, 0, 1);
    in_definition_expression = false;
    if (status != 0)
        return nullptr;
    if (cell.type() != symbol_object || cell.get_object_type() != &kex_node_type)
        return nullptr;
    auto* node = static_cast<zor_node_rec*>(cell.get_object_value());
    return d23bs_is_user_definition(node) ? node : nullptr;
}

// The definition file of the path with the extension, loaded; none when
// there is no such file.
zor_node_rec* from_file(const std::string& path, const char* extension, Basic_ud_kind kind)
{
    Basic_filename name;
    name.set_path(path.c_str());
    if (name.file_ext().strlen() == 0)
        name.file_ext() = extension;
    const Zor_dynstring full = name.full_path();
    if (fut_stat(full.content(), nullptr) != 0)
        return nullptr;
    // The load follows from the text: a replay of the journal loads the
    // file again through the same text.
    const bool journal = dbm_protocol_on();
    dbm_toggle_protocol(false);
    zor_node_rec* node = basic_ud_load_file(kind, &name);
    dbm_toggle_protocol(journal);
    return d23bs_is_user_definition(node) ? node : nullptr;
}

const zor_node_rec* parameter_list(const zor_node_rec* node)
{
    return node->typ == appl_actions_of_application ? cdl_get_pars_of_action(node)
                                                    : cdl_get_properties_of_object(node);
}

}  // namespace

bool d23bs_is_user_definition(const zor_node_rec* node)
{
    if (node == nullptr || (node->typ != appl_actions_of_application && node->typ != appl_objects_of_application))
        return false;
    zor_node_rec* type = d23bs_definition_result_type(node);
    return type != nullptr && type != &n_basic_user && dbm_is_node_x_subclass_of_y(type, &n_basic_user);
}

zor_node_rec* d23bs_find_user_definition(const char* text)
{
    if (text == nullptr)
        return nullptr;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '\0')
        return nullptr;
    if (*text == '(')
        return from_expression(text);
    const std::string path = text;
    if (zor_node_rec* uda = from_file(path, "uda", Basic_ud_kind::uda))
        return uda;
    return from_file(path, "udo", Basic_ud_kind::udot);
}

bool d23bs_same_parameter_nodes(const zor_node_rec* a, const zor_node_rec* b)
{
    if (a == b || b == nullptr)
        return true;
    if (a == nullptr || a->typ != b->typ)
        return false;
    const zor_node_rec* x = parameter_list(a);
    const zor_node_rec* y = parameter_list(b);
    for (; x != nullptr && y != nullptr; x = x->right, y = y->right)
        if (x != y)
            return false;
    return x == nullptr && y == nullptr;
}

bool d23bs_user_outofstring_check_name(const char* text, const zor_node_rec* in_use, bool first_execution)
{
    const zor_node_rec* named = d23bs_find_user_definition(text);
    if (named == nullptr) {
        mes_report_error(d23bs_application(), 88, 2, "String  %s  is not a valid UDA/UDOT name", text ? text : "");
        return false;
    }
    if (d23bs_same_parameter_nodes(named, in_use)) {
        if (!first_execution || parameter_list(named) != nullptr)
            return true;
        if (named->typ == appl_actions_of_application)
            return d23bs_dialog().confirm_definition(6, "The action has no parameters\n\nTo execute the action press OK\n"
                                       "To cancel click anywhere outside the dialog box.[OK]");
        return d23bs_dialog().confirm_definition(7, "The object has no properties\n\nTo create the absolute object press OK\n"
                                   "To cancel click anywhere outside the dialog box.[OK]");
    }
    if (named->typ == appl_actions_of_application)
        mes_report_error(d23bs_application(), 89, 2, "This is not a valid UDA. Incompatible parameters");
    else
        mes_report_error(d23bs_application(), 90, 2, "This is not a valid UDOT. Incompatible properties");
    return false;
}
