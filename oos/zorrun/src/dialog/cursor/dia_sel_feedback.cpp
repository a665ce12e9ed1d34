// The selection cursors that answer to what lies under the pointer: the
// arrow that turns into the right-button glyph where no wanted object is in
// reach (kind 0), the same with the icons of the asked parameter beside the
// pointer (kinds 8 and 9), and the preselection that highlights the objects
// under the pointer and shows the icons of their construction (kind 7).
//
// The controller draws a move figure at the new place first and erases it
// at the old one afterwards (and erases once more when the cursor goes), so
// two icon sets can be on the screen for a moment: the preselection keeps
// the set its last draw showed and the one before it, and each erase draws
// the older pending one again, so that every icon is drawn exactly twice.

#include "dialog/dia_sel_cursor.h"

#include "dialog/dia_cursor.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "select/dia_sel_internal.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "frame/g_strategy.h"
#include "frame/ima_cells.h"
#include "frame/ima_props.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr int kind_type = 0, kind_preselect = 7, kind_icons = 8, kind_icons_here = 9;

// What a routine keeps for its record while the kind is on.
struct Feedback_state {
    zor_boolean drew = false;
    zor_boolean found = false;
    unsigned int glyph = 0;
    // Preselection: the objects highlighted under the pointer, the ones the
    // draw before the last one showed icons for, and the icon sets drawn
    // and not yet erased (0 to 2).
    Zor_group_rec highlighted;
    Zor_group_rec scratch;
    Sel_held_objects held_highlighted;
    Sel_held_objects held_scratch;
    int pending = 0;
    GC gc = nullptr;
};

std::map<const dia_sel_feedback_rec*, std::unique_ptr<Feedback_state>>& states()
{
    static std::map<const dia_sel_feedback_rec*, std::unique_ptr<Feedback_state>> table;
    return table;
}

Feedback_state* state_of(const dia_sel_feedback_rec* record)
{
    auto it = states().find(record);
    return it != states().end() ? it->second.get() : nullptr;
}

// The record on top of the kind's stack, when the client data is that stack.
dia_sel_feedback_rec* top_record(int kind, void* client_data)
{
    const std::vector<dia_sel_feedback_rec*>& stack = dia_sel_feedback_stack(kind);
    if (client_data != &stack || stack.empty())
        return nullptr;
    return stack.back();
}

void set_glyph(dia_sel_feedback_rec* record, Feedback_state* state, unsigned int glyph)
{
    if (state->glyph == glyph)
        return;
    state->glyph = glyph;
    if (record->window != nullptr && state->gc != nullptr)
        dia_cursor_glyph(glyph, record->window, state->gc, nullptr, nullptr, nullptr, nullptr, true);
}

bool is_view_type(const zor_node_rec* type)
{
    const zor_node_rec* view = dbm_basic_object_node("view");
    return view != nullptr && type == view;
}

bool wants_view(const dia_sel_feedback_rec* record)
{
    if (is_view_type(record->type))
        return true;
    for (const zor_node_list_rec* e = record->types; e != nullptr; e = e->next)
        if (is_view_type(e->ref))
            return true;
    return false;
}

// Some object of the wanted types that the viewport shows; the search
// stops at the first.
bool viewport_shows_wanted(const dia_sel_feedback_rec* record)
{
    if (wants_view(record))
        return true;
    auto* vp = dynamic_cast<Zor_viewport_window*>(record->window);
    if (vp == nullptr || !dwi_active_model_in_viewport(vp))
        return false;
    Zor_basket_rec* basket = dbm_get_active_basket();
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && dia_sel_type_matches(o, record->type, record->types) &&
            gra_is_type_visible(o->get_main_type(), vp))
            return true;
    return false;
}

unsigned long foreground_of(Display* d, GC gc)
{
    XGCValues values;
    if (d == nullptr || gc == nullptr || XGetGCValues(d, gc, GCForeground, &values) == 0)
        return 1;
    return values.foreground;
}

void draw_node_icon(Display* d, Window w, GC gc, const zor_node_rec* node, int x, int y)
{
    dia_sel_draw_cursor_icon(d, w, gc, node, x, y);
}

