#include "d2con_display/s_strategy.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_order.h"
#include "d2con_display/s_redraw_over.h"

#include "d2con_core/s_drawable_state.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/v_vp_options_rec.h"

#include "file_io/fil_input.h"
#include "frame/g_strategy.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The worlds' answers of the group of changes under way.
std::optional<D2con_world_hidden_scope> group_worlds;

void repair_if_asked()
{
    if (fut_repair_model && (fut_repair_mode & fut_repair_cleanup) != 0)
        repair_model_pass(fut_repair_cleanup);
}

uint32_t state_of(Zor_object* object)
{
    return object->graphic_state();
}

// The present bit goes, except a layer's: a layer's present bit says
// whether its contents show in the viewport.
void clear_present_unless_layer(uint32_t* state, Zor_object* object, Zor_viewport_window* vp)
{
    if (!object->is_layer())
        gra_set_not_present(state, vp);
}

// On the screen of the viewport: present and visible there, as the window
// of its last list answers too (d2con_visible_in).
bool on_screen(Zor_object* object, Zor_viewport_window* vp)
{
    return gra_is_present(object->graphic_state(), vp) && d2con_visible_in(object, vp);
}

// Areas and bitmaps lie under the lines of their level: drawn by
// themselves they cover what a redraw draws over them.
bool drawn_in_order(const Zor_object* object)
{
    return object->is_of_type(&n_d2con_plane) || object->is_of_type(&n_d2con_contour) ||
           object->is_of_type(&n_d2con_bitmap);
}

// The picture of the viewport changes with an object. A window that draws
// now shows the change itself when it is `exact` (a drawing over what is
// there); otherwise the picture is behind until the window's next redraw,
// which the display's update at the end of the command makes. A temporary
// object (a command's live result) is its command's feedback, which that
// command draws and takes away itself.
void picture_changes(const Zor_object* object, Zor_viewport_window* viewport, bool exact)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (vp != nullptr && !object->get_flag(flag_temporary) && !vp->redrawing() && !vp->plotting() &&
        (!exact || !vp->can_draw()))
        vp->note_picture_behind();
}

// A pick right on a point that elements share (a corner, a line's end)
// finds them all at the same distance: the point is what was clicked.
void keep_points_of_a_tie(Zor_group_rec* tie)
{
    if (tie == nullptr || tie->count() < 2)
        return;
    std::vector<Zor_object*> others;
    bool point = false;
    for (int i = 0; i < tie->count(); ++i) {
        if (tie->at(i)->is_of_type(&n_d2con_point))
            point = true;
        else
            others.push_back(tie->at(i));
    }
    if (!point)
        return;
    for (Zor_object* o : others)
        tie->remove_object(o);
}

}  // namespace

D2con_hiddenline_viewports& d2con_hiddenline_viewports()
{
    static D2con_hiddenline_viewports list;
    return list;
}

// ---- the redraw strategy -----------------------------------------------------

void d2con_redraw_strat_class::REDRAW(void** data)
{
    message_visualiser saved = nullptr;
    if (!mes_verbose)
        saved = disable_messages();
    repair_if_asked();
    if (auto hook = glob_globals_d2con().redraw_hook) {
        unsigned char flag = 0;
        hook(&flag);
    }
    D2con_hiddenline_viewports& deferred = d2con_hiddenline_viewports();
    deferred = {};
    lavis_generic_strat_class::REDRAW(data);
    if (deferred.count != 0)
        d2con_redraw_viewports(deferred.windows, 10);
    repair_if_asked();
    if (!mes_verbose)
        enable_messages(saved);
}

// ---- the strategy of the 2D viewports -----------------------------------------

void d2con_strat_class::ASSIGN_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    if (viewport == nullptr || object->is_layer() || object->first_draw_on())
        return;
    gra_set_object_visible(object, viewport);
    uint32_t state = state_of(object);
    if (!gra_is_object_visible_in_viewport(object, viewport)) {
        gra_set_not_present(&state, viewport);
        object->set_graphic_state(state);
        return;
    }
    gra_set_present(&state, viewport);
    gra_set_direct(&state, viewport);
    object->set_graphic_state(state);
    if (lavis_window_ready(viewport) && gra_is_shown(state)) {
        picture_changes(object, viewport, !drawn_in_order(object));
        lavis_draw(object, gra_is_marked(state), viewport, data);
    }
}

