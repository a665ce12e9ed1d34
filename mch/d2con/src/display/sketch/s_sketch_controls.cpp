// The sketch actions' clicks: each sketch action keeps its one- or
// two-position state from its first click to its end; the pickable
// objects are collected anew for every click of a first position, so
// that what the model holds now gives the references.

#include "d2con_display/s_sketch_controls.h"

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sk1pos_draw.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_sk2pos.h"
#include "d2con_display/s_sk2pos_screen.h"
#include "d2con_display/s_sketch_drawn.h"
#include "d2con_display/s_sketch_icons.h"
#include "d2con_display/s_sketch_pointer.h"
#include "d2con_display/s_sketch_viewports.h"

#include "d2con_core/s_settings.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_events.h"

#include "basic_core/basic_classes_events.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_state.h"
#include "frame/eve_messages.h"
#include "frame/g_strategy.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fut.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

// The capture radius of the sketch inputs.
constexpr double capture_pixels = 10.0;

struct Sketch_state {
    Zor_action* action = nullptr;
    Zor_viewport_window* viewport = nullptr;
    ske_view_pickables pickables;
    std::unique_ptr<ske_1pos_client_data> one;
    std::unique_ptr<ske_2pos_client_data> two;
    // The two-position sketch's temporary result as the viewport shows it.
    ske_2pos_screen_preview screen;
    Zor_object* last = nullptr;
    // The popup's edit request, read when the sketch executes, and the
    // parameter of the construction the last click made.
    bool edit = false;
    zor_node_rec* edit_parameter = nullptr;
    // The pointer's last window position the motion saw.
    bool pointer_seen = false;
    double pointer_x = 0.0, pointer_y = 0.0;
    // The same when the cursor routine was last left, saved with the
    // records' state.
    bool saved_pointer_seen = false;
    double saved_pointer_x = 0.0, saved_pointer_y = 0.0;
    // The icons the last motion put at the cursor.
    std::vector<ske_icon_request> icons;
    // The pointer has been in the viewport's inner area since the sketch's
    // position began: leaving every inner area then gives up the proposal.
    bool entered = false;
    // The viewport's scale at the last entry, and whether it changed there
    // since the one before: the next motion or click collects the
    // pickables anew.
    double scale = 0.0;
    bool rebuild = false;
};

std::map<Zor_action*, Sketch_state>& states()
{
    static std::map<Zor_action*, Sketch_state> table;
    return table;
}

// The model's sketch properties in force.
ske_sketch_settings settings_now() { return ske_settings_of(d2con_sketch_props()); }

bool one_position(Zor_action* action) { return action->get_node() == &n_d2con_point_sketch; }

bool sketch_action(Zor_action* action)
{
    return action != nullptr && (one_position(action) || action->get_node() == &n_d2con_line_sketch ||
                                 action->get_node() == &n_d2con_circle_sketch);
}

// A sketch viewport that is a 2D viewport (the 3D module is not part of
// this system) showing the active model.
bool sketch_viewport(Zor_viewport_window* vp)
{
    return sketch_is_sketch_viewport(vp) && vp->is_a("D2con_d2_viewport") && dwi_active_model_in_viewport(vp);
}

double capture_radius(const Zor_viewport_window* vp)
{
    return std::fabs(vp->viewport_to_world_length_x(capture_pixels));
}

// A zoom since the last entry asks for a new collection (an entry into
// another viewport collects for it anyway).
void note_scale(Sketch_state& state, Zor_viewport_window* vp)
{
    const D2con_d2_viewport* d2 = d2con_as_d2_viewport(vp);
    if (d2 == nullptr)
        return;
    const double now = d2->get_scale();
    if (state.viewport == vp && std::fabs(state.scale) > 0.00001 && std::fabs(now - state.scale) > 0.00001)
        state.rebuild = true;
    state.scale = now;
}

