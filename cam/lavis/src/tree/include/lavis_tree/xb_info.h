#pragma once

// The content of a tree node: a box of rows, each row a text (line feeds
// separate its lines) with a background and a text colour and up to two
// model objects it refers to, drawn in one of six shapes with a shadow:
// 1 rectangles (the default), 2 rectangles with an inner frame, 3 slanted,
// 4 pointed at both ends, 5 pointed at the left end, 6 pointed at the
// right end; any other shape draws nothing but still has a size.
//
// Text metrics in tree units: a line is xb_layout_unit (34) high, its
// baseline xb_text_ascent (27) below its top; widths are those of the
// default output font times 34. The letter cell is the extent of "A".
//
// Row operations with a row outside 0 .. row count - 1 change nothing and
// answer 1 (getters 0 or none, flag readers -1).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Zor_object;
class xb_viewport_class;

struct xb_extent {
    int32_t width = 0;
    int32_t height = 0;
};

// The size of a text; an absent or empty text is one line of three blanks.
xb_extent xb_text_extent(const char* text);
// The letter cell: the extent of "A".
xb_extent xb_letter_extent();
// The extent of a row's text, measured again only when the text or the
// default font changed since.
xb_extent xb_row_extent(const struct xb_row& row);

// Row flag bits the flag operations set and read.
inline constexpr uint32_t xb_row_flag_0 = 1u << 0;
inline constexpr uint32_t xb_row_flag_1 = 1u << 1;
inline constexpr uint32_t xb_row_flag_drawn = 1u << 2;  // added by the drawing
inline constexpr uint32_t xb_row_flag_3 = 1u << 3;

struct xb_row {
    std::optional<std::string> text;
    // The text's extent as last measured and the font it was measured
    // with (none: to be measured); every layout asks for it.
    mutable const void* extent_font = nullptr;
    mutable xb_extent extent{};
    uint32_t flags = 0;
    uint32_t fill_color = 0;
    uint32_t text_color = 0;
    Zor_object* row_object = nullptr;
    Zor_object* row_link = nullptr;
};

class xb_info_class {
public:
    explicit xb_info_class(int32_t row_count = 1);
    virtual ~xb_info_class();
    xb_info_class(const xb_info_class& other) = default;
    // Shape, object and every row (the row count follows the other's).
    xb_info_class& operator=(const xb_info_class& other) = default;

    // The box size in tree units for the viewport.
    virtual xb_extent get_size(const xb_viewport_class* viewport) const;
    // Draws the box with its top-left corner at the tree point.
    virtual void draw(xb_viewport_class* viewport, int32_t x, int32_t y) const;

    // That many empty rows in place of the old.
    void set_row_count(int32_t count);
    int32_t get_row_count() const { return static_cast<int32_t>(rows_.size()); }
    // A copy of the text; an absent text changes nothing.
    int set_row_text(int32_t row, const char* text);
    int set_row_fill_color(int32_t row, uint32_t color);
    int set_row_text_color(int32_t row, uint32_t color);
    int set_row_object(int32_t row, Zor_object* object);
    int set_row_link(int32_t row, Zor_object* object);
    const char* get_row_text(int32_t row) const;
    uint32_t get_row_fill_color(int32_t row) const;
    uint32_t get_row_text_color(int32_t row) const;
    Zor_object* get_row_object(int32_t row) const;
    Zor_object* get_row_link(int32_t row) const;
    // Clears bits 0 and 1.
    int clear_row_flags(int32_t row);
    // Sets bit 0, 1 or 3; clear_row_flag_3 clears bit 3.
    int set_row_flag(int32_t row, uint32_t bit);
    int clear_row_flag_3(int32_t row);
    // Bit 0, 1 or 3 of the row's flags; -1 outside the rows.
    int get_row_flag(int32_t row, uint32_t bit) const;

    void set_shadow_color(uint32_t color) { shadow_color_ = color; }
    uint32_t get_shadow_color() const { return shadow_color_; }
    void set_shape(int32_t shape) { shape_ = shape; }
    int32_t get_shape() const { return shape_; }
    void set_object(Zor_object* object) { object_ = object; }
    Zor_object* get_object() const { return object_; }
    // The object is the content's own or a row's object or link.
    bool refers_to(const Zor_object* object) const;
    // The first row whose text lines hold y (strictly), counted from the
    // box corner's y with the text heights alone; the result stays as it
    // was when no row does. The x coordinates do not count.
    void find_row(const xb_viewport_class* viewport, int32_t corner_x, int32_t corner_y, int32_t x, int32_t y,
                  int32_t* row) const;

    const std::vector<xb_row>& rows() const { return rows_; }

private:
    bool valid(int32_t row) const { return row >= 0 && row < get_row_count(); }
    int32_t widest_text() const;
    void draw_rectangles(xb_viewport_class* viewport, int32_t x, int32_t y) const;
    void draw_profiled(xb_viewport_class* viewport, int32_t x, int32_t y) const;
    void draw_pointed(xb_viewport_class* viewport, int32_t x, int32_t y) const;
    void fill_row(xb_viewport_class* viewport, const xb_row& row, const std::vector<int32_t>& points) const;
    void write_text(xb_viewport_class* viewport, const xb_row& row, int32_t x, int32_t y) const;

    uint32_t shadow_color_ = 0;
    std::vector<xb_row> rows_;
    int32_t shape_ = 1;
    Zor_object* object_ = nullptr;
};

// While set, boxes of other contents draw nothing (one object's boxes are
// redrawn alone).
extern const xb_info_class* xb_only_this_content;

// A profile (points relative to the box corner, y rising) cut to the band
// y0 .. y1, with interpolated ends where the band cuts a segment.
std::vector<int32_t> xb_clip_profile(const std::vector<int32_t>& profile, int32_t y0, int32_t y1);
