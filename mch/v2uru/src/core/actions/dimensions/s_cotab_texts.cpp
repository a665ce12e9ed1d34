// The hidden points and the texts of a coordinate table: each an auxiliary
// result of the table's action, rewritten on every execution so that the
// table follows its elements.

#include "v2uru_core/s_cotab_texts.h"

#include "v2uru_core/o_text.h"
#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_values/v_cotabcontrol_rec.h"
#include "v2uru_values/v_text_rec.h"

#include "d23bs_values/v_font_rec.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_point_rec.h"
#include "grs/grs_font.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

namespace {

// The drawable flag that hides a result.
constexpr uint32_t hidden_flag = 0x10;

// Fetches the text that belongs to this number and key, creating it at the first execution, and
// applies the table's style to it. Because later executions find the same object, the number and
// key of a cell must stay the same from one run to the next. Null means that no text object was
// obtained.
V2uru_text* text_result(Zor_action* action, int16_t number, Zor_object* key, const V2uru_cotab_style& style,
                        zor_node_rec* position_code)
{
    auto* text = dynamic_cast<V2uru_text*>(action->find_or_create_result(&n_v2uru_text, number, 1, key));
    if (text == nullptr)
        return nullptr;
    D23bs_font_rec font;
    font.data = style.font.c_str();
    text->SET_PROPERTY(&n_v2uru_text_font, &font);
    // A null italic or mode code leaves that property of the text as it is.
    if (style.italic != nullptr)
        text->SET_PROPERTY(&n_v2uru_text_italic, style.italic);
    if (style.mode != nullptr)
        text->SET_PROPERTY(&n_v2uru_text_mode, style.mode);
    text->SET_PROPERTY(&n_v2uru_text_pos, position_code);
    return text;
}

// Position and world of the placement point.
void place_at(V2uru_text_rec& r, Zor_object* placement)
{
    const auto* point = dynamic_cast<D2con_point*>(placement);
    const D2con_point_rec* p = point != nullptr ? point->record() : nullptr;
    // If the placement is not a point with a record, the text keeps the position and world it
    // already has.
    if (p == nullptr)
        return;
    r.position = p->get_point();
    r.world = p->world;
}

}  // namespace

// Moves the point kept under this number and key to the given position and world, creating it if
// needed. It is hidden again on each call, and the geometry is written between access_geo and
// update_geo.
Zor_object* v2uru_cotab_aux_point(Zor_action* action, int16_t number, Zor_object* key, const GDGVector& position,
                                  Zor_object* world)
{
    auto* point = dynamic_cast<D2con_point*>(action->find_or_create_result(&n_d2con_point, number, 1, key));
    if (point == nullptr)
        return nullptr;
    Zor_key k;
    D2con_point_rec* p = point->access_geo(k);
    p->set_point(position);
    p->world = world;
    p->set_flags(hidden_flag, true);
    point->update_geo(k, false);
    return point;
}

// Writes a single cell as a text of its own, unframed, without a border and at angle 0. Style
// properties are set by text_result before the record is opened for the geometry. Returns null
// when there is no text to write to.
Zor_object* v2uru_cotab_cell_text(Zor_action* action, int16_t number, Zor_object* key, const V2uru_cotab_style& style,
                                  zor_node_rec* position_code, double height, Zor_object* placement,
                                  const std::string& text, bool hide)
{
    V2uru_text* result = text_result(action, number, key, style, position_code);
    if (result == nullptr)
        return nullptr;
    Zor_key k;
    V2uru_text_rec& r = *result->access_geo(k);
    r.height = height;
    r.angle = 0.0;
    place_at(r, placement);
    r.line_spacing = 0.0;
    r.border = v2uru_bordertype::border_none;
    r.framed = false;
    // The text may be left from an earlier execution; without clearing, its old columns would
    // remain in front of the new one.
    r.clear_lines();
    r.append_column()->text = text.c_str();
    r.has_line_break();
    // Set in both directions, so a cell hidden by one execution can appear again in the next.
    r.set_flags(hidden_flag, hide);
    result->update_geo(k, false);
    return result;
}