// The collection a zoom asked for: what every record refers to by its
// reference lines stays pickable and acquired, kept or not.
void rebuild_pickables(Sketch_state& state)
{
    if (!state.rebuild)
        return;
    state.rebuild = false;
    state.pickables.collect(dbm_get_active_basket(), settings_now(), !one_position(state.action));
    std::vector<ske_1pos_client_data*> records;
    if (state.one)
        records.push_back(state.one.get());
    if (state.two)
        records.insert(records.end(), {&state.two->first_record(), &state.two->second_record(),
                                       &state.two->result_point_record()});
    for (const ske_1pos_client_data* record : records)
        for (const ske_reference_line* line : {&record->reference_a(), &record->reference_b()})
            if (line->valid)
                state.pickables.add_acquired(line->object, true);
}

void view_to_pixel(const void* context, double x, double y, double* px, double* py)
{
    static_cast<const Zor_viewport_window*>(context)->world_to_viewport(x, y, 0.0, px, py);
}

// The one-position state of the action, or the current position of its
// two-position sketch; made on first use.
ske_1pos_client_data* current_record(Sketch_state& state)
{
    if (one_position(state.action)) {
        if (!state.one) {
            state.one = std::make_unique<ske_1pos_client_data>(&state.pickables);
            state.one->start(capture_radius(state.viewport));
        }
        return state.one.get();
    }
    if (!state.two)
        state.two =
            std::make_unique<ske_2pos_client_data>(state.action->get_node(), &state.pickables,
                                                   capture_radius(state.viewport));
    return state.two->position() == 2 ? &state.two->second_record() : &state.two->first_record();
}

// The state saved when the cursor routine was left, while the sketch has
// not moved on by a click since.
void save_backup(Sketch_state& state)
{
    if (state.two)
        state.two->save_backup();
    else if (state.one)
        state.one->save_backup();
    else
        return;
    state.saved_pointer_seen = state.pointer_seen;
    state.saved_pointer_x = state.pointer_x;
    state.saved_pointer_y = state.pointer_y;
}

bool restore_backup(Sketch_state& state)
{
    const bool restored = state.two ? state.two->restore_backup() : state.one && state.one->restore_backup();
    if (restored) {
        state.pointer_seen = state.saved_pointer_seen;
        state.pointer_x = state.saved_pointer_x;
        state.pointer_y = state.saved_pointer_y;
    }
    return restored;
}

void take_off_preview(Sketch_state& state);

// A line or circle sketch gone back to its first position: the dialog asks
// for that one again, as when the user chose that parameter.
void ask_first_position(const Sketch_state& state)
{
    zor_node_rec* first = state.action->get_node() == &n_d2con_line_sketch ? &n_d2con_line_sketch_pos1
                                                                           : &n_d2con_circle_sketch_pos1;
    if (Zor_event* ask = dia_event_data().make_event(dia_event_node("prop_or_par_event"), first))
        if (!dia_set_pending_event(ask))
            eve_own_message(ask);
}

// Ends the line or circle sketch's second position without result: what
// the first position made for it goes, and the dialog asks the first again.
void give_up_second_position(Sketch_state& state)
{
    take_off_preview(state);
    state.two->finish();
    ask_first_position(state);
}

// The saved state back. When the element the second position started from
// went meanwhile, that ends the second position: the dialog asks the first
// again, or it waits at the second for a click the sketch no longer takes.
void restore_backup_at_return(Sketch_state& state)
{
    const bool was_second = state.two && state.two->position() == 2;
    restore_backup(state);
    if (was_second && state.two->position() != 2)
        ask_first_position(state);
}

