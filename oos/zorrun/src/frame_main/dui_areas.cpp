// Creates the main window's areas in their fixed order and gives them their
// computed geometry again after a resize or a change of the settings.
#include "frame_main/dui_layout.h"
#include "frame_main/dui_icon_texts.h"

#include "frame_mdi/zor_mdi_shell_window.h"

#include "frame/frame_hooks.h"
#include "frame/ima_props.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_shell_window.h"
#include "frame/zor_status_window.h"
#include "frame/zor_text_window.h"
#include "frame/win_startup.h"

#include "dbm/zor_application.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_mode_icons.h"
#include "dialog/dia_stop.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_windows.h"
#include "runtime/fut.h"

#include <Xm/Xm.h>

#include <cstring>

// Builds the main window's tree of areas and keeps its geometry in step with the size of the
// top-level window. The numbers travel through the geometry globals below:
// dui_calculate_first_level_son_areas reads the top window's definition, computes the layout and
// stores the rectangles, and both the creating and the redefining function take them from there,
// so a calculation has to come first. dui_create_areas runs the whole sequence once: calculate,
// create the first level, create the sons of m1, m2 and m3, manage, then hand the windows to the
// dialog code. Later size changes arrive through the Main_layout hook, which calculates and
// redefines without creating anything.
double glob_win_gw_x = 0, glob_win_gw_y = 0, glob_win_gw_width = 0, glob_win_gw_height = 0;
double glob_win_m1_x = 0, glob_win_m1_y = 0, glob_win_m1_width = 0, glob_win_m1_height = 0;
double glob_win_m2_x = 0, glob_win_m2_y = 0, glob_win_m2_width = 0, glob_win_m2_height = 0;
double glob_win_m3_x = 0, glob_win_m3_y = 0, glob_win_m3_width = 0, glob_win_m3_height = 0;
double glob_win_tw_x = 0, glob_win_tw_y = 0, glob_win_tw_width = 0, glob_win_tw_height = 0;
double glob_win_iw_x = 0, glob_win_iw_y = 0, glob_win_iw_width = 0, glob_win_iw_height = 0;
double glob_win_lw_x = 0, glob_win_lw_y = 0, glob_win_lw_width = 0, glob_win_lw_height = 0;
double glob_win_ww_x = 0, glob_win_ww_y = 0, glob_win_ww_width = 0, glob_win_ww_height = 0;

// These pointers are null until dui_create_areas has run. Nothing here deletes the windows or
// clears the pointers again.
Zor_shell_window* glob_win_m1 = nullptr;
Zor_shell_window* glob_win_m1t = nullptr;
Zor_icon_window* glob_win_t1 = nullptr;
Zor_icon_window* glob_win_t2 = nullptr;
Zor_icon_window* glob_win_t3 = nullptr;
Zor_icon_window* glob_win_t4 = nullptr;
Zor_shell_window* glob_win_m1c = nullptr;
Zor_column_window* glob_win_c1 = nullptr;
Zor_column_window* glob_win_c2 = nullptr;
Zor_column_window* glob_win_c3 = nullptr;
Zor_column_window* glob_win_c4 = nullptr;
Zor_shell_window* glob_win_m2 = nullptr;
Zor_shell_window* glob_win_m3 = nullptr;
Zor_column_window* glob_win_m3c = nullptr;
Zor_status_window* glob_win_iw = nullptr;
Zor_status_window* glob_win_lw = nullptr;
// Indexed like dui_ruler_icon_defs. An icon left out of the row keeps its null slot, so a reader
// has to expect null, and dui_ruler_icon_count must not exceed the 40 slots.
Zor_icon_window* dui_ruler_icons[40] = {};

namespace {

// Set once all seven first-level windows exist. It prevents a second creation and keeps an early
// redefinition from going through window pointers that are still null.
zor_boolean first_level_son_areas_were_created = false;

void store(const Dui_area& a, double& x, double& y, double& w, double& h)
{
    x = a.x;
    y = a.y;
    w = a.width;
    h = a.height;
}

// The shadow is set directly on the Motif widget, so a window that has no widget at this moment is
// left unchanged and does not get the shadow later.
void set_shadow_in(Zor_window* window)
{
    if (window->get_widget() != nullptr)
        XtVaSetValues(window->get_widget(), XmNshadowThickness, 2, XmNshadowType, XmSHADOW_IN, nullptr);
}

// Null is accepted because a ruler icon that was left out of the row has no window.
void manage_if(Zor_window* window)
{
    if (window != nullptr)
        window->manage(true);
}

// Resizes go through the main window's shell; its layout hook is this one.
class Main_layout : public Frame_layout_interface {
public:
    // The calculation has to run before the redefinition, which merely passes on the stored
    // numbers. If the areas do not exist yet, the numbers are still refreshed and the redefinition
    // returns at once.
    void relayout_first_level_areas() override
    {
        if (glob_win_gw == nullptr)
            return;
        dui_calculate_first_level_son_areas(glob_win_gw);
        dui_redefine_first_level_son_areas();
    }
};

} // namespace

