#pragma once

// The sizes and borders with which icons are drawn.

#include "runtime/zor_types.h"

// The layout of icons on screen and on file. The process has one instance,
// ima_props; icons are 24 x 24 on screen with a frame of 2 pixels until the
// start-up or the icon editor changes the size.
//
// Invariants: the screen sizes are multiples of 8 between 8 and 192 once a
// setter accepted them; the cells of cache images and cache files are always
// 48 x 48 (get_icon_width_on_bitm_file).
class ima_props_rec {
public:
    ima_props_rec();
    ima_props_rec(int width_on_file, int height_on_file, int gui_width, int gui_height, int border_width_x,
                  int border_width_y, int border, int space_between_icons, zor_boolean round_edges);
    void init(int width_on_file, int height_on_file, int gui_width, int gui_height, int border_width_x,
              int border_width_y, int border, int space_between_icons, zor_boolean round_edges);

    static zor_boolean check_size_arg(int size, zor_boolean report);
    void set_icon_width(int width);
    void set_icon_height(int height);
    void set_icon_width_on_file(int width);
    void set_icon_height_on_file(int height);
    void set_icon_size_quadratic(int size);
    void set_border_width_x(int value) { border_width_x = value; }
    void set_border_width_y(int value) { border_width_y = value; }
    void set_border(int value) { border = value; }
    void set_space_between_icons(int value) { space_between_icons = value; }
    void set_round_edges(zor_boolean value) { round_edges = value; }
    // Also chooses the highlight colour of the drawing state.
    void set_no_highlight(zor_boolean value);
    void set_frameless(zor_boolean value) { frameless = value; }
    void set_bw_only(zor_boolean value) { bw_only = value; }
    void set_show_bitmap_index(zor_boolean value) { show_bitmap_index = value; }

    int get_icon_width_on_file() const { return width_on_file; }
    int get_icon_height_on_file() const { return height_on_file; }
    int get_icon_width() const { return width_in_gui_no_frame; }
    int get_icon_height() const { return height_in_gui_no_frame; }
    int get_icon_width_with_border() const { return width_in_gui_no_frame + 2 * border_width_x; }
    int get_icon_height_with_border() const { return height_in_gui_no_frame + 2 * border_width_y; }
    static int get_icon_width_on_bitm_file() { return 48; }
    static int get_icon_height_on_bitm_file() { return 48; }
    int get_border_width_x() const { return border_width_x; }
    int get_border_width_y() const { return border_width_y; }
    int get_border() const { return border; }
    int get_space_between_icons() const { return space_between_icons; }
    zor_boolean get_round_edges() const { return round_edges; }
    zor_boolean get_no_highlight() const { return no_highlight; }
    zor_boolean get_frameless() const { return frameless; }
    zor_boolean get_bw_only() const { return bw_only; }
    zor_boolean get_show_bitmap_index() const { return show_bitmap_index; }

    void copy(const ima_props_rec& other) { *this = other; }
    bool operator==(const ima_props_rec& other) const;
    void set_from_env();
    void print_for_debug(const char* title) const;

private:
    int width_on_file = 48;
    int height_on_file = 48;
    int width_in_gui_no_frame = 24;
    int height_in_gui_no_frame = 24;
    int border_width_x = 2;
    int border_width_y = 2;
    int border = 1;
    int space_between_icons = 1;
    zor_boolean round_edges = false;
    zor_boolean no_highlight = false;
    zor_boolean frameless = false;
    zor_boolean bw_only = false;
    zor_boolean show_bitmap_index = false;
};

extern ima_props_rec ima_props;

// The colours and mode of icon drawing. Without a display the pixels are
// colour indices of the icons' own colour maps: white 0, black 1.
struct ima_display_state_rec {
    unsigned long foreground = 1;
    unsigned long background = 0;
    unsigned long highlight = 0;
    unsigned long default_highlight = 0;
    unsigned long top_shadow = 0;
    unsigned long bottom_shadow = 1;
    zor_boolean bw_screen = false;
    // Set when the icon tool (not an application) started the session:
    // cache file names are plain paths then.
    zor_boolean tool_mode = false;
    int icon_font_height = 10;
    // The X display whose pixels these are (kept untyped: this header stays
    // free of X): set by the session, or by the first cell drawn on a
    // display the session did not see.
    const void* display = nullptr;
};

extern ima_display_state_rec ima_display_state;
