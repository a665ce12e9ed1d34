#pragma once

// The settings with which a drawing goes to a plot or export device: fonts,
// logo, orientation and DIN A4 scaling of PostScript, fonts, hatching and
// black-and-white output of CGM, the mode and nominal line width of picture
// files, and how filled planes and line widths appear on black-and-white
// devices. Scripts read and write it as a whole.
//
// File form (version 2): the bytes ps_portrait, ps_din_a4, use_cgm_font,
// use_ps_font, use_plot_hatch, cgm_black_white, ps_logo, zoom_linewidth,
// fill_planes_foreground, the 4-byte picture_file_mode and the 8-byte
// nominal_linewidth. Version 1 lacks the two leading bytes, version 0 also
// cgm_black_white; a newer version than 2 is refused.

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class D2con_plot_props_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_plot_props_rec);
    // The dialog's form of the record, which the display side makes (none
    // without one).
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;

    static constexpr int current_version = 2;

    bool get_portrait() const { return ps_portrait != 0; }
    bool get_din_a4() const { return ps_din_a4 != 0; }
    void set_portrait(bool on) { ps_portrait = on ? 1 : 0; }
    void set_din_a4(bool on) { ps_din_a4 = on ? 1 : 0; }

    uint8_t use_cgm_font = 0;
    uint8_t use_ps_font = 0;
    uint8_t use_plot_hatch = 0;
    uint8_t cgm_black_white = 0;
    uint8_t ps_logo = 0;
    uint8_t ps_portrait = 0;
    uint8_t ps_din_a4 = 0;
    uint8_t zoom_linewidth = 0;
    uint8_t fill_planes_foreground = 0;
    int32_t picture_file_mode = 0;  // 0 options, 1 multiple, 2 colour index
    double nominal_linewidth = 0.18;
};

// The record's form is the display side's (d2con_values/s_hooks.h); a
// program without one shows the record without a form.
