/*
 * Defines three small values made of flags and integers, each with a binary form for the model
 * file and a group form for the script symbols. In both forms the items are written and read back
 * in the same fixed order, so a change to one side needs the same change to the other. The file
 * readers gather everything in locals first and assign the fields once all items have arrived. The
 * two flag values can also step through every combination of their flags for a callback.
 */
#include "d2con_values/v_choice_records.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

// ---- two flags -----------------------------------------------------------------------------------

BASIC_DEFINE_POOL(D2con_doubleboolean, "doubleboolean")

D2con_doubleboolean::D2con_doubleboolean() = default;
D2con_doubleboolean::~D2con_doubleboolean() = default;

D2con_doubleboolean& D2con_doubleboolean::operator=(const D2con_doubleboolean&) = default;

BASIC_MEMBER_COPY(D2con_doubleboolean)

zor_boolean D2con_doubleboolean::handle_node_event(zor_node_rec*, void*)
{
    // No node event is answered, not even "val", which the circle record does accept.
    return false;
}

D2CON_NODE_OF(D2con_doubleboolean, d2con_node_index::doubleboolean)

D2CON_COMPARISON(D2con_doubleboolean, flag1 == o.flag1 && flag2 == o.flag2)

zor_boolean D2con_doubleboolean::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    // One byte for each flag. The chain stops at the first item that cannot be written, and a null
    // stream gives false.
    return out != nullptr && out->put_char(flag1 ? 1 : 0) && out->put_char(flag2 ? 1 : 0);
}

zor_boolean D2con_doubleboolean::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    // Read into locals so that a record that breaks off after the first byte leaves both flags as
    // they were.
    uint8_t a = 0, b = 0;
    if (!d2con_get_byte(in, &a) || !d2con_get_byte(in, &b))
        return false;
    // Any nonzero byte counts as true, although the writer puts only 0 or 1.
    flag1 = a != 0;
    flag2 = b != 0;
    return true;
}

void D2con_doubleboolean::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // The group has to be opened before the items are stored, and flag1 goes first because the
    // reader takes the items by position.
    kex_init_group_return(cell);
    basic_store_boolean(cell, flag1);
    basic_store_boolean(cell, flag2);
}

zor_boolean D2con_doubleboolean::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    // The group must hold exactly two items: a further one makes the read fail. The && also fixes
    // the order in which next() steps through them.
    return items.is_group && d2con_read_boolean(items.next(), &flag1) && d2con_read_boolean(items.next(), &flag2) &&
           !items.more();
}

void D2con_doubleboolean::enumerate(d2con_enumerate_fn function, void* a, void* b, void* c)
{
    // The starting values are kept because the loop overwrites the fields, and each combination is
    // worked out from the start, not from the previous pass.
    const bool first = flag1, second = flag2;
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k flips flag1 and bit 1 flips flag2, so the first call shows the current state.
        // Starting from true and false, the callback sees true/false, false/false, true/true and
        // false/true.
        flag1 = (k & 1) != 0 ? !first : first;
        flag2 = (k & 2) != 0 ? !second : second;
        // The callback gets only its own three arguments, so it has to look at this record to see
        // the combination.
        function(a, b, c);
    }
}

void D2con_doubleboolean::register_class()
{
    basic_record_pool<D2con_doubleboolean>("doubleboolean");
    basic_register_script_type("D2con_doubleboolean", {});
    // The stamp names the source as a whole, so this is the only one of the three registrations
    // that makes it; being static, it is built once however often this runs.
    static const Zor_version stamp("mch/d2con/src/v_choice_records", __DATE__, __TIME__);
}

// ---- two integers --------------------------------------------------------------------------------

BASIC_DEFINE_POOL(D2con_doubleint, "doubleint")

D2con_doubleint::D2con_doubleint() = default;
D2con_doubleint::~D2con_doubleint() = default;

D2con_doubleint& D2con_doubleint::operator=(const D2con_doubleint&) = default;

BASIC_MEMBER_COPY(D2con_doubleint)

zor_boolean D2con_doubleint::handle_node_event(zor_node_rec*, void*)
{
    return false;
}

D2CON_NODE_OF(D2con_doubleint, d2con_node_index::doubleint)

D2CON_COMPARISON(D2con_doubleint, int1 == o.int1 && int2 == o.int2)