// A request of the viewport popup's sketch entries, carried out at once,
// on the state the user saw when the popup took the pointer away.
bool take_request(Sketch_state& state, const zor_node_rec* node)
{
    if (node != &n_d2con_ske_keep_action && node != &n_d2con_ske_edit_action && node != &n_d2con_ske_reset)
        return false;
    if (state.viewport == nullptr)
        return true;
    // The preview the popup left shown goes first: the saved state may end
    // the second position and free its result object. The next motion
    // shows what the request made of it.
    take_off_preview(state);
    restore_backup_at_return(state);
    ske_1pos_client_data* record = current_record(state);
    ske_key_state& keys = record->keys();
    // A request ends a point sketch's hold, unless the state was kept
    // before the popup opened.
    if (one_position(state.action) && keys.held)
        keys.update();
    keys.clear_requests();
    keys.request_keep = node == &n_d2con_ske_keep_action;
    keys.request_edit = node == &n_d2con_ske_edit_action;
    keys.request_reset = node == &n_d2con_ske_reset;
    keys.request_any = true;
    if (keys.request_keep) {
        keys.apply_requests(keys);
        // At the second position a kept construction that takes a point
        // there lets the point follow the pointer.
        if (state.two && state.two->position() == 2)
            state.two->keep_second_position();
        // A point sketch keeps differing references and nothing else
        // pickable; one line taken twice is nothing to keep.
        else if (!state.two && state.one) {
            if (state.one->references_identical())
                keys.keep = false;
            else
                state.one->keep_references();
        }
    }
    else if (keys.request_edit) {
        // A point sketch edits the point its next click makes; a line or
        // circle only has a construction to edit at its second position.
        state.edit = one_position(state.action) || (state.two && state.two->position() == 2);
    } else {
        // What was kept and acquired goes; at the second position the
        // sketch starts again at its first, without what that one made.
        const bool two = !one_position(state.action);
        state.pickables.reset();
        state.pickables.collect(dbm_get_active_basket(), settings_now(), two);
        if (state.two) {
            take_off_preview(state);
            if (state.two->position() == 2)
                state.two->finish();
            state.two->first_record().keys().init();
            state.two->second_record().keys().init();
        }
        if (state.one)
            state.one->keys().init();
        state.edit = false;
        state.last = nullptr;
    }
    keys.clear_requests();
    return true;
}

// The held position's mark: an X of two diagonals, four pixels each way.
ske_feedback_figure held_mark(const ske_key_state& keys)
{
    constexpr int16_t half = 4;
    int16_t x = 0, y = 0;
    sketch_to_short_coord(keys.held_x, &x);
    sketch_to_short_coord(keys.held_y, &y);
    ske_feedback_figure mark;
    mark.solid.push_back({static_cast<int16_t>(x - half), static_cast<int16_t>(y - half),
                          static_cast<int16_t>(x + half), static_cast<int16_t>(y + half)});
    mark.solid.push_back({static_cast<int16_t>(x + half), static_cast<int16_t>(y - half),
                          static_cast<int16_t>(x - half), static_cast<int16_t>(y + half)});
    return mark;
}

void follow_pointer(Sketch_state* state, Display* display, Window window, GC gc, zor_dreal x, zor_dreal y,
                    bool draw);

// The motion routine: the same state gives the same figure, so the
// erasing call at the old position removes what the drawing call drew.
void motion(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* data)
{
    auto* state = static_cast<Sketch_state*>(data);
    if (state == nullptr || state->viewport == nullptr)
        return;
    state->pointer_seen = true;
    state->pointer_x = x;
    state->pointer_y = y;
    if (!state->entered && ske_in_inner_area(state->viewport, x, y))
        state->entered = true;
    // Without a display nothing is drawn and every pass counts as drawing.
    const bool draw = display == nullptr || glob_cursor_controller.draw_or_erase(display);
    if (!one_position(state->action)) {
        follow_pointer(state, display, window, gc, x, y, draw);
        return;
    }
    ske_key_state& keys = current_record(*state)->keys();
    if (keys.begin_motion(draw, std::round(x), std::round(y)) == ske_key_state::motion_pass::shown)
        follow_pointer(state, display, window, gc, x, y, draw);
    if (keys.hold_mark_due() && display != nullptr)
        ske_draw_feedback_figure(display, window, gc, held_mark(keys));
}

