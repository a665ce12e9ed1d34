// The geometry of the main window's first-level areas and of the ruler row.
#include "frame_main/dui_layout.h"

#include "frame/ima_props.h"

#include "runtime/fut.h"
#include "runtime/zor_interfaces.h"

namespace {
// The text line's height, and the information status line's width and height.
constexpr double text_line_height = 35;
constexpr double info_width = 300;
// Leaves 2 pixels above and below within the text line's 35: the information line starts at tw.y +
// 2, and 2 + 31 + 2 = 35.
constexpr double status_height = 31;
} // namespace

Frame_main_settings_interface& frame_main_settings()
{
    return zor_interface_slot<Frame_main_settings_interface>().get();
}
Frame_main_settings_interface* frame_install_main_settings(Frame_main_settings_interface* settings, const char* owner)
{
    return zor_interface_slot<Frame_main_settings_interface>().install(settings, owner);
}

zor_boolean glob_menu_is_on_the_left = false;

int dui_browser_cell_width(int icon_width_with_border)
{
    return icon_width_with_border > dui_name_cell_width ? icon_width_with_border : dui_name_cell_width;
}
// Four cells need five borders, one at each end and three between: cells of 40 with a border of 2
// give 160 + 10 = 170.
int dui_four_column_width(int browser_cell_width, int border) { return 4 * browser_cell_width + 5 * border; }
int dui_ruler_height_of(int icon_height_with_border, int border) { return icon_height_with_border + border; }

// Leaves out the second ruler: with the status lines at the top, dui_compute_first_level_areas
// adds that ruler's height afterwards.
double dui_compute_win_m1_y(const Dui_layout_input& in)
{
    const double rh = dui_ruler_height_of(in.icon_height_with_border, in.border);
    return (in.ruler_on ? rh : 0) + (in.status_at_bottom ? 0 : text_line_height);
}

// Take a window of 1000 x 800, fcw = 200, rh = 32, the first ruler on and the status lines at the
// top: the text line is 1000 - 300 - 200 = 500 wide at y 32, and the work window starts at 32 + 35
// = 67 with a height of 733. Nothing is clamped, so a window narrower than info_width + fcw gives
// a negative text line width.
Dui_layout dui_compute_first_level_areas(const Dui_layout_input& in)
{
    const double fcw = dui_four_column_width(dui_browser_cell_width(in.icon_width_with_border), in.border);
    const double rh = dui_ruler_height_of(in.icon_height_with_border, in.border);
    const bool bottom = in.status_at_bottom;
    const bool left = in.menu_on_the_left;
    Dui_layout l;

    l.m2 = {0, 0, in.gw_width, rh};
    // m2 keeps its height even when the ruler is off, so the areas below are offset by this value
    // and not by m2.height.
    const double ruler = in.ruler_on ? l.m2.height : 0;

    l.m1 = {left ? 0 : in.gw_width - fcw, dui_compute_win_m1_y(in), fcw, in.gw_height - text_line_height - ruler};

    l.tw.height = text_line_height;
    l.tw.width = l.m2.width - info_width - fcw;
    if (bottom) {
        l.tw.x = left ? l.m1.width : 0;
        l.tw.y = l.m1.height + ruler;
    } else {
        l.tw.x = l.m2.x;
        l.tw.y = ruler;
    }

    l.iw = {l.tw.x + l.tw.width, l.tw.y + 2, info_width, status_height};

    if (bottom)
        l.lw = {l.m1.x, l.m1.height + 2 + ruler, fcw, status_height};
    else
        l.lw = {l.iw.x + l.iw.width, l.iw.y, fcw, l.iw.height};

    l.ww.y = in.ruler_on ? rh : 0;
    l.ww.height = in.gw_height - l.tw.height - l.ww.y;
    if (!bottom)
        l.ww.y += l.tw.height;
    l.ww.x = left ? fcw : 0;
    l.ww.width = in.gw_width - fcw;

    // The second ruler: beside the menu area over the work window when the
    // status lines are at the bottom (one pixel over the menu area at the
    // left), else across the whole width above the status row.
    if (bottom) {
        l.m3 = {left ? l.m1.width - 1 : 0, ruler, l.m2.width - fcw, rh};
        if (in.ruler2_on) {
            // Only the work window gives way, because this ruler lies beside the menu area: with
            // rh = 32, y goes from 32 to 64 and the height from 733 to 701.
            l.ww.y += rh;
            l.ww.height -= rh;
        }
    } else {
        l.m3 = {l.m2.x, ruler, l.m2.width, rh};
        if (in.ruler2_on) {
            // Here the ruler crosses the whole width, so all areas below it move down. m1 and ww
            // also shrink by rh, which keeps their lower edges in place. lw copied its y from iw
            // earlier and therefore needs its own shift.
            l.m1.y += rh;
            l.m1.height -= rh;
            l.tw.y += rh;
            l.lw.y += rh;
            l.iw.y += rh;
            l.ww.y += rh;
            l.ww.height -= rh;
        }
    }
    return l;
}

