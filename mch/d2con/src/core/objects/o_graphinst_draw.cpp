// The drawing method of graphical instances: the members drawn, measured
// and tested at every free position of the pattern under the position's
// instance transformation.

#include "d2con_core/o_graphinst.h"
#include "d2con_core/s_dupl_list.h"
#include "d2con_core/s_graphinst_walk.h"

#include "d2con_core/s_drawing.h"

#include "d23bs_schema/d23bs_nodes_values.h"

#include "basic_core/basic_glue.h"
#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "basic_core/v_user_rec.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"
#include "d2con_core/d2con_classes_vis.h"

#include <algorithm>
#include <functional>
#include <vector>


namespace {
D2con_graphinst* stable_instance(Zor_object* object)
{
    D2con_graphinst* instance = dynamic_cast<D2con_graphinst*>(object);
    return instance != nullptr && instance->is_evaluated_stable() ? instance : nullptr;
}

void draw_pattern(D2con_graphinst* instance, zor_boolean highlight, zor_boolean erase, Zor_viewport_window* viewport,
                  void** data)
{
    D2con_drawing_interface& drawing = d2con_drawing();
    const uint16_t flags = drawing.output_flags(viewport);
    instance->draw_pattern(
        (flags & d2con_drawing_descending) != 0,
        [&](Zor_object* member) { basic_draw_direct(member, highlight, erase, viewport, data); },
        [&](bool on) {
            const uint16_t now = drawing.output_flags(viewport);
            drawing.set_output_flags(viewport, on ? static_cast<uint16_t>(now | d2con_drawing_second_style)
                                                  : static_cast<uint16_t>(now & ~d2con_drawing_second_style));
        });
}

// Whether the member's style has a second style.
bool has_second_style(Zor_object* member)
{
    bool second = false;
    return member->handle_node_event(&n_d23bs_styletype_rec, &second) && second;
}

// The store's tags of the members shown for a drawing (keyed member,
// instance, tag) and of the instance that showed them.
const char shown_member_tag = 0;
const char showing_instance_tag = 0;

// The members of a move instance are out of the display; a user object
// among them is drawn through its content, which shows nothing of a user
// object taken away: it is shown for the drawing and recorded.
void show_hidden_user_members(D2con_graphinst* instance)
{
    for (Zor_object* member : instance->record()->member_list()) {
        if (member == nullptr || !member->get_flag(flag_user_type) || !member->deleted_on())
            continue;
        member->set_undeleted();
        basic_display().reeval_or_draw_first_time(member);
        glob_zor_heap.put_data(member, member, instance, &shown_member_tag);
        glob_zor_heap.put_data(instance, instance, instance, &showing_instance_tag);
    }
}

// What the drawing showed is taken out of the display again; a member
// deleted meanwhile only leaves the record.
void hide_shown_members(D2con_graphinst* instance)
{
    if (glob_zor_heap.get_data(instance, instance, &showing_instance_tag) == nullptr)
        return;
    for (Zor_object* member : instance->record()->member_list()) {
        if (member == nullptr || glob_zor_heap.get_data(member, instance, &shown_member_tag) == nullptr)
            continue;
        glob_zor_heap.remove_data(member, instance, &shown_member_tag);
        if (member->deleted_on())
            continue;
        member->set_deleted();
        basic_display().remove_graphics(member);
    }
    glob_zor_heap.remove_data(instance, instance, &showing_instance_tag);
}

// The colour of the user object whose basket holds the instance; none
// when another kind of object or none owns it.
uint32_t owner_colour(const D2con_graphinst* instance)
{
    Zor_basket_rec* basket = instance->get_basket();
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    if (owner == nullptr || !owner->get_flag(flag_user_type))
        return d2con_undefined_color;
    const Basic_user* user = cast_to_ref_basic_user(owner);
    return user != nullptr && user->content() != nullptr ? user->content()->colour : d2con_undefined_color;
}
}  // namespace

void D2con_graphinst::draw_pattern(bool descending, const std::function<void(Zor_object*)>& draw,
                                   const std::function<void(bool)>& second_style)
{
    D2con_graphinst_rec& r = *record();
    std::vector<Zor_object*> members = r.member_list();
    if (descending)
        std::reverse(members.begin(), members.end());
    D2con_instance_transform_guard guard(true);
    // What is not being worked on is shown in the colour of what holds it.
    if (get_basket() != dbm_get_active_basket())
        d2con_instance_transform().color = r.color != d2con_undefined_color ? r.color : owner_colour(this);
    std::vector<Zor_object*> second;
    d2con_graphinst_walk(r, d2con_instance_transform().matrix, D2con_gi_visit::free, 0,
                         [&](const D2con_gi_el_id&, const GDGMatrix& m) {
                             for (Zor_object* member : members) {
                                 d2con_instance_transform().matrix = m;
                                 draw(member);
                                 if (has_second_style(member))
                                     second.push_back(member);
                             }
                             if (!second.empty()) {
                                 second_style(true);
                                 for (Zor_object* member : second) {
                                     d2con_instance_transform().matrix = m;
                                     draw(member);
                                 }
                                 second_style(false);
                                 second.clear();
                             }
                             return true;
                         });
}

void D2con_graphinst_normal::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                         Zor_viewport_window* viewport, void** data)
{
    D2con_graphinst* instance = stable_instance(object);
    if (instance == nullptr)
        return;
    // An instance that showed no member (no position besides its members'
    // own, or members that are not drawn) is not visible in the viewport.
    bool& drawn = d2con_element_drawn();
    const bool outer = drawn;
    drawn = false;
    show_hidden_user_members(instance);
    draw_pattern(instance, highlight, erase, viewport, data);
    hide_shown_members(instance);
    if (!drawn)
        basic_set_visible(object, basic_display().viewport_number(viewport), false);
    drawn = outer || drawn;
}

void D2con_graphinst_normal::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,
                                              void** data)
{
    if (D2con_graphinst* instance = stable_instance(object))
        draw_pattern(instance, true, erase, viewport, data);
}

double D2con_graphinst_normal::DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void**)
{
    D2con_graphinst* instance = stable_instance(object);
    if (instance == nullptr)
        return 1e300;
    const double distance = d2con_graphinst_pick(instance, at, best).distance;
    if (dupl_debug_level() > 1)
        mes_printf(" <graphinst>: distance = %f \n", distance);
    return distance;
}

// An instance that is not evaluated has no shape to lie inside a
// rectangle: it is never selected by one.
zor_boolean D2con_graphinst_normal::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                                    const zor_pick_coord& second, void** data)
{
    D2con_graphinst* instance = stable_instance(object);
    if (instance == nullptr)
        return false;
    return d2con_graphinst_all_inside(*instance->record(), [&](Zor_object* member) {
        return basic_is_in_rectangle(member, first, second, data);
    });
}
