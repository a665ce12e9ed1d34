/*
 * Keeps four option flags and a number as one value and moves them between the record, a model
 * file and a script group, in the same order in both forms. Reading from a file changes the record
 * only after all five entries were read. Reading from a symbol takes what fits and then passes the
 * record on to the core through sketch_props_given.
 */
#include "d2con_values/v_sketch_props_rec.h"

#include "s_record_io.h"

#include "d2con_values/s_hooks.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(D2con_sketch_props_rec, "sketch_props_rec")

D2con_sketch_props_rec::D2con_sketch_props_rec() = default;
D2con_sketch_props_rec::~D2con_sketch_props_rec() = default;

D2con_sketch_props_rec& D2con_sketch_props_rec::operator=(const D2con_sketch_props_rec&) = default;

BASIC_MEMBER_COPY(D2con_sketch_props_rec)

D2CON_NODE_OF(D2con_sketch_props_rec, d2con_node_index::sketch_props_rec)

D2CON_COMPARISON(D2con_sketch_props_rec, (option1 != 0) == (o.option1 != 0) && (option2 != 0) == (o.option2 != 0) &&
                                             (option3 != 0) == (o.option3 != 0) &&
                                             (option4 != 0) == (o.option4 != 0) && number == o.number)

zor_boolean D2con_sketch_props_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    return out != nullptr && out->put_char(static_cast<char>(option1)) && out->put_char(static_cast<char>(option2)) &&
           out->put_char(static_cast<char>(option3)) && out->put_char(static_cast<char>(option4)) &&
           out->put_int(number);
}

zor_boolean D2con_sketch_props_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    // The entries are collected in locals, so a file that ends early leaves the record as it was.
    uint8_t o[4] = {};
    int32_t n = 0;
    for (uint8_t& b : o)
        if (!d2con_get_byte(in, &b))
            return false;
    if (!d2con_get_int(in, &n))
        return false;
    option1 = o[0];
    option2 = o[1];
    option3 = o[2];
    option4 = o[3];
    number = n;
    return true;
}

void D2con_sketch_props_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    // A flag counts as set when it is not 0: a stored 7 goes out as true and comes back as 1. The
    // comparison uses the same rule, so both records are equal.
    for (uint8_t o : {option1, option2, option3, option4})
        basic_store_boolean(cell, o != 0);
    basic_store_integer(cell, number);
}

// Each entry that has the right type is taken; one of another type leaves
// its member and the reading goes on. The record becomes the properties in
// force whatever the result.
zor_boolean D2con_sketch_props_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    for (uint8_t* o : {&option1, &option2, &option3, &option4}) {
        bool on = false;
        // next() moves on even if the entry has the wrong type, which keeps later entries in their
        // places. For (true, 5, false, true, 3) option2 keeps its value, and the number becomes 3.
        if (items.more() && d2con_read_boolean(items.next(), &on))
            *o = on ? 1 : 0;
    }
    int32_t n = 0;
    if (items.more() && d2con_read_integer(items.next(), &n))
        number = n;
    // A group shorter than five entries still counts as read, but an empty group, a cell that is
    // no group or a sixth entry does not.
    const bool read = items.is_group && !items.items.empty() && !items.more();
    // This comes after the assignments because the core is given the record with its new values.
    d2con_values_core().sketch_props_given(*this);
    return read;
}

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // The attribute reuses the symbol form, so a script gets the same group that READ_FROM_SYMBOL
    // accepts: four booleans and an integer.
    if (auto* r = basic_value_of<D2con_sketch_props_rec>(object))
        r->WRITE_TO_SYMBOL(result, &dbm_no_reason);
}
}  // namespace

void D2con_sketch_props_rec::register_class()
{
    basic_record_pool<D2con_sketch_props_rec>("sketch_props_rec");
    basic_register_script_type("D2con_sketch_props_rec", {{"data", get_data, d2con_check_group}});
    static const Zor_version stamp("mch/d2con/src/v_sketch_props_rec", __DATE__, __TIME__);
}
