#pragma once

// The interface of the main window's layout settings.

#include "frame/zor_text_window.h" // glob_win_tw, the text line
#include "frame_mdi/zor_mdi_shell_window.h" // glob_win_ww, the work window
#include "runtime/zor_interfaces.h"

#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

class Zor_top_level_shell_window;
class Zor_shell_window;
class Zor_icon_window;
class Zor_column_window;
class Zor_status_window;
class ima_props_rec;

// The main window's areas: menu area (m1) with four head icons over the
// four columns of the structure browser, the first ruler (m2), the second
// (user) ruler (m3), the text line (tw), the information (iw) and layer (lw)
// status lines and the work window (ww) that holds the viewports.
//
// All sizes derive from the icon layout and four display settings; the
// geometry is computed by a pure function so that every arrangement can be
// checked without a display.

// The display settings, read on every computation. The defaults are those
// of a program without the basic module's system settings.
class Frame_main_settings_interface {
public:
    static constexpr const char* interface_name = "frame main settings";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_main_settings_interface() = default;
    virtual zor_boolean ruler_on() { return true; }
    virtual zor_boolean ruler2_on() { return false; }
    virtual zor_boolean status_win_at_bottom() { return false; }
    // The resource lines of the selected colour scheme, ended by a null
    // entry; null for none.
    virtual const char* const* give_fallbacks() { return nullptr; }
};
Frame_main_settings_interface& frame_main_settings();
Frame_main_settings_interface* frame_install_main_settings(Frame_main_settings_interface* settings,
                                                           const char* owner);

// The menu area at the left edge instead of the right.
extern zor_boolean glob_menu_is_on_the_left;

struct Dui_area {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Dui_area&) const = default;
};

struct Dui_layout_input {
    double gw_width = 0;   // the top window
    double gw_height = 0;
    int icon_width_with_border = 28;  // WB
    int icon_height_with_border = 28; // HB
    int border = 1;                   // B
    zor_boolean ruler_on = true;
    zor_boolean ruler2_on = false;
    zor_boolean menu_on_the_left = false;
    zor_boolean status_at_bottom = false;
};

struct Dui_layout {
    Dui_area m1, m2, m3, tw, iw, lw, ww;
};

// The width of a browser column's cells (and of its head icon, and of the
// second ruler's cells): an icon's with its frame, but never less than a
// name's cell, which holds eleven characters of the small cell font (5
// pixels) or nine of the icon font in its inside, so that names read whole.
inline constexpr int dui_name_cell_width = 60;
int dui_browser_cell_width(int icon_width_with_border);
// Four-column width (the menu area's: four browser cells of that width and
// five borders) and ruler height.
int dui_four_column_width(int browser_cell_width, int border);
int dui_ruler_height_of(int icon_height_with_border, int border);
// The first-level areas for a top window and settings.
Dui_layout dui_compute_first_level_areas(const Dui_layout_input& in);
// The menu area's y before the second ruler moves it.
double dui_compute_win_m1_y(const Dui_layout_input& in);
// The input from the icon layout properties, the settings and a top window size.
Dui_layout_input dui_layout_input_from(const ima_props_rec& props, double gw_width, double gw_height);

// ---- The ruler icons, in creation order (the order fixes their places).
struct Dui_ruler_icon_def {
    const char* widget_name;
    const char* icon_node;
    const char* event_node;
    bool small_only; // created only with small icons
    bool d3_only;    // created only while 3D is active
    bool grouped;    // joins the icon group of the ruler
    // Gap of 0.2 icon slots before this icon; 2: only with small icons and 3D.
    int gap_before;
};
extern const Dui_ruler_icon_def dui_ruler_icon_defs[];
extern const int dui_ruler_icon_count;
// The index of the stop icon in the table.
extern const int dui_stop_icon_index;
// The icon nodes of the table but the stop icon's, in the order they are bound.
extern const char* const dui_ruler_binding_order[];
extern const int dui_ruler_binding_count;

