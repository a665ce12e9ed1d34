/*
 * Draws and erases the cursor figure that follows the pointer, with one record per display.
 * move_cursor() makes the window the initialised one, erases the figure at its last place and
 * draws it at the new one, then remembers routine, position and data so that the next erase
 * repeats the same call. The init routine of a display chooses the figures for moving and dragging
 * whenever a window is activated or left. A window must be taken out of the records before it goes
 * away, because they hold plain pointers to it.
 */
#include "frame/win_events.h"

#include "frame/zor_shell_window.h"

#include "runtime/mem.h"

Cursor_control glob_cursor_controller;

namespace {

// One pointer serves all displays: activating a window on any of them replaces it.
Zor_window* g_cursor_active_window = nullptr;

mem_fixed_rec_pool& record_pool()
{
    // The pool is never destroyed, so the global controller's destructor can still return its
    // records at program exit.
    static auto* pool = new mem_fixed_rec_pool(sizeof(cursor_control_data_rec), 10, "cursor_control");
    return *pool;
}

// Draws a figure with the routine's arguments; `draw` tells the routine
// whether it draws or erases.
void call_routine(cursor_control_data_rec* rec, zor_fref_cursor_routine routine, Zor_window* window, zor_dreal x,
                  zor_dreal y, void* data, zor_boolean draw)
{
    // A window without a GC or an X window is skipped, and the draw flag then keeps its former
    // value.
    if (routine == nullptr || window == nullptr || window->get_cursor_gc() == nullptr || window->get_x_window() == 0)
        return;
    // Set before the call, because the routine can ask draw_or_erase() which of the two is
    // happening.
    rec->draw = draw;
    routine(window->get_x_display(), window->get_x_window(), window->get_cursor_gc(), x, y, data);
}

} // namespace

Zor_window* cursor_get_active_window() { return g_cursor_active_window; }

Cursor_control::~Cursor_control()
{
    // The head's display always matches the head itself, so every pass removes a record and the
    // loop ends.
    while (control_data != nullptr)
        remove_cursor_controller_for_display(control_data->disp);
}

// Does not check for an existing record. A second one for the same display goes in front and is
// the one found from then on.
void Cursor_control::init_cursor_controller_for_display(Display* display)
{
    auto* rec = new (record_pool().mem_new()) cursor_control_data_rec;
    rec->disp = display;
    // Moving and dragging start with the same figure; the init routine may replace either one.
    rec->move_cursor_routine = win_cursor_crosshair;
    rec->drag_cursor_routine = win_cursor_crosshair;
    rec->next = control_data;
    control_data = rec;
}

void Cursor_control::remove_cursor_controller_for_display(Display* display)
{
    for (cursor_control_data_rec** link = &control_data; *link != nullptr; link = &(*link)->next)
        if ((*link)->disp == display) {
            cursor_control_data_rec* rec = *link;
            *link = rec->next;
            // The record was built in pool memory with placement new, so its destructor has to be
            // called by hand before the memory goes back.
            rec->~cursor_control_data_rec();
            record_pool().mem_free(rec);
            return;
        }
}

cursor_control_data_rec* Cursor_control::get_control_data_for_display(Display* display) const
{
    if (display == nullptr)
        return nullptr;
    for (cursor_control_data_rec* rec = control_data; rec != nullptr; rec = rec->next)
        if (rec->disp == display)
            return rec;
    return nullptr;
}

void Cursor_control::set_init_cursor_routine(Display* display, zor_fref_init_cursor_routine routine)
{
    if (cursor_control_data_rec* rec = get_control_data_for_display(display))
        rec->init_cursor_routine = routine;
}

