#include "d23bs_values/v_att_list.h"

#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(D23bs_att_list, "att_list")

D23bs_att_list::D23bs_att_list() = default;
D23bs_att_list::~D23bs_att_list() = default;

void D23bs_att_list::COPY(const Zor_value* source, int)
{
    if (source != this)
        if (const auto* other = dynamic_cast<const D23bs_att_list*>(source)) {
            data = other->data;
            object = other->object;
        }
}

void D23bs_att_list::FIND_OBJECT(dbm_object_ref_fn function, void* data_)
{
    if (object != nullptr && function != nullptr)
        function(&object, data_);
}

zor_boolean D23bs_att_list::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return d23bs_read_text_record(input, &data);
}

void* D23bs_att_list::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

D23BS_NODE_OF(D23bs_att_list, d23bs_value_index::att_list)

BASIC_STUB_COMPARISON(D23bs_att_list)

void D23bs_att_list::register_class()
{
    basic_record_pool<D23bs_att_list>("att_list");
    basic_register_script_type("D23bs_att_list", {});
    static const Zor_version stamp("mch/d23bs/src/v_att_list", __DATE__, __TIME__);
}
