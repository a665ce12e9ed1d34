// The rows of a node's box, its size and the row under a point.

#include "lavis_tree/xb_info.h"

#include "lavis_tree/xb_node.h"

#include "grs/grs_font.h"
#include "runtime/zor_round.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the rows of a box and derives from them its size and the row at a given height. Both rest
// on text measuring: widths come from the default font, heights from the number of lines, and a
// row keeps its last extent together with the font used. The size adds a letter cell of padding
// per row and room for the shape's ends, while the row search walks down the bare text heights.
// Changing a text discards the extent kept for it.
const Zor_version stamp("cam/lavis/src/xb_info", __DATE__, __TIME__);

double font_width(const std::string& text)
{
    // Without a default font widths become 0, while heights stay right because they only count
    // lines.
    const grs_font_rec* font = grs_font_rec_get_default();
    return font != nullptr ? font->text_width(text.c_str()) : 0.0;
}

}  // namespace

const xb_info_class* xb_only_this_content = nullptr;

xb_extent xb_text_extent(const char* text)
{
    if (text == nullptr || *text == '\0')
        return {static_cast<int32_t>(3 * xb_layout_unit * std::trunc(font_width(" "))), xb_layout_unit};
    xb_extent e{0, 0};
    const std::string all(text);
    std::size_t start = 0;
    // The piece after the last line feed is measured before the loop ends, even when it is empty,
    // so "A\nBB" and "A\n" are both two lines and 68 high.
    for (;;) {
        const std::size_t end = all.find('\n', start);
        const std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        e.width = std::max(e.width, static_cast<int32_t>(std::trunc(font_width(line) * xb_layout_unit)));
        e.height += xb_layout_unit;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return e;
}

xb_extent xb_letter_extent()
{
    // The default font may change between calls (a loaded default): the
    // cell is measured again whenever it did, as the rows' texts are.
    static xb_row letter{std::string("A")};
    return xb_row_extent(letter);
}

xb_extent xb_row_extent(const xb_row& row)
{
    // Fonts are compared by address. Null doubles as the mark for a row still to be measured, so
    // without a default font the text is measured at each call.
    const void* font = grs_font_rec_get_default();
    if (font == nullptr || row.extent_font != font) {
        row.extent = xb_text_extent(row.text ? row.text->c_str() : nullptr);
        row.extent_font = font;
    }
    return row.extent;
}

// A negative count becomes 0; cast directly to the unsigned size it would ask for an enormous
// vector.
xb_info_class::xb_info_class(int32_t row_count) : rows_(static_cast<std::size_t>(std::max(row_count, 0))) {}

xb_info_class::~xb_info_class() = default;

// Texts, colours, flags and objects of the old rows are all lost, and pointers obtained from
// get_row_text become invalid.
void xb_info_class::set_row_count(int32_t count) { rows_.assign(static_cast<std::size_t>(std::max(count, 0)), {}); }

int xb_info_class::set_row_text(int32_t row, const char* text)
{
    if (!valid(row))
        return 1;
    if (text != nullptr) {
        rows_[std::size_t(row)].text = text;
        // The kept extent belongs to the old text. Without this reset xb_row_extent would go on
        // returning it for as long as the default font stays the same.
        rows_[std::size_t(row)].extent_font = nullptr;
    }
    return 0;
}

int xb_info_class::set_row_fill_color(int32_t row, uint32_t color)
{
    if (!valid(row))
        return 1;
    rows_[std::size_t(row)].fill_color = color;
    return 0;
}

int xb_info_class::set_row_text_color(int32_t row, uint32_t color)
{
    if (!valid(row))
        return 1;
    rows_[std::size_t(row)].text_color = color;
    return 0;
}

int xb_info_class::set_row_object(int32_t row, Zor_object* object)
{
    if (!valid(row))
        return 1;
    // Only the address is stored; the row neither copies nor deletes the object.
    rows_[std::size_t(row)].row_object = object;
    return 0;
}

int xb_info_class::set_row_link(int32_t row, Zor_object* object)
{
    if (!valid(row))
        return 1;
    rows_[std::size_t(row)].row_link = object;
    return 0;
}

const char* xb_info_class::get_row_text(int32_t row) const
{
    if (!valid(row) || !rows_[std::size_t(row)].text)
        return nullptr;
    // The pointer leads into the row's own string and holds only until the text is set again or
    // the rows are replaced.
    return rows_[std::size_t(row)].text->c_str();
}

uint32_t xb_info_class::get_row_fill_color(int32_t row) const
{
    return valid(row) ? rows_[std::size_t(row)].fill_color : 0;
}

uint32_t xb_info_class::get_row_text_color(int32_t row) const
{
    return valid(row) ? rows_[std::size_t(row)].text_color : 0;
}

Zor_object* xb_info_class::get_row_object(int32_t row) const
{
    return valid(row) ? rows_[std::size_t(row)].row_object : nullptr;
}

Zor_object* xb_info_class::get_row_link(int32_t row) const
{
    return valid(row) ? rows_[std::size_t(row)].row_link : nullptr;
}

int xb_info_class::clear_row_flags(int32_t row)
{
    if (!valid(row))
        return 1;
    // Bit 3 is left as it is; it has a clearing method of its own.
    rows_[std::size_t(row)].flags &= ~(xb_row_flag_0 | xb_row_flag_1);
    return 0;
}

int xb_info_class::set_row_flag(int32_t row, uint32_t bit)
{
    // One bit per call: bits 0 and 1 combined (value 3) are refused, and so is the drawn bit,
    // which the drawing adds to the value it passes on without storing it in the row.
    if (!valid(row) || (bit != xb_row_flag_0 && bit != xb_row_flag_1 && bit != xb_row_flag_3))
        return 1;
    rows_[std::size_t(row)].flags |= bit;
    return 0;
}

int xb_info_class::clear_row_flag_3(int32_t row)
{
    if (!valid(row))
        return 1;
    rows_[std::size_t(row)].flags &= ~xb_row_flag_3;
    return 0;
}

int xb_info_class::get_row_flag(int32_t row, uint32_t bit) const
{
    // The -1 counts as true in a plain condition, so a caller has to compare with 1.
    if (!valid(row))
        return -1;
    return (rows_[std::size_t(row)].flags & bit) != 0 ? 1 : 0;
}

bool xb_info_class::refers_to(const Zor_object* object) const
{
    // Rows without an object or link hold null, so a null argument would otherwise match them.
    if (object == nullptr)
        return false;
    if (object_ == object)
        return true;
    return std::any_of(rows_.begin(), rows_.end(),
                       [object](const xb_row& r) { return r.row_object == object || r.row_link == object; });
}

int32_t xb_info_class::widest_text() const
{
    int32_t widest = 0;
    for (const xb_row& r : rows_)
        widest = std::max(widest, xb_row_extent(r).width);
    return widest;
}

xb_extent xb_info_class::get_size(const xb_viewport_class*) const
{
    const xb_extent letter = xb_letter_extent();
    int32_t height = 0;
    for (const xb_row& r : rows_)
        height += xb_row_extent(r).height + letter.height;
    // With a widest text of 200 and a letter 30 wide this is trunc(230 * 0.81) = 186; shapes 3, 5
    // and 6 add 17 for their ends, shape 4 adds 34. Two one-line rows give a height of 2 * (34 +
    // 34) = 136. The layout factors are applied last.
    int32_t width = static_cast<int32_t>(std::trunc((widest_text() + letter.width) * 0.9 * 0.9));
    if (shape_ == 3 || shape_ == 5 || shape_ == 6)
        width += xb_layout_unit / 2;
    else if (shape_ == 4)
        width += xb_layout_unit;
    const xb_layout_factors& f = xb_current_layout_factors();
    return {zor_round_to_int(width * f.xx_width), zor_round_to_int(height * f.xx_height)};
}

void xb_info_class::find_row(const xb_viewport_class*, int32_t, int32_t corner_y, int32_t, int32_t y,
                             int32_t* row) const
{
    int32_t top = corner_y;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int32_t h = xb_row_extent(rows_[i]).height;
        // With corner_y 100 and two rows of 34, y 101 to 133 finds row 0 and 135 to 167 row 1;
        // 134, on the border, finds none. The caller should preset *row to recognise a miss.
        if (top < y && y < top + h) {
            if (row != nullptr)
                *row = static_cast<int32_t>(i);
            return;
        }
        top += h;
    }
}
