/*
 * Holds how a balloon is displayed: two switches, pos and id, packed in one flag word, and a form
 * kept as an index into a table of names. The model file stores the two numbers as they are, while
 * the script list shows the switches as 0 or 1 and the form by name. Scripts change the record
 * through the list as a whole, since the single attributes are read-only.
 */
#include "v2uru_values/v_balloon_records.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(V2uru_balloondisp_rec, "balloondisp_rec")

V2uru_balloondisp_rec::V2uru_balloondisp_rec() = default;
V2uru_balloondisp_rec::~V2uru_balloondisp_rec() = default;

V2uru_balloondisp_rec& V2uru_balloondisp_rec::operator=(const V2uru_balloondisp_rec&) = default;

BASIC_MEMBER_COPY(V2uru_balloondisp_rec)

V2URU_NODE_OF(V2uru_balloondisp_rec, v2uru_node_index::balloondisp_rec)

D2CON_COMPARISON(V2uru_balloondisp_rec, flags == o.flags && form == o.form)

zor_boolean V2uru_balloondisp_rec::handle_node_event(zor_node_rec*, void*)
{
    return false;
}

namespace {
// The position in this table is the form number used in the record and in the model file, so "box"
// is 2. Changing the order would give stored records another form, and the table needs an entry
// for each number up to invis.
constexpr const char* form_names[] = {"bal_line", "bal_circle", "box", "invis"};
}

const char* V2uru_balloondisp_rec::form_name() const
{
    // The file reader takes the form number unchecked, so the range is tested here before the
    // table is used. The substitute name is not in the table, and set_form refuses it.
    return form >= 0 && form <= invis ? form_names[form] : "rep_undefined";
}

bool V2uru_balloondisp_rec::set_form(const char* name)
{
    // A null or unknown name leaves the form as it was.
    for (int32_t i = 0; i <= invis; ++i)
        if (name != nullptr && std::strcmp(name, form_names[i]) == 0) {
            form = i;
            return true;
        }
    return false;
}

zor_boolean V2uru_balloondisp_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_int(static_cast<int32_t>(flags)) && out->put_int(form);
}

zor_boolean V2uru_balloondisp_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    // Both numbers are read before either is stored, so a payload that ends early changes nothing.
    const int32_t f = in.i32();
    const int32_t shape = in.i32();
    if (!in.ok())
        return false;
    flags = static_cast<uint32_t>(f);
    form = shape;
    return true;
}

void V2uru_balloondisp_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    // The list has the shape ((pos, id), form). With pos on, id off and form 1 it is ((1, 0),
    // "bal_circle").
    Kex_symbol_rec shown;
    kex_init_group_return(&shown);
    v2uru_store_integer(&shown, pos() ? 1 : 0);
    v2uru_store_integer(&shown, id() ? 1 : 0);
    kex_store_group_symbol(cell, &shown);
    v2uru_store_string(cell, form_name());
}

zor_boolean V2uru_balloondisp_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    V2uru_list items(cell);
    if (!items.is_list || !items.more())
        return false;
    V2uru_list shown(items.next());
    int32_t a = 0, b = 0;
    // Two numbers are needed in the inner list; further ones are ignored.
    if (!shown.is_list || shown.size() < 2 || !kex_read_integer(shown.items[0], a) ||
        !kex_read_integer(shown.items[1], b))
        return false;
    // Only the lowest bit of each number counts.
    set_pos((a & 1) != 0);
    // The switches are already stored when the form is read, so an unknown form name refuses the
    // list but keeps the new pos and id.
    set_id((b & 1) != 0);
    const char* name = nullptr;
    return kex_read_string(items.next(), &name) && set_form(name);
}

namespace {
using D = V2uru_balloondisp_rec;

void get_pos(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (D* d = basic_value_of<D>(object))
        kex_return_integer(result, d->pos() ? 1 : 0);
}

void get_id(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (D* d = basic_value_of<D>(object))
        kex_return_integer(result, d->id() ? 1 : 0);
}

void get_form(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (D* d = basic_value_of<D>(object))
        kex_return_local_string(result, d->form_name());
}
}  // namespace

void V2uru_balloondisp_rec::register_class()
{
    basic_record_pool<V2uru_balloondisp_rec>("balloondisp_rec");
    // Read-only: an assignment of the attribute's type succeeds and changes nothing.
    basic_register_script_type(class_name, {{"pos", get_pos, v2uru_read_only_integer},
                                            {"id", get_id, v2uru_read_only_integer},
                                            {"form", get_form, v2uru_read_only_string}});
    static const Zor_version stamp("mch/v2uru/src/v_balloondis", __DATE__, __TIME__);
}
