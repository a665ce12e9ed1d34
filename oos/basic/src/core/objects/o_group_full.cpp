// The visualisation method "full" of groups: a group is drawn, highlighted,
// measured and tested against a rectangle through its members.

#include "basic_core/o_group.h"
#include "basic_core/s_display.h"

#include "dbm/zor_object.h"
#include "basic_core/basic_classes_vis.h"

namespace {
// A member drawn with the group: not deleted, its type visible in the
// viewport and drawn directly there.
bool drawn_there(Zor_object* member, int viewport)
{
    return !member->deleted_on() && basic_type_visible(member->get_main_type(), viewport) &&
           basic_type_direct(member->get_main_type(), viewport);
}

// Present, visible and shown in the viewport: on the screen there.
bool on_screen(Zor_object* member, int viewport)
{
    return basic_is_present(member, viewport) && basic_is_visible(member, viewport) && basic_is_shown(member);
}

Basic_group_rec* members_of(Zor_object* group)
{
    return static_cast<Basic_group*>(group)->list();
}
}  // namespace

void Basic_group_full::DRAW_DIRECT(Zor_object* group, zor_boolean highlight, zor_boolean erase,
                                   Zor_viewport_window* viewport, void** data)
{
    if (!group->is_evaluated_stable())
        return;
    const int vp = basic_display().viewport_number(viewport);
    basic_group_members(members_of(group), [&](Zor_object* member) {
        if (drawn_there(member, vp))
            basic_draw_direct(member, highlight, erase, viewport, data);
        return true;
    });
}

void Basic_group_full::HIGHLIGHT_DIRECT(Zor_object* group, zor_boolean erase, Zor_viewport_window* viewport,
                                        void** data)
{
    if (!group->is_evaluated_stable())
        return;
    const int vp = basic_display().viewport_number(viewport);
    basic_display().select_highlight_colour(viewport, erase);
    basic_group_members(members_of(group), [&](Zor_object* member) {
        if (drawn_there(member, vp))
            basic_highlight_direct(member, erase, viewport, data);
        return true;
    });
    // Taking the highlight off leaves the members drawn normally.
    if (erase)
        basic_group_members(members_of(group), [&](Zor_object* member) {
            if (drawn_there(member, vp))
                basic_draw_direct(member, false, false, viewport, data);
            return true;
        });
}

double Basic_group_full::DISTANCE(Zor_object* group, const zor_pick_coord& at, double best, void** data)
{
    double nearest = 1e308;
    if (!group->is_evaluated_stable())
        return nearest;
    const int vp = basic_display().viewport_number(basic_pick_viewport(at));
    basic_group_members(members_of(group), [&](Zor_object* member) {
        if (on_screen(member, vp)) {
            const double d = basic_distance(member, at, best, data);
            if (d < nearest)
                nearest = d;
        }
        return true;
    });
    return nearest;
}

zor_boolean Basic_group_full::IS_IN_RECTANGLE(Zor_object* group, const zor_pick_coord& first,
                                              const zor_pick_coord& second, void** data)
{
    zor_boolean inside = false;
    if (!group->is_evaluated_stable())
        return inside;
    const int vp = basic_display().viewport_number(basic_pick_viewport(first));
    basic_group_members(members_of(group), [&](Zor_object* member) {
        if (!basic_is_present(member, vp) || !basic_is_shown(member))
            return true;
        inside = basic_is_in_rectangle(member, first, second, data);
        return bool(inside);  // the first member outside decides
    });
    return inside;
}
