/*
 * Keeps a fill style as a hatch kind and a hidden flag and converts it between three forms: the
 * script group of name and boolean, the five-byte file record, and the script attributes. Hatch
 * names are translated in one place, so the group reader and the hatch attribute accept the same
 * texts. The file record holds the hatch number instead, which is why its reader checks the range
 * itself.
 */
#include "d23bs_values/v_fillstyle_rec.h"

#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
// Indexed directly by the hatch kind, so the order must follow the constants from hatch_no to
// hatch_cross.
const char* const hatch_names[] = {"hatch_no", "hatch_single", "hatch_cross"};
}  // namespace

BASIC_DEFINE_POOL(D23bs_fillstyle_rec, "fillstyle_rec")

D23bs_fillstyle_rec::D23bs_fillstyle_rec() = default;
D23bs_fillstyle_rec::~D23bs_fillstyle_rec() = default;

D23bs_fillstyle_rec& D23bs_fillstyle_rec::operator=(const D23bs_fillstyle_rec&) = default;

BASIC_MEMBER_COPY(D23bs_fillstyle_rec)

const char* D23bs_fillstyle_rec::hatch_name(int32_t kind)
{
    // The range test guards the table access. The fallback text is not in the table, so
    // set_hatch_by_name() refuses it when it is read back.
    return kind >= hatch_no && kind <= hatch_cross ? hatch_names[kind] : "hatch_undefined";
}

bool D23bs_fillstyle_rec::set_hatch_by_name(const char* name)
{
    // The comparison is exact, including case. A null name matches nothing.
    for (int32_t kind = hatch_no; kind <= hatch_cross; ++kind)
        if (name != nullptr && std::strcmp(name, hatch_names[kind]) == 0) {
            hatch = kind;
            return true;
        }
    // No match leaves hatch as it was.
    return false;
}

// {name, hidden} and nothing more. The kind is taken as soon as its name is
// recognised, the flag only when it is a boolean.
zor_boolean D23bs_fillstyle_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* group = cell != nullptr ? cell->deref() : nullptr;
    element_pointer at = nullptr;
    if (!kex_group_get_first(group, &at))
        return false;
    const char* name = kex_get_string_readonly(at->deref());
    if (name == nullptr || !set_hatch_by_name(name))
        return false;
    if (!kex_group_next(&at))
        return false;
    bool flag = false;
    if (!kex_read_boolean(at->deref(), &flag))
        return false;
    hidden = flag ? 1 : 0;
    // A third element makes the result false, although hatch and hidden have been taken by then.
    return kex_last_element(at);
}

void D23bs_fillstyle_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_string(cell, hatch_name());
    basic_store_boolean(cell, hidden != 0);
}

zor_boolean D23bs_fillstyle_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    // Five bytes are the flag byte plus the four of the integer. Testing them together is why the
    // two gets below go unchecked.
    if (in == nullptr || in->would_pass_end(5))
        return false;
    uint8_t flag = 0;
    int32_t kind = 0;
    d23bs_get_byte(in, &flag);
    d23bs_get_int(in, &kind);
    // Both numbers are still in locals here, so a refused record changes neither member.
    if (flag > 1 || kind < hatch_no || kind > hatch_cross)
        return false;
    hidden = flag;
    hatch = kind;
    return true;
}

zor_boolean D23bs_fillstyle_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    // Flag first, then kind, as READ_FROM_FILE expects; the first failing put ends the chain.
    return out != nullptr && out->put_char(static_cast<char>(hidden)) && out->put_int(hatch);
}

void* D23bs_fillstyle_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

zor_boolean D23bs_fillstyle_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_fillstyle_rec, d23bs_value_index::fillstyle_rec)

BASIC_COMPARISON(D23bs_fillstyle_rec, hidden == o.hidden && hatch == o.hatch)

namespace {
void attr_get_hatch(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* f = basic_value_of<D23bs_fillstyle_rec>(object))
        kex_return_static_string(result, f->hatch_name());
}

zor_boolean attr_set_hatch(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (auto* f = basic_value_of<D23bs_fillstyle_rec>(object))
        if (const char* name = kex_get_string_readonly(value))
            f->set_hatch_by_name(name);
    // A value that is no text or no known name leaves the hatch unchanged, and the setter still
    // returns true.
    return true;
}

void attr_get_hidden(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* f = basic_value_of<D23bs_fillstyle_rec>(object))
        kex_return_boolean(result, f->get_hidden());
}

zor_boolean attr_set_hidden(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    if (auto* f = basic_value_of<D23bs_fillstyle_rec>(object); f != nullptr && kex_read_boolean(value, &flag))
        f->set_hidden(flag ? 1 : 0);
    return true;
}
}  // namespace

void D23bs_fillstyle_rec::register_class()
{
    basic_record_pool<D23bs_fillstyle_rec>("fillstyle_rec");
    basic_register_script_type("D23bs_fillstyle_rec", {{"hatch", attr_get_hatch, attr_set_hatch}, {"hidden", attr_get_hidden, attr_set_hidden}});
    // Being a function static, the stamp is built once, on the first registration.
    static const Zor_version stamp("mch/d23bs/src/v_fillstyle_rec", __DATE__, __TIME__);
}
