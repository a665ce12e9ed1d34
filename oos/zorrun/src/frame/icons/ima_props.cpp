/*
 * Holds the icon sizes, borders and drawing flags in the global ima_props and keeps the highlight
 * colour of ima_display_state in step with them. The constructors and set_from_env go through
 * init, which calls the setters one by one. A size outside 8 to 192 is ignored and the old value
 * stays. The order of calls counts, since the GUI size setters overwrite the file sizes too and
 * init resets flags that are not among its parameters.
 */
#include "frame/ima_props.h"

#include "runtime/mes_print.h"

#include <cstdlib>
#include <string>

// Must be defined before ima_props: globals of one source file are built in order, and the
// constructor of ima_props reads and writes this one.
ima_display_state_rec ima_display_state;
ima_props_rec ima_props(48, 48, 24, 24, 2, 2, 1, 1, false);

namespace {

// An unset or empty variable gives the fallback, but text that does not start with a number gives
// 0 through atoi.
int env_int(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != 0 ? std::atoi(text) : fallback;
}

}  // namespace

// Building any record, even a temporary one, sets the shared highlight to the background colour,
// because init calls set_no_highlight(true).
ima_props_rec::ima_props_rec() { init(48, 48, 24, 24, 2, 2, 1, 1, false); }

ima_props_rec::ima_props_rec(int width_on_file, int height_on_file, int gui_width, int gui_height,
                             int border_width_x, int border_width_y, int border, int space_between_icons,
                             zor_boolean round_edges)
{
    init(width_on_file, height_on_file, gui_width, gui_height, border_width_x, border_width_y, border,
         space_between_icons, round_edges);
}

void ima_props_rec::init(int width_on_file, int height_on_file, int gui_width, int gui_height, int border_x,
                         int border_y, int border_value, int space, zor_boolean round)
{
    set_icon_width_on_file(width_on_file);
    set_icon_height_on_file(height_on_file);
    // Replaces the file width set above as well: 48 on file and 24 in the GUI leave both at 24.
    // The 48 survives only when the GUI width is rejected.
    set_icon_width(gui_width);
    set_icon_height(gui_height);
    set_border_width_x(border_x);
    set_border_width_y(border_y);
    set_border(border_value);
    set_space_between_icons(space);
    set_round_edges(round);
    set_frameless(false);
    set_no_highlight(true);
    set_bw_only(false);
    set_show_bitmap_index(false);
}

zor_boolean ima_props_rec::check_size_arg(int size, zor_boolean report)
{
    if (size >= 8 && size <= 192)
        return true;
    if (report)
        mes_printf("ERROR: the specified icon width or height %d cannot be accepted.\n"
                   "       Possible range: 8 ... 192 pixels.\n",
                   size);
    return false;
}

namespace {

// 50 gives 48 and 15 gives 8; a value below 8 is raised to 8, so the result is never 0.
int round_down_to_8(int value) { return value / 8 * 8 < 8 ? 8 : value / 8 * 8; }

}  // namespace

void ima_props_rec::set_icon_width(int width)
{
    if (!check_size_arg(width, false))
        return;
    width_in_gui_no_frame = width_on_file = round_down_to_8(width);
}

void ima_props_rec::set_icon_height(int height)
{
    if (!check_size_arg(height, false))
        return;
    height_in_gui_no_frame = height_on_file = round_down_to_8(height);
}

// Leaves the GUI width alone, unlike set_icon_width, so it has to be called after that one to have
// a lasting effect.
void ima_props_rec::set_icon_width_on_file(int width)
{
    if (check_size_arg(width, false))
        width_on_file = width + width % 8;
}

void ima_props_rec::set_icon_height_on_file(int height)
{
    if (check_size_arg(height, false))
        height_on_file = height + height % 8;
}

// The reporting check up front gives a single message for a bad size and leaves both sides
// unchanged; the checks inside the two setters are silent.
void ima_props_rec::set_icon_size_quadratic(int size)
{
    if (!check_size_arg(size, true))
        return;
    set_icon_width(size);
    set_icon_height(size);
}

void ima_props_rec::set_no_highlight(zor_boolean value)
{
    no_highlight = value;
    // Takes the colours as they are now. When background or default_highlight change later,
    // highlight has to be set again, as ima_take_cell_colours does.
    ima_display_state.highlight = value ? ima_display_state.background : ima_display_state.default_highlight;
}

// A new setting has to be added here too, or two records that differ only in it compare equal.
bool ima_props_rec::operator==(const ima_props_rec& o) const
{
    return width_on_file == o.width_on_file && height_on_file == o.height_on_file &&
           width_in_gui_no_frame == o.width_in_gui_no_frame && height_in_gui_no_frame == o.height_in_gui_no_frame &&
           border_width_x == o.border_width_x && border_width_y == o.border_width_y && border == o.border &&
           space_between_icons == o.space_between_icons && round_edges == o.round_edges &&
           no_highlight == o.no_highlight && frameless == o.frameless && bw_only == o.bw_only &&
           show_bitmap_index == o.show_bitmap_index;
}

void ima_props_rec::set_from_env()
{
    const int width = env_int("icon_width", 48);
    const int round = env_int("icon_round_edges", 0);
    const int no_high = env_int("icon_no_highlight", 0);
    const int frameless_value = env_int("icon_frameless", 0);
    const int bw = env_int("icon_bw_only", 0);
    const int show = env_int("show_bitmap_index", 1);
    // Comes before the flag setters because it forces no_highlight on and the other flags off.
    // icon_width=50 gives 48 x 48 icons; icon_width=abc gives 0, which is rejected, so the
    // previous GUI size stays.
    init(48, 48, width, width, 2, 2, 1, 1, round != 0);
    set_no_highlight(no_high != 0);
    set_frameless(frameless_value != 0);
    set_bw_only(bw != 0);
    set_show_bitmap_index(show != 0);
}

void ima_props_rec::print_for_debug(const char* title) const
{
    const std::string dashes(66, '-');
    mes_printf("%s\n", dashes.c_str());
    // A null title prints as empty text, since %s must not be given a null pointer.
    mes_printf("Current Icon Settings %s:\n\n", title ? title : "");
    mes_printf("width, height on file:                                  %3d x %3d\n", width_on_file, height_on_file);
    mes_printf("width, height in gui, WITHOUT frames etc:               %3d x %3d\n", width_in_gui_no_frame,
               height_in_gui_no_frame);
    mes_printf("border_width:                                           x:%d  y:%d\n", border_width_x, border_width_y);
    mes_printf("distance between icons (border ...):                    %3d\n", border);
    mes_printf("additional distance between icons (Zor_column_window):  %3d\n", space_between_icons);
    mes_printf("edges of icons are rounded:                             %d\n", int(round_edges));
    mes_printf("don't use special background color for highlighting:    %d\n", int(no_highlight));
    mes_printf("create frameless icons:                                 %d\n", int(frameless));
    mes_printf("don't create colored icons, bw only:                    %d\n", int(bw_only));
    mes_printf("%s\n", dashes.c_str());
}
