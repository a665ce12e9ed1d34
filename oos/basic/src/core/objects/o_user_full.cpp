// The visualisation methods of user objects: "full" draws the whole
// content, "by_group" the members of one group object of the content (the
// one whose unique number is that of the template object attached to the
// method's node).

#include "basic_core/o_group.h"
#include "basic_core/o_user.h"
#include "basic_core/s_display.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_core/basic_classes_vis.h"

#include <vector>

namespace {

// Draws, measures and rectangle-tests a user object by way of the members of its content. The vis
// methods gather those members with drawable_objects or group_members and hand them to
// draw_member, nearest_of or all_inside. Drawing sets the present and visible bits of a member for
// one viewport, and the pick tests later read them through on_screen, so picking follows the state
// that drawing left. Two conditions alter this path: closed() narrows the work to nested user
// objects, and in_layer() keeps draw_member from writing the bits of objects whose model is itself
// a layer.
Basic_user* user_of(Zor_object* object)
{
    return static_cast<Basic_user*>(object);
}

bool drawable(Zor_object* o)
{
    return dbm_node_has_attribute(o->get_main_type(), att_object_drawable);
}

// Objects of a model that is itself a layer (an external layer read on its
// own) keep their per-viewport bits: the layer's view decides them.
bool in_layer(Zor_object* o)
{
    Zor_basket_rec* model = o->get_model();
    return model != nullptr && model->pick_through;
}

// Present and visible are asked for the given viewport, shown for the object as a whole; all three
// must hold.
bool on_screen(Zor_object* o, int vp)
{
    return basic_is_present(o, vp) && basic_is_visible(o, vp) && basic_is_shown(o);
}

// The drawable objects of a content in its order, deleted ones included;
// with `into_layers` the objects of each layer follow the layer object.
std::vector<Zor_object*> drawable_objects(Zor_basket_rec* content, bool into_layers)
{
    // The walk over the content is finished before a caller draws or tests anything, since callers
    // work on this list of pointers.
    std::vector<Zor_object*> found;
    for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (drawable(o))
            found.push_back(o);
        // The layer's content is entered even if the layer object itself is not drawable. With all
        // drawable, a content of A, layer L holding B and C, then D gives A, L, B, C, D.
        if (into_layers && o->is_layer()) {
            std::vector<Zor_object*> inner = drawable_objects(o->get_user_rec(), true);
            found.insert(found.end(), inner.begin(), inner.end());
        }
    }
    return found;
}

// Acts once per object: the flag is dropped here, so later drawings leave the shown and marked
// state as they find it.
void first_drawing(Zor_object* o)
{
    if (o->first_draw_on()) {
        o->set_flag(flag_first_draw, false);
        basic_set_shown_not_marked(o);
    }
}

// A member drawn (highlight set: HIGHLIGHT_DIRECT) with its user object.
void draw_member(Zor_object* m, bool highlight_call, zor_boolean highlight, zor_boolean erase, bool nested_layers,
                 Zor_viewport_window* viewport, void** data)
{
    // This comes before any change of state, so a skipped layer keeps its first-draw flag and its
    // bits.
    if (!nested_layers && m->get_user_rec() != nullptr && m->is_layer())
        return;
    // Done before the deleted test, so a deleted member loses its first-draw flag too.
    first_drawing(m);
    if (m->deleted_on())
        return;
    const int vp = basic_display().viewport_number(viewport);
    // A type must be both visible and direct in this viewport. Otherwise nothing is drawn, but the
    // bits are still brought in line so that on_screen rejects the member.
    if (!basic_type_visible(m->get_main_type(), vp) || !basic_type_direct(m->get_main_type(), vp)) {
        if (!in_layer(m)) {
            basic_set_present(m, vp, false);
            basic_set_visible_from_type(m, vp);
        }
        return;
    }
    // Present is set before drawing, for an erase as well, because draw_full returns at once for a
    // user object that is not present in the viewport.
    if (!in_layer(m)) {
        basic_set_present(m, vp, true);
        basic_set_visible_from_type(m, vp);
        basic_set_direct(m, vp);
    }
    // An explicit highlight call comes first. A plain draw of a marked member is turned into a
    // highlight, so a redraw keeps its marked look; a draw that already asks for highlight goes
    // through basic_draw_direct.
    if (highlight_call) {
        basic_highlight_direct(m, erase, viewport, data);
    } else if (basic_is_marked(m) && !highlight) {
        if (basic_display().monochrome(viewport))
            basic_display().select_highlight_colour(viewport, erase);
        basic_highlight_direct(m, erase, viewport, data);
    } else {
        basic_draw_direct(m, highlight, erase, viewport, data);
    }
    // Taken back only after the erase has run, so that later pick tests skip the member.
    if (erase && !in_layer(m))
        basic_set_present(m, vp, false);
}

