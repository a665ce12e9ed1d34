#include "basic_records/v_node_reference.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(Basic_node_reference, "node_reference")

Basic_node_reference::Basic_node_reference() = default;
Basic_node_reference::~Basic_node_reference() = default;

Basic_node_reference& Basic_node_reference::operator=(const Basic_node_reference&) = default;

BASIC_STUB_COPY(Basic_node_reference)

zor_boolean Basic_node_reference::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    zor_node_rec* read = nullptr;
    if (basic_read_node(cell, &read)) {
        node = read;
        return true;
    }
    const char* text = kex_get_string_readonly(cell->deref());
    if (text != nullptr && std::strcmp(text, "NULL") == 0) {
        node = nullptr;
        return true;
    }
    return false;
}

void Basic_node_reference::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    if (node != nullptr)
        basic_return_node(cell, node);
    else
        kex_return_string(cell, "NULL");
}

BASIC_STUB_FILE_SLOTS(Basic_node_reference)
BASIC_NODE_OF(Basic_node_reference, n_basic_node_reference)
BASIC_STUB_COMPARISON(Basic_node_reference)

void Basic_node_reference::register_class()
{
    basic_record_pool<Basic_node_reference>("node_reference");
    basic_register_script_type("Basic_node_reference", {});
    static const Zor_version stamp("oos/basic/src/v_node_reference", __DATE__, __TIME__);
}
