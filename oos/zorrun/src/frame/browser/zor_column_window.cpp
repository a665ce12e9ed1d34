/*
 * Keeps and paints a grid of cells in a Motif drawing area, with scrolling, highlights and
 * tooltips. Callers hand in an items pointer and three routines: one draws the cells and thereby
 * raises depth, the highest position drawn; one finds the cell of an item; one decodes a cell back
 * to its item. A redraw runs the draw routine first, then lays the highlights of high_list and
 * their hatching over it. A layout change resets scroll position and depth, so the contents must
 * be drawn again before scrolling works. Nothing is painted until update_x_window has stored the X
 * window.
 */
#include "frame/zor_column_window.h"

#include "browser/col_draw.h"
#include "frame/bro_hooks.h"
#include "frame/zor_viewport_window.h"
#include "window/win_handlers.h"
#include "window/x_widget.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

zor_boolean click_on_star_b = false;

namespace {

// Does nothing when called; registering it makes Xt select the enter, leave and motion events on
// the widget's window.
void empty_eh(Widget, XtPointer, XEvent*, Boolean*) {}

// Node ids of user definitions made at run time carry this bit.
constexpr std::int32_t runtime_node_bit = 1 << 27;

// The copy comes from strdup and must be released with free; null stays null.
char* copy_of(const char* text) { return text != nullptr ? strdup(text) : nullptr; }

} // namespace

Zor_column_window::Zor_column_window(Zor_shell_window* parent_window, const char* name, zor_boolean x_relative,
                                     double xd, zor_boolean y_relative, double yd, int cell_w, int cell_h,
                                     int req_columns, int req_rows, int cell_spacing, zor_boolean horiz)
    : Zor_window(parent_window, x_relative, xd, y_relative, yd, false, cell_w, false, cell_h)
{
    // calculate_size_and_position reads the grid and the requested counts, so they are stored
    // before the widget is created and sized.
    Zor_column_window::set_layout(x_relative, xd, y_relative, yd, cell_w, cell_h, req_columns, req_rows,
                                  cell_spacing, horiz);
    if (parent != nullptr && parent->get_widget() != nullptr) {
        // The widget is created unmanaged. Its size is held at 1 or more because X rejects windows
        // of zero width or height.
        widget = XtVaCreateWidget(name != nullptr ? name : "column", xmDrawingAreaWidgetClass, parent->get_widget(),
                                  XmNmarginWidth, 0, XmNmarginHeight, 0, XtNborderWidth, 0, XmNresizePolicy,
                                  XmRESIZE_NONE, XmNwidth, static_cast<XtArgVal>(cell_w > 0 ? cell_w : 1),
                                  XmNheight, static_cast<XtArgVal>(cell_h > 0 ? cell_h : 1), nullptr);
        register_widget(this, widget, true);
        // The drawing area keeps Control+button 1 for gadget traversal; the
        // column needs it as input (delete mode toggles with it).
        static XtTranslations control_press =
            XtParseTranslationTable("c<Btn1Down>: DrawingAreaInput() ManagerGadgetArm()");
        // The table is parsed once and shared by the columns. Overriding merges it into the
        // widget's translations and leaves the other bindings in place.
        XtOverrideTranslations(widget, control_press);
        XtAddCallback(widget, XmNinputCallback, dwi_column_input_cb, this);
        XtAddCallback(widget, XmNexposeCallback, dwi_expose_cb, this);
        // The tooltips hook in on entering the window.
        XtAddEventHandler(widget, EnterWindowMask | LeaveWindowMask | PointerMotionMask, False, empty_eh, this);
        XtAddEventHandler(widget, KeyPressMask, False, dwi_key_press_eh, this);
        XtAddEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
        x_display = XtDisplay(widget);
        // There is no X window to draw in yet; update_x_window fills this in once the widget is
        // realized.
        x_window = 0;
        update_size_and_position();
    }
    realized = false;
}

