// The script list form and the model-file payload of the text data (see
// v2uru_values/s_text_data.h).

#include "v2uru_values/s_text_data.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"
#include "file_io/fil_input.h"
#include "kex/kex_symbol.h"

#include <cmath>
#include <cstring>

namespace {
// Scripts give and receive the angle in degrees, while the record and the model file hold radians.
// A script value of 90 is stored as about 1.5708, and writing it back multiplies it to 90 again.
constexpr double radians_per_degree = 0.017453292519943295;
constexpr double degrees_per_radian = 57.29577951308232;

// Searches the names that the function yields for 0 to count - 1 and returns the position of the
// first match. On a null text or an unknown name *index keeps its old value, so callers must test
// the result before using it.
bool name_index(const char* text, const char* (*name)(int32_t), int32_t count, int32_t* index)
{
    if (text == nullptr)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(text, name(i)) == 0) {
            *index = i;
            return true;
        }
    return false;
}
}  // namespace

// ---- columns --------------------------------------------------------------------------------------

void stringframe_rec::write_to_list(Kex_symbol_rec* list) const
{
    Kex_symbol_rec column;
    kex_init_group_return(&column);
    v2uru_store_string(&column, text);
    v2uru_store_real(&column, width);
    // An alignment without a name is written as text_left, so the column still has its three items
    // and the reader's size check holds.
    const char* name = v2uru_frame_align_name(align);
    v2uru_store_string(&column, name != nullptr ? name : "text_left");
    kex_store_group_symbol(list, &column);
}

// Expects exactly three items: text, width and alignment name. They are collected in locals and
// stored after the last check has passed, so a refused cell leaves the column as it was.
bool stringframe_rec::read_from_list(const Kex_symbol_rec* cell)
{
    V2uru_list items(cell);
    Zor_dynstring t;
    double w = 0.0;
    const char* name = nullptr;
    int32_t a = 0;
    if (!items.is_list || items.size() != 3 || !kex_read_string(items.items[0], &t) ||
        !v2uru_read_number(items.items[1], &w) || !kex_read_string(items.items[2], &name) ||
        !name_index(name, v2uru_frame_align_name, v2uru_frame_align::count, &a))
        return false;
    text = t;
    width = w;
    align = a;
    return true;
}

// The payload holds text, width and one alignment byte. The link to the next column is not
// written; text_rec stores a count instead. An alignment outside the table goes out as 0.
bool stringframe_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(text) && out->put_double(width) &&
           out->put_char(static_cast<char>(align >= 0 && align < v2uru_frame_align::count ? align : 0));
}

bool stringframe_rec::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    Zor_dynstring t = in.text();
    const double w = in.real();
    const uint8_t a = in.byte();
    if (!in.ok())
        return false;
    text = t;
    width = w;
    // An alignment byte beyond the table does not refuse the column: the text and width are taken
    // and align keeps its former value.
    if (a < v2uru_frame_align::count)
        align = a;
    return true;
}

// ---- script list ------------------------------------------------------------------------------------

void text_rec::write_columns_to_list(Kex_symbol_rec* list) const
{
    Kex_symbol_rec columns;
    kex_init_group_return(&columns);
    for (const stringframe_rec* c = lines; c != nullptr; c = c->next)
        c->write_to_list(&columns);
    kex_store_group_symbol(list, &columns);
}

// The first cell fills the column the caller passes in, and each further cell gets a new one.
// Three cells therefore allocate two columns.
bool text_rec::read_columns_from_list(const Kex_symbol_rec* cell, stringframe_rec* first)
{
    V2uru_list columns(cell);
    if (!columns.is_list || columns.size() == 0 || first == nullptr)
        return false;
    stringframe_rec* c = first;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            auto* next = new stringframe_rec;
            next->clear();
            // The new column is linked before it is read, so if its cell is refused it already
            // belongs to the chain and is not lost.
            c->next = next;
            c = next;
        }
        if (!c->read_from_list(columns.items[i]))
            return false;
    }
    return true;
}

// Writes one of two shapes. Unframed text gives four items: height, angle, text, position. Framed
// text gives seven: height, angle, columns, line spacing, border name, style, position.
// read_from_list tells them apart by the third item.
void text_rec::write_to_list(Kex_symbol_rec* list) const
{
    v2uru_store_real(list, height);
    v2uru_store_real(list, angle * degrees_per_radian);
    if (!framed) {
        v2uru_store_string(list, first_text());
    } else {
        write_columns_to_list(list);
        v2uru_store_real(list, line_spacing);
        const char* name = v2uru_border_name(border);
        v2uru_store_string(list, name != nullptr ? name : "border_none");
        Kex_symbol_rec style;
        const_cast<D23bs_styletype_rec&>(frame_style).WRITE_TO_SYMBOL(&style, nullptr);
        kex_store_group_symbol(list, &style);
    }
    v2uru_store_point(list, position);
}

