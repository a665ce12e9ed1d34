#include "basic_records/v_symbolic_name.h"

#include "basic_schema/basic_nodes_values.h"

#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_symbolic_name, "symbolic_name")

Basic_symbolic_name::Basic_symbolic_name() = default;
Basic_symbolic_name::~Basic_symbolic_name() = default;

Basic_symbolic_name& Basic_symbolic_name::operator=(const Basic_symbolic_name&)
{
    return *this;
}

BASIC_STUB_COPY(Basic_symbolic_name)
BASIC_NO_SYMBOL_FORM(Basic_symbolic_name)
BASIC_STUB_FILE_SLOTS(Basic_symbolic_name)

void* Basic_symbolic_name::COMBINABLE_FORM(void*, void*, void*)
{
    return nullptr;
}

zor_boolean Basic_symbolic_name::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_symbolic_name, n_basic_symbolic_name)
BASIC_COMPARISON(Basic_symbolic_name, (static_cast<void>(o), true))

void Basic_symbolic_name::register_class()
{
    basic_record_pool<Basic_symbolic_name>("symbolic_name");
    basic_register_script_type("Basic_symbolic_name", {});
    static const Zor_version stamp("oos/basic/src/v_symbolic_name", __DATE__, __TIME__);
}
