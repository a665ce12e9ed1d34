#include "d2con_values/v_plot_props_rec.h"
#include "d2con_values/s_hooks.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cmath>
#include <optional>

BASIC_DEFINE_POOL(D2con_plot_props_rec, "plot_props_rec")

D2con_plot_props_rec::D2con_plot_props_rec() = default;
D2con_plot_props_rec::~D2con_plot_props_rec() = default;

D2con_plot_props_rec& D2con_plot_props_rec::operator=(const D2con_plot_props_rec&) = default;

BASIC_MEMBER_COPY(D2con_plot_props_rec)

D2CON_NODE_OF(D2con_plot_props_rec, d2con_node_index::plot_props_rec)

D2CON_COMPARISON(D2con_plot_props_rec,
                 use_cgm_font == o.use_cgm_font && use_ps_font == o.use_ps_font &&
                     use_plot_hatch == o.use_plot_hatch && cgm_black_white == o.cgm_black_white &&
                     ps_logo == o.ps_logo && ps_portrait == o.ps_portrait && ps_din_a4 == o.ps_din_a4 &&
                     zoom_linewidth == o.zoom_linewidth && fill_planes_foreground == o.fill_planes_foreground &&
                     picture_file_mode == o.picture_file_mode &&
                     std::fabs(nominal_linewidth - o.nominal_linewidth) < 1e-6)

zor_boolean D2con_plot_props_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr)
        return false;
    for (uint8_t b : {ps_portrait, ps_din_a4, use_cgm_font, use_ps_font, use_plot_hatch, cgm_black_white, ps_logo,
                      zoom_linewidth, fill_planes_foreground})
        if (!out->put_char(static_cast<char>(b)))
            return false;
    return out->put_int(picture_file_mode) && out->put_double(nominal_linewidth);
}

// The fields a stored version holds; the others keep their values. A
// version newer than this program knows has a layout it cannot know and
// is refused.
zor_boolean D2con_plot_props_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    const int version = d2con_record_version(input);
    if (in == nullptr || version > current_version)
        return false;
    D2con_plot_props_rec read;
    read = *this;
    uint8_t* bytes[9] = {};
    int n = 0;
    if (version >= 2) {
        bytes[n++] = &read.ps_portrait;
        bytes[n++] = &read.ps_din_a4;
    }
    bytes[n++] = &read.use_cgm_font;
    bytes[n++] = &read.use_ps_font;
    bytes[n++] = &read.use_plot_hatch;
    if (version >= 1)
        bytes[n++] = &read.cgm_black_white;
    bytes[n++] = &read.ps_logo;
    bytes[n++] = &read.zoom_linewidth;
    bytes[n++] = &read.fill_planes_foreground;
    for (int i = 0; i < n; ++i)
        if (!d2con_get_byte(in, bytes[i]))
            return false;
    if (!d2con_get_int(in, &read.picture_file_mode) || !d2con_get_double(in, &read.nominal_linewidth))
        return false;
    *this = read;
    return true;
}

// A group of eleven: use_cgm_font, use_ps_font, use_plot_hatch,
// cgm_black_white, ps_logo, zoom_linewidth, fill_planes_foreground (flags),
// picture_file_mode, nominal_linewidth, ps_portrait, ps_din_a4.
void D2con_plot_props_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (uint8_t b : {use_cgm_font, use_ps_font, use_plot_hatch, cgm_black_white, ps_logo, zoom_linewidth,
                      fill_planes_foreground})
        basic_store_boolean(cell, b != 0);
    basic_store_integer(cell, picture_file_mode);
    basic_store_real(cell, nominal_linewidth);
    basic_store_boolean(cell, ps_portrait != 0);
    basic_store_boolean(cell, ps_din_a4 != 0);
}

// The long form above, or the short form without cgm_black_white,
// ps_portrait and ps_din_a4 (its seventh element is the mode): the form
// shows in the seventh element. The first three flags, the mode and the
// line width are taken as they are read; the others only when the whole
// group was read, each only when it was a boolean (the orientation pair
// only when both were).
zor_boolean D2con_plot_props_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group || items.items.empty())
        return false;
    // The next element as a flag; none when it is missing or no boolean.
    const auto next_flag = [&items]() -> std::optional<uint8_t> {
        bool on = false;
        if (items.more() && d2con_read_boolean(items.next(), &on))
            return on ? 1 : 0;
        return std::nullopt;
    };
    const auto take = [](uint8_t* into, std::optional<uint8_t> flag) {
        if (flag)
            *into = *flag;
    };
    take(&use_cgm_font, next_flag());
    take(&use_ps_font, next_flag());
    take(&use_plot_hatch, next_flag());
    const std::optional<uint8_t> a = next_flag(), b = next_flag(), c = next_flag();
    std::optional<uint8_t> d, e, f;
    bool seventh = false;
    const bool long_form = items.more() && d2con_read_boolean(items.peek(), &seventh);
    if (long_form)
        d = next_flag();
    int32_t mode = 0;
    if (items.more() && d2con_read_integer(items.next(), &mode))
        picture_file_mode = mode;
    double width = 0.0;
    if (items.more() && d2con_read_real(items.next(), &width)) {
        nominal_linewidth = width;
        if (items.items.size() - items.at == 2) {
            e = next_flag();
            f = next_flag();
        }
    }
    if (items.more())
        return false;
    if (long_form) {
        take(&cgm_black_white, a);
        take(&ps_logo, b);
        take(&zoom_linewidth, c);
        take(&fill_planes_foreground, d);
    } else {
        take(&ps_logo, a);
        take(&zoom_linewidth, b);
        take(&fill_planes_foreground, c);
    }
    if (e && f) {
        ps_portrait = *e;
        ps_din_a4 = *f;
    }
    return true;
}

void D2con_plot_props_rec::register_class()
{
    basic_record_pool<D2con_plot_props_rec>("plot_props_rec");
    basic_register_script_type("D2con_plot_props_rec", {});
    static const Zor_version stamp("mch/d2con/src/v_plot_props_rec", __DATE__, __TIME__);
}

void* D2con_plot_props_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void*)
{
    return d2con_values_display().plot_props_form(this, form, ok_gadget);
}