bool text_rec::read_from_list(const std::vector<Kex_symbol_rec*>& items, std::size_t& at)
{
    // Hands out the items one after the other and moves the caller's index with them; at the end
    // it returns null and the index stays.
    auto next = [&]() -> Kex_symbol_rec* { return at < items.size() ? items[at++] : nullptr; };
    double h = 0.0, degrees = 0.0;
    if (!v2uru_read_number(next(), &h) || !v2uru_read_number(next(), &degrees))
        return false;
    height = h;
    angle = degrees * radians_per_degree;
    // The chain is rebuilt with one empty column, so both shapes below have a first column to
    // fill. Height, angle and the old lines are already replaced if a later item is refused.
    clear_lines();
    append_column();
    Kex_symbol_rec* third = next();
    if (third == nullptr)
        return false;
    Zor_dynstring plain;
    // A string as third item means unframed text, anything else is read as the column list. The
    // index must end exactly at the list's size, so surplus items are refused.
    if (kex_read_string(third, &plain)) {
        GDGVector p;
        if (!v2uru_read_point(next(), &p) || at != items.size())
            return false;
        lines->text = plain;
        border = v2uru_bordertype::border_none;
        framed = false;
        line_spacing = 0.0;
        position = p;
        has_line_break();
        return true;
    }
    double spacing = 0.0;
    const char* border_name = nullptr;
    D23bs_styletype_rec style;
    GDGVector p;
    if (!read_columns_from_list(third, lines) || !v2uru_read_number(next(), &spacing))
        return false;
    Kex_symbol_rec* name_cell = next();
    Kex_symbol_rec* style_cell = next();
    if (name_cell == nullptr || !kex_read_string(name_cell, &border_name) || style_cell == nullptr ||
        !style.READ_FROM_SYMBOL(style_cell, nullptr) || !v2uru_read_point(next(), &p) || at != items.size())
        return false;
    framed = true;
    line_spacing = spacing;
    position = p;
    frame_style = style;
    has_line_break();
    int32_t b = 0;
    // The border name is looked up last. An unknown one refuses the list with spacing, position
    // and style already set and border unchanged.
    if (!name_index(border_name, v2uru_border_name, v2uru_bordertype::count, &b))
        return false;
    border = b;
    return true;
}

// ---- model file -----------------------------------------------------------------------------------

bool text_rec::write_to_file(Zor_fil_model_output_class* output, int version) const
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    bool ok = out->put_double(height) && out->put_double(angle) && out->put_int(column_count());
    for (const stringframe_rec* c = lines; ok && c != nullptr; c = c->next)
        ok = c->write_to_file(output);
    // Values out of range are replaced so that each fits its byte: a mirror of 5 is written as 1,
    // a textpos of 9 as 2. The order of the fields must match read_from_file.
    ok = ok && v2uru_put_vector(out, position) && out->put_char(static_cast<char>(mirror & 3)) &&
         out->put_char(static_cast<char>(textpos >= 0 && textpos <= 8 ? textpos : 2)) &&
         out->put_char(block ? 1 : 0) && out->put_char(framed ? 1 : 0) && out->put_double(line_spacing) &&
         out->put_char(static_cast<char>(border >= 0 && border < v2uru_bordertype::count ? border : 4)) &&
         const_cast<D23bs_styletype_rec&>(frame_style).WRITE_TO_FILE(output);
    // Version 0 ends after the style; later versions add the character spacing and the optional
    // carrier curve.
    if (version <= 0)
        return ok;
    ok = ok && out->put_double(char_spacing) && out->put_char(carrier != nullptr ? 1 : 0);
    if (carrier != nullptr)
        ok = ok && carrier->write_to_file(*out);
    return ok;
}

bool text_rec::read_from_file(Zor_fil_model_input_class* input, int version)
{
    V2uru_payload in(input);
    const double h = in.real();
    const double a = in.real();
    const int32_t n = in.i32();
    if (!in.ok() || n < 0)
        return false;
    height = h;
    angle = a;
    clear_lines();
    // Column by column: a count larger than the payload ends at its end.
    for (int32_t i = 0; i < n; ++i)
        if (!append_column()->read_from_file(input))
            return false;
    const GDGVector p = in.vector();
    const uint8_t mir = in.byte();
    const uint8_t pos = in.byte();
    const uint8_t blk = in.byte();
    const uint8_t frm = in.byte();
    const double spacing = in.real();
    const uint8_t brd = in.byte();
    if (!in.ok())
        return false;
    // The block is stored after it has been read completely. A mirror, textpos or border byte out
    // of range is skipped and the member keeps its value.
    position = p;
    if (mir <= 3)
        mirror = mir;
    if (pos <= 8)
        textpos = pos;
    block = blk != 0;
    framed = frm != 0;
    line_spacing = spacing;
    if (brd < v2uru_bordertype::count)
        border = brd;
    // The style stands in the payload in its own form (its record version 0).
    D23bs_styletype_rec style;
    if (!fil_read_inner_value(input, &style, 0))
        return false;
    frame_style = style;
    if (version <= 0)
        return true;
    const double spacing2 = in.real();
    const uint8_t has_carrier = in.byte();
    if (!in.ok())
        return false;
    char_spacing = spacing2;
    if (has_carrier == 0)
        return true;
    GDGCurve curve;
    Zor_mif_buffer_class* buffer = basic_in(input);
    if (buffer == nullptr || !curve.read_from_file(*buffer, version, fil_io_version())) {
        GDGCurveDestruct(&curve);
        return false;
    }
    // The old carrier is released once the new curve has been read, so a failed read leaves it in
    // place.
    free_carrier();
    carrier = new GDGCurve(curve);
    return true;
}