// Searches the definitions by widget name. Null means either an unknown name or a known icon that
// was not created, and the caller cannot tell which. The name itself must not be null, since
// strcmp reads it.
Zor_icon_window* dui_ruler_icon(const char* widget_name)
{
    for (int i = 0; i < dui_ruler_icon_count; ++i)
        if (std::strcmp(dui_ruler_icon_defs[i].widget_name, widget_name) == 0)
            return dui_ruler_icons[i];
    return nullptr;
}

// Depends on the icon settings alone, not on the windows or the stored geometry, so it can be
// called before either exists.
int dui_calculate_ruler_height()
{
    return dui_ruler_height_of(ima_props.get_icon_height_with_border(), ima_props.get_border());
}

// Recomputes the top edge of m1 from the last stored size of the main window and updates the
// global as a side effect. The other stored rectangles stay as they are, and no window is moved.
double dui_calculate_win_m1_y()
{
    glob_win_m1_y = dui_compute_win_m1_y(dui_layout_input_from(ima_props, glob_win_gw_width, glob_win_gw_height));
    return glob_win_m1_y;
}

// Uses the stored width of m2, so the result is meaningful only after the first-level geometry has
// been calculated.
double dui_icon_xpos_from_icon_index(double index)
{
    return dui_icon_xpos_of(index, ima_props.get_icon_width_with_border(), ima_props.get_border(),
                            glob_win_m2_width);
}

// Refreshes the geometry globals but touches no window. A null top leaves the earlier values in
// place.
void dui_calculate_first_level_son_areas(Zor_top_level_shell_window* top)
{
    if (top == nullptr)
        return;
    // The four flags are there for get_definition to fill; they are not used afterwards.
    zor_boolean xr = false, yr = false, wr = false, hr = false;
    top->get_definition(&xr, &glob_win_gw_x, &yr, &glob_win_gw_y, &wr, &glob_win_gw_width, &hr,
                        &glob_win_gw_height);
    // The width and height of the main window enter the layout, its x and y do not, so moving the
    // window without resizing it gives the same areas.
    const Dui_layout l =
        dui_compute_first_level_areas(dui_layout_input_from(ima_props, glob_win_gw_width, glob_win_gw_height));
    store(l.m1, glob_win_m1_x, glob_win_m1_y, glob_win_m1_width, glob_win_m1_height);
    store(l.m2, glob_win_m2_x, glob_win_m2_y, glob_win_m2_width, glob_win_m2_height);
    store(l.m3, glob_win_m3_x, glob_win_m3_y, glob_win_m3_width, glob_win_m3_height);
    store(l.tw, glob_win_tw_x, glob_win_tw_y, glob_win_tw_width, glob_win_tw_height);
    store(l.iw, glob_win_iw_x, glob_win_iw_y, glob_win_iw_width, glob_win_iw_height);
    store(l.lw, glob_win_lw_x, glob_win_lw_y, glob_win_lw_width, glob_win_lw_height);
    store(l.ww, glob_win_ww_x, glob_win_ww_y, glob_win_ww_width, glob_win_ww_height);
}

// Applies the stored numbers to the existing windows without calculating them, so it repeats the
// old geometry unless a calculation ran before it.
void dui_redefine_first_level_son_areas()
{
    if (!first_level_son_areas_were_created)
        return;
    glob_win_m1->redefine(false, glob_win_m1_x, false, glob_win_m1_y, false, glob_win_m1_width, false,
                          glob_win_m1_height);
    glob_win_m2->redefine(false, glob_win_m2_x, false, glob_win_m2_y, false, glob_win_m2_width, false,
                          glob_win_m2_height);
    glob_win_m3->redefine(false, glob_win_m3_x, false, glob_win_m3_y, false, glob_win_m3_width, false,
                          glob_win_m3_height);
    glob_win_tw->redefine(false, glob_win_tw_x, false, glob_win_tw_y, false, glob_win_tw_width, false,
                          glob_win_tw_height);
    glob_win_iw->redefine(false, glob_win_iw_x, false, glob_win_iw_y, false, glob_win_iw_width, false,
                          glob_win_iw_height);
    glob_win_lw->redefine(false, glob_win_lw_x, false, glob_win_lw_y, false, glob_win_lw_width, false,
                          glob_win_lw_height);
    glob_win_ww->redefine(false, glob_win_ww_x, false, glob_win_ww_y, false, glob_win_ww_width, false,
                          glob_win_ww_height);
}