void draw_marker_icon(Display* d, Window w, GC gc, const char* marker, int x, int y)
{
    if (!is_ima_cursor_icon_allowed(d))
        return;
    if (const zor_node_rec* node = bro_marker_node(marker))
        draw_node_icon(d, w, gc, node, x, y);
    else
        ima_cursor_icon(d, w, x, y, 0, 0, marker, foreground_of(d, gc));
}

int to_int(zor_dreal v) { return static_cast<int>(std::lround(v)); }

// The type feedback, with or without the edit dialog's rule: the search
// runs on a drawing call, or on an erasing one that followed no drawing.
void type_feedback(dia_sel_feedback_rec* record, Display* d, bool edit_rule)
{
    Feedback_state* state = state_of(record);
    if (state == nullptr)
        return;
    const zor_boolean draws = glob_cursor_controller.draw_or_erase(d);
    if (draws || !state->drew) {
        state->found = viewport_shows_wanted(record) || (edit_rule && dia_get_mode() == dia_edit_mode);
        set_glyph(record, state, state->found ? dia_glyph_top_left_arrow : dia_glyph_right_button);
    }
    state->drew = draws;
    if (!draws)
        state->found = false;
}

void type_feedback_move(Display* d, Window, GC, zor_dreal, zor_dreal, void* data)
{
    type_feedback(static_cast<dia_sel_feedback_rec*>(data), d, true);
}

void icon_feedback_move(Display* d, Window w, GC gc, zor_dreal x, zor_dreal y, void* data)
{
    auto* record = static_cast<dia_sel_feedback_rec*>(data);
    // Only a record whose kind is on is looked at: the controller may still
    // hold the routine of a selection that ended.
    if (state_of(record) == nullptr)
        return;
    const int ix = to_int(x), iy = to_int(y);
    if (record->icon_node != nullptr)
        draw_node_icon(d, w, gc, record->icon_node, ix, iy - ima_props.get_icon_height_with_border());
    if (record->second_icon_node != nullptr)
        draw_node_icon(d, w, gc, record->second_icon_node, ix, iy);
    type_feedback(record, d, false);
}

// The icons of the candidates above the pointer: one object's creating
// action (or its type) with its manipulators in a row, or "multi".
void draw_candidate_icons(Display* d, Window w, GC gc, const Zor_group_rec& candidates, int x, int y)
{
    const int top = y - ima_props.get_icon_height_with_border();
    if (candidates.count() == 1) {
        Zor_object* o = candidates.first();
        Zor_action* creator = o->get_is_created_by();
        draw_node_icon(d, w, gc, creator != nullptr ? creator->get_node() : o->get_main_type(), x, top);
        int at = x;
        for (Zor_object_par* m : o->get_is_manip_by()) {
            at += ima_props.get_icon_width_with_border();
            if (m != nullptr && m->get_owner() != nullptr)
                draw_node_icon(d, w, gc, m->get_owner()->get_node(), at, top);
        }
    } else if (candidates.count() > 1 || dia_get_mode() == dia_edit_mode) {
        draw_marker_icon(d, w, gc, "multi", x, top);
    }
}