// What the pointer at (x, y) proposes, and its figure drawn or erased.
void follow_pointer(Sketch_state* state, Display* display, Window window, GC gc, zor_dreal x, zor_dreal y,
                    bool draw)
{
    double vx = 0, vy = 0, vz = 0, dx = 0, dy = 0, dz = 0;
    state->viewport->viewport_to_world(x, y, &vx, &vy, &vz, &dx, &dy, &dz);
    ske_1pos_client_data* record = current_record(*state);
    record->set_draw_pass(draw);
    // At the second position the construction is previewed where it has
    // a computation of its own.
    const bool previewing = state->two && state->two->position() == 2;
    const bool result_point = previewing && state->two->result_point_active();
    if (result_point)
        state->two->result_point_record().set_draw_pass(draw);
    rebuild_pickables(*state);
    // The click converts its radius at the scale it happens at, so the
    // motion does so too (the view may have zoomed since the start).
    if (state->two) {
        state->two->set_capture_radius(capture_radius(state->viewport));
        state->two->move_to(vx, vy, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
    } else {
        record->set_capture_radius(capture_radius(state->viewport));
        record->set_position(vx, vy);
        record->query_round();
    }
    const ske_proposal proposal = state->two ? state->two->proposal() : record->inform();
    if (state->two)
        state->two->pass_properties(draw);
    // The construction a click would make, above the cursor; a point the
    // result point makes beside it.
    state->icons.clear();
    ske_icon_request icons;
    icons.action = proposal.action;
    icons.parameter = proposal.parameter;
    icons.keep = icons.parameter_icon = record->keys().keep;
    icons.too_many = state->pickables.count() > state->pickables.settings().max_objects;
    state->icons.push_back(icons);
    // The record whose crosses and reference lines show.
    ske_1pos_client_data* shown = record;
    if (result_point) {
        shown = &state->two->result_point_record();
        const ske_proposal point = state->two->result_point_proposal();
        ske_icon_request beside;
        beside.action = point.action;
        beside.parameter = point.parameter;
        beside.keep = beside.parameter_icon = shown->keys().keep;
        beside.shifted = shown->no_replacement();
        state->icons.push_back(beside);
    }
    if (display == nullptr)
        return;
    ske_feedback_figure figure = ske_1pos_feedback_figure(*shown, view_to_pixel, state->viewport);
    // A line from the first point to the pointer is the proposal itself:
    // the dashed line from that point would cancel half of it out.
    if (previewing && proposal.action == &n_d2con_line_pointpoint && record->in_range().empty() &&
        !record->reference_a().valid && !record->reference_b().valid &&
        record->reference_point() == state->two->first_element())
        figure.dashed.clear();
    std::vector<ske_placed_icon> placed;
    for (const ske_icon_request& request : state->icons) {
        const std::vector<ske_placed_icon> one =
            ske_cursor_icons(request, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        placed.insert(placed.end(), one.begin(), one.end());
    }
    // The temporary result follows the drawing passes only: the erasing
    // pass at the old position comes after it and finds it drawn anew.
    if (draw && state->two)
        state->screen.show(state->two.get(), d2con_as_d2_viewport(state->viewport));
    ske_draw_feedback_figure(display, window, gc, figure);
    ske_draw_cursor_icons(display, window, gc, placed);
    if (draw)
        state->screen.figure_drawn(display, window, gc, figure, placed);
    else
        state->screen.figure_erased();
}

// Takes the temporary result off the screen before the sketch lets it go.
void take_off_preview(Sketch_state& state)
{
    // Nothing shown asks nothing of the viewport, which may be gone by the
    // sketch's end.
    if (state.two && state.viewport != nullptr && state.screen.shown())
        state.screen.take_off(state.two.get(), d2con_as_d2_viewport(state.viewport));
}

// The cursor routine's end in viewport vp. The pointer's last figure went
// with it, and so does the temporary result; what the user saw is saved
// for a request of the popup. The popup opened over the viewport holds the
// state as it is; leaving every viewport's inner area after working in one
// gives up what was proposed: the point a point sketch would make, a line
// or circle sketch's second position.
void leave_viewport(Sketch_state& state, Zor_viewport_window* vp)
{
    state.screen.figure_gone();
    if (vp == nullptr || state.viewport != vp || (!state.one && !state.two)) {
        take_off_preview(state);
        return;
    }
    save_backup(state);
    ske_1pos_client_data* record = current_record(state);
    // Held until the pointer is back in the viewport, with the preview
    // the popup's request applies to still shown.
    if (glob_popup_win == vp || record->keys().held) {
        record->keys().held = true;
        return;
    }
    take_off_preview(state);
    const bool outside = ske_pointer_outside_viewports(vp);
    if (outside || !record->keys().keep)
        state.icons.clear();
    if (!outside || !state.entered)
        return;
    state.entered = false;
    if (state.two && state.two->position() == 2)
        give_up_second_position(state);
    else if (state.one)
        state.one->discard_result();
}

}  // namespace

const std::vector<zor_node_rec*>& ske_sketch_position_nodes()
{
    static const std::vector<zor_node_rec*> nodes = {&n_d2con_point_sketch_pos, &n_d2con_line_sketch_pos1,
                                                     &n_d2con_line_sketch_pos2, &n_d2con_circle_sketch_pos1,
                                                     &n_d2con_circle_sketch_pos2};
    return nodes;
}

void ske_sketch_position_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                                zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                                zor_boolean start, const Dbm_reason* reason)
{
    (void)par;
    (void)is_par;
    (void)object;
    (void)gc;
    (void)reason;
    auto* vp = dynamic_cast<Zor_viewport_window*>(window);
    // Only a 2D viewport that shows the model worked on sketches: the
    // objects asked are that model's.
    if (!sketch_action(action) || !sketch_viewport(vp))
        return;
    if (!start) {
        if (const auto found = states().find(action); found != states().end())
            leave_viewport(found->second, vp);
        return;
    }
    Sketch_state& state = states()[action];
    state.action = action;
    note_scale(state, vp);
    // The popup's hold ends wherever the pointer comes back in; in another
    // viewport the sketch goes on there.
    // A preview left shown for the popup belongs to the viewport it was
    // drawn in: it comes off there before the sketch moves on.
    if (state.viewport != vp && (state.one || state.two)) {
        current_record(state)->keys().held = false;
        take_off_preview(state);
    }
    if (state.viewport == vp && (state.one || state.two)) {
        ske_key_state& keys = current_record(state)->keys();
        // Back from the viewport's popup: the sketch goes on as it was,
        // with what a request from the popup made of it. A point sketch's
        // motion ends its hold; a line or circle sketch's ends here.
        if (keys.held) {
            if (!one_position(action))
                keys.held = false;
            if (!state.pickables.collected())
                state.pickables.collect(dbm_get_active_basket(), settings_now(), !one_position(action));
            *move = *drag = motion;
            *move_data = *drag_data = &state;
            return;
        }
        // Back with the state kept: it continues as it was left.
        if (keys.keep)
            restore_backup_at_return(state);
    }
    // Each entry collects anew what was made meanwhile: a point sketch
    // unless its state is kept, a first position always (so what a kept
    // second position left pickable is no first position's), a second
    // position when every object gives references.
    // The two-position sketches copy lines and circles by vectors.
    bool again = state.viewport != vp || !state.pickables.collected();
    if (state.two)
        again = again || state.two->position() != 2 || settings_now().references_from_all;
    else if (state.one)
        again = again || !state.one->keys().keep;
    else
        again = true;
    // A zoom's collection comes with the next motion or click.
    if (again && !state.rebuild)
        state.pickables.collect(dbm_get_active_basket(), settings_now(), !one_position(action));
    state.viewport = vp;
    state.pickables.set_viewport(vp);
    *move = *drag = motion;
    *move_data = *drag_data = &state;
}