// Creates the areas as sons of top with whatever the geometry globals hold at the time. The flag
// is set last, so a redefinition requested while the constructors run still returns early.
static void dui_create_first_level_son_areas(Zor_top_level_shell_window* top)
{
    glob_win_m1 = new Zor_shell_window(top, "win_m1", false, glob_win_m1_x, false, glob_win_m1_y, false,
                                       glob_win_m1_width, false, glob_win_m1_height);
    glob_win_m2 = new Zor_shell_window(top, "win_m2", false, glob_win_m2_x, false, glob_win_m2_y, false,
                                       glob_win_m2_width, false, glob_win_m2_height);
    glob_win_m3 = new Zor_shell_window(top, "win_m3", false, glob_win_m3_x, false, glob_win_m3_y, false,
                                       glob_win_m3_width, false, glob_win_m3_height);
    glob_win_tw = new Zor_text_window(top, "win_tw", false, glob_win_tw_x, false, glob_win_tw_y, false,
                                      glob_win_tw_width, false, glob_win_tw_height);
    glob_win_iw = new Zor_status_window(top, "win_iw", false, glob_win_iw_x, false, glob_win_iw_y, false,
                                        glob_win_iw_width, false, glob_win_iw_height);
    glob_win_lw = new Zor_status_window(top, "win_lw", false, glob_win_lw_x, false, glob_win_lw_y, false,
                                        glob_win_lw_width, false, glob_win_lw_height);
    glob_win_ww = new Zor_mdi_shell_window(top, "win_ww", false, glob_win_ww_x, false, glob_win_ww_y, false,
                                           glob_win_ww_width, false, glob_win_ww_height);
    first_level_son_areas_were_created = true;
}

// Fills m1 with two boxes, a strip of four title icons and below it a box with four columns. Needs
// glob_win_m1, which becomes the parent of both boxes.
void dui_calculate_and_create_m1_son_areas()
{
    const int cw = dui_browser_cell_width(ima_props.get_icon_width_with_border());
    const int hb = ima_props.get_icon_height_with_border();
    const int b = ima_props.get_border();
    const int s = ima_props.get_space_between_icons();
    const double fcw = dui_four_column_width(cw, b);

    // The strip is one icon high plus a border above and below. With hb 30 and b 2 it is 34 high,
    // and the column box below starts at y 34.
    glob_win_m1t = new Zor_shell_window(glob_win_m1, "win_m1t", false, 0, false, 0, false, fcw, false, hb + 2 * b);
    set_shadow_in(glob_win_m1t);
    Zor_icon_window** heads[4] = {&glob_win_t1, &glob_win_t2, &glob_win_t3, &glob_win_t4};
    const char* head_names[4] = {"win_t1", "win_t2", "win_t3", "win_t4"};
    // Each cell is followed by one border. With cw 80 and b 2 the four icons start at x 2, 84, 166
    // and 248.
    for (int i = 0; i < 4; ++i)
        *heads[i] = new Zor_icon_window(glob_win_m1t, head_names[i], false, b + i * (cw + b), false, b, cw, hb);

    // A negative height counts from the menu area's bottom: the columns end
    // B pixels above it.
    glob_win_m1c = new Zor_shell_window(glob_win_m1, "win_m1c", false, 0, false, hb + 2 * b, false, fcw, false,
                                        -(hb + 3 * b));
    set_shadow_in(glob_win_m1c);
    Zor_column_window** columns[4] = {&glob_win_c1, &glob_win_c2, &glob_win_c3, &glob_win_c4};
    const char* column_names[4] = {"win_c1", "win_c2", "win_c3", "win_c4"};
    // The same x formula and cell width as for the title icons, and both boxes start at x 0, so
    // each column stands exactly under its title. Change the two loops together.
    for (int i = 0; i < 4; ++i)
        *columns[i] = new Zor_column_window(glob_win_m1c, column_names[i], false, b + i * (cw + b), false, b, cw, hb,
                                            1, 0, s, false);
}

