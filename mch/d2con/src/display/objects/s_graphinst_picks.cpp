// The positions of graphical instances picked one by one. The pattern's
// positions are no objects: a pick finds the member nearest the click at
// one of them, writes that position's id into the parameter, leaves a
// highlighted feedback point where the user clicked and highlights the
// members at the position. The command's POST_ACTION takes all of it off.

#include "d2con_display/s_graphinst_picks.h"

#include "d2con_values/v_gi_el_id_rec.h"

#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/o_graphinst.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_dupl_list.h"
#include "d2con_core/s_graphinst_select.h"
#include "d2con_core/s_graphinst_walk.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "basic_core/s_display.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/g_strategy.h"
#include "grs_screen/grs_screen.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes_print.h"
#include "runtime/zor_pick_coord.h"

#include <vector>

namespace {

// A click in viewport coordinates with the window it was made in, kept so that the clean-up can
// redraw in that same window.
struct Pick {
    double x = 0.0, y = 0.0;
    Zor_viewport_window* window = nullptr;
};

// The feedback of the running command (the dialog runs one at a time).
struct Feedback {
    // The two ids are set together by a pick and by the clean-up. The show routines set only
    // current, and current is the one inr_gi_draw_el_id compares with.
    D2con_gi_el_id static_id = d2con_no_position;
    D2con_gi_el_id current = d2con_no_position;
    // True while only the picked member is to be drawn at the position, false for all the members
    // there.
    bool single_member = false;
    // Grows in step with picks: leave_feedback_point adds to both or, when it gets no point, to
    // neither.
    std::vector<Zor_object*> points;
    std::vector<Pick> picks;
};

Feedback& feedback()
{
    // Made at the first call and kept until the program ends, so what one pick leaves here is
    // still there for the next one and for clear_feedback.
    static Feedback state;
    return state;
}

void* no_reason() { return const_cast<Dbm_reason*>(&dbm_no_reason); }

D2con_graphinst* instance_of(Zor_action* action, zor_node_rec* par)
{
    // Null for a missing action, an empty parameter or an object of another type, so callers have
    // one case to test.
    return action != nullptr ? dynamic_cast<D2con_graphinst*>(action->select_obj_par(par)) : nullptr;
}

bool is_d2_viewport(Zor_viewport_window* window) { return window != nullptr && window->is_a("D2con_d2_viewport"); }

// A point where the user clicked, in the instance's world, drawn
// highlighted until the clean-up.
void leave_feedback_point(Zor_action* action, const D2con_graphinst_rec& record, double x, double y,
                          const zor_viewport_coord& click)
{
    // Without a point the pick still goes on: the id is already in the parameter, and only the
    // mark at the click is left out.
    auto* point = dynamic_cast<D2con_point*>(dbm_create_temporary_object(action->get_basket(), &n_d2con_point));
    if (point == nullptr)
        return;
    // The coordinates go in under the key and are handed back with update_geo before the point is
    // closed and drawn. The world is the instance's own, since x and y were computed in it.
    Zor_key key;
    if (D2con_point_rec* p = point->access_geo(key)) {
        p->x = x;
        p->y = y;
        p->world = record.world;
    }
    point->update_geo(key, false);
    point->close(true, true);
    void* reason = no_reason();
    gra_draw_object_first_time(point, &reason);
    gra_highlight_object(point, &reason);
    Feedback& f = feedback();
    f.picks.push_back({click.x, click.y, static_cast<Zor_viewport_window*>(click.viewport)});
    f.points.push_back(point);
}

// Turns the click into a pick coordinate, asks nearest_member for the position, stores its id in
// the parameter and then draws the feedback. The caller sets single_member first, as the
// highlighting here reads it.
void pick_position(D2con_graphinst* instance, D2con_gi_el_id_rec* value, Zor_action* action,
                   const zor_viewport_coord& click, zor_boolean* changed)
{
    if (instance == nullptr || !instance->eval())
        return;
    auto* window = static_cast<Zor_viewport_window*>(click.viewport);
    // Left before anything is stored or drawn, so the parameter keeps its former id and the
    // clean-up has nothing more to undo.
    if (!is_d2_viewport(window)) {
        *changed = false;
        return;
    }
    const D2con_graphinst_rec& record = *instance->record();
    zor_pick_coord at{};
    at.pick_vpc = click;
    // The search for the member takes the position and the direction; the feedback point below
    // needs only x and y of the position.
    window->viewport_to_world(click.x, click.y, &at.pick_pos[0], &at.pick_pos[1], &at.pick_pos[2], &at.pick_dir[0],
                              &at.pick_dir[1], &at.pick_dir[2]);
    // The view position is brought into the instance's world, first to intern coordinates and then
    // without the world's scale and rotation. With no world record the point is put at 0, 0, while
    // the search for the member is not affected.
    double x = 0.0, y = 0.0;
    if (const world_2d_rec* w = d2con_world_record_of(record.world)) {
        GDGVector p(at.pick_pos[0], at.pick_pos[1], 0.0);
        w->view_to_intern(&p);
        w->unscale_rotate_vector(p.x, p.y, &x, &y);
    }
    D2con_gi_selection& selection = d2con_gi_selection();
    selection.picked_member = nullptr;
    // Starts as no position, and is stored below whether or not a member was found.
    D2con_gi_el_id id = d2con_no_position;
    selection.picked_member = D2con_graphinst::nearest_member(instance, at, &id);
    if (value != nullptr)
        value->ids = id;

    leave_feedback_point(action, record, x, y, click);

    Feedback& f = feedback();
    f.static_id = id;
    // Has to be set before the drawing call, which takes no id as argument and finds the position
    // through this field.
    f.current = f.static_id;
    inr_gi_draw_el_id(instance, true, false, window);
    f.single_member = false;
    // Remembered for clear_feedback, which takes the highlight off each of these ids on
    // last_instance.
    selection.picked_ids.push_back(id);
    selection.last_instance = instance;
}

// Undoes the marks of the picks gathered so far, first the points and then the positions. Each is
// erased in the window of each pick, so three picks with three points give nine rounds of the
// inner loop, also when all were made in one window.
void clear_feedback()
{
    Feedback& f = feedback();
    for (Zor_object* point : f.points) {
        point->set_deleted();
        for (const Pick& pick : f.picks) {
            void* reason = no_reason();
            // The point was drawn normally and then highlighted, so it is erased in both forms.
            basic_draw_direct(point, true, true, pick.window, &reason);
            basic_draw_direct(point, false, true, pick.window, &reason);
        }
    }
    f.points.clear();
    D2con_gi_selection& selection = d2con_gi_selection();
    if (selection.last_instance != nullptr)
        for (const D2con_gi_el_id& id : selection.picked_ids) {
            f.static_id = id;
            f.current = f.static_id;
            for (const Pick& pick : f.picks)
                inr_gi_draw_el_id(selection.last_instance, true, true, pick.window);
        }
    // Emptied only now, because both loops above need the windows.
    f.picks.clear();
    f.current = f.static_id = d2con_no_position;
}

void trace_show(const char* routine, const char* rule, const void* value, Zor_action* action, zor_boolean erase,
                Zor_viewport_window* window)
{
    // The trace appears only at debug levels above 1.
    if (dupl_debug_level() <= 1)
        return;
    mes_printf(" in <%s> ", routine);
    mes_printf("%s", rule);
    mes_printf(" par_el_id = %p   act = %p   erase = %d   vp = %p   reason = %d \n", value,
               static_cast<void*>(action), static_cast<int>(erase), static_cast<void*>(window), 0);
}

// ---- the dialog's forms of the routines -------------------------------------------------

template <void (*routine)(D2con_gi_el_id_rec*, Zor_action*, const zor_viewport_coord&, zor_boolean*)>
void draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
           zor_node_list_rec**, zor_boolean* ok)
{
    // The second coordinate is preferred when the dialog gives both.
    const zor_viewport_coord* click = second != nullptr ? second : first;
    if (par == nullptr || click == nullptr)
        return;
    Zor_key key;
    zor_boolean changed = true;
    // A value of another type arrives as null, which pick_position accepts by storing no id. The
    // changed flag ends here and does not reach the dialog.
    routine(dynamic_cast<D2con_gi_el_id_rec*>(par->access_value(key)), action, *click, &changed);
    par->update_value(key);
    // The value counts as changed whatever the pick found.
    if (ok != nullptr)
        *ok = true;
}

