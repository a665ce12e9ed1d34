#include "v2uru_values/v_command_records.h"

#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(V2uru_nc_rec, "nc_rec")

V2uru_nc_rec::V2uru_nc_rec() = default;
V2uru_nc_rec::~V2uru_nc_rec() = default;

V2uru_nc_rec& V2uru_nc_rec::operator=(const V2uru_nc_rec&)
{
    return *this;
}

BASIC_STUB_COPY(V2uru_nc_rec)

V2URU_NODE_OF(V2uru_nc_rec, v2uru_node_index::nc_rec)

// Without data two records are equal.
D2CON_COMPARISON(V2uru_nc_rec, (static_cast<void>(o), true))

BASIC_NO_SYMBOL_FORM(V2uru_nc_rec)

// No data: the payload is empty and reads back as it is.
zor_boolean V2uru_nc_rec::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    return true;
}

zor_boolean V2uru_nc_rec::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    return true;
}

void V2uru_nc_rec::register_class()
{
    basic_record_pool<V2uru_nc_rec>("nc_rec");
    basic_register_script_type(class_name, {});
    static const Zor_version stamp("mch/v2uru/src/v_nc_rec", __DATE__, __TIME__);
}
