#pragma once

// The data of a text of the drawing (the data part of V2uru_text_rec): a
// plain text (one column whose text may hold line breaks) or a text frame
// (one column a record, each with its width and alignment), where it
// stands and how it is set, and optionally the curve it runs along.
//
// Ownership: the data owns its columns (elements of the pool
// "stringframe_rec", freed one by one), its frame style and its carrier
// curve; copies are deep.
//
// Script list form (appended to the record's list after its world):
// height, angle (degrees), then for a plain text the first column's text,
// for a frame the list of columns (text, width, alignment name), the line
// spacing, the border's name and the frame style's own list; last the
// position. Model-file payload: height, angle, the column count and each
// column (text, width, alignment byte), the position, mirror, textpos,
// block, framed, line spacing, border, the frame style's file form; from
// record version 1 on the character spacing, a carrier byte and the
// carrier curve.

#include "d23bs_values/v_styletype_rec.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"
#include "runtime/zor_dynstring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Zor_fil_model_input_class;

class Zor_fil_model_output_class;
class Kex_symbol_rec;

// The alignments of a frame column ("text_left" ... "text_right5").
namespace v2uru_frame_align {
constexpr int32_t text_left = 0, text_middle = 1, text_right = 2, text_right1 = 3, text_right5 = 7;
constexpr int32_t count = 8;
}  // namespace v2uru_frame_align

// The borders of a frame ("border_all" ... "border_none").
namespace v2uru_bordertype {
constexpr int32_t border_all = 0, border_top = 1, border_bottom = 2, border_vertical = 3, border_none = 4;
constexpr int32_t count = 5;
}  // namespace v2uru_bordertype

// The mirror kinds ("mnone", "mx", "my", "mxy").
namespace v2uru_mir {
constexpr int32_t mnone = 0, mx = 1, my = 2, mxy = 3;
}  // namespace v2uru_mir

const char* v2uru_frame_align_name(int32_t align);
const char* v2uru_border_name(int32_t border);
const char* v2uru_mirror_name(int32_t mirror);

// One column of a text.
class stringframe_rec {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* column, std::size_t size) noexcept;

    stringframe_rec() = default;
    stringframe_rec(const stringframe_rec&) = delete;
    stringframe_rec& operator=(const stringframe_rec&) = delete;

    // Next null, the empty text, width 0, "text_left".
    void clear();
    void set_next(stringframe_rec* column) { next = column; }
    // Text, width and alignment.
    void copy(const stringframe_rec& source);
    // (text, width, alignment name).
    void write_to_list(Kex_symbol_rec* list) const;
    // Exactly those three elements, the name one of the eight.
    bool read_from_list(const Kex_symbol_rec* cell);
    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);

    stringframe_rec* next = nullptr;
    Zor_dynstring text;
    double width = 0.0;
    int32_t align = v2uru_frame_align::text_left;
};

class text_rec {
public:
    text_rec() = default;
    text_rec(const text_rec& other);
    text_rec& operator=(const text_rec& other);
    ~text_rec();

    // Everything but mirror and textpos; the columns and the carrier are
    // replaced by copies of the source's only when the source has them.
    void copy_text(const text_rec& source);
    // copy_text, then mirror and textpos.
    void copy(const text_rec& source);
    // The position, and the carrier when there is one.
    void transform(const GDGMatrix& m);

    // block := the first column's text holds a line feed or a carriage
    // return (unchanged without a column); the answer is block.
    bool has_line_break();
    // 1 + the line feeds and carriage returns of the first column's text;
    // 0 without a column.
    int32_t row_count() const;
    int32_t column_count() const;
    bool is_valid() const { return true; }
    void for_each_object(void (*)(Zor_object**, void*), void*) {}

    // Gives the columns back.
    void clear_lines();
    // A new cleared column behind the last one (the first becomes lines).
    stringframe_rec* append_column();
    // The first column's text ("" without a column).
    const char* first_text() const;
    // The carrier (none) is freed and replaced by a copy.
    void set_carrier_copy(const GDGCurve* curve);
    void free_carrier();

    void write_to_list(Kex_symbol_rec* list) const;
    // From the list's element `at` on; the text part must end the list.
    bool read_from_list(const std::vector<Kex_symbol_rec*>& items, std::size_t& at);
    void write_columns_to_list(Kex_symbol_rec* list) const;
    bool read_columns_from_list(const Kex_symbol_rec* cell, stringframe_rec* first);
    bool write_to_file(Zor_fil_model_output_class* output, int version) const;
    // False for a short or damaged payload (the data keeps what was read);
    // a code out of its range leaves its field as it was.
    bool read_from_file(Zor_fil_model_input_class* input, int version);

    double height = 1.0;
    double angle = 0.0;
    GDGVector position;
    stringframe_rec* lines = nullptr;
    int32_t mirror = v2uru_mir::mnone;
    // The block point the position is: 3 x column + row (begint 0 ... endv 8).
    int32_t textpos = 2;
    bool block = false;
    bool framed = false;
    double line_spacing = 0.0;
    int32_t border = v2uru_bordertype::border_none;
    D23bs_styletype_rec frame_style;
    double char_spacing = 0.0;
    GDGCurve* carrier = nullptr;
};