// Whether only the nested user objects of the content are drawn: a layer
// that the viewport's view lists without showing it, or a content marked
// as not drawn member by member.
bool closed(Basic_user* user, Zor_viewport_window* viewport)
{
    // A view that lists the layer decides alone: listed but not shown gives true, listed and shown
    // gives false even if object_only is set. Without such a view, or for a user object that is no
    // layer, object_only decides.
    if (user->is_layer())
        if (Zor_object* view = basic_display().shown_view(viewport)) {
            zor_boolean shown = false;
            if (basic_display().view_lists_layer(view, user, &shown))
                return !shown;
        }
    return user->content()->object_only;
}

// The common drawing of "full" (highlight_call: HIGHLIGHT_DIRECT).
void draw_full(Zor_object* object, bool highlight_call, zor_boolean highlight, zor_boolean erase,
               Zor_viewport_window* viewport, void** data)
{
    Basic_user* user = user_of(object);
    const int vp = basic_display().viewport_number(viewport);
    if (!object->is_evaluated_stable() || !basic_is_present(object, vp))
        return;
    // False only when a selection highlight meets a content with pick_through; draw_member then
    // passes over nested layers.
    const bool nested_layers = !(basic_display().is_selection_highlight(data) && user->content()->pick_through);
    if (closed(user, viewport)) {
        // The first pass takes the direct members off the viewport, leaving the bits of layer
        // objects alone.
        for (Zor_object* m : drawable_objects(user->content(), false)) {
            first_drawing(m);
            if (!m->is_layer()) {
                basic_set_present(m, vp, false);
                basic_set_visible(m, vp, false);
            }
        }
        // The second pass draws the nested user objects, and draw_member sets their present bit
        // again where it may. If nested_layers is false the whole pass is dropped, including user
        // objects that are not layers.
        if (nested_layers)
            for (Zor_object* m : drawable_objects(user->content(), false))
                if (m->is_of_type(&n_basic_user))
                    draw_member(m, highlight_call, highlight, erase, nested_layers, viewport, data);
        return;
    }
    for (Zor_object* m : drawable_objects(user->content(), false))
        draw_member(m, highlight_call, highlight, erase, nested_layers, viewport, data);
}

// A member that vetoes its user object's test through the request.
bool vetoes(Zor_object* m, zor_node_rec* request)
{
    // The flag starts as true, so a member that does not handle the request, or handles it without
    // clearing the flag, does not veto.
    zor_boolean flag = true;
    return m->handle_node_event(request, &flag) && !flag;
}

// Gives the smallest member distance, or 1e308 if no member qualifies. The caller's best is passed
// on unchanged; it is not tightened as nearer members are found.
double nearest_of(const std::vector<Zor_object*>& members, const zor_pick_coord& at, double best, void** data)
{
    const int vp = basic_display().viewport_number(basic_pick_viewport(at));
    double nearest = 1e308;
    for (Zor_object* m : members) {
        if (m->deleted_on() || vetoes(m, &n_basic_basic_multi_purpos_user_distance) || !on_screen(m, vp))
            continue;
        const double d = basic_distance(m, at, best, data);
        if (d < nearest)
            nearest = d;
    }
    return nearest;
}

// Members that are deleted, invalid, off screen or vetoing do not count. Two members inside and
// one deleted give true; an empty list, or one where all are skipped, gives false because inside
// starts as false.
zor_boolean all_inside(const std::vector<Zor_object*>& members, const zor_pick_coord& first,
                       const zor_pick_coord& second, void** data)
{
    const int vp = basic_display().viewport_number(basic_pick_viewport(first));
    zor_boolean inside = false;
    for (Zor_object* m : members) {
        if (m->deleted_on() || !m->valid_on() || !on_screen(m, vp) ||
            vetoes(m, &n_basic_basic_multi_purpos_user_in_rectangle))
            continue;
        inside = basic_is_in_rectangle(m, first, second, data);
        if (!inside)
            return false;  // the first member outside decides
    }
    return inside;
}

