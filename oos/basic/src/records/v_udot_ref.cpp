#include "basic_records/v_udot_ref.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

namespace {
zor_boolean programmed_too = false;

void get_programmed_too(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_udot_ref>(object) != nullptr)
        kex_return_boolean(result, programmed_too);
}

zor_boolean set_programmed_too(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool on = false;
    if (basic_value_of<Basic_udot_ref>(object) != nullptr && kex_read_boolean(value, &on))
        programmed_too = on;
    return true;
}
}  // namespace

zor_boolean basic_udot_ref_programmed_too()
{
    return programmed_too;
}

void basic_set_udot_ref_programmed_too(zor_boolean on)
{
    programmed_too = on;
}

BASIC_DEFINE_POOL(Basic_udot_ref, "udot_ref")

Basic_udot_ref::Basic_udot_ref() = default;
Basic_udot_ref::~Basic_udot_ref() = default;

Basic_udot_ref& Basic_udot_ref::operator=(const Basic_udot_ref&) = default;

BASIC_MEMBER_COPY(Basic_udot_ref)

zor_boolean Basic_udot_ref::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    return basic_read_node(cell, &node);
}

void Basic_udot_ref::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    basic_return_node(cell, node);
}

BASIC_STUB_FILE_SLOTS(Basic_udot_ref)
BASIC_NODE_OF(Basic_udot_ref, n_basic_udot_ref)
BASIC_STUB_COMPARISON(Basic_udot_ref)

void Basic_udot_ref::register_class()
{
    basic_record_pool<Basic_udot_ref>("udot_ref");
    basic_register_script_type("Basic_udot_ref", {{"programmed_too", get_programmed_too, set_programmed_too}});
    static const Zor_version stamp("oos/basic/src/v_udot_ref", __DATE__, __TIME__);
}
