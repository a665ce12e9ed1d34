/*
 * Stores and reads a text make-up: a font held as a pointer into the shared font fields, and the
 * references italic and mode. The writer puts form number 1, and the reader uses that number to
 * choose how the references are taken.
 */
#include "v2uru_values/s_makeup.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"

#include "dbm/zor_object.h"

#include <cstring>

g2d_makeup::g2d_makeup()
{
    // Looked up once, so constructing a record costs no search in the font table.
    static const char* const helvetica = v2uru_shared_font_name("Helvetica");
    font = helvetica;
}

void g2d_makeup::set_font(const char* name)
{
    font = v2uru_shared_font_name(name);
}

bool g2d_makeup::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_int(1) && out->put_bytes(font, font_size) &&
           v2uru_put_optional_reference(out, italic) && v2uru_put_optional_reference(out, mode);
}

bool g2d_makeup::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const int32_t form = in.i32();
    char name[font_size];
    in.bytes(name, font_size);
    if (!in.ok())
        return false;
    // A damaged field may lack its terminator; this guarantees one before the name is shared.
    name[font_size - 1] = 0;
    font = v2uru_shared_font_field(name);
    // Into the slots themselves: a forward reference is resolved there later.
    for (Zor_object** slot : {&italic, &mode}) {
        if (form > 0)
            in.optional_reference(slot);
        else
            in.reference(slot);
    }
    return in.ok();
}

void g2d_makeup::visit_references(dbm_object_ref_fn function, void* data)
{
    for (Zor_object** slot : {&italic, &mode})
        if (*slot != nullptr)
            function(slot, data);
}

bool g2d_makeup::references_evaluate() const
{
    // A missing reference counts as a failure, and mode is not evaluated once italic has failed.
    return italic != nullptr && italic->eval() && mode != nullptr && mode->eval();
}
