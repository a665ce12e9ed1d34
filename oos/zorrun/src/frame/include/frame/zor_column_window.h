#pragma once

// A scrollable strip of equally sized icon cells on a drawing area. The
// window knows nothing of what it shows: a column method (draw, highlight,
// decode) fills it and tells which item a cell stands for; a send routine
// hears left clicks, a popup routine builds the menu of the right button.
//
// Invariants: cell positions are 1-based; `depth` is the highest position
// drawn since the last reset (layout or new contents); the highlight list
// holds at most one entry per position, in the order they were added; the
// hatch list keeps duplicates and is rebuilt by every redraw. While the X
// window is unknown (not yet mapped) nothing is drawn, but the lists are
// kept and `depth` still counts the cells.

#include "frame/col_layout.h"
#include "frame/zor_shell_window.h"

#include <memory>
#include <vector>

class Zor_column_window;
class Zor_object;
struct zor_node_rec;

using zor_column_type = int;
constexpr zor_column_type zor_column_type_invalid = 0;
constexpr zor_column_type zor_column_type_node = 1;
constexpr zor_column_type zor_column_type_action = 2;
constexpr zor_column_type zor_column_type_object = 3;

using zor_fref_draw_column_routine = void (*)(Zor_column_window* window);
// Finds the cell of an item: its position, icon and optionally a second
// icon (the _with outputs, left as the caller preset them without one).
using zor_fref_high_column_routine = zor_boolean (*)(Zor_column_window* window, void* item, int* high_position,
                                                     int* high_index, int* high_appl, const char** high_name,
                                                     int* high_index_with, int* high_appl_with,
                                                     const char** high_name_with);
using zor_fref_decode_column_routine = void* (*)(Zor_column_window* window, int pos, zor_column_type* type);
using zor_fref_send_column_routine = void (*)(Zor_column_window* window, int pos);
// The popup routine: (window, popup widget, x, y) -> the popup widget.
using zor_fref_popup_column_routine = Zor_window::user_callback_t;

struct zor_column_method_rec {
    zor_fref_draw_column_routine draw_funct = nullptr;
    zor_fref_high_column_routine high_funct = nullptr;
    zor_fref_decode_column_routine decode_funct = nullptr;
};

// One highlighted cell. The names are not owned.
struct high_pos_list {
    zor_boolean highlight_with = false;
    int hindex_with = -1;
    int happl_with = -1;
    const char* hname_with = nullptr;
    int pos = 0;
    int hindex = 0;
    int happl = 0;
    const char* hname = nullptr;
};
using high_pos_vector = std::vector<high_pos_list>;

class Zor_column_window : public Zor_window {
public:
    Zor_column_window(Zor_shell_window* parent, const char* name, zor_boolean x_relative, double x,
                      zor_boolean y_relative, double y, int cell_width, int cell_height, int requested_columns,
                      int requested_rows, int spacing, zor_boolean horizontal);
    ~Zor_column_window() override;

    // ---- the window family's operations
    Zor_window* calculate_size_and_position() override;
    void redraw() override;
    void clear() override;
    void scroll(int direction) override;
    zor_boolean is_a(const char* class_name) const override;
    zor_boolean query_pointer(Zor_window** found, int* px, int* py) override;
    Zor_window* update_x_window() override;