zor_boolean dui_check_create_icon(zor_boolean calculate_only, zor_boolean small_icons_only, zor_boolean d3_only);
// Whether the icons count as small (width without frame at most 24).
zor_boolean dui_icons_are_small(const ima_props_rec& props);
// Ruler slot positions; a negative index is the slot at the right end.
double dui_icon_xpos_from_icon_index(double index);
double dui_icon_ypos_from_icon_index(double index);
double dui_icon_xpos_of(double index, int icon_width_with_border, int border, double m2_width);

// The ruler row without a display: the running index of every icon of the
// table (negative when not created) and the width the created icons use.
struct Dui_ruler_row {
    double index[40];
    double used_width = 0;
};
Dui_ruler_row dui_compute_ruler_row(zor_boolean small_icons, zor_boolean d3_active, int icon_width_with_border,
                                    int border);

// ---- Computed geometry, relative to the top window.
extern double glob_win_gw_x, glob_win_gw_y, glob_win_gw_width, glob_win_gw_height;
extern double glob_win_m1_x, glob_win_m1_y, glob_win_m1_width, glob_win_m1_height;
extern double glob_win_m2_x, glob_win_m2_y, glob_win_m2_width, glob_win_m2_height;
extern double glob_win_m3_x, glob_win_m3_y, glob_win_m3_width, glob_win_m3_height;
extern double glob_win_tw_x, glob_win_tw_y, glob_win_tw_width, glob_win_tw_height;
extern double glob_win_iw_x, glob_win_iw_y, glob_win_iw_width, glob_win_iw_height;
extern double glob_win_lw_x, glob_win_lw_y, glob_win_lw_width, glob_win_lw_height;
extern double glob_win_ww_x, glob_win_ww_y, glob_win_ww_width, glob_win_ww_height;

// ---- The windows (null until dui_create_areas made them).
extern Zor_shell_window* glob_win_m1;
extern Zor_shell_window* glob_win_m1t;
extern Zor_icon_window* glob_win_t1;
extern Zor_icon_window* glob_win_t2;
extern Zor_icon_window* glob_win_t3;
extern Zor_icon_window* glob_win_t4;
extern Zor_shell_window* glob_win_m1c;
extern Zor_column_window* glob_win_c1;
extern Zor_column_window* glob_win_c2;
extern Zor_column_window* glob_win_c3;
extern Zor_column_window* glob_win_c4;
extern Zor_shell_window* glob_win_m2;
extern Zor_shell_window* glob_win_m3;
extern Zor_column_window* glob_win_m3c;
extern Zor_status_window* glob_win_iw;
extern Zor_status_window* glob_win_lw;
// The work window is the main MDI shell, glob_win_ww of the MDI layer.
// The ruler icons by table position; null when not created.
extern Zor_icon_window* dui_ruler_icons[40];
Zor_icon_window* dui_ruler_icon(const char* widget_name);

// ---- Operations
void dui_calculate_first_level_son_areas(Zor_top_level_shell_window* top);
void dui_redefine_first_level_son_areas();
double dui_calculate_win_m1_y();
int dui_calculate_ruler_height();
void dui_calculate_and_create_m1_son_areas();
double dui_calculate_and_create_m2_son_areas();
void dui_calculate_and_create_m3_son_areas();
// The application-context hook of the X start-up: the toolkit's fallback
// resources become the colour scheme's resource lines.
void dui_create_fallbacks(XtAppContext context);
// The post-realize hook of the X start-up: builds the whole layout.
void dui_create_areas(Zor_top_level_shell_window* top);
// Activation callback of the ruler icons: posts a new event made by the
// factory of the icon's event node (nothing for a node without one).
void dui_send_void_event(Zor_icon_window* icon, void* callback_data);
// Prepares the graphical start once: *status must be true and receives the
// result of the last icon-cache read; a failed read ends the program.
void dui_prepare_gui(zor_boolean* status);
// Runs the logo program and answers the interpreter's result.
int dui_fill_logo_btn_area();
// Installs the tooltips of the status lines and the frame's plug-ins, once.
void dui_init_tooltips();

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> frame_main_interfaces();