// Lets the init routine set up or clear the figures for a window, then makes the window active or
// clears the active one. Deactivating clears the pointers whichever window is given.
void Cursor_control::init_cursor_for_window(Zor_window* window, zor_boolean activate)
{
    if (window == nullptr)
        return;
    cursor_control_data_rec* rec = get_control_data_for_display(window->get_x_display());
    if (rec == nullptr)
        return;
    // Must be worked out before the init routine runs, since that may replace both pointers and
    // the comparison needs the old ones. When moving and dragging share one figure, this counts as
    // moving.
    const bool dragging = rec->cursor_routine != nullptr && rec->cursor_routine == rec->drag_cursor_routine &&
                          rec->drag_cursor_routine != rec->move_cursor_routine;
    if (rec->init_cursor_routine != nullptr)
        rec->init_cursor_routine(window, window->get_cursor_gc(), &rec->move_cursor_routine,
                                 &rec->drag_cursor_routine, &rec->move_client_data, &rec->drag_client_data,
                                 activate);
    if (activate) {
        rec->initialised_win = window;
        g_cursor_active_window = window;
        // The routine is taken again after the init call, so a drag in progress goes on with the
        // new drag figure and data.
        rec->cursor_routine = dragging ? rec->drag_cursor_routine : rec->move_cursor_routine;
        rec->client_data = dragging ? rec->drag_client_data : rec->move_client_data;
    } else {
        rec->initialised_win = nullptr;
        g_cursor_active_window = nullptr;
    }
}

// Only selects the figure; the one on screen stays until the next move_cursor() erases it with its
// remembered routine.
void Cursor_control::switch_to_drag_cursor(Display* display)
{
    if (cursor_control_data_rec* rec = get_control_data_for_display(display)) {
        rec->cursor_routine = rec->drag_cursor_routine;
        rec->client_data = rec->drag_client_data;
    }
}

void Cursor_control::switch_to_move_cursor(Display* display)
{
    if (cursor_control_data_rec* rec = get_control_data_for_display(display)) {
        rec->cursor_routine = rec->move_cursor_routine;
        rec->client_data = rec->move_client_data;
    }
}

void Cursor_control::reinitialise_for(cursor_control_data_rec* rec, Zor_window* window)
{
    if (rec->initialised_win == window)
        return;
    // The old window is left first. In the other order, deactivating it would clear the pointers
    // just set for the new window.
    if (rec->initialised_win != nullptr)
        init_cursor_for_window(rec->initialised_win, false);
    init_cursor_for_window(window, true);
    if (rec->cursor_routine == nullptr) {
        rec->cursor_routine = rec->move_cursor_routine;
        rec->client_data = rec->move_client_data;
    }
}

// Returns the client data of the figure drawn, or null without a window or a record for its
// display.
void* Cursor_control::move_cursor(Zor_window* window, zor_dreal x, zor_dreal y)
{
    if (window == nullptr)
        return nullptr;
    cursor_control_data_rec* rec = get_control_data_for_display(window->get_x_display());
    if (rec == nullptr)
        return nullptr;
    // A figure in another window is erased there first. remove_cursor() also forgets it, so the
    // erase below is skipped and only the new figure is drawn.
    if (rec->prev_win != window && rec->prev_win != nullptr)
        remove_cursor(window->get_x_display());
    reinitialise_for(rec, window);
    // Erased at the old place first, then drawn at the new one: a routine
    // that works on the model as it draws (the exec cursor's live result)
    // is left at the position of this move, not the one before.
    if (rec->prev_win == window && rec->prev_cursor != nullptr)
        call_routine(rec, rec->prev_cursor, window, rec->prev_x_pos, rec->prev_y_pos, rec->prev_client_data, false);
    call_routine(rec, rec->cursor_routine, window, x, y, rec->client_data, true);
    // The call is remembered exactly as made, because the routine or its data may change before
    // the figure has to be erased.
    rec->prev_win = window;
    rec->prev_x_pos = x;
    rec->prev_y_pos = y;
    rec->prev_cursor = rec->cursor_routine;
    rec->prev_client_data = rec->client_data;
    return rec->client_data;
}

