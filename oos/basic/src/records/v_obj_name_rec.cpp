#include "basic_records/v_obj_name_rec.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(Basic_obj_name_rec, "obj_name_rec")

Basic_obj_name_rec::Basic_obj_name_rec() = default;
Basic_obj_name_rec::~Basic_obj_name_rec() = default;

Basic_obj_name_rec& Basic_obj_name_rec::operator=(const Basic_obj_name_rec&) = default;

BASIC_MEMBER_COPY(Basic_obj_name_rec)

zor_boolean Basic_obj_name_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    Zor_object* read = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !basic_read_object(at, &read))
        return false;
    object = read;
    const char* text = nullptr;
    if (!kex_group_next(&at) || !kex_read_string(at, &text) || std::strlen(text) >= sizeof name)
        return false;
    std::strcpy(name, text);
    return true;
}

void Basic_obj_name_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_object(cell, object);
    basic_store_string(cell, name);
}

zor_boolean Basic_obj_name_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    if (basic_in_version(input, 0) == nullptr)
        return false;
    fil_read_reference(&object, false);
    return basic_get_text(basic_in(input), name, size);
}

zor_boolean Basic_obj_name_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    fil_write_object_reference(object);
    return out->put_string(name);
}

void Basic_obj_name_rec::FORM(void* form)
{
    basic_value_display().form(this, form);
}

void Basic_obj_name_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    function(&object, data);
}

zor_boolean Basic_obj_name_rec::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_obj_name_rec, n_basic_obj_name_rec)
BASIC_COMPARISON(Basic_obj_name_rec, o.object == object && std::strcmp(o.name, name) == 0)

void Basic_obj_name_rec::register_class()
{
    basic_record_pool<Basic_obj_name_rec>("obj_name_rec");
    basic_register_script_type("Basic_obj_name_rec", {});
    static const Zor_version stamp("oos/basic/src/v_obj_name_rec", __DATE__, __TIME__);
}
