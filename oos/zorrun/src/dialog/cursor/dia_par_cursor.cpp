/*
 * Decides which cursor a window gets and which move and drag routines go with it, from the top
 * entry of the dialog's cursor stack. dia_par_cursor_control is called with start true to install
 * and start false to end. It falls back to the "not here" glyph, calls the entry's own routine, or
 * builds a parameter cursor that may be wrapped in an exec cursor. Glyph routines write untyped
 * words, which Outputs carries to and from the caller's typed function pointers. An exec record
 * made at the start lives in a static set until the matching end takes it out and deletes it.
 */
#include "dialog/dia_cursor.h"
#include "dialog/dia_exec.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_select.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "frame/zor_color.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_x_cursors.h"

#include <Xm/Xm.h>

#include <initializer_list>
#include <set>
#include <string_view>

namespace {

XColor query(Display* display, Colormap map, Zor_colortable* table, Zor_color color)
{
    XColor c = table->get_x_color(color);
    // Fills in the red, green and blue values for the pixel in c; XRecolorCursor works from those
    // and ignores the pixel.
    XQueryColor(display, map, &c);
    return c;
}

// A viewport's cursor lives on its drawing area.
Window cursor_window(Zor_window* window)
{
    auto* vp = dynamic_cast<Zor_viewport_window*>(window);
    // An unrealized widget has no X window yet, so the frame window's own one serves until then.
    // The window itself must not be null here; both callers rule that out first.
    if (vp != nullptr && vp->get_drawing_widget() != nullptr && XtIsRealized(vp->get_drawing_widget()))
        return XtWindow(vp->get_drawing_widget());
    return window->get_x_window();
}

// Defines the glyph on the window, in the viewport's colours when it is one.
void define_glyph(Zor_window* window, unsigned int glyph)
{
    Display* display = window != nullptr ? window->get_x_display() : nullptr;
    if (display == nullptr || cursor_window(window) == 0)
        return;
    Cursor cursor = glob_cursor_list.get_cursor(display, glyph);
    auto* vp = dynamic_cast<Zor_viewport_window*>(window);
    if (vp != nullptr && vp->get_color_table() != nullptr && vp->get_color_table()->get_colormap() != nullptr) {
        Zor_colortable* table = vp->get_color_table();
        const Colormap map = *table->get_colormap();
        XColor fg = query(display, map, table, vp->get_highlight_color());
        XColor bg = query(display, map, table, vp->get_background_color());
        // Recolouring changes the cursor resource itself, so any window already using this cursor
        // id shows the new colours too.
        XRecolorCursor(display, cursor, &fg, &bg);
    }
    XDefineCursor(display, cursor_window(window), cursor);
}

// The ending counterpart of define_glyph. Only viewports have a dummy cursor to go back to; other
// windows keep the glyph they were given.
void define_dummy(Zor_window* window)
{
    auto* vp = dynamic_cast<Zor_viewport_window*>(window);
    if (vp == nullptr || vp->get_x_display() == nullptr || cursor_window(vp) == 0)
        return;
    XDefineCursor(vp->get_x_display(), cursor_window(vp), vp->get_x_dummy_cursor());
}

// Without a GC neither start nor end has any effect. A start clears whichever outputs are
// supplied, so a caller can pass four nulls to change the glyph alone; an end leaves the outputs
// as they are.
void glyph_cursor(unsigned int glyph, Zor_window* window, GC gc, void** move, void** drag, void** move_data,
                  void** drag_data, zor_boolean start)
{
    if (gc == nullptr)
        return;
    if (!start) {
        define_dummy(window);
        return;
    }
    for (void** out : {move, drag, move_data, drag_data})
        if (out != nullptr)
            *out = nullptr;
    define_glyph(window, glyph);
}

// The outputs of the controller as the stack's routines take them.
struct Outputs {
    zor_fref_cursor_routine* move;
    zor_fref_cursor_routine* drag;
    void** move_data;
    void** drag_data;
    void* move_word = nullptr;
    void* drag_word = nullptr;