namespace {

// The click of a sketch position: ok when a construction was made or a
// first position caught.
void click_position(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
                    zor_boolean* ok)
{
    (void)second;
    *ok = false;
    auto* vp = first != nullptr ? static_cast<Zor_viewport_window*>(first->viewport) : nullptr;
    if (par == nullptr || action == nullptr || !sketch_viewport(vp))
        return;
    zor_node_rec* sketch = action->get_node();
    const bool one_position = sketch == &n_d2con_point_sketch;
    if (!one_position && sketch != &n_d2con_line_sketch && sketch != &n_d2con_circle_sketch)
        return;
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    vp->viewport_to_world(first->x, first->y, &x, &y, &z, &dx, &dy, &dz);
    const double radius = std::fabs(vp->viewport_to_world_length_x(capture_pixels));
    const auto px = static_cast<int32_t>(std::lround(first->x));
    const auto py = static_cast<int32_t>(std::lround(first->y));
    Sketch_state& state = states()[action];
    state.action = action;
    state.viewport = vp;
    state.pickables.set_viewport(vp);
    rebuild_pickables(state);
    const bool second_position = par->get_node() == &n_d2con_line_sketch_pos2 ||
                                 par->get_node() == &n_d2con_circle_sketch_pos2;
    // A kept point sketch clicks in the state its motions showed: the
    // pickables the keep left, the kept elements in range and reference
    // lines; a new collection or start would make another construction
    // than the one proposed.
    const bool kept = one_position && state.one && state.one->keys().keep;
    if (!second_position && !kept) {
        state.pickables.collect(dbm_get_active_basket(), settings_now(), !one_position);
        state.last = nullptr;
        // An edit asked for at an earlier second position is not this one's.
        if (!one_position)
            state.edit = false;
    }
    if (one_position) {
        // The motion's state, with what it acquired.
        if (!state.one)
            state.one = std::make_unique<ske_1pos_client_data>(&state.pickables);
        // What a click leaves behind is no state to go back to.
        state.one->forget_backup();
        if (kept)
            state.one->set_capture_radius(radius);
        else
            state.one->start(radius);
        state.one->set_result_owner(action);
        state.one->set_draw_pass(true);
        state.one->set_position(x, y);
        state.one->query_round();
        // What the click makes, and so the parameter the pointer sets.
        const ske_proposal proposed = state.one->inform();
        bool made = false;
        Zor_object* result = state.one->create(made);
        state.one->keys().clear_after_click();
        // A click on an existing point makes nothing.
        *ok = made && state.one->result_action() != nullptr;
        if (*ok) {
            state.one->confirm_result();
            ske_draw_made(result);
        }
        state.last = *ok ? result : nullptr;
        state.edit_parameter = *ok && state.one->result_action()->get_node() == proposed.action ? proposed.parameter
                                                                                                : nullptr;
        // An edit asked for is this click's only.
        if (!*ok)
            state.edit = false;
        return;
    }
    if (!second_position) {
        // A first position clicked again while the second was sought
        // starts anew: what the earlier first click made goes.
        take_off_preview(state);
        if (state.two && state.two->position() == 2)
            state.two->finish();
        if (!state.two || state.two->position() != 1)
            state.two = std::make_unique<ske_2pos_client_data>(sketch, &state.pickables, radius);
        state.two->set_sketch_action(action);
        state.two->set_capture_radius(radius);
        *ok = state.two->click_first(x, y, px, py);
        if (!*ok)
            state.two->finish();
        return;
    }
    if (!state.two || state.two->position() != 2)
        return;
    take_off_preview(state);
    state.two->set_capture_radius(radius);
    bool made = false;
    Zor_object* result = state.two->click_second(x, y, px, py, made);
    *ok = made;
    if (made)
        ske_draw_made(result);
    // A second click that makes nothing ends the sketch's second position
    // (what the first one made is gone): the dialog has to ask the first
    // position again, or it waits at the second for a click the sketch
    // no longer takes.
    else if (state.two->position() != 2)
        ask_first_position(state);
    state.last = made ? result : nullptr;
    state.edit_parameter = made ? state.two->result_parameter() : nullptr;
}

// The click as the position parameter's value, so that the dialog goes on.
void store_click(Zor_par* par, Zor_action* action, const zor_viewport_coord& first, const zor_viewport_coord& second)
{
    Basic_selection_rec click;
    click.press = first;
    click.release = second;
    action->store_value_par(&click, par->get_node());
}

// The events that open the construction the sketch made for editing at
// the parameter the pointer set, as the user would choose them: the edit
// mode, the result's object group and type, the result and the parameter.
void send_edit_events(Zor_action* construction, Zor_object* result, zor_node_rec* parameter)
{
    eve_own_message(dbm_new_event(dia_event_node("edit_event")));
    zor_node_rec* group = nullptr;
    zor_node_rec* type = nullptr;
    dia_get_active_obj(construction->get_node(), &group, &type);
    if (group != nullptr && type != nullptr) {
        if (Zor_event* e = dia_event_data().make_event(dia_event_node("objgr_event"), group))
            eve_own_message(e);
        if (Zor_event* e = dia_event_data().make_event(dia_event_node("object_event"), type))
            eve_own_message(e);
    }
    if (Zor_event* e = dbm_new_event(dia_event_node("zor_group_rec_event"))) {
        if (auto* carried = dynamic_cast<Basic_zor_group_rec_ref*>(e->get_value())) {
            auto picked = std::make_unique<Zor_group_rec>();
            picked->store_object(result);
            carried->take(std::move(picked));
            eve_own_message(e);
        } else {
            delete e;
        }
    }
    if (parameter != nullptr)
        if (Zor_event* e = dia_event_data().make_event(dia_event_node("prop_or_par_event"), parameter))
            eve_own_message(e);
}

}  // namespace