std::vector<Zor_object*> nested_users(const std::vector<Zor_object*>& members)
{
    std::vector<Zor_object*> users;
    for (Zor_object* m : members)
        if (m->is_of_type(&n_basic_user))
            users.push_back(m);
    return users;
}

// The group object that "by_group" draws for a user object in a viewport.
Zor_object* shown_group(Zor_object* object, int vp)
{
    // The template object hangs on the method node, and its unique number finds the counterpart in
    // this object's own content. A missing template, no match or a match that is no group gives
    // null, which group_members turns into an empty list.
    zor_node_rec* method = basic_vis_method_node(object->get_main_type(), vp);
    auto* template_object = static_cast<Zor_object*>(dbm_get_info_from_node(method, glob_udot_or_uda_info_id));
    if (template_object == nullptr)
        return nullptr;
    Zor_object* group = user_of(object)->content()->find_object_by_id(template_object->get_unique_nr(), true);
    if (group == nullptr || !group->is_of_type(&n_basic_group))
        return nullptr;
    // Evaluated here because group_members reads its list next.
    group->eval();
    return group;
}

std::vector<Zor_object*> group_members(Zor_object* group)
{
    std::vector<Zor_object*> members;
    if (group != nullptr)
        basic_group_members(static_cast<Basic_group*>(group)->list(), [&](Zor_object* m) {
            members.push_back(m);
            return true;
        });
    return members;
}

void draw_by_group(Zor_object* object, bool highlight_call, zor_boolean highlight, zor_boolean erase,
                   Zor_viewport_window* viewport, void** data)
{
    const int vp = basic_display().viewport_number(viewport);
    if (!object->is_evaluated_stable())
        return;
    // Everything outside layer objects is first marked as not present, layer contents included;
    // draw_member then sets the bit again for the group's members. With ten objects and a group of
    // three drawable ones, at most those three end up present.
    for (Zor_object* o : drawable_objects(user_of(object)->content(), true))
        if (!o->is_layer()) {
            basic_set_present(o, vp, false);
            basic_set_visible_from_type(o, vp);
        }
    for (Zor_object* m : group_members(shown_group(object, vp)))
        draw_member(m, highlight_call, highlight, erase, true, viewport, data);
}

}  // namespace

void Basic_user_full::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                  Zor_viewport_window* viewport, void** data)
{
    draw_full(object, false, highlight, erase, viewport, data);
}

void Basic_user_full::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,
                                       void** data)
{
    draw_full(object, true, true, erase, viewport, data);
}

double Basic_user_full::DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void** data)
{
    Zor_viewport_window* viewport = basic_pick_viewport(at);
    if (!object->is_evaluated_stable() || !basic_is_present(object, basic_display().viewport_number(viewport)))
        return 1e308;
    std::vector<Zor_object*> members = drawable_objects(user_of(object)->content(), false);
    // Narrowed by the same closed() test as the drawing, so a pick considers the members that were
    // drawn.
    return nearest_of(closed(user_of(object), viewport) ? nested_users(members) : members, at, best, data);
}

zor_boolean Basic_user_full::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                             const zor_pick_coord& second, void** data)
{
    Zor_viewport_window* viewport = basic_pick_viewport(first);
    if (!object->is_evaluated_stable() || !basic_is_present(object, basic_display().viewport_number(viewport)))
        return false;
    if (closed(user_of(object), viewport))
        return all_inside(nested_users(drawable_objects(user_of(object)->content(), false)), first, second, data);
    // Here the objects inside layers are tested one by one as well, so a single one outside the
    // rectangle makes the answer false.
    return all_inside(drawable_objects(user_of(object)->content(), true), first, second, data);
}

void Basic_user_by_group::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                      Zor_viewport_window* viewport, void** data)
{
    draw_by_group(object, false, highlight, erase, viewport, data);
}

void Basic_user_by_group::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,
                                           void** data)
{
    draw_by_group(object, true, true, erase, viewport, data);
}

double Basic_user_by_group::DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void** data)
{
    if (!object->is_evaluated_stable())
        return 1e308;
    const int vp = basic_display().viewport_number(basic_pick_viewport(at));
    // Without a group the list is empty and the result is 1e308.
    return nearest_of(group_members(shown_group(object, vp)), at, best, data);
}

zor_boolean Basic_user_by_group::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                                 const zor_pick_coord& second, void** data)
{
    if (!object->is_evaluated_stable())
        return false;
    const int vp = basic_display().viewport_number(basic_pick_viewport(first));
    return all_inside(group_members(shown_group(object, vp)), first, second, data);
}