Dui_layout_input dui_layout_input_from(const ima_props_rec& props, double gw_width, double gw_height)
{
    Dui_layout_input in;
    in.gw_width = gw_width;
    in.gw_height = gw_height;
    in.icon_width_with_border = props.get_icon_width_with_border();
    in.icon_height_with_border = props.get_icon_height_with_border();
    in.border = props.get_border();
    Frame_main_settings_interface& settings = frame_main_settings();
    in.ruler_on = settings.ruler_on();
    in.ruler2_on = settings.ruler2_on();
    in.status_at_bottom = settings.status_win_at_bottom();
    in.menu_on_the_left = glob_menu_is_on_the_left;
    return in;
}

// ---- The ruler row

zor_boolean dui_icons_are_small(const ima_props_rec& props) { return props.get_icon_width() <= 24; }

static bool admit(bool calculate_only, bool small_icons_only, bool d3_only, bool small, bool d3)
{
    if (calculate_only)
        return false;
    if (small_icons_only && !small)
        return false;
    if (d3_only && !d3)
        return false;
    return true;
}

zor_boolean dui_check_create_icon(zor_boolean calculate_only, zor_boolean small_icons_only, zor_boolean d3_only)
{
    return admit(calculate_only, small_icons_only, d3_only, dui_icons_are_small(ima_props), fut_3d_is_active);
}

// Index 2 with a width of 30 and a border of 2 gives 60 + 6 = 66; fractional indexes carry the
// gaps between groups. A negative index means the right edge, so the -1 that dui_compute_ruler_row
// stores for an icon not shown has to be told apart before calling this.
double dui_icon_xpos_of(double index, int icon_width_with_border, int border, double m2_width)
{
    if (index < 0)
        return m2_width - icon_width_with_border;
    return icon_width_with_border * index + border * (index + 1);
}

double dui_icon_ypos_from_icon_index(double index)
{
    return ima_props.get_icon_width_with_border() * index + ima_props.get_border() * (index + 1);
}

Dui_ruler_row dui_compute_ruler_row(zor_boolean small_icons, zor_boolean d3_active, int icon_width_with_border,
                                    int border)
{
    Dui_ruler_row row;
    double k = 0;
    for (int i = 0; i < dui_ruler_icon_count; ++i) {
        const Dui_ruler_icon_def& d = dui_ruler_icon_defs[i];
        // The gap is added before the admission test, so it remains even if the icon carrying it
        // is not shown: the first 15 icons take 0 to 14, and the next one shown gets 15.2.
        if (d.gap_before == 1 || (d.gap_before == 2 && small_icons && d3_active))
            k += 0.2;
        if (admit(false, d.small_only, d.d3_only, small_icons, d3_active)) {
            row.index[i] = k;
            k += 1;
        } else {
            row.index[i] = -1;
        }
    }
    // k is now one past the last icon, so the result includes the closing border. With small icons
    // and 3D active, all 33 icons and four gaps give k = 33.8. The window width of 0 has no
    // effect, as k is not negative.
    row.used_width = dui_icon_xpos_of(k, icon_width_with_border, border, 0);
    return row;
}
