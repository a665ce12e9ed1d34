/*
 * Keeps an output format name as the text inherited from Basic_dynstring, with postscript as the
 * default. File input and the script attribute both work on that one text, and no check against a
 * list of formats is made here.
 */
#include "d23bs_values/v_format_rec.h"

#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "runtime/zor_version.h"

D23bs_format_rec::D23bs_format_rec()
{
    data = "postscript";
}

D23bs_format_rec::~D23bs_format_rec() = default;

void D23bs_format_rec::COPY(const Zor_value* source, int)
{
    // Copying from itself is skipped, and a source of another type leaves the text unchanged.
    if (source != this)
        if (const auto* other = dynamic_cast<const D23bs_format_rec*>(source))
            data = other->data;
}

zor_boolean D23bs_format_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return d23bs_read_text_record(input, &data);
}

void* D23bs_format_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

D23BS_NODE_OF(D23bs_format_rec, d23bs_value_index::format_rec)

void D23bs_format_rec::register_class()
{
    basic_register_script_type("D23bs_format_rec", {{"data", basic_get_text<Basic_dynstring, &Basic_dynstring::data>,
                                                     basic_set_text<Basic_dynstring, &Basic_dynstring::data>}});
    static const Zor_version stamp("mch/d23bs/src/v_format_rec", __DATE__, __TIME__);
}
