#pragma once

// How a line is drawn: a style (1 "solid" ... 7 "solid_invisiblepart_dashed"
// with a second style for the invisible parts, 101 and above a user dash
// list registered with the output drivers), a thickness in millimetres and
// whether the broken style may be offered.
//
// Invariants: the second style is owned; setting one sets style 7, and
// choosing another style by name removes it. Style 100 is never a style:
// in the record it marks a dash list. A style-7 record always writes a
// second style (the default dashed one when it holds none), since its
// reader expects one.
//
// Record: thickness (8-byte double), style (4-byte integer; above 100 the
// marker 100, the count and the dash values as 4-byte integers of 16-bit
// values), then for style 7 the second style in the same form. A record of
// style 100 itself, which no style table knows, is the marker with no
// values.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>
#include <memory>
#include <vector>

class D23bs_styletype_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_styletype_rec);
    D23bs_styletype_rec(const D23bs_styletype_rec& other);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    static constexpr int32_t style_solid = 1;
    static constexpr int32_t style_dashed = 2;
    static constexpr int32_t style_broken = 6;
    static constexpr int32_t style_combined = 7;
    static constexpr int32_t dash_list_marker = 100;
    static constexpr int32_t first_user_style = 101;
    static constexpr double default_thickness = 0.5;

    D23bs_styletype_rec& assign(const D23bs_styletype_rec& other);
    void reset();

    double get_thickness() const { return thickness; }
    D23bs_styletype_rec& set_thickness(double mm)
    {
        thickness = mm;
        return *this;
    }
    int32_t get_style() const { return style; }
    void set_style(int32_t number) { style = number; }
    // The style used for drawing: 7 is drawn solid.
    int32_t get_style_kind() const { return style == style_combined ? style_solid : style; }
    bool get_broken_allowed() const { return broken_allowed; }
    D23bs_styletype_rec& set_broken_allowed(bool allowed)
    {
        broken_allowed = allowed;
        return *this;
    }
    D23bs_styletype_rec* get_second_style() const { return second_.get(); }
    // Takes the record (none removes the second style); a record sets style 7.
    void set_second_style(D23bs_styletype_rec* second);
    // Styles 1..7 by their names; "userdef" and other names keep the style.
    // Afterwards a style other than 7 has no second style.
    bool set_style_name(const char* name);
    // The name of a style number; "userdef" for 0, negatives and above 7.
    static const char* style_name(int32_t number);
    // Registers the dash list with the output drivers' style table (values
    // unscaled) and answers its style number (0 for an empty list).
    static int32_t define_user_style(int32_t count, const uint16_t* values);
    // The dash list of the style kind, each value truncated to 16 bits;
    // empty for every style without a table entry.
    std::vector<uint16_t> get_dash_list() const;
    // The style's name, thickness, whether it is a user style ("userdef"),
    // dash list and second style; each output may be null.
    void query(const char** name, double* thickness_mm, bool* userdef, std::vector<uint16_t>* dashes,
               D23bs_styletype_rec** second) const;
    // Screen width classes: 4 above 0.4 mm, 3 above 0.3 mm, else 2.
    int32_t get_width_class() const;

    double thickness = default_thickness;
    int32_t style = style_solid;
    bool broken_allowed = false;

private:
    std::unique_ptr<D23bs_styletype_rec> second_;
};

// A line of a dash list file ("-" drawn, blank gap) as its runs, starting
// with a drawn run (0 when the line starts with a gap): "----  --  " gives
// 4, 2, 2, 2. A line with other characters than "-" and blank yields no
// runs (a carriage return at its end is dropped first), as does an empty
// line; a run longer than 65535 characters is cut to 65535.
std::vector<uint16_t> d23bs_parse_dash_line(const char* line);
// Registers every line of a dash list file with the output drivers' style
// table; answers the number of styles registered, -1 when the file cannot
// be read.
int32_t d23bs_read_dash_list_file(const char* path);
