/*
 * Bounds-checked reading and writing of the small parts that records in a model file are made of.
 * A record's reader obtains its buffer from d23bs_in and hands it to the getters, which treat a
 * null buffer as a failed read, so the result of d23bs_in can be passed on untested. Fixed-size
 * values are checked for room beforehand; strings, whose length is not known in advance, are read
 * first and the position is put back on failure.
 */
#include "s_record_io.h"


#include "basic_records/v_pattern.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"

#include <cstring>


Zor_mif_buffer_class* d23bs_in(Zor_fil_model_input_class* input)
{
    return basic_in_version(input, 0);
}

Zor_mif_buffer_class* d23bs_out(Zor_fil_model_output_class* output)
{
    return basic_out(output);
}

bool d23bs_get_byte(Zor_mif_buffer_class* in, uint8_t* value)
{
    if (in == nullptr || in->would_pass_end(1))
        return false;
    *value = static_cast<uint8_t>(in->get_char());
    return true;
}

bool d23bs_get_int(Zor_mif_buffer_class* in, int32_t* value)
{
    if (in == nullptr || in->would_pass_end(4))
        return false;
    *value = in->get_int();
    return true;
}

bool d23bs_get_double(Zor_mif_buffer_class* in, double* value)
{
    if (in == nullptr || in->would_pass_end(8))
        return false;
    *value = in->get_double();
    return true;
}

bool d23bs_get_text(Zor_mif_buffer_class* in, char* text, int32_t size)
{
    // Done before the null check, so the text is a valid empty string after every failure; size
    // must be at least 1.
    text[0] = 0;
    if (in == nullptr)
        return false;
    const int32_t start = in->get_position();
    if (in->get_string(text, size))
        return true;
    in->set_position(start);
    text[0] = 0;
    return false;
}

bool d23bs_get_string(Zor_mif_buffer_class* in, Zor_dynstring* text)
{
    if (in == nullptr)
        return false;
    // Read into a local first, so that a string that breaks off halfway does not reach the
    // caller's text.
    Zor_dynstring read;
    const int32_t start = in->get_position();
    if (!in->get_string(read)) {
        in->set_position(start);
        return false;
    }
    *text = read;
    return true;
}

bool d23bs_read_text_record(Zor_fil_model_input_class* input, Zor_dynstring* text)
{
    return d23bs_get_string(d23bs_in(input), text);
}

bool d23bs_put_optional_reference(Zor_mif_buffer_class* out, Zor_object* object)
{
    if (out == nullptr || !out->put_char(object != nullptr ? 1 : 0))
        return false;
    if (object != nullptr)
        fil_write_object_reference(object);
    return true;
}

bool d23bs_get_optional_reference(Zor_mif_buffer_class* in, Zor_object** slot)
{
    uint8_t present = 0;
    // A flag byte above 1 has been consumed by the time it is refused; D23bs_read_start is the
    // means to go back over it.
    if (!d23bs_get_byte(in, &present) || present > 1)
        return false;
    *slot = nullptr;
    if (present == 1)
        fil_read_reference(slot, false);
    // The reference read gives no answer that is used here, so the buffer's error state decides;
    // the slot has been cleared by then.
    return !in->read_error();
}

void d23bs_copy_name(char* to, std::size_t size, const char* text)
{
    if (to == nullptr || size == 0)
        return;
    // Zeroing the whole field also ends the string, since strncpy copies at most size - 1 bytes:
    // size 4 and "abcdef" give "abc" and a zero.
    std::memset(to, 0, size);
    if (text != nullptr)
        std::strncpy(to, text, size - 1);
}
