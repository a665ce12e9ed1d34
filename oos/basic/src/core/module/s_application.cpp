#include "basic_core/s_application.h"

#include "dbm/zor_node.h"

#include <cstring>

Basic_application::~Basic_application() = default;

zor_boolean Basic_application::CONVERT_FILE(const char*, char*, zor_boolean)
{
    return false;
}

zor_boolean Basic_application::handle_node_event(zor_node_rec* node, void*)
{
    // "table" is a stored-file kind that another module adds to this
    // module's enumeration, so it is known by its name only.
    if (node != nullptr && node->name != nullptr && std::strcmp(node->name, "table") == 0 &&
        node->typ == appl_enum_fields_of_enum) {
        basic_register_locator_table();
        return true;
    }
    return false;
}