Zor_column_window::~Zor_column_window()
{
    if (widget != nullptr) {
        // Xt removes an entry only if procedure and client data both match, so these pairs must
        // stay the same as in the constructor. A callback left behind would be called with a
        // dangling window pointer.
        XtRemoveCallback(widget, XmNinputCallback, dwi_column_input_cb, this);
        XtRemoveCallback(widget, XmNexposeCallback, dwi_expose_cb, this);
        XtRemoveEventHandler(widget, KeyPressMask, False, dwi_key_press_eh, this);
        XtRemoveEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
    }
    // The input callback may have left this window in the global, which must not outlive it.
    if (glob_popup_win == this)
        glob_popup_win = nullptr;
}

// ---- layout ----------------------------------------------------------------

void Zor_column_window::set_layout(zor_boolean x_relative, double xd, zor_boolean y_relative, double yd, int cell_w,
                                   int cell_h, int req_columns, int req_rows, int cell_spacing, zor_boolean horiz)
{
    grid.cell_width = cell_w;
    grid.cell_height = cell_h;
    grid.spacing = cell_spacing;
    grid.horizontal = horiz;
    requested_columns = req_columns;
    requested_rows = req_rows;
    // The base class is given the size of a single cell; the size of the whole strip is worked out
    // in calculate_size_and_position.
    redefine(x_relative, xd, y_relative, yd, false, cell_w, false, cell_h);
}

Zor_window* Zor_column_window::calculate_size_and_position()
{
    // The base class goes first, because the layout below uses x and y to find the room left in
    // the parent.
    Zor_window::calculate_size_and_position();
    Widget reference = parent != nullptr ? parent->get_widget() : (widget != nullptr ? XtParent(widget) : nullptr);
    Col_layout_input in;
    win_widget_size(reference, &in.parent_width, &in.parent_height);
    // The strip ends inside its holder's shadow, not its own.
    Dimension shadow = 0;
    if (reference != nullptr)
        XtVaGetValues(reference, XmNshadowThickness, &shadow, nullptr);
    in.x = x;
    in.y = y;
    in.shadow = shadow;
    in.cell_width = grid.cell_width;
    in.cell_height = grid.cell_height;
    in.requested_columns = requested_columns;
    in.requested_rows = requested_rows;
    in.spacing = grid.spacing;
    // With a parent 200 wide, x 10, cells of 32, spacing 4, shadow 2 and no requested count, the
    // room is 194 and the step 36. That gives 5 whole columns and a rest of 14, which is more than
    // 4, so 6 columns; their 212 pixels are then cut to 188.
    apply_layout(col_compute_layout(in));
    return this;
}

// The old scroll position means nothing in a grid with other row and column counts, so it goes
// back to the start. With depth at 0 the window counts as empty until the next redraw has the draw
// routine report its cells again.
void Zor_column_window::apply_layout(const Col_layout& layout)
{
    grid.columns = layout.columns;
    grid.rows = layout.rows;
    width = layout.width;
    height = layout.height;
    cells_per_page = layout.columns * layout.rows;
    grid.first_column = 0;
    grid.first_row = 0;
    depth = 0;
}

// ---- the family's operations -----------------------------------------------

zor_boolean Zor_column_window::drawable() const
{
    return realized && widget != nullptr && x_window != 0 && is_viewable();
}

void Zor_column_window::flush() const
{
    if (x_display != nullptr)
        XFlush(x_display);
}

// The order matters: the hatch list is emptied so that the draw routine can enter its hatched
// cells anew through highlight_cell, and the highlights come last because they cover the plain
// cells. The scroll position is left as it is.
void Zor_column_window::redraw()
{
    if (!drawable())
        return;
    hatch_list.clear();
    if (col_meth.draw_funct != nullptr)
        col_meth.draw_funct(this);
    redraw_cells();
    flush();
}

// XClearWindow causes no expose event, so a caller that wants the cells back has to redraw them
// itself.
void Zor_column_window::clear()
{
    if (widget != nullptr && XtIsManaged(widget) && x_display != nullptr && x_window != 0) {
        XClearWindow(x_display, x_window);
        XFlush(x_display);
    }
}

