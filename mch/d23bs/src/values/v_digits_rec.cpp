#include "d23bs_values/v_digits_rec.h"

#include "d23bs_values/s_number_format.h"
#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(D23bs_digits_rec, "digits_rec")

D23bs_digits_rec::D23bs_digits_rec() = default;
D23bs_digits_rec::~D23bs_digits_rec() = default;

D23bs_digits_rec& D23bs_digits_rec::operator=(const D23bs_digits_rec&) = default;

BASIC_MEMBER_COPY(D23bs_digits_rec)

bool D23bs_digits_rec::valid_places(int32_t places)
{
    return (places >= 0 && places <= 15) || places == d23bs_digits_off;
}

int32_t D23bs_digits_rec::script_number() const
{
    return digits == d23bs_digits_off ? d23bs_digits_off : digits + (zeros != 0 ? 10 : 0);
}

// A number above 9 other than 127 sets the trailing zeros and gives its
// places less 10; 127 and numbers up to 9 are the places and keep the flag.
// Numbers that name places the record cannot hold are refused: stored in
// the record's byte they would wrap (200 to -66) or turn the display off
// unasked (137: 127 with zeros).
zor_boolean D23bs_digits_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    int32_t number = 0;
    if (!kex_read_integer(cell != nullptr ? cell->deref() : nullptr, number))
        return false;
    const bool with_zeros = number != d23bs_digits_off && number > 9;
    const int32_t places = with_zeros ? number - 10 : number;
    if (with_zeros ? places > 15 : places < 0)
        return false;
    if (with_zeros)
        zeros = 1;
    digits = static_cast<int8_t>(places);
    return true;
}

void D23bs_digits_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_integer(cell, script_number());
}

zor_boolean D23bs_digits_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    if (in == nullptr || in->would_pass_end(5))
        return false;
    uint8_t flag = 0;
    int32_t places = 0;
    d23bs_get_byte(in, &flag);
    d23bs_get_int(in, &places);
    if (flag > 1 || !valid_places(places))
        return false;
    zeros = flag;
    digits = static_cast<int8_t>(places);
    return true;
}

zor_boolean D23bs_digits_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    return out != nullptr && out->put_char(static_cast<char>(zeros)) && out->put_int(digits);
}

void* D23bs_digits_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

zor_boolean D23bs_digits_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_digits_rec, d23bs_value_index::digits_rec)

BASIC_COMPARISON(D23bs_digits_rec, zeros == o.zeros && digits == o.digits)

namespace {
void attr_get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* d = basic_value_of<D23bs_digits_rec>(object))
        kex_return_integer(result, d->script_number());
}

zor_boolean attr_set_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (auto* d = basic_value_of<D23bs_digits_rec>(object))
        d->READ_FROM_SYMBOL(value, &d23bs_symbol_context_data);
    return true;
}

void attr_get_zeros(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* d = basic_value_of<D23bs_digits_rec>(object))
        kex_return_boolean(result, d->get_zeros());
}

zor_boolean attr_set_zeros(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    if (auto* d = basic_value_of<D23bs_digits_rec>(object); d != nullptr && kex_read_boolean(value, &flag))
        d->set_zeros(flag ? 1 : 0);
    return true;
}

void attr_get_digits(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* d = basic_value_of<D23bs_digits_rec>(object))
        kex_return_integer(result, d->get_digits());
}

// Only places the record can hold are taken.
zor_boolean attr_set_digits(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    int32_t places = 0;
    if (auto* d = basic_value_of<D23bs_digits_rec>(object);
        d != nullptr && kex_read_integer(value, places) && D23bs_digits_rec::valid_places(places))
        d->set_digits(static_cast<int8_t>(places));
    return true;
}
}  // namespace

void D23bs_digits_rec::register_class()
{
    basic_record_pool<D23bs_digits_rec>("digits_rec");
    basic_register_script_type("D23bs_digits_rec",
                               {{"data", attr_get_data, attr_set_data}, {"zeros", attr_get_zeros, attr_set_zeros}, {"digits", attr_get_digits, attr_set_digits}});
    static const Zor_version stamp("mch/d23bs/src/v_digits_rec", __DATE__, __TIME__);
}
