#include "basic_records/v_dreal.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_dreal, "dreal")

Basic_dreal::Basic_dreal() = default;
Basic_dreal::~Basic_dreal() = default;

Basic_dreal& Basic_dreal::operator=(const Basic_dreal&) = default;

BASIC_MEMBER_COPY(Basic_dreal)

zor_boolean Basic_dreal::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    double number = 0.0;
    if (!kex_read_real(cell, &number))
        return false;
    data = number;
    return true;
}

void Basic_dreal::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_real(cell, data);
}

zor_boolean Basic_dreal::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    if (in == nullptr)
        return false;
    const double number = in->get_double();
    if (in->read_error())
        return false;
    data = number;
    return true;
}

zor_boolean Basic_dreal::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_double(data);
}

zor_boolean Basic_dreal::handle_node_event(zor_node_rec*, void*) { return false; }

BASIC_NODE_OF(Basic_dreal, n_basic_dreal)

BASIC_COMPARISON(Basic_dreal, o.data == data)

void Basic_dreal::register_class()
{
    basic_record_pool<Basic_dreal>("dreal");
    basic_register_script_type("Basic_dreal", {{"data", basic_get_real<Basic_dreal, &Basic_dreal::data>,
                                                basic_set_real<Basic_dreal, &Basic_dreal::data>},
                                               {"norm", basic_get_real<Basic_dreal, &Basic_dreal::data>, nullptr}});
    static const Zor_version stamp("oos/basic/src/v_dreal", __DATE__, __TIME__);
}
