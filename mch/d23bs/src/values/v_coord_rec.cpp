#include "d23bs_values/v_coord_rec.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstdio>

BASIC_DEFINE_POOL(D23bs_coord_rec, "coord_rec")

D23bs_coord_rec::D23bs_coord_rec() = default;
D23bs_coord_rec::~D23bs_coord_rec() = default;

D23bs_coord_rec& D23bs_coord_rec::operator=(const D23bs_coord_rec&) = default;

BASIC_MEMBER_COPY(D23bs_coord_rec)

// A group of one to three numbers x, y, z; missing ones are 0. A first or
// second element that is no number, or more than three elements, refuse
// the group; a third that is no number counts as 0.
zor_boolean D23bs_coord_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* group = cell != nullptr ? cell->deref() : nullptr;
    const int n = kex_group_length(group);
    if (n < 1 || n > 3)
        return false;
    double c[3] = {0.0, 0.0, 0.0};
    element_pointer at = nullptr;
    kex_group_get_first(group, &at);
    for (int i = 0; i < n && at != nullptr; ++i, kex_group_next(&at))
        if (!kex_read_real(at->deref(), &c[i])) {
            if (i < 2)
                return false;
            c[i] = 0.0;
        }
    x = c[0];
    y = c[1];
    z = c[2];
    return true;
}

void D23bs_coord_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_real(cell, x);
    basic_store_real(cell, y);
    basic_store_real(cell, z);
}

zor_boolean D23bs_coord_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    if (in == nullptr || in->would_pass_end(24))
        return false;
    double c[3];
    for (double& v : c)
        d23bs_get_double(in, &v);
    x = c[0];
    y = c[1];
    z = c[2];
    return true;
}

zor_boolean D23bs_coord_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    return out != nullptr && out->put_double(x) && out->put_double(y) && out->put_double(z);
}

zor_boolean D23bs_coord_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_coord_rec, d23bs_value_index::coord_rec)

BASIC_COMPARISON(D23bs_coord_rec, GDGVector(x, y, z) == GDGVector(o.x, o.y, o.z))

std::string D23bs_coord_rec::norm_text() const
{
    char text[80];
    std::snprintf(text, sizeof text, "%-*.*g  %-*.*g", 12, 6, x, 12, 6, y);
    return text;
}

namespace {
void attr_get_norm(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* c = basic_value_of<D23bs_coord_rec>(object))
        kex_return_string(result, c->norm_text().c_str());
}

void attr_get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* c = basic_value_of<D23bs_coord_rec>(object))
        c->WRITE_TO_SYMBOL(result, &d23bs_symbol_context_data);
}

zor_boolean attr_set_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (auto* c = basic_value_of<D23bs_coord_rec>(object))
        c->READ_FROM_SYMBOL(value, &d23bs_symbol_context_data);
    return true;
}
}  // namespace

void D23bs_coord_rec::register_class()
{
    basic_record_pool<D23bs_coord_rec>("coord_rec");
    basic_register_script_type(
        "D23bs_coord_rec",
        {{"norm", attr_get_norm, nullptr},
         {"x", basic_get_real<D23bs_coord_rec, &D23bs_coord_rec::x>, basic_set_real<D23bs_coord_rec, &D23bs_coord_rec::x>},
         {"y", basic_get_real<D23bs_coord_rec, &D23bs_coord_rec::y>, basic_set_real<D23bs_coord_rec, &D23bs_coord_rec::y>},
         {"z", basic_get_real<D23bs_coord_rec, &D23bs_coord_rec::z>, basic_set_real<D23bs_coord_rec, &D23bs_coord_rec::z>},
         {"data", attr_get_data, attr_set_data}});
    static const Zor_version stamp("mch/d23bs/src/v_coord_rec", __DATE__, __TIME__);
}
