#pragma once

// The graphics window: one view of one model in a child window of the work
// area, with a title bar, a drawing area and the software cursor. In this
// class world coordinates are drawing-area pixels (origin top left, y down);
// the drawing viewport types of the modules put their view transformation
// behind the same operations.
//
// Every window takes the lowest free entry of glob_viewport_arr at
// construction and gives it back at destruction; walks over the viewports
// visit entries 0 to 9 in ascending order and skip free ones.

#include "frame/vp_child_frame.h"
#include "frame/zor_color.h"
#include "frame/zor_shell_window.h"
#include "runtime/zor_pick_coord.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Basic_view;
class Basic_user;
class Zor_colortable;
class Zor_group_rec;
struct zor_node_rec;
struct zor_node_list_rec;

struct zor_world_coord {
    double x = 0, y = 0, z = 0;
};

// Pick positions are the runtime's records (zor_viewport_coord,
// zor_pick_coord): one definition for the whole program.

inline constexpr int c_max_viewports = 10;

// The frame's own child window around a viewport's drawing area: border on
// every side and a title bar with the title and a close button.
inline constexpr int vp_border_width = 4;
inline constexpr int vp_title_height = 20;

class Zor_viewport_window : public Zor_window {
public:
    Zor_viewport_window(Zor_shell_window* parent, const char* name, zor_boolean overlapping, zor_node_rec* vptype_node,
                        zor_boolean x_relative, zor_dreal x, zor_boolean y_relative, zor_dreal y,
                        zor_boolean width_relative, zor_dreal width, zor_boolean height_relative, zor_dreal height);
    ~Zor_viewport_window() override;

    // Zor_window operations.
    Zor_window* calculate_size_and_position() override; // determine_new_size_and_position
    void set_size_and_position() override;
    void update_size_and_position() override;
    void manage(zor_boolean on) override;
    void redraw() override;
    void clear() override;
    zor_boolean is_a(const char* class_name) const override;
    Zor_window* update_x_window() override;
    zor_boolean find_by_x_window(Window id, Zor_window** found) override;

    // Viewport operations.
    virtual void draw_contents(int reason);
    virtual Widget get_draw_widget() const { return drawing_widget; }
    virtual void world_to_viewport(double x, double y, double z, double* vx, double* vy) const;
    virtual void viewport_to_world(double vx, double vy, double* x, double* y, double* z, double* dx, double* dy,
                                   double* dz) const;
    virtual double world_to_viewport_length_x(double v) const { return v; }
    virtual double viewport_to_world_length_x(double v) const { return v; }
    virtual double world_to_viewport_length_y(double v) const { return v; }
    virtual double viewport_to_world_length_y(double v) const { return v; }
    virtual double world_to_viewport_length_z(double v) const { return v; }
    virtual double viewport_to_world_length_z(double v) const { return v; }
    virtual void set_shown_object(Basic_view* view);
    virtual void update_title();
    virtual void draw_active_border(zor_boolean active);
    virtual void set_default_view() {}
    virtual void set_view(const zor_world_coord&, const zor_world_coord&, const zor_world_coord&,
                          const zor_world_coord&) {}
    virtual void viewport_to_world_box(zor_world_coord* dir, zor_world_coord* p1, zor_world_coord* p2,
                                       zor_world_coord* p3) const;
    virtual void redraw_dependents();
    virtual zor_boolean is_inside(double x, double y) const;
    virtual zor_boolean is_box_visible(double x1, double y1, double x2, double y2) const;
    virtual zor_boolean segment_inside(zor_window_coord a, zor_window_coord b) const;
    virtual zor_boolean is_point_visible(double x, double y) const;
    virtual zor_boolean box_inside(double x1, double y1, double x2, double y2) const;
    virtual zor_boolean segment_inside_world(double x1, double y1, double x2, double y2) const;
    virtual zor_boolean point_inside_world(double x, double y) const;
    virtual zor_boolean box_inside_world(double x1, double y1, double x2, double y2) const;
    virtual void set_foreground(const Zor_color* color, zor_boolean highlight, zor_boolean erase);
    virtual void activate(zor_boolean raise);
    // The 3D viewport type rotates its view by three angles; others ignore it.
    virtual void rotate_view(double, double, double) {}

    Basic_view* get_corresponding_view() const { return corresponding_view; }
    zor_node_rec* get_vptype_node() const { return vptype_node; }
    int get_vp_number() const { return vp_number; }
    zor_boolean is_init_graphic_ok() const { return (state & state_init_graphic_ok) != 0; }
    void set_init_graphic_ok(zor_boolean on);
    zor_boolean is_output_window() const { return (state & state_monochrome) != 0; }
    double get_view_width() const { return view_width; }
    double get_view_height() const { return view_height; }
    Widget get_drawing_widget() const { return drawing_widget; }
    Cursor get_x_dummy_cursor() const { return x_dummy_cursor; }
    Zor_colortable* get_color_table() const { return color_table; }
    Zor_color get_background_color() const { return background_color; }
    Zor_color get_highlight_color() const { return highlight_color; }
    GC get_gc() const { return gc; }
    int get_mdi_position() const;
    Basic_user* get_user() const;
    const std::string& get_title() const { return title; }
    const std::string& get_icon_tooltip() const { return icon_tooltip; }
    unsigned long get_frame_color() const { return frame_pixel; }
    zor_boolean is_overlapping() const { return overlapping != 0; }
    // A window placed by a command may be moved and resized from then on.
    void set_overlapping(zor_boolean on) { overlapping = on ? 1 : 0; }