// Directions 0 and 1 go up and down one row, 4 and 5 half a page; these act on vertical grids
// only. Directions 2 and 3 go left and right one column and act on horizontal grids only. Other
// values do nothing.
void Zor_column_window::scroll(int direction)
{
    // Fewer cells than fit on a page leave nothing to scroll to.
    if (depth < cells_per_page)
        return;
    // Half a page in rows: with one column (the browser's) half the cells.
    const int half = grid.columns > 0 ? std::max(1, cells_per_page / 2 / grid.columns) : 1;
    // The starting values are kept to tell below whether anything moved. As an example for half,
    // 12 cells on a page in 2 columns make 3 rows.
    const int before_row = grid.first_row, before_column = grid.first_column;
    int lx = -1, ly = -1;
    cell_position(depth, &lx, &ly);
    // A negative coordinate means that the last cell is off the page. With one column, 5 rows,
    // first_row 0 and depth 6, the last cell would be in row 6, so its y is -1.
    const bool last_hidden = lx < 0 || ly < 0;
    switch (direction) {
    case 0:
    case 4:
        if (!grid.horizontal && grid.first_row >= 1)
            grid.first_row = std::max(0, grid.first_row - (direction == 0 ? 1 : half));
        break;
    case 1:
    case 5:
        // The second test allows one more step when the last cell is on the page but cut off by
        // the window's lower edge. This condition is what stops scrolling down; first_row has no
        // other upper bound here.
        if (!grid.horizontal && (last_hidden || ly + grid.cell_height > height))
            grid.first_row += direction == 1 ? 1 : half;
        break;
    case 2:
        if (grid.horizontal && grid.first_column > 0)
            --grid.first_column;
        break;
    case 3:
        if (grid.horizontal && last_hidden)
            ++grid.first_column;
        break;
    default: return;
    }
    // Clearing is needed because the draw routine need not paint places past the last cell, where
    // old pixels would remain. Without a move neither is done, which avoids flicker at the ends.
    if (grid.first_row != before_row || grid.first_column != before_column) {
        clear();
        redraw();
    }
}

// Brings a cell onto the page by scrolling row by row; 0 stands for the first highlighted cell.
// With one column, 5 cells per page and first_row 0, position 8 takes three steps down, to
// first_row 3, which shows 4 to 8. A last row that shows only in part counts as being on the page.
void Zor_column_window::scroll_page(int pos)
{
    if (!drawable())
        return;
    if (pos == 0) {
        if (high_list.empty())
            return;
        pos = high_list.front().pos;
    }
    // Only a filled cell of a vertically scrolling column can be reached.
    if (grid.horizontal || !is_filled_cell(pos) || grid.columns <= 0)
        return;
    for (;;) {
        const int first = grid.first_row * grid.columns + 1;
        const int last = grid.first_row * grid.columns + cells_per_page;
        const int before = grid.first_row;
        if (pos < first)
            scroll(0);
        else if (pos > last)
            scroll(1);
        else
            return;
        // When scroll refuses to move, another round would change nothing and the loop would never
        // end.
        if (grid.first_row == before)
            return;
    }
}

zor_boolean Zor_column_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_column_window") == 0) ||
           Zor_window::is_a(class_name);
}

// Succeeds only over a filled cell. The outputs are written on success alone, so callers must not
// read them after a false result.
zor_boolean Zor_column_window::query_pointer(Zor_window** found, int* px, int* py)
{
    Zor_window* w = nullptr;
    int wx = 0, wy = 0;
    if (!Zor_window::query_pointer(&w, &wx, &wy))
        return false;
    // The bounds are tested before the cell is computed, because integer division rounds towards
    // zero: with a step of 36, x = -3 would still land in column 1.
    if (wx < 0 || wy < 0 || wx >= width || wy >= height || !is_filled_cell(cell_index_at(wx, wy)))
        return false;
    *found = this;
    *px = wx;
    *py = wy;
    return true;
}