    void** move_out() { return &move_word; }
    void** drag_out() { return &drag_word; }
    // Must run before the words are handed out: a routine that writes nothing, as the glyph ones
    // do at the end, then leaves the caller's routines unchanged when store copies the words back.
    void load()
    {
        move_word = move != nullptr ? reinterpret_cast<void*>(*move) : nullptr;
        drag_word = drag != nullptr ? reinterpret_cast<void*>(*drag) : nullptr;
    }
    void store()
    {
        if (move != nullptr)
            *move = reinterpret_cast<zor_fref_cursor_routine>(move_word);
        if (drag != nullptr)
            *drag = reinterpret_cast<zor_fref_cursor_routine>(drag_word);
    }
};

// Looks only at the first node below the parameter's node, and compares it by name.
bool asks_selection_rec(const Zor_par* par)
{
    if (par == nullptr || !par->is_valuepar() || par->get_node() == nullptr)
        return false;
    const zor_node_rec* value = par->get_node()->down;
    return value != nullptr && value->name != nullptr && std::string_view(value->name) == "selection_rec";
}

// The exec cursors installed and not yet ended, so that the end finds its
// record among the controller's words and never takes a foreign one.
std::set<dia_sor_execcursor_cl_rec*>& exec_records()
{
    static std::set<dia_sor_execcursor_cl_rec*> records;
    return records;
}

dia_sor_execcursor_cl_rec* take_exec_record(void* word)
{
    auto* rec = static_cast<dia_sor_execcursor_cl_rec*>(word);
    // The word may point to something else entirely, so it is used only as a key and not
    // dereferenced unless the set knows it. Erasing it also means a second end cannot take the
    // same record again.
    return exec_records().erase(rec) != 0 ? rec : nullptr;
}

// Wraps the routines just chosen in the exec cursor, which calls them
// after its own work.
void install_exec_cursor(const dia_cursor_rec* top, Zor_viewport_window* vp, zor_fref_cursor_routine* move,
                         zor_fref_cursor_routine* drag, void** move_data, void** drag_data)
{
    auto* rec = new dia_sor_execcursor_cl_rec;
    rec->is_par_of_action = (top->flags & dia_cursor_action_par) != 0 ? 1u : 0u;
    rec->object = top->object;
    rec->action = top->action;
    rec->par = top->par;
    // The chosen routines and their data must be saved before the outputs are overwritten below,
    // since the end restores them from here. All four pointers are dereferenced unchecked; the
    // caller tests them.
    rec->drag_cursor = *drag;
    rec->drag_client_data = *drag_data;
    rec->move_cursor = *move;
    rec->move_client_data = *move_data;
    rec->icon_cursor = dia_select_interface().cursor_icons_option();
    dia_sor_execcursor_par_init(rec, vp, true);
    if (rec->ok) {
        *drag = &dia_sor_execcursor_par;
        *move = rec->action->first_exec_on() ? &dia_sor_execcursor_par : &dia_sor_movecursor_par;
    } else {
        *move = &dia_sor_movecursor_par;
        *drag = &win_cursor_rubber_rectangle;
    }
    *move_data = rec;
    *drag_data = rec;
    // From here the record belongs to the controller's end call, which recognises it through this
    // set and deletes it.
    exec_records().insert(rec);
}

} // namespace

zor_boolean dia_cursor_asks_selection_rec()
{
    const dia_cursor_rec* top = dia_cursor_stack();
    return top != nullptr && (top->flags & dia_cursor_par_entry) != 0 && asks_selection_rec(top->par);
}

void dia_cursor_arrow(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                      zor_boolean start, void*)
{
    glyph_cursor(dia_glyph_top_left_arrow, window, gc, move, drag, move_data, drag_data, start);
}

void dia_cursor_crosshair(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                          zor_boolean start, void*)
{
    glyph_cursor(dia_glyph_crosshair, window, gc, move, drag, move_data, drag_data, start);
}

void dia_cursor_not_here(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                         zor_boolean start, void*)
{
    glyph_cursor(dia_glyph_right_button, window, gc, move, drag, move_data, drag_data, start);
}