void d2con_strat_class::ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects,
                                               Zor_viewport_window* viewport, void** data)
{
    if (viewport == nullptr)
        return;
    // A window that is drawn into runs the drawing, which may change
    // anything, object by object.
    if (lavis_window_ready(viewport)) {
        for (Zor_object* o : objects)
            d2con_strat_class::ASSIGN_VIEWPORT(o, viewport, data);
        return;
    }
    gra_assign_undrawn_states(objects, viewport);
}

void d2con_strat_class::REMOVE_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    if (viewport == nullptr || object->is_layer() || object->first_draw_on())
        return;
    if (lavis_window_ready(viewport) && on_screen(object, viewport)) {
        picture_changes(object, viewport, false);
        const D2con_cursor_shows_off cursor_shows(viewport);
        lavis_erase(object, gra_is_marked(state_of(object)), viewport, data);
        d2con_redraw_after_erase(object, viewport, data);
    }
    uint32_t state = state_of(object);
    gra_set_not_present(&state, viewport);
    gra_set_not_visible(&state, viewport);
    object->set_graphic_state(state);
}

void d2con_strat_class::INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport)
{
    if (!group_worlds)
        group_worlds.emplace();
    d2con_hold_repairs(viewport);
}

void d2con_strat_class::FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport)
{
    d2con_repair_held(viewport);
    group_worlds.reset();
}

int d2con_strat_class::PICK(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at,
                            Zor_group_rec* result, Basic_user* user, void** data)
{
    x_strat_class::PICK(type, types, at, result, user, data);
    keep_points_of_a_tie(result);
    return result->count();
}

int d2con_strat_class::PICK_IN_RECTANGLE(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& first,
                                         const zor_pick_coord& second, Zor_group_rec* result, Basic_user* user,
                                         void** data)
{
    return x_strat_class::PICK_IN_RECTANGLE(type, types, first, second, result, user, data);
}

void d2con_strat_class::remove_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    const uint32_t before = state_of(object);
    if (lavis_window_ready(viewport) && on_screen(object, viewport) && (gra_is_marked(before) || gra_is_shown(before))) {
        picture_changes(object, viewport, false);
        const D2con_cursor_shows_off cursor_shows(viewport);
        lavis_erase(object, gra_is_marked(before), viewport, data);
        // What the erase took off around it is drawn again.
        d2con_redraw_after_erase(object, viewport, data);
    }
    uint32_t state = state_of(object);
    clear_present_unless_layer(&state, object, viewport);
    gra_set_not_visible(&state, viewport);
    object->set_graphic_state(state);
}

void d2con_strat_class::state_change_in_viewport(Zor_object* object, uint32_t new_state, void** data,
                                                 Zor_viewport_window* viewport)
{
    if (viewport == nullptr || !lavis_window_ready(viewport))
        return;
    const uint32_t old_state = state_of(object);
    const bool old_shown = gra_is_shown(old_state), old_marked = gra_is_marked(old_state);
    const bool new_shown = gra_is_shown(new_state), new_marked = gra_is_marked(new_state);
    // Becoming highlighted draws over the normal drawing; losing the
    // highlight has to take the highlighted drawing off first.
    const bool unmarked = new_shown && !new_marked && old_shown && old_marked;
    const bool was_on_screen = on_screen(object, viewport);
    const bool hidden = was_on_screen && old_shown && !new_shown;
    // The cursor's helpers go before anything is erased under them and come
    // back over the repaired place.
    if (hidden)
        picture_changes(object, viewport, false);
    else if (new_shown && !(was_on_screen && old_shown))
        picture_changes(object, viewport, !drawn_in_order(object));
    else if (new_shown && new_marked != old_marked)
        // A highlight given or taken while the window cannot draw (a pick
        // in a selection waiting for the next one) shows at the update.
        picture_changes(object, viewport, true);
    std::optional<D2con_cursor_shows_off> cursor_shows;
    if (hidden || (was_on_screen && unmarked)) {
        cursor_shows.emplace(viewport);
        lavis_erase(object, old_marked, viewport, data);
    }
    if (hidden)
        d2con_redraw_after_erase(object, viewport, data);
    uint32_t state = state_of(object);
    if (!gra_is_object_visible_in_viewport(object, viewport)) {
        clear_present_unless_layer(&state, object, viewport);
        gra_set_not_visible(&state, viewport);
        object->set_graphic_state(state);
        return;
    }
    if (!object->is_layer())
        gra_set_present(&state, viewport);
    gra_set_visible(&state, viewport);
    object->set_graphic_state(state);
    if (new_shown)
        lavis_draw(object, new_marked, viewport, data);
    // The place looks again as a redraw leaves it.
    if (unmarked && was_on_screen)
        d2con_redraw_over(object, false, viewport, data);
}