Zor_window* Zor_column_window::update_x_window()
{
    if (widget == nullptr || XtWindow(widget) == 0)
        return this;
    x_window = XtWindow(widget);
    XSetWindowAttributes attributes;
    // This asks the X server to keep the contents of covered areas while the window is mapped. It
    // is a hint that the server may ignore, so expose events still have to be handled.
    attributes.backing_store = WhenMapped;
    XChangeWindowAttributes(x_display, x_window, CWBackingStore, &attributes);
    realized = true;
    return this;
}

// ---- cells -------------------------------------------------------------------

int Zor_column_window::cell_index_at(int px, int py) const { return grid.cell_index_at(px, py); }

void Zor_column_window::cell_position(int pos, int* px, int* py) const { grid.cell_position(pos, px, py); }

// The result points into high_list and goes stale as soon as an entry is added or the list is
// cleared.
const high_pos_list* Zor_column_window::find_high(int pos) const
{
    for (const high_pos_list& e : high_list)
        if (e.pos == pos)
            return &e;
    return nullptr;
}

zor_boolean Zor_column_window::is_highlighted_cell(int pos) const { return find_high(pos) != nullptr; }

// Tells whether the position is in the hatch list, not whether the cell exists or is filled.
zor_boolean Zor_column_window::find_cell(int pos) const
{
    return std::find(hatch_list.begin(), hatch_list.end(), pos) != hatch_list.end();
}

void Zor_column_window::append_value(int pos) { hatch_list.push_back(pos); }

// Only records the highlight; drawing is up to the caller. A position is held once, and the first
// entry wins over later ones.
void Zor_column_window::add_cell(int pos, int appl, int index, const char* name)
{
    if (find_high(pos) != nullptr)
        return;
    high_pos_list e;
    e.pos = pos;
    e.happl = appl;
    e.hindex = index;
    e.hname = name;
    high_list.push_back(e);
}

void Zor_column_window::add_cell_with_text(int pos, int appl, int index, const char* name, int appl_with,
                                           int index_with, const char* name_with)
{
    if (find_high(pos) != nullptr)
        return;
    high_pos_list e;
    // This flag makes the redraw routines paint the entry with its second icon.
    e.highlight_with = true;
    e.pos = pos;
    e.happl = appl;
    e.hindex = index;
    e.hname = name;
    e.happl_with = appl_with;
    e.hindex_with = index_with;
    e.hname_with = name_with;
    high_list.push_back(e);
}

// Paints the cell in its highlighted state and, unlike draw_cell_text, leaves depth alone, since a
// highlight is no new content.
void Zor_column_window::draw_cell_icon(int pos, int appl, int index, const char* name)
{
    int px = -1, py = -1;
    cell_position(pos, &px, &py);
    // Cells before the page come out negative as well as those after it: with one column, a step
    // of 36 and first_row 2, position 1 gets y = -72. Testing for 0 or more thus covers both ends.
    if (px >= 0 && py >= 0 && drawable())
        col_draw_cell(widget, px, py, grid.cell_width, grid.cell_height, appl, index, name, true, false, -1, -1,
                      nullptr);
}

void Zor_column_window::draw_cell(int pos, int appl, int index, const char* name, int appl_with, int index_with,
                                  const char* name_with)
{
    int px = -1, py = -1;
    cell_position(pos, &px, &py);
    if (px >= 0 && py >= 0 && drawable())
        col_draw_cell(widget, px, py, grid.cell_width, grid.cell_height, appl, index, name, true, true, appl_with,
                      index_with, name_with);
}

void Zor_column_window::draw_cell_text(int appl, int index, const char* name, int pos)
{
    int px = -1, py = -1;
    cell_position(pos, &px, &py);
    if (px >= 0 && py >= 0 && drawable())
        col_draw_cell(widget, px, py, grid.cell_width, grid.cell_height, appl, index, name, false, false, -1, -1,
                      nullptr);
    // Counted even if the cell is off the page or the window cannot be drawn in, because scroll
    // learns from depth that more cells follow.
    depth = std::max(depth, pos);
}