// Hands the parameter's value on for reading only; a value of another type becomes null, which the
// show routines take as no position.
template <void (*routine)(const D2con_gi_el_id_rec*, Zor_action*, zor_boolean, Zor_viewport_window*)>
void show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* window, const Dbm_reason*)
{
    if (par != nullptr)
        routine(dynamic_cast<const D2con_gi_el_id_rec*>(par->get_value()), action, remove, window);
}

}  // namespace

// Draws, highlights or erases the members at the position named by feedback().current. The caller
// sets current and single_member beforehand; the walk goes over the whole pattern and draws where
// the id matches.
void inr_gi_draw_el_id(D2con_graphinst* instance, zor_boolean highlight, zor_boolean erase,
                       Zor_viewport_window* window)
{
    if (instance == nullptr || window == nullptr)
        return;
    Feedback& f = feedback();
    D2con_graphinst_rec& record = *instance->record();
    const std::vector<Zor_object*> members = record.member_list();
    Zor_object* picked = d2con_gi_picked_member();
    D2con_instance_transform_guard guard(true);
    // Drawn at once, between the viewport's redraws.
    const zor_boolean was_drawing = gra_redraw_in_progress;
    // The former value is put back at the end, so a call made during a redraw leaves the flag as
    // it was. A return added in between would have to restore it too.
    gra_redraw_in_progress = true;
    // Every position, deleted and dissolved ones too: the user sees what
    // the click named.
    d2con_graphinst_walk(record, d2con_instance_transform().matrix, D2con_gi_visit::all, 0,
                         [&](const D2con_gi_el_id& id, const GDGMatrix& m) {
                             // True lets the walk go on to the next position.
                             if (id != f.current)
                                 return true;
                             for (Zor_object* member : members)
                                 if (!f.single_member || member == picked) {
                                     // The drawing call is given no matrix; the member gets to its
                                     // place in the pattern through this shared transform.
                                     d2con_instance_transform().matrix = m;
                                     void* reason = no_reason();
                                     basic_draw_direct(member, highlight, erase, window, &reason);
                                 }
                             return true;
                         });
    // Lines the driver still holds are sent out while the redraw flag is set.
    if (D2con_d2_viewport* vp = d2con_as_d2_viewport(window))
        if (grs_rec* driver = vp->output().driver)
            driver->flush_lines();
    gra_redraw_in_progress = was_drawing;
}