void ske_sketch_position_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                               zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    (void)draft_nodes;
    click_position(par, action, first, second, ok);
    if (*ok)
        store_click(par, action, *first, second != nullptr ? *second : *first);
}

Zor_object* ske_sketch_last_result(Zor_action* sketch_action)
{
    const auto found = states().find(sketch_action);
    return found != states().end() ? found->second.last : nullptr;
}

void ske_sketch_end(Zor_action* sketch_action)
{
    const auto found = states().find(sketch_action);
    if (found == states().end())
        return;
    take_off_preview(found->second);
    if (found->second.two && found->second.two->position() == 2)
        found->second.two->finish();
    if (found->second.two)
        found->second.two->drop_result_object();
    states().erase(found);
}

bool ske_sketch_running(Zor_action* sketch_action) { return states().count(sketch_action) != 0; }

void ske_sketch_viewport_closing(Zor_viewport_window* viewport)
{
    for (auto& [action, state] : states()) {
        if (state.viewport != viewport)
            continue;
        // Taken off while the viewport can still draw; nothing of the
        // sketch refers to it afterwards.
        take_off_preview(state);
        state.screen.figure_gone();
        state.viewport = nullptr;
        state.pointer_seen = state.saved_pointer_seen = false;
        state.pickables.reset();
        state.pickables.set_viewport(nullptr);
    }
}

