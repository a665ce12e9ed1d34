/*
 * Keeps a length in millimetres and converts it only at the edges, when scripts or the status
 * display are served. A length in a unit is the millimetres times that unit's factor, so input
 * divides and output multiplies. Files and the data context carry the plain millimetres and do not
 * depend on the unit in force.
 */
#include "d23bs_values/v_len_rec.h"

#include "d23bs_values/s_settings.h"
#include "d23bs_values/s_number_format.h"
#include "s_record_io.h"

#include "gdglib/gdg_tolerance.h"

#include "kex/kex_symbol.h"
#include "runtime/fau.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(D23bs_len_rec, "len_rec")

D23bs_len_rec::D23bs_len_rec() = default;
D23bs_len_rec::~D23bs_len_rec() = default;

D23bs_len_rec& D23bs_len_rec::operator=(const D23bs_len_rec&) = default;

BASIC_MEMBER_COPY(D23bs_len_rec)

// The data context is millimetres; every other caller gives and sees the
// length in the unit in force.
zor_boolean D23bs_len_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    double number = 0.0;
    if (!kex_read_real(cell, &number))
        return false;
    // With a factor of 0.1, an input of 5 is kept as 50, while the data context keeps 5 as 5.
    value = d23bs_is_data_context(reason) ? number : number / d23bs_current_unit_factor();
    return true;
}

// The journal writes the unit of the running script; other plain callers
// see the model's unit.
void D23bs_len_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    if (d23bs_is_data_context(reason))
        kex_return_real(cell, value);
    else
        kex_return_real(cell, value * (dbm_writing_journal_value ? d23bs_current_unit_factor()
                                                                 : d23bs_model_unit_factor()));
}

zor_boolean D23bs_len_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    // No unit factor is applied, matching WRITE_TO_FILE.
    return d23bs_get_double(d23bs_in(input), &value);
}

zor_boolean D23bs_len_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    return out != nullptr && out->put_double(value);
}

zor_boolean D23bs_len_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_len_rec, d23bs_value_index::len_rec)

BASIC_COMPARISON(D23bs_len_rec, gdg_is_equal(value, o.value))

bool D23bs_len_rec::differs(const Zor_value& other) const
{
    // Values of different nodes cannot be compared: the error is reported and the answer is false.
    if (other.get_node() != get_node()) {
        fau_severe_error("illegal argument for operator != of value D23bs_len_rec");
        return false;
    }
    return !(*this == other);
}

double D23bs_len_rec::get_in_unit() const
{
    return to_unit(value);
}

void D23bs_len_rec::set_in_unit(double length)
{
    value = from_unit(length);
}

double D23bs_len_rec::to_unit(double millimetres)
{
    // The inverse of from_unit(). Both ask for the factor at each call, so a change of unit alters
    // what is shown but not the stored value.
    return d23bs_current_unit_factor() * millimetres;
}

double D23bs_len_rec::from_unit(double length)
{
    return length / d23bs_current_unit_factor();
}

void D23bs_len_rec::show_value(bool replace, const char* label) const
{
    // A null label selects the status label number 28.
    d23bs_show_number(to_unit(value), replace, label != nullptr ? label : d23bs_status_label(28, "l = "));
}

void D23bs_len_rec::register_class()
{
    basic_record_pool<D23bs_len_rec>("len_rec");
    // Both attributes are bound to the member itself, so scripts see millimetres here whatever the
    // unit is. Without a setter, norm can only be read.
    basic_register_script_type("D23bs_len_rec", {{"norm", basic_get_real<D23bs_len_rec, &D23bs_len_rec::value>, nullptr},
                                                 {"data", basic_get_real<D23bs_len_rec, &D23bs_len_rec::value>,
                                                  basic_set_real<D23bs_len_rec, &D23bs_len_rec::value>}});
    static const Zor_version stamp("mch/d23bs/src/v_len_rec", __DATE__, __TIME__);
}