// Serves two commands: in n_d2con_sel_in_gi only the picked member is highlighted, in the other
// one the whole position. A null action takes the second branch, gets a null instance and ends in
// pick_position without effect.
void inr_gi_elt_el_id__draft_par(D2con_gi_el_id_rec* value, Zor_action* action, const zor_viewport_coord& click,
                                 zor_boolean* changed)
{
    Feedback& f = feedback();
    f.single_member = false;
    D2con_graphinst* instance = nullptr;
    if (action != nullptr && action->get_node() == &n_d2con_sel_in_gi) {
        instance = instance_of(action, &n_d2con_sel_in_gi_gi);
        f.single_member = true;
    } else {
        instance = instance_of(action, &n_d2con_graphinst_elediss_gi);
    }
    pick_position(instance, value, action, click, changed);
    // Needed besides the reset in pick_position, which is skipped when that routine returns early.
    f.single_member = false;
}

void inr_gi_del_elt_st_el_id__draft_par(D2con_gi_el_id_rec* value, Zor_action* action,
                                        const zor_viewport_coord& click, zor_boolean* changed)
{
    if (dupl_debug_level() > 1) {
        mes_printf(" in <inr_gi_del_elt_st_el_id__draft_par> ");
        mes_printf("            === ");
        mes_printf(" act = %p   p_release.vp = %p \n", static_cast<void*>(action), click.viewport);
    }
    // Clears the mode before the pick, so that the whole position is highlighted.
    feedback().single_member = false;
    pick_position(instance_of(action, &n_d2con_graphinst_eledel_gi), value, action, click, changed);
}