void Zor_column_window::draw_cell_icon_text(int appl, int index, const char* name, int pos, int appl_with,
                                            int index_with, const char* name_with)
{
    int px = -1, py = -1;
    cell_position(pos, &px, &py);
    if (px >= 0 && py >= 0 && drawable())
        col_draw_cell(widget, px, py, grid.cell_width, grid.cell_height, appl, index, name, false, true, appl_with,
                      index_with, name_with);
    depth = std::max(depth, pos);
}

void Zor_column_window::highlight_cell(int pos, zor_boolean remember)
{
    int px = -1, py = -1;
    cell_position(pos, &px, &py);
    if (px >= 0 && py >= 0 && drawable())
        col_draw_hatch(widget, px, py, grid.cell_width, grid.cell_height);
    // Remembered even when the cell is not visible. Callers that found the position in the hatch
    // list already can pass false; a repeated entry makes no difference to find_cell.
    if (remember)
        append_value(pos);
}

void Zor_column_window::draw_high_entry(const high_pos_list& e)
{
    if (e.highlight_with)
        draw_cell(e.pos, e.happl, e.hindex, e.hname, e.happl_with, e.hindex_with, e.hname_with);
    else
        draw_cell_icon(e.pos, e.happl, e.hindex, e.hname);
}

void Zor_column_window::redraw_cells()
{
    // Indexing, not iterators: re-hatching appends to the hatch list only,
    // but a drawing routine may add highlights.
    for (std::size_t i = 0; i < high_list.size(); ++i) {
        // The entry is copied because an addition during drawing may move the list's storage and
        // leave a reference dangling.
        const high_pos_list e = high_list[i];
        draw_high_entry(e);
        if (find_cell(e.pos))
            highlight_cell(e.pos, true);
    }
}

// Paints the cells of high_list in their plain state, which takes the highlight off the screen;
// the list itself is not changed.
void Zor_column_window::redraw_cells_highlighted()
{
    for (std::size_t i = 0; i < high_list.size(); ++i) {
        const high_pos_list e = high_list[i];
        if (e.highlight_with)
            draw_cell_icon_text(e.happl, e.hindex, e.hname, e.pos, e.happl_with, e.hindex_with, e.hname_with);
        else
            draw_cell_text(e.happl, e.hindex, e.hname, e.pos);
        if (find_cell(e.pos))
            highlight_cell(e.pos, true);
    }
}

void Zor_column_window::clear_highlight(void* item)
{
    if (drawable()) {
        // This has to run while high_list still says which cells to repaint.
        redraw_cells_highlighted();
        flush();
    }
    // The highlights go in every state: the dialog manager relies on an
    // empty list afterwards, mapped or not.
    high_list.clear();
    // The new highlight is entered after the old ones are gone. A null item is passed on too, and
    // the high routine decides what it means.
    select_by_object(item);
}

// The high routine translates the item into a position and the icon data; if it returns false,
// nothing is highlighted. The highlight is recorded before the drawable test, so that a window not
// yet on screen shows it at its first redraw.
void Zor_column_window::select_by_object(void* item)
{
    if (col_meth.high_funct == nullptr)
        return;
    int pos = 0, index = 0, appl = 0, index_with = -1, appl_with = -1;
    const char* name = nullptr;
    const char* name_with = nullptr;
    if (!col_meth.high_funct(this, item, &pos, &index, &appl, &name, &index_with, &appl_with, &name_with))
        return;
    // One of the three values differing from its preset is enough to count as a second icon.
    const bool with = index_with != -1 || appl_with != -1 || name_with != nullptr;
    if (with)
        add_cell_with_text(pos, appl, index, name, appl_with, index_with, name_with);
    else
        add_cell(pos, appl, index, name);
    if (!drawable())
        return;
    if (with)
        draw_cell(pos, appl, index, name, appl_with, index_with, name_with);
    else
        draw_cell_icon(pos, appl, index, name);
    if (find_cell(pos))
        highlight_cell(pos, false);
    // If the cell is off the page, the drawing above had no effect; scrolling then redraws the
    // page and paints the highlight from high_list.
    scroll_page(pos);
    flush();
}

