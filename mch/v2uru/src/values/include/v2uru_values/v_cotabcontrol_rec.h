#pragma once

// The settings of a coordinate table (the "control" parameter of the
// command measure_cotab): two column widths, the decimal places and six
// switches that choose what the table shows. Node cotabcontrol_rec, record
// version 0.
//
// File form: width, comment_width, digits (int16 each; the low 16 bits are
// kept, read back with their sign), then show_zeros, carth, polar, diam,
// tol, comment (a byte 0 or 1 each). Script form: (("digits", d),
// ("width", w), ("comment_width", c), then the name of each switch that is
// on). Every attribute can be set.

#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"

class V2uru_cotabcontrol_rec : public V2uru_value {
public:
    BASIC_VALUE_CLASS(V2uru_cotabcontrol_rec);
    static constexpr const char* class_name = "V2uru_cotabcontrol_rec";
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    int32_t width = 20;
    int32_t comment_width = 20;
    int32_t digits = 2;
    bool show_zeros = false;
    bool carth = false;
    bool polar = false;
    bool diam = false;
    bool tol = false;
    bool comment = false;
};
