#include "basic_records/v_matrix_4_by_4.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(Basic_matrix_4_by_4, "matrix_4_by_4")

Basic_matrix_4_by_4::Basic_matrix_4_by_4() = default;
Basic_matrix_4_by_4::~Basic_matrix_4_by_4() = default;

Basic_matrix_4_by_4& Basic_matrix_4_by_4::operator=(const Basic_matrix_4_by_4&) = default;

BASIC_MEMBER_COPY(Basic_matrix_4_by_4)

zor_boolean Basic_matrix_4_by_4::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* rows = cell->deref();
    if (kex_group_length(rows) != 4)
        return false;
    element_pointer row = nullptr;
    kex_group_get_first(rows, &row);
    for (int r = 0; r < 4; ++r, kex_group_next(&row)) {
        if (kex_group_length(row) != 4)
            return false;
        element_pointer at = nullptr;
        kex_group_get_first(row, &at);
        for (int c = 0; c < 4; ++c, kex_group_next(&at))
            if (!kex_read_real(at, &elements[r * 4 + c]))
                return false;
    }
    return true;
}

void Basic_matrix_4_by_4::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (int r = 0; r < 4; ++r) {
        Kex_symbol_rec row;
        kex_init_group_return(&row);
        for (int c = 0; c < 4; ++c)
            basic_store_real(&row, elements[r * 4 + c]);
        kex_store_group_symbol(cell, &row);
    }
}

zor_boolean Basic_matrix_4_by_4::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    if (in == nullptr || in->would_pass_end(16 * 8))
        return false;
    for (double& e : elements)
        e = in->get_double();
    return !in->read_error();
}

zor_boolean Basic_matrix_4_by_4::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    zor_boolean ok = out != nullptr;
    for (double e : elements)
        ok = ok && out->put_double(e);
    return ok;
}

BASIC_NODE_OF(Basic_matrix_4_by_4, n_basic_matrix_4_by_4)
BASIC_STUB_COMPARISON(Basic_matrix_4_by_4)

void Basic_matrix_4_by_4::register_class()
{
    basic_record_pool<Basic_matrix_4_by_4>("matrix_4_by_4");
    basic_register_script_type("Basic_matrix_4_by_4", {});
    static const Zor_version stamp("oos/basic/src/v_matrix_4_b", __DATE__, __TIME__);
}
