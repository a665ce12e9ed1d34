#pragma once

// A text of any length; its record is the text and its NUL. The text of
// the script programs that user definitions keep is one, with its file and
// counted forms.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_dynstring : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_dynstring);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The whole content of a file; false when it cannot be read.
    zor_boolean read_from_text_file(const char* path);
    // Replaces the file by the text (an empty text gives an empty file):
    // written beside it and renamed over it, with mode 0666 less the umask,
    // so that a shorter text never leaves the end of a longer one behind.
    zor_boolean write_to_text_file(const char* path) const;
    // The counted form: a 32-bit length, then the characters without NUL
    // (written into the stream given).
    zor_boolean read_counted(Zor_mif_buffer_class* in);
    zor_boolean write_counted(Zor_mif_buffer_class* out) const;

    Zor_dynstring data;
};

// The file and counted forms of any text.
zor_boolean basic_read_text_file(const char* path, Zor_dynstring* text);
zor_boolean basic_write_text_file(const char* path, const Zor_dynstring& text);
zor_boolean basic_read_counted(Zor_mif_buffer_class* in, Zor_dynstring* text);
zor_boolean basic_write_counted(Zor_mif_buffer_class* out, const Zor_dynstring& text);
