#pragma once

// The symbolic file name: the value through which typed files (models, user
// definitions, external layers, scripts ...) are named. It holds a
// directory, a base name, an extension and the reason of an access ("r",
// "w", "a", "o" or empty). The basic module's file-name value derives from
// it; this layer only needs these members.
//
// Its schema node is the value node named "symbolic_name" (none while no
// module registers one: such values then write no node reference prefix).

#include "dbm/zor_value.h"
#include "runtime/zor_dynstring.h"

class Zor_symbolic_name : public Zor_value {
public:
    Zor_symbolic_name() = default;
    explicit Zor_symbolic_name(const char* text) { set_text(text); }

    // Splits a path at its last '/' (or '\\') and its last '.'.
    void set_text(const char* text);
    // Directory, '/', base name and, with an extension, '.' and extension.
    Zor_dynstring get_full_name() const;
    // The full name with "#/" and "~/" expanded.
    Zor_dynstring get_extended_name() const;

    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;

    Zor_dynstring directory;
    Zor_dynstring basename;
    Zor_dynstring extension;
    Zor_dynstring reason;
};

// The value node "symbolic_name", or none.
zor_node_rec* loc_symbolic_name_node();
// A new symbolic name value of that node for a text (null without node).
Zor_value* loc_new_symbolic_name(const char* text);
zor_boolean loc_is_symbolic_name(const Zor_value* value);
// The full name of a symbolic name value ("" for another value).
Zor_dynstring loc_symbolic_name_text(const Zor_value* value);
// The text a stored plain path stands for.
Zor_dynstring loc_string_to_symb_name_text(const char* text);