void d2con_strat_class::layer_change_in_viewport(Zor_object* object, Zor_object* old_layer, Zor_object* new_layer,
                                                 void** data, Zor_viewport_window* viewport)
{
    if (object->is_layer())
        return;
    const bool old_present = old_layer != nullptr && gra_is_owner_visible(old_layer, viewport);
    const bool new_present = new_layer != nullptr && gra_is_owner_visible(new_layer, viewport);
    if (old_present && new_present) {
        // Between two shown layers: drawn again in place.
        if (lavis_window_ready(viewport) && on_screen(object, viewport))
            lavis_draw(object, gra_is_marked(state_of(object)), viewport, data);
    } else if (old_present) {
        const bool was_on_screen = lavis_window_ready(viewport) && on_screen(object, viewport);
        std::optional<D2con_cursor_shows_off> cursor_shows;
        if (was_on_screen) {
            picture_changes(object, viewport, false);
            cursor_shows.emplace(viewport);
        }
        lavis_leave_shown_layer(object, viewport, data);
        if (was_on_screen)
            d2con_redraw_after_erase(object, viewport, data);
    } else if (new_present) {
        if (lavis_window_ready(viewport))
            picture_changes(object, viewport, !drawn_in_order(object));
        lavis_enter_shown_layer(object, viewport, data);
    }
}

void d2con_strat_class::create_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    // A new element on a level is drawn over what a redraw draws over it
    // (the axes and points without a level): the redraw at the display's
    // update puts them back on top.
    if (lavis_window_ready(viewport) && gra_is_object_visible_in_viewport(object, viewport))
        picture_changes(object, viewport, !drawn_in_order(object) && !d2con_drawn_on_a_level(object));
    lavis_generic_strat_class::create_in_viewport(object, data, viewport);
}

void d2con_strat_class::draw_object(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    if (lavis_window_ready(viewport) && gra_is_object_visible_in_viewport(object, viewport))
        picture_changes(object, viewport, !drawn_in_order(object));
    lavis_generic_strat_class::draw_object(object, data, viewport);
}

void d2con_strat_class::refresh_viewport(void**, Zor_viewport_window* viewport)
{
    if (viewport == nullptr)
        return;
    if (D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport))
        vp->picture_caught_up();
    viewport->clear();
    if (!viewport->is_a("D2con_d2_viewport")) {
        viewport->redraw();
        return;
    }
    const D2con_vp_options_rec* options = d2con_viewport_options(viewport);
    if (options == nullptr || !options->hiddenline) {
        viewport->redraw();
        return;
    }
    // Drawn with the other hidden-line viewports once every window was
    // visited; one that cannot be drawn now stays cleared.
    D2con_hiddenline_viewports& deferred = d2con_hiddenline_viewports();
    if (lavis_window_ready(viewport) && deferred.count < 10 &&
        std::find(deferred.windows, deferred.windows + deferred.count, viewport) == deferred.windows + deferred.count)
        deferred.windows[deferred.count++] = viewport;
}

void d2con_strat_class::update_display_in_viewport(void**, Zor_viewport_window* viewport)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (vp == nullptr || !vp->picture_behind() || vp->redrawing() || vp->plotting() || !lavis_window_ready(viewport))
        return;
    // Drawn anew from the model: a cleared window draws what a fresh one
    // would (an expose on its way draws it all as well).
    vp->picture_caught_up();
    vp->clear();
    vp->redraw();
}

void d2con_install_strategies()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    gra_set_strategy(new d2con_redraw_strat_class);
    gra_active_strategy().update_at_waits = true;
    static d2con_strat_class viewports;
    lavis_register_strategy(&viewports, &n_d2con_d2_viewport);
}
