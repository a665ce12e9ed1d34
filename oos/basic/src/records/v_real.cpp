#include "basic_records/v_real.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cmath>
#include <limits>

BASIC_DEFINE_POOL(Basic_real, "real")

Basic_real::Basic_real() = default;
Basic_real::~Basic_real() = default;

Basic_real& Basic_real::operator=(const Basic_real&) = default;

BASIC_MEMBER_COPY(Basic_real)

zor_boolean Basic_real::set(double number)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::fabs(number) > largest) {
        value = static_cast<float>(std::copysign(largest, number));
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

zor_boolean Basic_real::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    double number = 0.0;
    return kex_read_real(cell, &number) && set(number);
}

void Basic_real::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_real(cell, value);
}

zor_boolean Basic_real::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    if (in == nullptr)
        return false;
    const double number = in->get_float();
    if (in->read_error())
        return false;
    value = static_cast<float>(number);
    return true;
}

zor_boolean Basic_real::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_float(value);
}

void* Basic_real::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return basic_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

zor_boolean Basic_real::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_real, n_basic_real)
BASIC_COMPARISON(Basic_real, o.value == value)

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_real* v = basic_value_of<Basic_real>(object))
        kex_return_real(result, v->value);
}

zor_boolean set_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    double number = 0.0;
    if (Basic_real* v = basic_value_of<Basic_real>(object); v != nullptr && kex_read_real(value, &number))
        v->set(number);
    return true;
}
}  // namespace

void Basic_real::register_class()
{
    basic_record_pool<Basic_real>("real");
    basic_register_script_type("Basic_real", {{"data", get_data, set_data}});
    static const Zor_version stamp("oos/basic/src/v_real", __DATE__, __TIME__);
}
