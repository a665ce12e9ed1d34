/*
 * Connects the control data to the model file and the script. The file reader passes on whether
 * the record version is above 0, and the list reader passes the current unit factor, so the shared
 * readers do the actual work. Scripts can read the kind of measure but not change it on its own.
 */
#include "v2uru_values/v_control_rec.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"
#include "d23bs_values/s_settings.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(V2uru_control_rec, "control_rec")

V2uru_control_rec::V2uru_control_rec() = default;
V2uru_control_rec::~V2uru_control_rec() = default;

V2URU_NODE_OF(V2uru_control_rec, v2uru_node_index::control_rec)

D2CON_COMPARISON(V2uru_control_rec, data() == o.data())

zor_boolean V2uru_control_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return read_from_file(input, basic_record_version(input) > 0);
}

zor_boolean V2uru_control_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    return read_from_list(cell, d23bs_current_unit_factor());
}

namespace {
void get_kindofmeasure(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (V2uru_control_rec* c = basic_value_of<V2uru_control_rec>(object)) {
        // The unsigned cast turns a negative kind into a very large number, so one comparison
        // catches both ends of the range: -1 and too large a kind both return 0.
        const auto k = static_cast<uint32_t>(c->kind);
        kex_return_integer(result, k < v2uru_measure_kind_count ? static_cast<int32_t>(k) : 0);
    }
}
}  // namespace

void V2uru_control_rec::register_class()
{
    basic_record_pool<V2uru_control_rec>("control_rec");
    basic_register_script_type(class_name, {{"kindofmeasure", get_kindofmeasure, v2uru_read_only_integer}});
    static const Zor_version stamp("mch/v2uru/src/v_control_re", __DATE__, __TIME__);
}
