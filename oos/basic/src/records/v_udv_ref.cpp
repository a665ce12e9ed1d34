#include "basic_records/v_udv_ref.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_udv_ref, "udv_ref")

Basic_udv_ref::Basic_udv_ref() = default;
Basic_udv_ref::~Basic_udv_ref() = default;

Basic_udv_ref& Basic_udv_ref::operator=(const Basic_udv_ref&) = default;

BASIC_MEMBER_COPY(Basic_udv_ref)

// A cell that holds no node leaves the node as it was.
zor_boolean Basic_udv_ref::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    return basic_read_node(cell, &node);
}

void Basic_udv_ref::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    basic_return_node(cell, node);
}

BASIC_STUB_FILE_SLOTS(Basic_udv_ref)
BASIC_NODE_OF(Basic_udv_ref, n_basic_udv_ref)
BASIC_STUB_COMPARISON(Basic_udv_ref)

void Basic_udv_ref::register_class()
{
    basic_record_pool<Basic_udv_ref>("udv_ref");
    basic_register_script_type("Basic_udv_ref", {});
    static const Zor_version stamp("oos/basic/src/v_udv_ref", __DATE__, __TIME__);
}
