// One pick in a viewport (a click or a rectangle) and the highlighting of
// a selection.

#include "select/dia_sel_internal.h"

#include "dialog/dia_show.h"
#include "dialog/dia_value.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/vp_hooks.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"

#include <algorithm>
#include <cmath>

namespace {

// The pointer is only compared, never dereferenced, so one kept from a viewport that has since
// closed simply yields null.
Zor_viewport_window* live_viewport(void* pointer)
{
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr && vp == pointer)
            return vp;
    return nullptr;
}

bool is_view(const zor_node_rec* type)
{
    zor_node_rec* view = dbm_basic_object_node("view");
    // The null test matters: without it a null type would match a missing "view" node and count as
    // a view.
    return view != nullptr && type == view;
}

// Keeps the window position together with the world position and viewing direction derived from
// it, as the pick functions need both.
void to_world(Zor_viewport_window* vp, double x, double y, zor_pick_coord* at)
{
    at->pick_vpc.x = x;
    at->pick_vpc.y = y;
    at->pick_vpc.viewport = vp;
    vp->viewport_to_world(x, y, &at->pick_pos[0], &at->pick_pos[1], &at->pick_pos[2], &at->pick_dir[0],
                          &at->pick_dir[1], &at->pick_dir[2]);
}

void store_view(Zor_viewport_window* vp, Zor_group_rec* group)
{
    if (Zor_object* view = dia_select_interface().view_object(vp))
        group->store_object(view);
}

// A group with a user object in it is drawn in one deferred update.
bool holds_user(const Zor_group_rec* group)
{
    zor_node_rec* user = dbm_basic_object_node("user");
    if (user == nullptr)
        return false;
    for (int i = 0; i < group->count(); ++i)
        if (group->at(i)->get_main_type() == user)
            return true;
    return false;
}

template <class Show>
void show_group(Zor_group_rec* group, Show show)
{
    if (group == nullptr || group->is_empty())
        return;
    // Decided once, before drawing, so that the start and finish calls of the deferred update stay
    // paired even if drawing changes the group.
    const bool deferred = holds_user(group);
    if (deferred)
        gra_init_group_of_objects();
    // A copy: drawing may evaluate objects and change the group.
    const Zor_group_rec members(*group);
    for (int i = 0; i < members.count(); ++i)
        show(members.at(i));
    if (deferred)
        gra_finished_group_of_objects();
}

} // namespace

// Fills the record from the event. False means there was nothing to read, or that the viewport of
// the press or the release is no longer open; in the latter case the record is filled but must not
// be used.
zor_boolean dia_sel_selection_of(Zor_event* event, dia_sel_selection_rec* record)
{
    if (event == nullptr || record == nullptr)
        return false;
    zor_viewport_coord press, release;
    if (!dia_value_events().select_coordinates(event, &press, &release))
        return false;
    record->press_x = press.x;
    record->press_y = press.y;
    record->press_window = live_viewport(press.viewport);
    record->release_x = release.x;
    record->release_y = release.y;
    record->release_viewport = live_viewport(release.viewport);
    return record->press_window != nullptr && record->release_viewport != nullptr;
}

void dia_sel_pick_at_cursor(const dia_sel_selection_rec& selection, zor_node_rec* type, zor_node_list_rec* types,
                            zor_pick_coord* where, Zor_group_rec* group, Zor_object* user)
{
    // The viewports are looked up again because a window may have closed since the selection was
    // recorded.
    Zor_viewport_window* vp = live_viewport(selection.release_viewport);
    Zor_viewport_window* press = live_viewport(selection.press_window);
    if (group == nullptr || vp == nullptr || press == nullptr)
        return;
    if (!dwi_active_model_in_viewport(vp)) {
        mes_report_error(nullptr, 72, MES_WARNING, "Active model or layer is not visualised in this window");
        return;
    }
    zor_node_rec* visible_type = nullptr;
    Sel_node_list visible_types;
    // Narrows the wanted types to those this viewport shows; the pick below uses only the narrowed
    // type and list.
    if (!dia_sel_visible_types(vp, type, types, &visible_type, visible_types.address())) {
        mes_report_error(nullptr, 43, MES_WARNING, "Objects of type  %s  are not visualised in this window",
                         type != nullptr ? dbm_node_name(type) : "requested");
        return;
    }
    auto* pick_user = reinterpret_cast<Basic_user*>(user);
    void* context = const_cast<Dbm_reason*>(&dbm_cursor_reason);
    // A view counts only when it is the sole wanted type. It is then taken directly from the
    // viewport instead of being picked.
    const bool view = is_view(visible_type) && visible_types.get() == nullptr;
    // Up to 5 units of movement in both directions still count as a click: a press at x 100
    // released at 105 is a click, at 106 a rectangle.
    if (std::fabs(selection.press_x - selection.release_x) <= 5 &&
        std::fabs(selection.press_y - selection.release_y) <= 5) {
        zor_pick_coord local;
        // Only a click reports its position to the caller; a rectangle leaves the caller's
        // coordinate unchanged.
        zor_pick_coord* at = where != nullptr ? where : &local;
        to_world(vp, selection.release_x, selection.release_y, at);
        if (view)
            store_view(vp, group);
        else
            gra_pick(visible_type, visible_types.get(), *at, group, pick_user, &context);
    } else {
        // Taking the minimum and maximum makes the drag direction irrelevant: a press at (200, 50)
        // and a release at (120, 90) give the corners (120, 50) and (200, 90). Both are converted
        // in the window of the press.
        zor_pick_coord lower, upper;
        to_world(press, std::min(selection.press_x, selection.release_x),
                 std::min(selection.press_y, selection.release_y), &lower);
        to_world(press, std::max(selection.press_x, selection.release_x),
                 std::max(selection.press_y, selection.release_y), &upper);
        if (view)
            store_view(vp, group);
        else if (Basic_view* shown = vp->get_corresponding_view();
                 shown != nullptr && frame_view().view_evaluates(shown) && dwi_active_model_in_viewport(vp))
            gra_pick_in_rectangle(visible_type, visible_types.get(), lower, upper, group, pick_user, &context);
    }
    // The whole group is tested, so objects that were in it before the pick also keep the warning
    // away.
    if (group->is_empty())
        mes_report_error(nullptr, 26, MES_WARNING, "No such object in the selectable layers found");
}

// The drawing call made before a change serves as the highlight, and the one made after a change
// takes it away, so the two functions must be used as a pair.
void dia_sel_highlight_group(Zor_group_rec* group)
{
    show_group(group, [](Zor_object* o) { dia_show_object_before_change(o, &dbm_no_reason); });
}

void dia_sel_unhighlight_group(Zor_group_rec* group)
{
    show_group(group, [](Zor_object* o) { dia_show_object_after_change(o, &dbm_no_reason); });
}

// Picked objects already selected leave the selection and the others join it. With A and B
// selected, picking B and C leaves A and C.
void dia_sel_toggle_into(Zor_group_rec* selection, const Zor_group_rec& picked, zor_boolean highlight)
{
    for (int i = 0; i < picked.count(); ++i) {
        Zor_object* o = picked.at(i);
        if (selection->is_object_present(o)) {
            // Redrawn whatever the highlight argument says, so an object leaving the selection
            // does not stay marked.
            dia_show_object_after_change(o, &dbm_no_reason);
            selection->remove_object(o);
        } else {
            selection->store_object(o);
            if (highlight)
                dia_show_object_before_change(o, &dbm_no_reason);
        }
    }
}
