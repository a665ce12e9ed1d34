#pragma once

// The drawing engine of one structure window: a forest of xb_node_class
// nodes laid out in tree units and mapped to the pixels of its X window by
// one scale and two offsets, window = tree * scale + offset (both axes, y
// down). It draws through the current output driver (the "screen" driver
// bound to its window), finds the node and row under a window position,
// keeps a focus node at the same place of the window while the tree
// changes, highlights rows, and links an overview with its details: a
// detail shows a rectangle of the tree, and the overview marks what the
// detail shows with a frame drawn in exclusive-or.
//
// Colour indices are pixels of the application display's colour table
// (colour numbers in true-colour mode); indices above 254 are ignored.
// Every viewport on one display shares one colour set; the owner fills it
// when its window is realised.
//
// Scroll mode (off in the structure windows of this system): the drawing
// widget of the framework window grows with the tree and scroll bars pan it.
//
// Misuse is reported on standard output as "INTERNAL ERROR: <operation> -
// <text>".

#include "lavis_tree/xb_list.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Zor_group_rec;
class Zor_object;
class Zor_viewport_window;
class grs_rec;
class xb_node_class;

// Eight colour indices a display; the structure view uses the last five.
struct xb_color_set {
    uint32_t spare[3] = {0, 0, 0};
    uint32_t outline_color = 0;
    uint32_t link_color = 0;
    uint32_t title_color = 0;
    uint32_t highlight_color = 0;
    uint32_t frame_color = 0;
};

class xb_viewport_class {
public:
    xb_viewport_class(const char* name, Display* display, void* owner);
    xb_viewport_class(const char* name, Display* display, Window window, void* owner);
    virtual ~xb_viewport_class();
    xb_viewport_class(const xb_viewport_class&) = delete;
    xb_viewport_class& operator=(const xb_viewport_class&) = delete;

    // The drawing primitives (points in tree units, as x, y pairs).
    virtual void unused() {}
    virtual void draw_polyline(int32_t count, const int32_t* points, bool closed);
    virtual void draw_filled_polygon(int32_t count, const int32_t* points, uint32_t flags);
    virtual void draw_text(const char* text, int32_t x, int32_t y, uint32_t flags);
    // A text at a window pixel: nothing in this class.
    virtual void draw_window_text(const char* text, int32_t px, int32_t py);

    // ---- the surface
    void attach_window(Window window);
    void set_name(const char* name);
    const char* get_name() const { return name_ ? name_->c_str() : nullptr; }
    xb_node_class* get_root() const { return root_; }
    double get_scale() const { return scale_; }
    int32_t get_x_offset() const { return x_offset_; }
    int32_t get_y_offset() const { return y_offset_; }
    xb_viewport_class* get_overview() const { return overview_; }
    xb_node_class* get_focus_node() const { return focus_; }
    void tree_to_window(int32_t x, int32_t y, int32_t* px, int32_t* py) const;
    void window_to_tree(int32_t px, int32_t py, int32_t* x, int32_t* y) const;
    // The drawing area of the framework window; 50 x 50 without one.
    void get_vp_window_size(double* width, double* height) const;
    // Here and, recursively, in every detail.
    void set_orientation(uint32_t orientation);
    uint32_t get_orientation() const { return orientation_; }
    void set_fill(int fill) { fill_ = fill != 0 ? 1 : 0; }
    int get_fill() const { return fill_; }
    void set_color(uint32_t index);
    void set_background(unsigned long pixel);
    void set_shadow(bool on) { shadow_ = on; }
    bool get_shadow() const { return shadow_; }
    xb_color_set* colors() const { return colors_; }
    void set_viewport_window(Zor_viewport_window* window) { viewport_window_ = window; }
    Zor_viewport_window* get_viewport_window() const { return viewport_window_; }
    void* get_owner() const { return owner_; }
    Display* get_display() const { return display_; }
    Window get_window() const { return window_; }
    GC get_gc() const { return gc_; }
    grs_rec* get_driver() const { return driver_; }
    // Scale and offsets as they are (a saved state).
    void set_scale_and_offsets(double scale, int32_t x_offset, int32_t y_offset);
    // The colour index of white on this surface (what rows get on a driver
    // without colour output).
    uint32_t white_index() const;