bool ske_sketch_request(Zor_action* sketch_action, const zor_node_rec* event_node)
{
    const auto found = states().find(sketch_action);
    return found != states().end() && take_request(found->second, event_node);
}

zor_boolean ske_sketch_take_event(Zor_action* current_action, const Zor_event* event)
{
    const auto found = event != nullptr ? states().find(current_action) : states().end();
    if (found == states().end())
        return false;
    Sketch_state& state = found->second;
    const bool at_second = state.two && state.two->position() == 2;
    if (!take_request(state, event->get_node()))
        return false;
    // An edit clicks the second position where the pointer is, so that
    // the construction is made there and opened.
    if ((at_second || one_position(state.action)) && event->get_node() == &n_d2con_ske_edit_action && state.edit &&
        state.pointer_seen && state.viewport != nullptr) {
        auto* click = new Basic_select_event;
        if (auto* pick = dynamic_cast<Basic_selection_rec*>(click->get_value()))
            pick->press = pick->release = zor_viewport_coord{state.pointer_x, state.pointer_y, state.viewport};
        if (!dia_set_pending_event(click))
            delete click;
    }
    if (at_second && event->get_node() == &n_d2con_ske_reset)
        ask_first_position(state);
    return true;
}

bool ske_sketch_edit_requested(Zor_action* sketch_action)
{
    const auto found = states().find(sketch_action);
    return found != states().end() && found->second.edit;
}

