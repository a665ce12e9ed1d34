#pragma once

// The model-file reads of the module's records: each answers false, and
// leaves the target alone, when the buffer lacks the bytes (the position
// then stays where it was).

#include "runtime/mif_buffer.h"
#include "runtime/zor_dynstring.h"

#include <cstddef>
#include <cstdint>

class Zor_fil_model_input_class;
class Zor_fil_model_output_class;
class Zor_object;

// The stream of the reader a READ_FROM_FILE is handed, for a record stored
// at version 0 (none otherwise: the record is then refused without
// reading).
Zor_mif_buffer_class* d23bs_in(Zor_fil_model_input_class* input);
// The stream of the writer a WRITE_TO_FILE is handed (none for none).
Zor_mif_buffer_class* d23bs_out(Zor_fil_model_output_class* output);

bool d23bs_get_byte(Zor_mif_buffer_class* in, uint8_t* value);
bool d23bs_get_int(Zor_mif_buffer_class* in, int32_t* value);
bool d23bs_get_double(Zor_mif_buffer_class* in, double* value);
// A NUL-terminated string of at most size - 1 characters.
bool d23bs_get_text(Zor_mif_buffer_class* in, char* text, int32_t size);
bool d23bs_get_string(Zor_mif_buffer_class* in, Zor_dynstring* text);

// The text value's record (the text and its NUL) into the text: a record
// without its NUL is refused and leaves the text.
bool d23bs_read_text_record(Zor_fil_model_input_class* input, Zor_dynstring* text);

// An object reference that may be missing: a byte 1 and the reference, or
// a byte 0. The reader refuses another byte (the slot is then left alone).
bool d23bs_put_optional_reference(Zor_mif_buffer_class* out, Zor_object* object);
bool d23bs_get_optional_reference(Zor_mif_buffer_class* in, Zor_object** slot);

// Where a record's read began. A read that refuses the record goes back
// there, so that a damaged record leaves the reader where it found it.
class D23bs_read_start {
public:
    explicit D23bs_read_start(Zor_mif_buffer_class* in) : in_(in), start_(in != nullptr ? in->get_position() : 0) {}
    // Back to the start; false, the answer of a refused read.
    bool refuse() const
    {
        if (in_ != nullptr)
            in_->set_position(start_);
        return false;
    }

private:
    Zor_mif_buffer_class* in_;
    int32_t start_;
};

// The text (none: empty) into a name field of `size` bytes: cut to
// size - 1 characters, the rest of the field zero.
void d23bs_copy_name(char* to, std::size_t size, const char* text);