// ---- contents ----------------------------------------------------------------

void Zor_column_window::set_contents(void* items, zor_fref_draw_column_routine draw,
                                     zor_fref_high_column_routine high, zor_fref_decode_column_routine decode,
                                     zor_node_rec* event_node, zor_fref_send_column_routine send,
                                     Widget popup_widget, zor_fref_popup_column_routine popup_routine, void* item)
{
    std::unique_ptr<high_pos_vector> none;
    set_contents_keep_position(items, draw, high, decode, event_node, send, popup_widget, popup_routine, none,
                               false);
    // The highlight list is already empty here, so this call just selects the item. Without an
    // item no cell is highlighted.
    if (item != nullptr)
        clear_highlight(item);
}

// Replaces the contents and shows them from the top. What can be kept is the list of highlights:
// with adopt set, the saved list is moved in, the caller's pointer becomes null, and the page
// scrolls to the first saved highlight.
void Zor_column_window::set_contents_keep_position(void* items, zor_fref_draw_column_routine draw,
                                                   zor_fref_high_column_routine high,
                                                   zor_fref_decode_column_routine decode,
                                                   zor_node_rec* event_node, zor_fref_send_column_routine send,
                                                   Widget popup_widget, zor_fref_popup_column_routine popup_routine,
                                                   std::unique_ptr<high_pos_vector>& saved, zor_boolean adopt)
{
    // A depth of 0 means that no cells were reported since the last reset, so there is nothing to
    // wipe.
    if (depth != 0)
        clear();
    depth = 0;
    grid.first_column = 0;
    grid.first_row = 0;
    nodes = items;
    ev_node = event_node;
    sender = send;
    set_user_callback(popup_widget, popup_routine);
    hatch_list.clear();
    high_list.clear();
    col_meth = {draw, high, decode};
    const bool keep = adopt && saved != nullptr;
    if (keep) {
        high_list = std::move(*saved);
        saved.reset();
    }
    redraw();
    // This must follow redraw: the draw routine raises depth, and scroll does nothing while depth
    // is below a page's worth of cells.
    if (keep)
        scroll_page(0);
}

// Null outputs are skipped. Together with set_contents_keep_position this lets a caller save the
// contents and put them back later. Without make_copy the caller's highlight list is reset, so an
// old one cannot be adopted by mistake.
void Zor_column_window::get_contents(void** items, zor_column_method_rec* method, zor_node_rec** event_node,
                                     zor_fref_send_column_routine* send, Widget* popup_widget,
                                     zor_fref_popup_column_routine* popup_routine,
                                     std::unique_ptr<high_pos_vector>* high_copy, zor_boolean make_copy) const
{
    if (items != nullptr)
        *items = nodes;
    if (method != nullptr)
        *method = col_meth;
    if (event_node != nullptr)
        *event_node = ev_node;
    if (send != nullptr)
        *send = sender;
    // The cast relies on user_data holding the widget that was given to set_user_callback.
    if (popup_widget != nullptr)
        *popup_widget = static_cast<Widget>(user_data);
    if (popup_routine != nullptr)
        *popup_routine = user_callback;
    if (high_copy != nullptr) {
        if (make_copy)
            *high_copy = std::make_unique<high_pos_vector>(high_list);
        else
            high_copy->reset();
    }
}

void* Zor_column_window::get_cell_object(int pos, zor_column_type* type)
{
    *type = zor_column_type_invalid;
    // Without a decode routine the result is null and the type stays invalid.
    if (col_meth.decode_funct == nullptr)
        return nullptr;
    return col_meth.decode_funct(this, pos, type);
}

// ---- auxiliary ---------------------------------------------------------------