// Adds one column behind those already there, so the order of the calls is the order of the cells
// in the row. The column is returned for further changes.
stringframe_rec* v2uru_cotab_append_cell(text_rec& text, const std::string& cell, double width, int32_t align)
{
    stringframe_rec* c = text.append_column();
    c->text = cell.c_str();
    c->width = width;
    c->align = align;
    return c;
}

// Writes one table row as a framed text with a column per cell. The cells have fixed places: 0
// leads the row, 1 and 2 belong to carth, 3 and 4 to polar, 5 to diam, 6 to tol and 7 to comment.
// A group switched off is skipped without moving the others, so the caller fills the places the
// same way for any choice of groups.
V2uru_cotab_row v2uru_cotab_row_text(Zor_action* action, int16_t number, Zor_object* key,
                                     const V2uru_cotab_style& style, zor_node_rec* position_code, double height,
                                     double digit_width, Zor_object* placement, int32_t border,
                                     const V2uru_cotabcontrol_rec& control, const V2uru_cotab_cells& cells)
{
    V2uru_cotab_row row;
    V2uru_text* result = text_result(action, number, key, style, position_code);
    if (result == nullptr)
        return row;
    Zor_key k;
    V2uru_text_rec& r = *result->access_geo(k);
    r.height = height;
    place_at(r, placement);
    r.angle = 0.0;
    r.border = border;
    r.framed = true;
    r.frame_style.set_thickness(0.25);
    // The border alone tells a header from an ordinary row; line spacing and alignment follow from
    // it.
    const bool header = border == v2uru_bordertype::border_all;
    r.line_spacing = header ? 1.8 : 1.5;
    // Relies on the alignment codes behind text_right being numbered by digits: 3 digits give
    // text_right + 3, while 0 or 6 digits fall back to plain text_right.
    const int32_t align = header ? v2uru_frame_align::text_left
                          : control.digits >= 1 && control.digits <= 5
                              ? v2uru_frame_align::text_right + control.digits
                              : v2uru_frame_align::text_right;
    // Widths in the control record count digits: a width of 8 at a digit width of 2.1 gives a
    // column of 16.8.
    const double column = control.width * digit_width;
    r.clear_lines();
    v2uru_cotab_append_cell(r, cells[0], 4.0 * digit_width,
                            header ? v2uru_frame_align::text_left : v2uru_frame_align::text_right);
    // With a digit width of 2 and a control width of 8, the row starts at 8, carth brings it to
    // 40, polar to 72 and diam to 88.
    row.width = 4.0 * digit_width;
    if (control.carth) {
        v2uru_cotab_append_cell(r, cells[1], column, align);
        v2uru_cotab_append_cell(r, cells[2], column, align);
        row.width += 2.0 * column;
    }
    if (control.polar) {
        v2uru_cotab_append_cell(r, cells[3], column, align);
        v2uru_cotab_append_cell(r, cells[4], column, align);
        row.width += 2.0 * column;
    }
    if (control.diam) {
        v2uru_cotab_append_cell(r, cells[5], column, align);
        row.width += column;
    }
    if (control.tol) {
        v2uru_cotab_append_cell(r, cells[6], 7.0 * digit_width, v2uru_frame_align::text_left);
        row.width += 0.5 * height;
    }
    if (control.comment)
        v2uru_cotab_append_cell(r, cells[7], control.comment_width * digit_width, v2uru_frame_align::text_left);
    r.has_line_break();
    result->update_geo(k, false);
    row.text = result;
    return row;
}

// Scales the width of the ten digits, taken as that of a font of height 1, to one average digit at
// the given height. With the fallback of 6.0 and a height of 3.5 the result is 3.5 * 0.1 * 6.0 =
// 2.1.
double v2uru_cotab_digit_width(const char* font, double height)
{
    double digits = grs_font_text_width(font, "0123456789");
    // Without any output font a digit is taken as 0.6 of the height.
    if (digits <= 0.0)
        digits = 6.0;
    return height * 0.1 * digits;
}
