#pragma once

// The value record of a variable object: a named number of the
// construction (`kind` 'r' a plain number, 'l' a length, 'a' an angle in
// degrees, 's' accepted as well), the formula it was computed from, and the
// text "name = value" shown at `position` with the height `text_height`.
//
// File form: the drawable part (nothing more in its short form), the
// construction part's version word, the kind byte, the value, the name, the
// text height, a 16-bit formula word (1 and the formula, or 0) and the
// position. Script form: {world, th, kind, value, {x, y[, z]}, var_name};
// the formula is not part of it.

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

#include <optional>
#include <string>

class var_rec {
public:
    // The kind letters a record stores.
    static bool valid_kind(char kind) { return kind == 'r' || kind == 'l' || kind == 'a' || kind == 's'; }

    char kind = 0;
    double value = 0.0;
    std::optional<std::string> expression;
    std::string var_name;
    double text_height = 0.0;
    GDGVector position;
};

class D2con_var_rec : public D2con_value, public g2d_drawable, public g2d_construction, public var_rec {
public:
    BASIC_VALUE_CLASS(D2con_var_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The text shown after the name and " = ": the value with 7 decimals,
    // trailing zeros stripped (as stored: a length is not converted).
    std::string value_text() const;
    // The width of "name = value" at the text height.
    double text_width() const;
    // The text's box: from the position to the position plus (width, height).
    void box(GDGVector* low, GDGVector* high) const;
    // The source's variable and world, the position moved by the matrix.
    void transform(const D2con_var_rec& source, const GDGMatrix& m);
    void assign_transformed(const D2con_var_rec& source, const GDGMatrix& m) { transform(source, m); }
    D2con_var_rec* intern_to_d3(D2con_var_rec* work) const;
};
