/*
 * Keeps a proportion factor as one real number and passes it unchanged between scripts, the model
 * file and the status display. Unlike a length it has no unit, so no reader or writer scales it.
 * Equality is decided by a relative comparison of the two factors.
 */
#include "d23bs_values/v_prop_rec.h"

#include "d23bs_values/s_number_format.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(D23bs_prop_rec, "prop_rec")

D23bs_prop_rec::D23bs_prop_rec() = default;
D23bs_prop_rec::~D23bs_prop_rec() = default;

D23bs_prop_rec& D23bs_prop_rec::operator=(const D23bs_prop_rec&) = default;

BASIC_MEMBER_COPY(D23bs_prop_rec)

zor_boolean D23bs_prop_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    double factor = 0.0;
    // The number goes into a local first, so input that is not a real leaves the old factor in
    // place. No range is checked.
    if (!kex_read_real(cell, &factor))
        return false;
    value = factor;
    return true;
}

void D23bs_prop_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_real(cell, value);
}

zor_boolean D23bs_prop_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return d23bs_get_double(d23bs_in(input), &value);
}

zor_boolean D23bs_prop_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    // A missing output buffer is reported as failure, not skipped.
    return out != nullptr && out->put_double(value);
}

zor_boolean D23bs_prop_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_prop_rec, d23bs_value_index::prop_rec)

BASIC_COMPARISON(D23bs_prop_rec, d23bs_relative_equal(value, o.value))

void D23bs_prop_rec::show_value(bool replace, const char* label) const
{
    // A null label selects the status label number 30.
    d23bs_show_number(value, replace, label != nullptr ? label : d23bs_status_label(30, "p = "));
}

void D23bs_prop_rec::register_class()
{
    basic_record_pool<D23bs_prop_rec>("prop_rec");
    // Both names read the same member; norm has no setter and is read-only.
    basic_register_script_type("D23bs_prop_rec",
                               {{"norm", basic_get_real<D23bs_prop_rec, &D23bs_prop_rec::value>, nullptr},
                                {"data", basic_get_real<D23bs_prop_rec, &D23bs_prop_rec::value>,
                                 basic_set_real<D23bs_prop_rec, &D23bs_prop_rec::value>}});
    static const Zor_version stamp("mch/d23bs/src/v_prop_rec", __DATE__, __TIME__);
}