    // ---- the viewport
    // The full redraw (the window is not cleared here).
    void redraw();
    void clear();
    void redraw_node(xb_node_class* node);
    void show_subtree(xb_node_class* node);
    // Rows of the node's content in the highlight colour (a negative index:
    // all), or their saved colours back.
    void highlight_node(xb_node_class* node, int32_t index, bool on);
    void set_region(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax);
    void fit();
    void scroll_by(int32_t dx, int32_t dy);
    bool set_focus_node(xb_node_class* node);
    void keep_focus();
    xb_node_class* find_node_at(int32_t px, int32_t py, int32_t* row);
    void find_nodes_in_rectangle(int32_t px0, int32_t py0, int32_t px1, int32_t py1, xb_list_class* list);
    void add_detail(xb_viewport_class* detail, int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax);
    xb_viewport_class* first_detail();
    xb_viewport_class* next_detail();
    void draw_detail_frame();
    void erase_detail_frame();
    void sync_top_nodes();
    void clear_tree();
    bool shows_object(const Zor_object* object) const;
    void set_scroll_behaviour(bool on, Widget scroll_window, Widget horizontal, Widget vertical);
    bool get_scroll() const { return scroll_; }
    void draw_title();
    // The own objects of the root's children, and those children.
    void collect_objects(Zor_group_rec* group) const;
    std::vector<xb_node_class*> get_object_nodes() const;
    // A node that goes is no longer the focus.
    void drop_node(const xb_node_class* node)
    {
        if (focus_ == node)
            focus_ = nullptr;
    }
    // Whether the detail's frame is drawn in its overview.
    bool frame_is_drawn() const { return frame_drawn_ != 0; }
    const int32_t* get_frame() const { return frame_; }

    // The current driver bound to this window (factor 3.0), plain lines of
    // width 1.0; none without a window.
    grs_rec* bind_driver();

private:
    void construct(const char* name, Display* display, void* owner);
    // The widened box of the tree, laid out first unless the caller just did.
    void layout_bounds(int32_t* xmin, int32_t* xmax, int32_t* ymin, int32_t* ymax, int32_t* growth,
                       bool laid_out = false);
    void fit_laid_out(bool laid_out);
    // The driver for a primitive: the one bound for the running pass of
    // node drawing, else the current driver.
    grs_rec* pass_driver();
    void update_scroll_area();
    void fit_scroll_area(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax);
    void xor_frame(const int32_t* frame, const char* label);
    bool has_children() const;

    std::optional<std::string> name_;
    double scale_ = 0.33;
    int32_t x_offset_ = 200;
    int32_t y_offset_ = 200;
    Display* display_ = nullptr;
    Window window_ = 0;
    GC gc_ = nullptr;
    bool shadow_ = true;
    uint32_t orientation_ = 0;
    xb_viewport_class* overview_ = nullptr;
    xb_list_class details_;
    int32_t frame_[8] = {};
    std::optional<std::string> frame_label_;
    int32_t frame_drawn_ = 0;
    xb_node_class* focus_ = nullptr;
    double focus_x_ = 0;
    double focus_y_ = 0;
    int32_t fill_ = 0;
    void* owner_ = nullptr;
    xb_color_set* colors_ = nullptr;
    xb_node_class* root_ = nullptr;
    grs_rec* driver_ = nullptr;
    // Set while redraw draws the nodes: the driver stays bound to this
    // window for the whole pass, so the primitives need not ask again.
    bool in_pass_ = false;
    Widget scroll_window_ = nullptr;
    Widget hscroll_ = nullptr;
    Widget vscroll_ = nullptr;
    bool scroll_ = false;
    double max_scale_ = 0;
    int32_t last_top_ = -10000;
    int32_t top_growth_ = 0;
    Zor_viewport_window* viewport_window_ = nullptr;
};

// Forgets what the colour table answered for the set's indices (the owner
// fills the set anew).
void xb_forget_cached_colors(const xb_color_set* set);
// Redraws the boxes of every shown node whose content refers to the object.
void xb_redraw_object_nodes(const Zor_object* object, xb_viewport_class* viewport);
// The registry of viewports by X window.
// A double truncated toward zero into the 32-bit range (NaN gives 0).
int32_t xb_truncate_to_int(double v);

void xb_create_viewport_registry();
void xb_delete_viewport_registry();
xb_viewport_class* xb_find_viewport(Window window);

// Scroll-bar helpers of scroll mode.
void xb_scroll_bar_step(Widget bar, int32_t* delta);
int32_t xb_scroll_bar_fit(int32_t visible, int32_t total, Widget bar, int32_t value);