// Creates the ruler icons inside m2 and returns the width the row takes up. Both glob_win_m2 and
// its stored width must be there already, the latter because the icon positions are derived from
// it.
double dui_calculate_and_create_m2_son_areas()
{
    const int wb = ima_props.get_icon_width_with_border();
    const int hb = ima_props.get_icon_height_with_border();
    const int b = ima_props.get_border();
    const Dui_ruler_row row = dui_compute_ruler_row(dui_icons_are_small(ima_props), fut_3d_is_active, wb, b);
    for (int i = 0; i < dui_ruler_icon_count; ++i) {
        const Dui_ruler_icon_def& d = dui_ruler_icon_defs[i];
        // An icon needs a place in the row, which a negative index denies, and the consent of
        // dui_check_create_icon. A skipped icon leaves its slot null instead of moving the others
        // up, so the slots keep matching the definitions.
        if (row.index[i] < 0 || !dui_check_create_icon(false, d.small_only, d.d3_only))
            continue;
        dui_ruler_icons[i] = new Zor_icon_window(glob_win_m2, d.widget_name, false,
                                                 dui_icon_xpos_from_icon_index(row.index[i]), false, b, wb, hb);
    }
    return row.used_width;
}

// The cell size is computed as for the four menu columns, so the cells of m3c are as large as
// theirs.
void dui_calculate_and_create_m3_son_areas()
{
    glob_win_m3c = new Zor_column_window(glob_win_m3, "win_m3c", false, 1, false, ima_props.get_border(),
                                         dui_browser_cell_width(ima_props.get_icon_width_with_border()),
                                         ima_props.get_icon_height_with_border(), 0, 1,
                                         ima_props.get_space_between_icons(), false);
}

// Xt consults the fallback resources while it builds the resource database of a display, so this
// has to be called before the display is opened.
void dui_create_fallbacks(XtAppContext context)
{
    if (context == nullptr)
        return;
    if (const char* const* lines = frame_main_settings().give_fallbacks())
        XtAppSetFallbackResources(context, const_cast<String*>(lines));
}

// Does nothing for a null top or when the areas exist already, so the windows and the hook are set
// up once.
void dui_create_areas(Zor_top_level_shell_window* top)
{
    if (top == nullptr || first_level_son_areas_were_created)
        return;
    // Static because the frame goes on calling the layout after this function has returned.
    static Main_layout layout;
    frame_install_layout(&layout, "main window layout");

    // The first level has to exist before its sons, which take m1, m2 and m3 as their parents.
    dui_calculate_first_level_son_areas(top);
    dui_create_first_level_son_areas(top);
    dui_calculate_and_create_m1_son_areas();
    dui_calculate_and_create_m2_son_areas();
    dui_calculate_and_create_m3_son_areas();

    Frame_main_settings_interface& settings = frame_main_settings();
    manage_if(glob_win_m1);
    manage_if(glob_win_m1t);
    manage_if(glob_win_t1);
    manage_if(glob_win_t2);
    manage_if(glob_win_t3);
    manage_if(glob_win_t4);
    manage_if(glob_win_m1c);
    manage_if(glob_win_c1);
    manage_if(glob_win_c2);
    manage_if(glob_win_c3);
    manage_if(glob_win_c4);
    // Both areas are created whatever the settings say; a setting that is off just leaves the area
    // unmanaged. The pointers stay valid, and the sons are managed regardless.
    if (settings.ruler_on())
        manage_if(glob_win_m2);
    if (settings.ruler2_on())
        manage_if(glob_win_m3);
    manage_if(glob_win_m3c);
    for (int i = 0; i < dui_ruler_icon_count; ++i)
        manage_if(dui_ruler_icons[i]);
    manage_if(glob_win_tw);
    manage_if(glob_win_iw);
    manage_if(glob_win_lw);
    manage_if(glob_win_ww);

    // The dialog manager shows its texts and the STOP button in them.
    dia_set_status_windows(glob_win_iw, glob_win_lw);
    // Null if the STOP icon got no window in this row.
    Zor_icon_window* stop = dui_ruler_icons[dui_stop_icon_index];
    dia_set_stop_icon_window(stop);
    // The mode dialogs show their icons pressed while they run.
    dia_set_mode_icon_windows(dui_ruler_icon("win_cr"), dui_ruler_icon("win_ed"), dui_ruler_icon("win_de"),
                              dui_ruler_icon("win_te"));
    // The create dialogs fill the four column windows.
    dia_set_column_windows(glob_win_c1, glob_win_c2, glob_win_c3, glob_win_c4);
    // The title windows above them, a click posting the window's event.
    dia_set_title_windows(glob_win_t1, glob_win_t2, glob_win_t3, glob_win_t4, dui_send_void_event);

    // The applications get their turn after the windows are created, managed and handed to the
    // dialog code, so what they change in the interface finds the areas in place.
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i)
        if (Zor_application* application = applications[i])
            application->CHANGE_USER_INTERFACE();

    top->update_size_and_position();
    dui_install_icon_texts();
    dui_init_tooltips();
}
