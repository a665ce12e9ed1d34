#include "d23bs_values/v_an_rec.h"

#include "d23bs_values/s_number_format.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

namespace {
constexpr double pi = 3.141592653589793;
constexpr double degrees_per_radian = 57.29577951308232;
}  // namespace

BASIC_DEFINE_POOL(D23bs_an_rec, "an_rec")

D23bs_an_rec::D23bs_an_rec() = default;
D23bs_an_rec::~D23bs_an_rec() = default;

D23bs_an_rec& D23bs_an_rec::operator=(const D23bs_an_rec&) = default;

BASIC_MEMBER_COPY(D23bs_an_rec)

// Scripts give and see the angle in degrees.
zor_boolean D23bs_an_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    double degrees = 0.0;
    if (!kex_read_real(cell, &degrees))
        return false;
    value = degrees * pi / 180.0;
    return true;
}

void D23bs_an_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_real(cell, value * 180.0 / pi);
}

zor_boolean D23bs_an_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return d23bs_get_double(d23bs_in(input), &value);
}

zor_boolean D23bs_an_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    return out != nullptr && out->put_double(value);
}

zor_boolean D23bs_an_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_an_rec, d23bs_value_index::an_rec)

BASIC_COMPARISON(D23bs_an_rec, d23bs_relative_equal(value, o.value))

void D23bs_an_rec::show_value(bool replace, const char* label) const
{
    d23bs_show_number(value * degrees_per_radian, replace, label != nullptr ? label : d23bs_status_label(29, "a = "));
}

void D23bs_an_rec::register_class()
{
    basic_record_pool<D23bs_an_rec>("an_rec");
    basic_register_script_type("D23bs_an_rec", {{"norm", basic_get_real<D23bs_an_rec, &D23bs_an_rec::value>, nullptr},
                                                {"data", basic_get_real<D23bs_an_rec, &D23bs_an_rec::value>,
                                                 basic_set_real<D23bs_an_rec, &D23bs_an_rec::value>}});
    static const Zor_version stamp("mch/d23bs/src/v_an_rec", __DATE__, __TIME__);
}