std::vector<ske_icon_request> ske_sketch_cursor_icon_requests(Zor_action* sketch_action)
{
    const auto found = states().find(sketch_action);
    return found != states().end() ? found->second.icons : std::vector<ske_icon_request>{};
}

bool ske_sketch_kept(Zor_action* sketch_action)
{
    const auto found = states().find(sketch_action);
    if (found == states().end() || found->second.viewport == nullptr)
        return false;
    return current_record(found->second)->keys().keep;
}

const ske_key_state* ske_sketch_key_state(Zor_action* sketch_action)
{
    const auto found = states().find(sketch_action);
    if (found == states().end() || found->second.viewport == nullptr ||
        (!found->second.one && !found->second.two))
        return nullptr;
    return &current_record(found->second)->keys();
}

void ske_sketch_pre_action(Zor_action* sketch_action)
{
    // A state left under this address belongs to an action that is gone.
    ske_sketch_end(sketch_action);
    states()[sketch_action].action = sketch_action;
}

void ske_sketch_execute(Zor_action* action, zor_boolean& ok)
{
    ok = false;
    if (!sketch_action(action))
        return;
    const auto found = states().find(action);
    if (found == states().end())
        return;
    Zor_object* made = found->second.last;
    zor_node_rec* const node = action->get_node();
    zor_node_rec* const type = node == &n_d2con_point_sketch  ? &n_d2con_point
                               : node == &n_d2con_line_sketch ? &n_d2con_line
                                                              : &n_d2con_circle;
    Zor_action* creator = made != nullptr ? made->get_is_created_by() : nullptr;
    if (creator == nullptr || made->get_main_type() != type)
        return;
    // The construction took over the sketch's own result; a sketch whose
    // own result is still its own would leave it in the model as a bare
    // element, so it fails and the dialog frees it.
    if (action->select_result() != made)
        return;
    action->set_result(nullptr);
    ok = creator->valid_on();
    // The popup's edit opens the construction at the parameter the pointer
    // set, so that a value typed there replaces the sketched one.
    Sketch_state& state = found->second;
    if (ok && state.edit && dia_main_loop_started() && !dia_get_no_display())
        send_edit_events(creator, made, state.edit_parameter);
    state.edit = false;
}

void ske_sketch_post_action(Zor_action* sketch_action)
{
    ske_sketch_end(sketch_action);
    // A result a construction took over is no longer the sketch's to free.
    if (sketch_action != nullptr)
        if (Zor_object* own = sketch_action->select_result(); own != nullptr &&
                                                              own->get_is_created_by() != sketch_action)
            sketch_action->set_result(nullptr);
}

namespace {

// The sketch actions' input, and their popup's requests that reach the
// dialog outside its mask. The input reads the sketch properties in force
// at every sketch, so a change of them leaves it nothing to forget.
class Sketch_input : public D2con_sketch_display_interface, public Dia_event_taker_interface {
public:
    void pre_action(Zor_action* sketch) override { ske_sketch_pre_action(sketch); }
    void execute(Zor_action* sketch, zor_boolean& ok) override { ske_sketch_execute(sketch, ok); }
    void post_action(Zor_action* sketch) override { ske_sketch_post_action(sketch); }
    zor_boolean take(Zor_action* current_action, const Zor_event* event) override
    {
        return ske_sketch_take_event(current_action, event);
    }
};

}  // namespace

void ske_sketch_install_slots()
{
    static Sketch_input input;
    d2con_install_sketch_display(&input, "d2con display");
    dia_install_event_taker(&input, "d2con display");
}