// The objects under the pointer become the highlighted ones: the new ones
// are highlighted, the ones left behind drawn normally ("view" objects are
// never highlighted).
void pick_under_pointer(dia_sel_feedback_rec* record, Feedback_state* state, int x, int y)
{
    auto* vp = dynamic_cast<Zor_viewport_window*>(record->window);
    Zor_group_rec now;
    zor_node_rec* visible_type = nullptr;
    Sel_node_list visible_types;
    // Quietly: a pointer over nothing wanted is no mistake of the user.
    if (vp != nullptr && dwi_active_model_in_viewport(vp) &&
        dia_sel_visible_types(vp, record->type, record->types, &visible_type, visible_types.address())) {
        zor_pick_coord at;
        at.pick_vpc.x = x;
        at.pick_vpc.y = y;
        at.pick_vpc.viewport = vp;
        vp->viewport_to_world(x, y, &at.pick_pos[0], &at.pick_pos[1], &at.pick_pos[2], &at.pick_dir[0],
                              &at.pick_dir[1], &at.pick_dir[2]);
        void* context = const_cast<Dbm_reason*>(&dbm_cursor_reason);
        if (!is_view_type(visible_type) || visible_types.get() != nullptr)
            gra_pick(visible_type, visible_types.get(), at, &now, nullptr, &context);
        if (wants_view(record))
            if (Zor_object* view = dia_select_interface().view_object(vp); view != nullptr &&
                                                                             !now.is_object_present(view))
                now.store_object(view);
    }
    state->held_highlighted.drop_gone(&state->highlighted);
    for (int i = 0; i < now.count(); ++i) {
        Zor_object* o = now.at(i);
        if (!state->highlighted.is_object_present(o) && !is_view_type(o->get_main_type()))
            dia_show_object_before_change(o, &dbm_no_reason);
    }
    for (int i = 0; i < state->highlighted.count(); ++i) {
        Zor_object* o = state->highlighted.at(i);
        if (!now.is_object_present(o) && !is_view_type(o->get_main_type()))
            dia_show_object_after_change(o, &dbm_no_reason);
    }
    state->highlighted.assign(&now);
    state->held_highlighted.note(&state->highlighted);
}

void preselection_move(Display* d, Window w, GC gc, zor_dreal x, zor_dreal y, void* data)
{
    auto* record = static_cast<dia_sel_feedback_rec*>(data);
    Feedback_state* state = state_of(record);
    if (state == nullptr)
        return;
    const int ix = to_int(x), iy = to_int(y);
    if (glob_cursor_controller.draw_or_erase(d)) {
        // The set shown until now waits for its erase.
        state->held_highlighted.drop_gone(&state->highlighted);
        state->scratch.assign(&state->highlighted);
        state->held_scratch.note(&state->scratch);
        pick_under_pointer(record, state, ix, iy);
        record->skip = false;
        draw_candidate_icons(d, w, gc, state->highlighted, ix, iy);
        if (state->pending < 2)
            ++state->pending;
        const bool arrow = !state->highlighted.is_empty() || dia_get_mode() == dia_edit_mode;
        set_glyph(record, state, arrow ? dia_glyph_top_left_arrow : dia_glyph_right_button);
        return;
    }
    // An erase: the older of the sets on the screen goes.
    if (state->pending == 0)
        return;
    Zor_group_rec& shown = state->pending == 2 ? state->scratch : state->highlighted;
    (state->pending == 2 ? state->held_scratch : state->held_highlighted).drop_gone(&shown);
    draw_candidate_icons(d, w, gc, shown, ix, iy);
    --state->pending;
}

void preselection_drag(Display* d, Window w, GC gc, zor_dreal x, zor_dreal y, void* data)
{
    if (auto* record = static_cast<dia_sel_feedback_rec*>(data); state_of(record) != nullptr) {
        record->skip = true;
        Zor_window* press_window = nullptr;
        zor_dreal px = 0, py = 0;
        int button = 0, shift = 0;
        zor_boolean double_click = false;
        if (glob_cursor_controller.get_press_data_for_display(d, &press_window, &px, &py, &button, &shift,
                                                              &double_click) &&
            press_window != nullptr)
            dia_cursor_glyph(dia_glyph_top_left_arrow, press_window, gc, nullptr, nullptr, nullptr, nullptr, false);
    }
    win_cursor_rubber_rectangle(d, w, gc, x, y, nullptr);
}

Feedback_state* fresh_state(dia_sel_feedback_rec* record, Zor_window* window, GC gc)
{
    record->window = window;
    auto state = std::make_unique<Feedback_state>();
    state->gc = gc;
    Feedback_state* raw = state.get();
    states()[record] = std::move(state);
    return raw;
}

void forget_state(const dia_sel_feedback_rec* record) { states().erase(record); }

void store(void** out, void* value)
{
    if (out != nullptr)
        *out = value;
}

