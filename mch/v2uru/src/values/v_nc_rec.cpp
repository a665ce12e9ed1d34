#include "v2uru_values/v_command_records.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(V2uru_nc_rec, "nc_rec")

V2uru_nc_rec::V2uru_nc_rec() = default;
V2uru_nc_rec::~V2uru_nc_rec() = default;

V2uru_nc_rec& V2uru_nc_rec::operator=(const V2uru_nc_rec&)
{
    return *this;
}

// Nothing to copy: a command's copy of its parameter is no fault.
BASIC_MEMBER_COPY(V2uru_nc_rec)

V2URU_NODE_OF(V2uru_nc_rec, v2uru_node_index::nc_rec)

// Without data two records are equal.
D2CON_COMPARISON(V2uru_nc_rec, (static_cast<void>(o), true))

// Its script form is the empty list, so that a program (and the journal of
// a command given by clicks) can hand the parameter over.
zor_boolean V2uru_nc_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    return cell != nullptr && kex_group_length(cell->deref()) == 0;
}

void V2uru_nc_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    if (cell != nullptr)
        kex_init_group_return(cell);
}

// No data: the payload is empty and reads back as it is.
zor_boolean V2uru_nc_rec::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    return true;
}

zor_boolean V2uru_nc_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return true;
}

void V2uru_nc_rec::register_class()
{
    basic_record_pool<V2uru_nc_rec>("nc_rec");
    basic_register_script_type(class_name, {});
    static const Zor_version stamp("mch/v2uru/src/v_nc_rec", __DATE__, __TIME__);
}