    // ---- cells
    virtual void draw_cell_icon(int pos, int appl, int index, const char* name);
    virtual void draw_cell(int pos, int appl, int index, const char* name, int appl_with, int index_with,
                           const char* name_with);
    virtual void redraw_cells();
    virtual void redraw_cells_highlighted();
    virtual zor_boolean find_cell(int pos) const;
    virtual void add_cell(int pos, int appl, int index, const char* name);
    virtual void add_cell_with_text(int pos, int appl, int index, const char* name, int appl_with, int index_with,
                                    const char* name_with);
    virtual void append_value(int pos);
    virtual void scroll_page(int pos);
    virtual void set_layout(zor_boolean x_relative, double x, zor_boolean y_relative, double y, int cell_width,
                            int cell_height, int requested_columns, int requested_rows, int spacing,
                            zor_boolean horizontal);
    virtual void set_contents(void* nodes, zor_fref_draw_column_routine draw, zor_fref_high_column_routine high,
                              zor_fref_decode_column_routine decode, zor_node_rec* ev_node,
                              zor_fref_send_column_routine sender, Widget popup_widget,
                              zor_fref_popup_column_routine popup_routine, void* item);
    // As set_contents, then, with adopt, takes the saved highlight list over
    // (the caller's pointer becomes null) and scrolls its first cell into view.
    virtual void set_contents_keep_position(void* nodes, zor_fref_draw_column_routine draw,
                                            zor_fref_high_column_routine high,
                                            zor_fref_decode_column_routine decode, zor_node_rec* ev_node,
                                            zor_fref_send_column_routine sender, Widget popup_widget,
                                            zor_fref_popup_column_routine popup_routine,
                                            std::unique_ptr<high_pos_vector>& saved, zor_boolean adopt);
    // What set_contents stored; with make_copy *high_copy receives a copy of
    // the highlight list, otherwise null.
    virtual void get_contents(void** nodes, zor_column_method_rec* method, zor_node_rec** ev_node,
                              zor_fref_send_column_routine* sender, Widget* popup_widget,
                              zor_fref_popup_column_routine* popup_routine,
                              std::unique_ptr<high_pos_vector>* high_copy, zor_boolean make_copy) const;
    virtual void clear_highlight(void* item);
    virtual void select_by_object(void* item);
    virtual int cell_index_at(int px, int py) const;
    virtual void cell_position(int pos, int* px, int* py) const;
    virtual void highlight_cell(int pos, zor_boolean remember);
    virtual void draw_cell_text(int appl, int index, const char* name, int pos);
    virtual void draw_cell_icon_text(int appl, int index, const char* name, int pos, int appl_with, int index_with,
                                     const char* name_with);
    virtual void* get_cell_object(int pos, zor_column_type* type);

    // ---- plain accessors
    zor_node_rec* get_nodes() const { return static_cast<zor_node_rec*>(nodes); }
    Zor_object* get_objects() const { return static_cast<Zor_object*>(nodes); }
    int get_depth() const { return depth; }
    zor_node_rec* get_ev_node() const { return ev_node; }
    void set_ev_node(zor_node_rec* node) { ev_node = node; }
    zor_fref_send_column_routine get_sender() const { return sender; }
    // Dialogs that install their own sender for a run put the previous one back.
    void set_sender(zor_fref_send_column_routine routine) { sender = routine; }
    const zor_column_method_rec& get_column_method() const { return col_meth; }
    const high_pos_vector& get_high_list() const { return high_list; }
    const std::vector<int>& get_hatch_list() const { return hatch_list; }
    const Col_grid& get_grid() const { return grid; }
    int get_cells_per_page() const { return cells_per_page; }
    zor_boolean is_realized() const { return realized; }

    zor_boolean is_filled_cell(int pos) const { return pos >= 1 && pos <= depth; }
    zor_boolean is_filled_cell_at(int px, int py) const;
    zor_boolean pointer_over_filled_cell();
    zor_boolean is_highlighted_cell(int pos) const;
    void redraw_cell_at(int px, int py);
    void redraw_cell(int pos);
    // The node whose icon a filled cell shows: the node, the action's node or
    // the object's main type; null otherwise.
    zor_node_rec* get_icon_node(int pos);
    // The tooltip text of the cell under a pixel (a copy the caller frees
    // with free()), null when there is none.
    char* get_prompt(int px, int py);
    char* get_prompt_under_pointer(int* px, int* py);

    // Takes a computed layout (the display-free half of slot 0): grid, page
    // and pixel size; the contents and scroll offsets are reset.
    void apply_layout(const Col_layout& layout);

private:
    zor_boolean drawable() const;
    const high_pos_list* find_high(int pos) const;
    // Draws one cell highlighted (with its second icon when it has one).
    void draw_high_entry(const high_pos_list& entry);
    void flush() const;

    void* nodes = nullptr;
    zor_column_method_rec col_meth;
    zor_node_rec* ev_node = nullptr;
    zor_fref_send_column_routine sender = nullptr;
    high_pos_vector high_list;
    std::vector<int> hatch_list;
    int depth = 0;
    int cells_per_page = 0;
    Col_grid grid;
    int requested_columns = 0, requested_rows = 0;
    zor_boolean realized = false;
};

// Set by a decode that hits the closing marker of a repetition; read and
// cleared by the browser's senders.
extern zor_boolean click_on_star_b;

// The X input callback of every column window (mouse buttons).
void dwi_column_input_cb(Widget, XtPointer window, XtPointer call_data);
// The event node name a delete-mode press selects by its modifier state
// (already masked): "shift_button1_event", "ctrl_button1_event" or
// "add_object_event".
const char* col_delete_mode_event_name(unsigned int modifiers);