// Kinds 0, 8 and 9: a glyph on entering, the window's own cursor on leaving.
void glyph_kind(int kind, unsigned int glyph, zor_fref_cursor_routine move, zor_fref_cursor_routine drag,
                Zor_window* window, GC gc, void** move_out, void** drag_out, void** move_data, void** drag_data,
                zor_boolean start, void* client_data)
{
    dia_sel_feedback_rec* record = top_record(kind, client_data);
    if (!start) {
        if (record != nullptr)
            forget_state(record);
        dia_cursor_glyph(glyph, window, gc, move_out, drag_out, move_data, drag_data, false);
        return;
    }
    dia_cursor_glyph(glyph, window, gc, move_out, drag_out, move_data, drag_data, true);
    if (gc == nullptr)
        return;
    store(drag_out, reinterpret_cast<void*>(drag));
    if (record == nullptr)
        return;
    fresh_state(record, window, gc)->glyph = glyph;
    store(move_out, reinterpret_cast<void*>(move));
    store(move_data, record);
}

void type_kind(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
               zor_boolean start, void* client_data)
{
    glyph_kind(kind_type, dia_glyph_top_left_arrow, &type_feedback_move, &win_cursor_rubber_rectangle, window, gc,
               move, drag, move_data, drag_data, start, client_data);
}

void icons_kind(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                zor_boolean start, void* client_data)
{
    glyph_kind(kind_icons, dia_glyph_top_left_arrow, &icon_feedback_move, &win_cursor_rubber_rectangle, window, gc,
               move, drag, move_data, drag_data, start, client_data);
}

void icons_here_kind(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                     zor_boolean start, void* client_data)
{
    // Only with an icon record (the icon stack is its client data); without
    // one the kind shows nothing.
    if (top_record(kind_icons, client_data) == nullptr)
        return;
    glyph_kind(kind_icons, dia_glyph_right_button, &icon_feedback_move, nullptr, window, gc, move, drag, move_data,
               drag_data, start, client_data);
}

void preselection_kind(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                       zor_boolean start, void* client_data)
{
    dia_sel_feedback_rec* record = top_record(kind_preselect, client_data);
    if (record == nullptr || dynamic_cast<Zor_viewport_window*>(window) == nullptr)
        return;
    record->skip = true;
    if (!start) {
        dia_sel_forget_feedback(record);
        return;
    }
    if (gc == nullptr)
        return;
    fresh_state(record, window, gc);
    store(move, reinterpret_cast<void*>(&preselection_move));
    store(drag, reinterpret_cast<void*>(&preselection_drag));
    store(move_data, record);
    store(drag_data, record);
}

} // namespace

// Icons beside the pointer only on the program's own display.
zor_boolean is_ima_cursor_icon_allowed(Display* display) { return display != nullptr && display == glob_display; }

void dia_sel_draw_cursor_icon(Display* display, Window window, GC gc, const zor_node_rec* node, int x, int y)
{
    if (node == nullptr || !is_ima_cursor_icon_allowed(display))
        return;
    ima_cursor_icon(display, window, x, y, node->applic_index, node->bitmap_index, node->name,
                    foreground_of(display, gc));
}

void dia_sel_forget_feedback(const dia_sel_feedback_rec* record)
{
    Feedback_state* state = state_of(record);
    if (state == nullptr)
        return;
    // The preselection's objects are drawn normally again (those that still exist).
    state->held_highlighted.drop_gone(&state->highlighted);
    for (int i = 0; i < state->highlighted.count(); ++i)
        if (!is_view_type(state->highlighted.at(i)->get_main_type()))
            dia_show_object_after_change(state->highlighted.at(i), &dbm_no_reason);
    forget_state(record);
}

dia_cursor_routine dia_sel_feedback_routine(int kind)
{
    switch (kind) {
    case kind_type:
        return type_kind;
    case kind_preselect:
        return preselection_kind;
    case kind_icons:
        return icons_kind;
    case kind_icons_here:
        return icons_here_kind;
    default:
        return nullptr;
    }
}

unsigned int dia_sel_feedback_glyph(const dia_sel_feedback_rec* record)
{
    const Feedback_state* state = state_of(record);
    return state != nullptr ? state->glyph : 0;
}

const Zor_group_rec* dia_sel_preselected(const dia_sel_feedback_rec* record)
{
    const Feedback_state* state = state_of(record);
    return state != nullptr ? &state->highlighted : nullptr;
}