// Erases the figure, forgets it and deactivates the window. The next move_cursor() then starts
// afresh and calls the init routine again.
void Cursor_control::remove_cursor(Display* display)
{
    cursor_control_data_rec* rec = get_control_data_for_display(display);
    if (rec == nullptr)
        return;
    if (rec->prev_win != nullptr && rec->prev_cursor != nullptr)
        call_routine(rec, rec->prev_cursor, rec->prev_win, rec->prev_x_pos, rec->prev_y_pos, rec->prev_client_data,
                     false);
    rec->prev_win = nullptr;
    rec->prev_x_pos = rec->prev_y_pos = -1;
    rec->prev_cursor = nullptr;
    rec->prev_client_data = nullptr;
    if (rec->initialised_win != nullptr)
        init_cursor_for_window(rec->initialised_win, false);
}

// Checks every display's record and drops each pointer to the window. Call it while the window can
// still be drawn in, since remove_cursor() erases the figure there.
void Cursor_control::eventually_remove_cursor_from_stack_for_window(Zor_window* window)
{
    if (window == nullptr)
        return;
    for (cursor_control_data_rec* rec = control_data; rec != nullptr; rec = rec->next) {
        if (rec->prev_win == window)
            remove_cursor(rec->disp);
        // A window that goes must not stay behind as a stale pointer.
        if (rec->initialised_win == window)
            rec->initialised_win = nullptr;
        // After this get_press_data_for_display() reports no press, instead of handing out the old
        // window.
        if (rec->press_win == window)
            rec->press_win = nullptr;
    }
    if (g_cursor_active_window == window)
        g_cursor_active_window = nullptr;
}

// Draws the figure again at its last place without erasing it first, which suits a window whose
// contents were just repainted. Does nothing when the figure is in another window.
void Cursor_control::eventually_refresh_cursor_from_window(Zor_window* window)
{
    if (window == nullptr)
        return;
    cursor_control_data_rec* rec = get_control_data_for_display(window->get_x_display());
    if (rec == nullptr || rec->prev_win != window)
        return;
    reinitialise_for(rec, window);
    call_routine(rec, rec->prev_cursor, window, rec->prev_x_pos, rec->prev_y_pos, rec->prev_client_data, true);
}

void Cursor_control::set_press_data(Zor_window* window, zor_dreal x, zor_dreal y, int button, int shift,
                                    zor_boolean double_click)
{
    if (window == nullptr)
        return;
    cursor_control_data_rec* rec = get_control_data_for_display(window->get_x_display());
    if (rec == nullptr)
        return;
    // Each display keeps only its latest press; a new one overwrites all values.
    rec->press_win = window;
    rec->press_x_pos = x;
    rec->press_y_pos = y;
    rec->button = button;
    rec->shift = shift;
    rec->double_click = double_click;
}

zor_boolean Cursor_control::get_press_data_for_display(Display* display, Zor_window** window, zor_dreal* x,
                                                       zor_dreal* y, int* button, int* shift,
                                                       zor_boolean* double_click) const
{
    const cursor_control_data_rec* rec = get_control_data_for_display(display);
    // Without a press, window and position are cleared, but button, shift and double_click are not
    // written, so the caller must check the result before using them.
    if (rec == nullptr || rec->press_win == nullptr) {
        *window = nullptr;
        *x = *y = 0;
        return false;
    }
    *window = rec->press_win;
    *x = rec->press_x_pos;
    *y = rec->press_y_pos;
    *button = rec->button;
    *shift = rec->shift;
    *double_click = rec->double_click;
    return true;
}

// Meant to be asked from inside a cursor routine: true while drawing, false while erasing. Between
// calls it keeps the last value, and without a record it is false.
zor_boolean Cursor_control::draw_or_erase(Display* display) const
{
    const cursor_control_data_rec* rec = get_control_data_for_display(display);
    return rec != nullptr && rec->draw;
}