    // The objects under the screen position (x, y) go into the group; true
    // when there was one.
    zor_boolean pick_objects(int x, int y, zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list,
                             Zor_group_rec* group);
    // The tooltip text of the objects there (new[], the caller deletes it);
    // null when none. The group, when given, gets the objects described.
    char* get_pick_text(int x, int y, zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list, zor_boolean multi,
                        Zor_group_rec* group);

    void set_highlight_color(Zor_color color);
    void set_background_color(Zor_color color);
    void set_foreground_color(Zor_color color);
    void set_default_highlight_color(Zor_color color) { default_highlight_color = color; }
    void update_icon_tooltip();
    // The size of the drawing area, for windows without a display.
    void set_view_size(double w, double h);

    // The child window of the work area that frames the drawing area
    // (null without a display).
    Widget get_frame_widget() const { return widget; }
    Widget get_title_widget() const { return child_frame ? child_frame->title_widget() : nullptr; }
    // The child window that frames the drawing area (null without a display).
    Vp_child_frame* get_child_frame() const { return child_frame.get(); }
    zor_boolean is_minimised() const { return child_frame && child_frame->is_minimised(); }
    zor_boolean is_maximised() const { return child_frame && child_frame->is_maximised(); }

protected:
    static constexpr std::uint8_t state_init_graphic_ok = 1u << 0;
    static constexpr std::uint8_t state_monochrome = 1u << 1;

    void build_widgets(const char* name, zor_dreal x, zor_dreal y, zor_dreal w, zor_dreal h);
    void register_in_table();
    void remove_handlers();
    unsigned long pixel_of(Zor_color color) const;

    Basic_view* corresponding_view = nullptr;
    zor_node_rec* vptype_node = nullptr;
    std::int16_t vp_number = -1;
    std::uint8_t state = 0;
    Widget drawing_widget = nullptr;
    Widget client_widget = nullptr;
    std::unique_ptr<Vp_child_frame> child_frame;
    double view_width = 0, view_height = 0;
    Zor_colortable* color_table = nullptr;
    Cursor x_dummy_cursor = 0;
    GC gc = nullptr;
    Zor_color foreground_color, highlight_color, background_color, default_highlight_color;
    std::uint8_t overlapping = 0;
    void* graphic_settings = nullptr;
    int mode = 2;
    std::uint8_t has_image = 0;
    XImage* image = nullptr;
    unsigned long frame_pixel = 0;
    std::string title;
    std::string icon_tooltip;
    zor_boolean own_cursor_gc = false;
};

extern Zor_viewport_window* glob_viewport_arr[c_max_viewports];
extern Zor_viewport_window* glob_last_used_viewport;
extern Zor_viewport_window* glob_pointer_viewport;
extern int glob_pointer_x, glob_pointer_y;
extern Zor_window* glob_popup_win;
extern double glob_popup_coord[2];

void dwi_set_viewport_user(Basic_user* user);
Basic_user* dwi_get_viewport_user();
zor_boolean dwi_active_model_in_viewport(Zor_viewport_window* window);
zor_boolean dwi_is_last_viewport_of_model(Zor_viewport_window* window);
int dwi_count_viewports();
void dwi_draw_active_borders(Basic_user* model);
zor_boolean dwi_is_viewport_x_window(Window id);
Zor_window* dwi_find_viewport_by_x_window(Window id);
Zor_viewport_window* dwi_top_viewport();
// The viewports in the stacking order of their frame, back to front (the
// windows without a position in a frame are left out).
std::vector<Zor_viewport_window*> dwi_get_viewports_in_mdi_order();
void dwi_dump_viewport(Zor_viewport_window* window, const char* label);
// The frame pixel of a new viewport of the user: the colour of the user's
// other windows, else the next colour in turn.
unsigned long dwi_get_viewport_icon_color(Zor_viewport_window* window, Basic_user* user);
void dwi_set_click_time(std::uint32_t milliseconds);
void dwi_force_press_time(Zor_viewport_window* window);
// The close button of a viewport: asks before the last window of a model
// goes; otherwise destroys the window.
void dwi_close_viewport_request(Zor_viewport_window* window);

// The tooltip of picked objects: the one text, or "Multi-Selection of %d
// Objects:\n\n" and the texts separated by empty lines.
std::string dwi_pick_text(const std::vector<std::string>& texts);

// The title of a viewport: " name " of a shown view's model (blanks only
// when unnamed), " [Read_only]" for a read-only model held in a file,
// ": n" of the 1-based entry and "   " + "          active" for the active
// model.
std::string dwi_viewport_title(zor_boolean has_view, const std::string& model_name, zor_boolean read_only_file,
                               int vp_number, zor_boolean active);