void inr_gi_diss_elt_st_el_id__show_par(const D2con_gi_el_id_rec* value, Zor_action* action, zor_boolean erase,
                                        Zor_viewport_window* window)
{
    trace_show("inr_gi_diss_elt_st_el_id__show_par", "            ==== ", value, action, erase, window);
    Feedback& f = feedback();
    // The position comes from the parameter and not from the last pick, so the highlight follows
    // the value the dialog holds. It is set even when the tests below end the call.
    f.current = value != nullptr ? value->ids : d2con_no_position;
    D2con_graphinst* instance = instance_of(action, &n_d2con_graphinst_elediss_gi);
    if (instance == nullptr || !instance->eval() || !is_d2_viewport(window))
        return;
    inr_gi_draw_el_id(instance, true, erase, window);
    // Taken off, the position is drawn as it normally is again.
    if (erase)
        inr_gi_draw_el_id(instance, false, false, window);
}

void inr_gi_del_elt_st_el_id__show_par(const D2con_gi_el_id_rec* value, Zor_action* action, zor_boolean erase,
                                       Zor_viewport_window* window)
{
    trace_show("inr_gi_del_elt_st_el_id__show_par", "            === ", value, action, erase, window);
    Feedback& f = feedback();
    f.current = value != nullptr ? value->ids : d2con_no_position;
    D2con_graphinst* instance = nullptr;
    // Two commands share this routine and keep their instance under different parameter nodes.
    if (action != nullptr && action->get_node() == &n_d2con_graphinst_objdiss) {
        instance = instance_of(action, &n_d2con_graphinst_objdiss_gi);
        f.single_member = false;
    } else {
        instance = instance_of(action, &n_d2con_graphinst_eledel_gi);
    }
    if (instance == nullptr || !instance->eval() || !is_d2_viewport(window))
        return;
    // Unlike the dissolving form, an erase is not followed by a normal drawing of the position.
    inr_gi_draw_el_id(instance, true, erase, window);
}

// Counts the points left, not the clicks; it is 0 again after the clean-up.
int d2con_gi_feedback_count() { return static_cast<int>(feedback().points.size()); }

void d2con_gi_elt_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                            zor_viewport_coord* second, zor_node_list_rec** nodes, zor_boolean* ok)
{
    draft<inr_gi_elt_el_id__draft_par>(par, action, first, second, nodes, ok);
}
void d2con_gi_del_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                            zor_viewport_coord* second, zor_node_list_rec** nodes, zor_boolean* ok)
{
    draft<inr_gi_del_elt_st_el_id__draft_par>(par, action, first, second, nodes, ok);
}
void d2con_gi_diss_show_par(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* window,
                            const Dbm_reason* reason)
{
    show<inr_gi_diss_elt_st_el_id__show_par>(par, action, remove, window, reason);
}
void d2con_gi_del_show_par(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* window,
                           const Dbm_reason* reason)
{
    show<inr_gi_del_elt_st_el_id__show_par>(par, action, remove, window, reason);
}

// Instance and windows are held as plain pointers and drawn with here, so this has to run while
// they still exist.
void d2con_clear_graphinst_feedback() { clear_feedback(); }
