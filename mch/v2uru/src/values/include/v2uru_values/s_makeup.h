#pragma once

// The make-up part of the module's drawn records (dimensions, symbols,
// texts): the font of the record's texts and the objects that give the
// italic angle ("italic", default object "italic_angle") and the text
// proportion ("mode", default object "text_prop").
//
// Invariant: `font` always points to 32 bytes holding a terminated name of
// at most 31 characters, shared by every record of the same 32 bytes
// (v2uru_values/s_font_names.h); a name set is copied in bounded with zeros
// after it, and the last byte is forced to zero when the 32 bytes come from
// a file (the bytes after the name then stay as read).
//
// File form: the form number (int32, always 1), the 32 font bytes, then the
// two references, each a presence byte and the reference; a form number of
// 0 or less stores the two references without presence bytes. The part
// adds nothing to a record's script list and takes nothing from it.

#include "v2uru_values/s_font_names.h"

#include "dbm/zor_value.h"

#include <cstdint>

class Zor_fil_model_input_class;

class Zor_fil_model_output_class;
class Zor_object;

class g2d_makeup {
public:
    static constexpr int font_size = static_cast<int>(v2uru_font_field_size);

    g2d_makeup();
    g2d_makeup(const g2d_makeup& other) = default;
    g2d_makeup& operator=(const g2d_makeup& other) = default;

    // At most 31 characters of the name; a null name gives the empty one.
    void set_font(const char* name);
    const char* get_font() const { return font; }

    bool write_to_file(Zor_fil_model_output_class* output) const;
    // False, and the part as it was, on a short or damaged form.
    bool read_from_file(Zor_fil_model_input_class* input);
    void visit_references(dbm_object_ref_fn function, void* data);
    // The italic object evaluates, and then the mode object.
    bool references_evaluate() const;

    Zor_object* italic = nullptr;
    Zor_object* mode = nullptr;
    const char* font;  // the shared 32 bytes, never null
};
