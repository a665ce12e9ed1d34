/*
 * Holds one vptype node, at first the default of the system globals, and moves it between the
 * record, scripts and model files. Scripts see it as the property default_vp or as the value
 * itself, and in a file it stands as a node reference.
 */
#include "basic_records/v_vptype_rec.h"

#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"

#include "file_io/fil_input.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/zor_version.h"

namespace {
// When the object holds no such record, or the record has no vptype, the result is left as it came
// in.
void get_default_vp(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_vptype_rec* v = basic_value_of<Basic_vptype_rec>(object); v != nullptr && v->vptype != nullptr)
        basic_return_node(result, v->vptype);
}

// Assignment only answers whether the value was a model object.
zor_boolean set_default_vp(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    Zor_object* object = nullptr;
    return basic_read_object(value, &object);
}

// Compared with the current word shifted right by 28 bits: a 32-bit word 0x80000012 gives 8 and
// passes, 0x70000012 gives 7 and fails the read.
constexpr uint32_t path_code = 0x8;
}  // namespace

BASIC_DEFINE_POOL(Basic_vptype_rec, "vptype_rec")

Basic_vptype_rec::Basic_vptype_rec() : vptype(glob_system_globals().get_default_vptype()) {}
Basic_vptype_rec::~Basic_vptype_rec() = default;

Basic_vptype_rec& Basic_vptype_rec::operator=(const Basic_vptype_rec&) = default;

BASIC_MEMBER_COPY(Basic_vptype_rec)

zor_boolean Basic_vptype_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    return basic_read_node(cell, &vptype);
}

void Basic_vptype_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    basic_return_node(cell, vptype);
}

zor_boolean Basic_vptype_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    if (basic_in_version(input, 0) == nullptr)
        return false;
    int32_t number = 0;
    // The node goes into a local first, so a wrong path code fails the read with vptype still
    // unchanged.
    zor_node_rec* node = basic_read_node_reference(&number);
    if ((fil_current_word() >> 28) != path_code)
        return false;
    // Number 0 names no type and leaves the record as it was; a number of
    // no node of this schema leaves it without one.
    if (number != 0)
        vptype = node;
    return true;
}

zor_boolean Basic_vptype_rec::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    basic_write_node_reference(vptype);
    return true;
}

BASIC_NODE_OF(Basic_vptype_rec, n_basic_vptype_rec)
BASIC_COMPARISON(Basic_vptype_rec, vptype == o.vptype)

void Basic_vptype_rec::register_class()
{
    basic_record_pool<Basic_vptype_rec>("vptype_rec");
    basic_register_script_type("Basic_vptype_rec", {{"default_vp", get_default_vp, set_default_vp}});
    static const Zor_version stamp("oos/basic/src/v_vptype_rec", __DATE__, __TIME__);
}
