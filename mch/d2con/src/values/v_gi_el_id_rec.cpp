/*
 * Holds the position of an element as a fixed array of 16-bit numbers and carries it to and from
 * files and symbols. Neither form stores a length, so the array size is part of both formats and
 * cannot change without breaking existing data. d2con_position_id builds such an array from a row
 * and two indices.
 */
#include "d2con_values/v_gi_el_id_rec.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

D2con_gi_el_id d2con_position_id(int further_row, int16_t i, int16_t j)
{
    // Slots that are not set keep their value from d2con_no_position. With i = 3 and j = 2, a
    // further_row of -1 gives id[0] = 3 and id[1] = 2, while a further_row of 1 puts the 3 into
    // id[3] and leaves id[0] alone. 2 + further_row has to stay below the array size.
    D2con_gi_el_id id = d2con_no_position;
    id[1] = j;
    if (further_row < 0)
        id[0] = i;
    else
        id[static_cast<std::size_t>(2 + further_row)] = i;
    return id;
}

BASIC_DEFINE_POOL(D2con_gi_el_id_rec, "gi_el_id_rec")

D2con_gi_el_id_rec::D2con_gi_el_id_rec() = default;
D2con_gi_el_id_rec::~D2con_gi_el_id_rec() = default;

D2con_gi_el_id_rec& D2con_gi_el_id_rec::operator=(const D2con_gi_el_id_rec&) = default;

BASIC_MEMBER_COPY(D2con_gi_el_id_rec)

zor_boolean D2con_gi_el_id_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D2CON_NODE_OF(D2con_gi_el_id_rec, d2con_node_index::gi_el_id_rec)

bool D2con_gi_el_id_rec::operator==(const Zor_value& other) const
{
    return basic_compare_stub(*this, other, "D2con_gi_el_id_rec");
}

zor_boolean D2con_gi_el_id_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr)
        return false;
    for (int16_t v : ids)
        if (!out->put_int(v))
            return false;
    return true;
}

zor_boolean D2con_gi_el_id_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    // The file has a full integer for each number, which is narrowed to 16 bits here. Entries are
    // stored as they arrive, so a failed read keeps those before it.
    for (int16_t& v : ids) {
        int32_t word = 0;
        if (!d2con_get_int(in, &word))
            return false;
        v = static_cast<int16_t>(word);
    }
    return true;
}

void D2con_gi_el_id_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (int16_t v : ids)
        basic_store_integer(cell, v);
}

zor_boolean D2con_gi_el_id_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group)
        return false;
    // Each number is stored as soon as it is read: a wrong entry keeps
    // those before it.
    for (int16_t& v : ids) {
        int32_t read = 0;
        if (!d2con_read_integer(items.next(), &read))
            return false;
        v = static_cast<int16_t>(read);
    }
    // The group must hold exactly as many numbers as the array: too few fail in the loop, too many
    // fail here.
    return !items.more();
}

void D2con_gi_el_id_rec::register_class()
{
    basic_record_pool<D2con_gi_el_id_rec>("gi_el_id_rec");
    basic_register_script_type("D2con_gi_el_id_rec", {});
    static const Zor_version stamp("mch/d2con/src/v_gi_el_id_rec", __DATE__, __TIME__);
}