zor_boolean D2con_doubleint::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    // int1 goes before int2, the order that the reader expects.
    return out != nullptr && out->put_int(int1) && out->put_int(int2);
}

zor_boolean D2con_doubleint::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    // Both integers must arrive before either field changes, so a truncated record leaves the old
    // pair in place.
    int32_t a = 0, b = 0;
    if (!d2con_get_int(in, &a) || !d2con_get_int(in, &b))
        return false;
    int1 = a;
    int2 = b;
    return true;
}

void D2con_doubleint::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_integer(cell, int1);
    basic_store_integer(cell, int2);
}

zor_boolean D2con_doubleint::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    // As with the two flags, a missing item, one of the wrong type or a third item refuses the
    // group.
    return items.is_group && d2con_read_integer(items.next(), &int1) && d2con_read_integer(items.next(), &int2) &&
           !items.more();
}

void D2con_doubleint::register_class()
{
    basic_record_pool<D2con_doubleint>("doubleint");
    basic_register_script_type("D2con_doubleint", {});
}

// ---- a number and three flags ----------------------------------------------------------------------

BASIC_DEFINE_POOL(D2con_threeboolean, "threeboolean")

D2con_threeboolean::D2con_threeboolean() = default;
D2con_threeboolean::~D2con_threeboolean() = default;

D2con_threeboolean& D2con_threeboolean::operator=(const D2con_threeboolean&) = default;

BASIC_MEMBER_COPY(D2con_threeboolean)

zor_boolean D2con_threeboolean::handle_node_event(zor_node_rec*, void*)
{
    return false;
}

D2CON_NODE_OF(D2con_threeboolean, d2con_node_index::threeboolean)

D2CON_COMPARISON(D2con_threeboolean,
                 number == o.number && flag1 == o.flag1 && flag2 == o.flag2 && flag3 == o.flag3)

zor_boolean D2con_threeboolean::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    // Four bytes in all: the number takes a single byte, so the file form holds values from -128
    // to 127, and the flags follow as 0 or 1.
    return out != nullptr && out->put_char(static_cast<char>(number)) && out->put_char(flag1 ? 1 : 0) &&
           out->put_char(flag2 ? 1 : 0) && out->put_char(flag3 ? 1 : 0);
}

zor_boolean D2con_threeboolean::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    // All four bytes are collected before a field is touched, so a short record changes nothing.
    uint8_t bytes[4] = {};
    for (uint8_t& b : bytes)
        if (!d2con_get_byte(in, &b))
            return false;
    // The byte arrives unsigned, and the cast brings the sign back: 255 becomes -1.
    number = static_cast<int8_t>(bytes[0]);
    flag1 = bytes[1] != 0;
    flag2 = bytes[2] != 0;
    flag3 = bytes[3] != 0;
    return true;
}

void D2con_threeboolean::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_integer(cell, number);
    basic_store_boolean(cell, flag1);
    basic_store_boolean(cell, flag2);
    basic_store_boolean(cell, flag3);
}

zor_boolean D2con_threeboolean::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    // The number is read as a full integer first, then narrowed to the eight bits that the file
    // form also uses.
    int32_t n = 0;
    if (!items.is_group || !d2con_read_integer(items.next(), &n))
        return false;
    number = static_cast<int8_t>(n);
    // Three flags must follow the number, with nothing after them.
    return d2con_read_boolean(items.next(), &flag1) && d2con_read_boolean(items.next(), &flag2) &&
           d2con_read_boolean(items.next(), &flag3) && !items.more();
}

void D2con_threeboolean::enumerate(d2con_enumerate_fn function, void* a, void* b, void* c)
{
    const bool first = flag1, second = flag2, third = flag3;
    // Three flags give eight passes, with bits 0, 1 and 2 of k flipping flag1, flag2 and flag3. At
    // k = 5 the first and third are flipped and the second is as it started. The number stays the
    // same throughout.
    for (int k = 0; k < 8; ++k) {
        flag1 = (k & 1) != 0 ? !first : first;
        flag2 = (k & 2) != 0 ? !second : second;
        flag3 = (k & 4) != 0 ? !third : third;
        function(a, b, c);
    }
}

void D2con_threeboolean::register_class()
{
    basic_record_pool<D2con_threeboolean>("threeboolean");
    basic_register_script_type("D2con_threeboolean", {});
}
