#pragma once

// The point entries of a section symbol and a section line (a doubly
// linked list that the symbol record owns and frees), and the surface
// symbol data of a symbol record.
//
// An entry owns its point record and its label text (none, or a text that
// may be empty); its links are the list's, which the owner sets.

#include "d2con_values/v_point_rec.h"
#include "gdglib/gdg_vector.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <optional>
#include <string>

class symbol_point_entry {
public:
    symbol_point_entry();
    // An entry behind `previous`.
    explicit symbol_point_entry(symbol_point_entry* previous);
    symbol_point_entry(const symbol_point_entry&) = delete;
    // Copies both links as they are, the point, the text and both offsets.
    symbol_point_entry& operator=(const symbol_point_entry& other);

    // A fresh copy of the text; an empty text stays an empty text.
    void set_text(const char* text);
    // None when the entry has no text.
    const char* get_text() const { return text ? text->c_str() : nullptr; }

    symbol_point_entry* get_next() const { return next; }
    void set_next(symbol_point_entry* entry) { next = entry; }
    void set_prev(symbol_point_entry* entry) { prev = entry; }
    void set_point(const D2con_point_rec& p) { point.COPY(&p, 0); }
    const GDGVector& get_vector() const { return label_offset; }
    const GDGVector& get_text_offset() const { return text_offset; }
    void set_label_offset(double x, double y, double z) { label_offset.set(x, y, z); }
    void set_text_offset(double x, double y, double z) { text_offset.set(x, y, z); }

    symbol_point_entry* next = nullptr;
    symbol_point_entry* prev = nullptr;
    D2con_point_rec point;
    std::optional<std::string> text;
    // The label's offset from the point, in the local frame of the line.
    GDGVector label_offset;
    // For section lines, the text's offset from the label.
    GDGVector text_offset;
};

// The surface symbol data: seven texts, the direction (0 "dpar" ...
// 6 "ddummy") and the symbol form (0 "rnormal" ... 5 "rcirclearound").
struct rawsymbol_data {
    Zor_dynstring a1, a2, b, c1, c2, e, f;
    int32_t direction = 0;
    int32_t rawsymbol = 0;
};
