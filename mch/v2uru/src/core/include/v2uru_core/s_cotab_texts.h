#pragma once

// The pieces of a coordinate table (measure_cotab): the hidden points that
// anchor its texts and the texts themselves, all auxiliary results of the
// action, found again by their number and key object on every execution.
// A row is one framed text whose columns are the table's cells.

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

#include <array>
#include <cstdint>
#include <string>

class V2uru_cotabcontrol_rec;
class text_rec;
class stringframe_rec;

// The make-up every text of a table takes from the dimension.
struct V2uru_cotab_style {
    std::string font;
    Zor_object* italic = nullptr;
    Zor_object* mode = nullptr;
};

// The point result (number, key): its position (internal coordinates of the
// world) and world set, hidden, committed. None when it cannot be made.
Zor_object* v2uru_cotab_aux_point(Zor_action* action, int16_t number, Zor_object* key, const GDGVector& position,
                                  Zor_object* world);

// The one-line text result (number, key) at the placement point, with the
// position code (a textpos field), unframed; hidden when asked.
Zor_object* v2uru_cotab_cell_text(Zor_action* action, int16_t number, Zor_object* key, const V2uru_cotab_style& style,
                                  zor_node_rec* position_code, double height, Zor_object* placement,
                                  const std::string& text, bool hide);

// The cells of a row: number, X, Y, radius, angle, diameter, tolerance, comment.
using V2uru_cotab_cells = std::array<std::string, 8>;

struct V2uru_cotab_row {
    Zor_object* text = nullptr;
    // Up to the tolerance column: where the tolerance texts start.
    double width = 0.0;
};

// A framed row text (number, key) at the placement point, one cell per
// column that the control shows. Border 0 (all) makes the header.
V2uru_cotab_row v2uru_cotab_row_text(Zor_action* action, int16_t number, Zor_object* key,
                                     const V2uru_cotab_style& style, zor_node_rec* position_code, double height,
                                     double digit_width, Zor_object* placement, int32_t border,
                                     const V2uru_cotabcontrol_rec& control, const V2uru_cotab_cells& cells);

// A new cell after `previous` (the first of the text when none) with its
// width and alignment.
stringframe_rec* v2uru_cotab_append_cell(text_rec& text, const std::string& cell, double width, int32_t align);

// The width of one digit in a table of text height `height` in the font.
double v2uru_cotab_digit_width(const char* font, double height);

// The drafts: the cursor (view coordinates) as the offset of an element's
// number from its element (the entry whose place is `place`) and as the
// offset of the reference number from the origin of the table's world.
bool v2uru_cotab_number_offset(Zor_action* action, Zor_object* place, const GDGVector& view, GDGVector* offset);
bool v2uru_cotab_reference_offset(Zor_action* action, const GDGVector& view, GDGVector* offset);