// The outputs are both read and written: at the end they must still hold what the start put there,
// because the exec record is found through drag_data.
void dia_par_cursor_control(Zor_window* window, GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                            void** move_data, void** drag_data, zor_boolean start)
{
    if (gc == nullptr)
        return;
    auto* vp = dynamic_cast<Zor_viewport_window*>(window);
    // XOR drawing with highlight ^ background shows the highlight colour
    // over the background.
    if (start && vp != nullptr && vp->get_x_display() != nullptr && vp->get_drawing_widget() != nullptr) {
        // For example, highlight 0x0F and background 0x3C give 0x33: drawing over 0x3C yields
        // 0x0F, and drawing again yields 0x3C, which erases the figure.
        Pixel highlight = 0, background = 0;
        XtVaGetValues(vp->get_drawing_widget(), XmNhighlightColor, &highlight, XmNbackground, &background, nullptr);
        XSetForeground(vp->get_x_display(), gc, highlight ^ background);
    }
    Outputs out{move, drag, move_data, drag_data};
    out.load();
    const dia_cursor_rec* top = dia_cursor_stack();
    const bool par_entry = top != nullptr && (top->flags & dia_cursor_par_entry) != 0;
    // This test comes before the entry's own routine, so even a plain entry shows "not here" in a
    // viewport without the active model. Only a parameter asking for a selection_rec is exempt.
    if (top == nullptr || (!dwi_active_model_in_viewport(vp) && !dia_cursor_asks_selection_rec())) {
        dia_cursor_not_here(window, gc, out.move_out(), out.drag_out(), move_data, drag_data, start, nullptr);
        out.store();
        return;
    }
    if (!par_entry) {
        if (top->routine != nullptr)
            top->routine(window, gc, out.move_out(), out.drag_out(), move_data, drag_data, start, top->user_data);
        out.store();
        return;
    }
    Zor_par* par = top->par;
    zor_node_rec* node = par != nullptr ? par->get_node() : nullptr;
    if (node == nullptr)
        return;
    const bool is_par = (top->flags & dia_cursor_action_par) != 0;
    // At the end the exec cursor that the start installed is found by its
    // record, whatever the parameters look like by then.
    dia_sor_execcursor_cl_rec* exec = nullptr;
    if (!start && drag_data != nullptr)
        exec = take_exec_record(*drag_data);
    // False at every end, so the installation at the bottom can only happen on a start.
    const bool exec_applies = start && dia_exec_cursor_applies(node, par, top->action);
    if (exec != nullptr) {
        // The routines it wrapped get their own words back first.
        if (move != nullptr)
            *move = exec->move_cursor;
        if (drag != nullptr)
            *drag = exec->drag_cursor;
        if (move_data != nullptr)
            *move_data = exec->move_client_data;
        *drag_data = exec->drag_client_data;
        // Without this reload, the store after the arrow or crosshair call would put the exec
        // routines back over the ones just restored.
        out.load();
    }
    if (dbm_node_has_attribute(node, att_par_cursor)) {
        const Zor_par_node_spec* spec = dbm_par_spec(node);
        zor_fref_par_control control =
            spec == nullptr ? nullptr : is_par ? spec->cursor_control_par : spec->cursor_control_prop;
        // The control receives the caller's real outputs rather than the words, so no store
        // follows. With no control the outputs stay as they are.
        if (control != nullptr)
            reinterpret_cast<dia_par_cursor_fn>(control)(par, is_par, top->action, top->object, window, gc, move, drag,
                                                         move_data, drag_data, start, &dbm_no_reason);
    } else {
        const bool crosshair = dbm_node_has_attribute(node, att_par_draft) ||
                               (par->is_valuepar() && dbm_node_has_attribute(node->down, att_value_working_window));
        if (!crosshair) {
            dia_cursor_arrow(window, gc, out.move_out(), out.drag_out(), move_data, drag_data, start, nullptr);
            out.store();
        } else if (exec_applies || exec != nullptr) {
            // An exec cursor gets only the crosshair glyph, with empty routines to wrap. Testing
            // exec as well sends the end down the same branch as its start, so the glyph is taken
            // off again.
            dia_cursor_crosshair(window, gc, out.move_out(), out.drag_out(), move_data, drag_data, start, nullptr);
            out.store();
        } else {
            dia_crosshair_cursor_init(window, par, move, drag, move_data, drag_data, start);
        }
    }
    if (exec != nullptr) {
        // The record is already out of the set, but must outlive this closing call, which still
        // uses it.
        dia_sor_execcursor_par_init(exec, vp, false);
        delete exec;
        return;
    }
    // Has to come last, because it wraps whatever routines the branches above left in the outputs.
    if (exec_applies && move != nullptr && drag != nullptr && move_data != nullptr && drag_data != nullptr)
        install_exec_cursor(top, vp, move, drag, move_data, drag_data);
}

void dia_cursor_glyph(unsigned int glyph, Zor_window* window, GC gc, void** move, void** drag, void** move_data,
                      void** drag_data, zor_boolean start)
{
    glyph_cursor(glyph, window, gc, move, drag, move_data, drag_data, start);
}

// Installs the drawn crosshair for both moving and dragging, without client data. It defines no X
// cursor, so an end has nothing to undo, and par is only checked for being present.
void dia_crosshair_cursor_init(Zor_window*, Zor_par* par, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                               void** move_data, void** drag_data, zor_boolean start)
{
    if (par == nullptr || !start)
        return;
    if (move != nullptr)
        *move = &win_cursor_crosshair;
    if (drag != nullptr)
        *drag = &win_cursor_crosshair;
    if (move_data != nullptr)
        *move_data = nullptr;
    if (drag_data != nullptr)
        *drag_data = nullptr;
}
