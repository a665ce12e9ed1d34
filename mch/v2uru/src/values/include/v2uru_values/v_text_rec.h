#pragma once

// The value of a text of the drawing (the text object and the texts the
// text commands compute): the drawable part (world, colour, flags), the
// make-up part (font, italic and width-factor objects) and the text data
// (v2uru_values/s_text_data.h), in this order in memory, in the model file
// and in the script form. Node text_rec, record version 1.
//
// The text block is the rectangle spanned by the writing direction and its
// normal. Its nine points (kinds 0 to 8, 3 x column + row: columns
// beginning, middle, end; rows top, middle, bottom) are found from the
// position, which is the point of the kind textpos. Mirroring: mx lets the
// rows run upwards, my reverses the writing direction, mxy does both.
//
// Metrics need the italic and width-factor objects (is_complete tells);
// without them the slope is 0 and the width factor 1. Sizes are in the
// world's units; font widths in units of the character height.
//
// Two records are equal when their text data and make-up are: height,
// angle, position, mirror, textpos, block, framed, line spacing, border,
// frame style, the columns (texts, widths, alignments), the character
// spacing, the carrier and the make-up's font and objects.

#include "v2uru_values/s_makeup.h"
#include "v2uru_values/s_text_data.h"
#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"
#include "d2con_values/s_drawable.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

class grs_font_rec;
class world_2d_rec;
struct boxing_rec;

class V2uru_text_rec : public V2uru_value, public g2d_drawable, public g2d_makeup, public text_rec {
public:
    BASIC_VALUE_CLASS(V2uru_text_rec);
    static constexpr const char* class_name = "V2uru_text_rec";
    static constexpr int record_version = 1;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // ---- metrics ----
    double get_height() const { return height; }
    // The width-factor object's proportion; 1 when it is 0.00001 or less in
    // magnitude (and without object).
    double width_factor() const;
    // The tangent of the italic angle brought into [0, 2 pi); +-32767 at
    // +-90 degrees; 0 without object.
    double italic_slope() const;
    // The output font of the make-up's font name (the default font when it
    // is missing).
    const grs_font_rec* font() const;
    double widest_row_width() const;
    double run_length() const;
    double block_width() const;
    double block_height() const;
    // The rows of a frame column at its width, and the widest row; with
    // `insert` the blanks where rows break become line feeds.
    int32_t wrap_column(stringframe_rec& column, bool insert, double* widest) const;
    int32_t wrap_column(const stringframe_rec& column, double* widest) const;
    // The largest row count of the columns (at least 1).
    int32_t frame_rows() const;

    // ---- geometry ----
    GDGVector row_step() const;
    GDGVector direction() const;
    GDGVector block_offset(int32_t kind, double c, double s, double w, double h) const;
    GDGVector baseline_offset(int32_t kind, double c, double s, double h) const;
    GDGVector block_point(int32_t kind) const;
    GDGVector carrier_point(int32_t kind) const;
    // The points of kinds 2, 0, 8 and 6.
    void corners(GDGVector* c2, GDGVector* c0, GDGVector* c8, GDGVector* c6) const;
    double distance(const GDGVector& point) const;
    void box(boxing_rec* box) const;
    void box(GDGVector* min, GDGVector* max) const;

    // ---- frame layout ----
    // The start of the first row from the block point p (kind 0).
    GDGVector first_row_start(const GDGVector& p, const GDGVector& u, const GDGVector& v) const;
    // A frame column's alignment moves `start`; its row count goes to rows
    // and raises max_rows. Nothing for a plain text.
    void column_start(const grs_font_rec* font, stringframe_rec& column, const GDGVector& u, int32_t* rows,
                      int32_t* max_rows, GDGVector* start);

    // The character at position n (counting from 1, line breaks not
    // counted) of the text: its start point, the writing angle there (in:
    // the text's angle) and its offset in the first column's text. False,
    // and the point and angle as they were, for a position below 1 or
    // beyond the text.
    // `column` (when given) gets the column whose text holds it.
    bool locate_character(int32_t n, const grs_font_rec* font, double* angle_io, GDGVector* point,
                          std::size_t* offset, const stringframe_rec** column = nullptr);

    // ---- changes ----
    // This record becomes the source carried by the matrix (see the source).
    void transform_from(const V2uru_text_rec& source, const GDGMatrix& matrix, bool allow_mirror);
    V2uru_text_rec* d3_to_intern(V2uru_text_rec* memory);
    V2uru_text_rec* intern_to_d3(V2uru_text_rec* memory);
    // The italic and width-factor objects both evaluate.
    bool is_complete() const;
    const world_2d_rec* world_record() const;
};

// |x| < 0.00001.
bool v2uru_is_nearly_zero(double x);
