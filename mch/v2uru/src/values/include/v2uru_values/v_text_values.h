#pragma once

// Two small values that carry text outside a text annotation:
//
// - V2uru_textfile: a multi-line text as one string (rows separated by line
//   feeds), the text of a text block. File form: the text as one
//   NUL-terminated string, written in pieces so that a text of any length
//   fits the model file's buffer. Script form: the list of its non-empty
//   rows (split at line feeds and carriage returns); reading takes a
//   non-empty list of strings, joined by line feeds. Node textfile.
//
// - V2uru_textproperty: the properties of one character of a text (a flag,
//   the character, the font name, the italic angle and the width factor),
//   which the text-to-geometry command keeps to tell whether its character
//   changed. File form: flag, character, font, italic angle, width factor.
//   It has no script form: writing leaves the cell, reading accepts any
//   cell and changes nothing. Node textproperty.

#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>

class V2uru_textfile : public V2uru_value {
public:
    BASIC_VALUE_CLASS(V2uru_textfile);
    static constexpr const char* class_name = "V2uru_textfile";
    // The size of the pieces the text is written in.
    static constexpr int32_t piece_size = 2048;
    // The text editor window with OK and Cancel, which the display side
    // installs (v2uru_values/s_textfile_form.h); without it the form says
    // so, and the text is given by a script or the model converter.
    void FORM(void* form) override;
    // Whether FORM builds the editor: callers that would wait on the form
    // for an answer refuse while it does not.
    static bool has_editor();
    zor_boolean handle_node_event(zor_node_rec*, void*) override { return false; }

    Zor_dynstring text;
};

class V2uru_textproperty : public V2uru_value {
public:
    BASIC_VALUE_CLASS(V2uru_textproperty);
    static constexpr const char* class_name = "V2uru_textproperty";
    zor_boolean handle_node_event(zor_node_rec*, void*) override { return false; }

    uint8_t flag = 0;
    uint8_t character = 0;
    Zor_dynstring font;
    double italic_angle = 0.0;
    double width_factor = 0.0;
};