zor_boolean Zor_column_window::is_filled_cell_at(int px, int py) const
{
    return depth > 0 && is_filled_cell(cell_index_at(px, py));
}

zor_boolean Zor_column_window::pointer_over_filled_cell()
{
    Zor_window* w = nullptr;
    int px = 0, py = 0;
    return depth > 0 && query_pointer(&w, &px, &py) && is_filled_cell_at(px, py);
}

void Zor_column_window::redraw_cell_at(int px, int py)
{
    if (is_managed() && is_filled_cell_at(px, py))
        redraw_cell(cell_index_at(px, py));
}

// Repaints one cell without running the draw routine. A highlight entry takes precedence over the
// plain icon, and the hatching goes on last since either would cover it.
void Zor_column_window::redraw_cell(int pos)
{
    if (!is_filled_cell(pos))
        return;
    if (const high_pos_list* e = find_high(pos)) {
        draw_high_entry(*e);
    } else if (zor_node_rec* node = get_icon_node(pos)) {
        draw_cell_text(node->applic_index, node->bitmap_index, node->name, pos);
    }
    if (find_cell(pos))
        highlight_cell(pos, false);
    depth = std::max(depth, pos);
}

zor_node_rec* Zor_column_window::get_icon_node(int pos)
{
    if (!is_filled_cell(pos))
        return nullptr;
    // Asking for an icon must not look like a click on a closing marker.
    const zor_boolean star_b = click_on_star_b;
    zor_column_type type = zor_column_type_invalid;
    void* item = get_cell_object(pos, &type);
    click_on_star_b = star_b;
    if (item == nullptr)
        return nullptr;
    // Each cast rests on the type written by the decode routine, which must match the object it
    // returned. Actions and objects are shown with the icon of their node.
    switch (type) {
    case zor_column_type_node: return static_cast<zor_node_rec*>(item);
    case zor_column_type_action: return static_cast<Zor_action*>(item)->get_node();
    case zor_column_type_object: return static_cast<Zor_object*>(item)->get_main_type();
    default:
        mes_printf("ERROR: Zor_column_window::get_icon_node - unable to decode unexpected column-type '%d'.\n",
                   type);
        return nullptr;
    }
}

char* Zor_column_window::get_prompt(int px, int py)
{
    if (widget == nullptr || !is_managed() || !is_filled_cell_at(px, py))
        return nullptr;
    zor_node_rec* node = get_icon_node(cell_index_at(px, py));
    if (node == nullptr)
        return nullptr;
    // The caller gets its own copy, so the node's stored text stays untouched when the caller
    // frees the result.
    if (const char* stored = dbm_get_tooltip_of_node(node))
        return copy_of(stored);
    char* prompt = nullptr;
    if ((node->number & runtime_node_bit) != 0) {
        if (!frame_browser().user_definition_prompt(XtName(widget), node, &prompt) || prompt == nullptr ||
            *prompt == '\0') {
            // The buffer may have been set even if the call failed or the text is empty. It is
            // released here, and the node's name takes its place below.
            std::free(prompt);
            prompt = nullptr;
        }
    } else {
        // The bits from 14 upwards hold the application's number: 81925 >> 14 is 5. The run-time
        // bit would falsify this number, which is why such nodes take the other branch.
        Zor_application* app = dbm_find_application(static_cast<int32_t>(node->number >> 14));
        prompt = copy_of(mes_translate_message(app, node->number, 10, dbm_node_name(node)));
    }
    if (prompt == nullptr)
        prompt = copy_of(dbm_node_name(node));
    // Computed once per node.
    dbm_store_tooltip_of_node(node, prompt);
    return prompt;
}

char* Zor_column_window::get_prompt_under_pointer(int* px, int* py)
{
    *px = 0;
    *py = 0;
    // The outputs were zeroed first because query_pointer leaves them alone when it fails.
    Zor_window* w = nullptr;
    if (!query_pointer(&w, px, py))
        return nullptr;
    return get_prompt(*px, *py);
}
