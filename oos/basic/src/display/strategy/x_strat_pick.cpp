// The picking side of the display strategy: the nearest objects to a
// position (a distance competition within the pick tolerance) or every
// object inside a rectangle, of one type or of a list of types; types that
// pick themselves ("pick complex") are asked through their visualisation
// method.

#include "basic_display/x_strat.h"
#include "basic_display/x_viewports.h"

#include "basic_core/o_group.h"
#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fau.h"

#include <cmath>
#include <vector>

double basic_pick_tolerance = 0;

namespace {

struct Pick_state {
    double best = 1e299;
    const zor_pick_coord* at = nullptr;
    const zor_pick_coord* second = nullptr;
    Zor_group_rec* result = nullptr;
    zor_node_rec* type = nullptr;
    const std::vector<zor_node_rec*>* types = nullptr;
    bool distance_mode = true;
    void** data = nullptr;
};

bool complex_type(const zor_node_rec* type)
{
    return dbm_node_has_attribute(type, att_object_pick_complex);
}

Zor_viewport_window* pick_viewport(const zor_pick_coord& at)
{
    return static_cast<Zor_viewport_window*>(at.pick_vpc.viewport);
}

Zor_vis_method* method_in(const zor_node_rec* type, const zor_pick_coord& at)
{
    Zor_viewport_window* vp = pick_viewport(at);
    return vp != nullptr ? basic_vis_method(type, vp->get_vp_number()) : nullptr;
}

bool matches(Zor_object* object, const Pick_state& s)
{
    if (s.type != nullptr)
        return object->is_of_type(s.type);
    if (s.types != nullptr) {
        for (zor_node_rec* t : *s.types)
            if (object->is_of_type(t))
                return true;
        return false;
    }
    return true;
}

void compete(Zor_object* candidate, Pick_state& s)
{
    if (!s.distance_mode) {
        if (basic_is_in_rectangle(candidate, *s.at, *s.second, s.data))
            s.result->store_object(candidate);
        return;
    }
    const double d = basic_distance(candidate, *s.at, s.best, s.data);
    if (d < s.best - basic_pick_tolerance) {
        s.best = d;
        s.result->clear();
        s.result->store_object(candidate);
    } else if (d <= s.best + basic_pick_tolerance) {
        s.result->store_object(candidate);
    }
}

// The objects of a basket and of the layers in it, each layer after the
// layer object itself.
template <class Visit>
void walk(Zor_basket_rec* basket, Visit& visit)
{
    // The layers' contents are taken in the same order as a recursive walk
    // would, with a stack of its own: a file can nest layers deeply.
    std::vector<Zor_object*> next;
    next.push_back(basket != nullptr ? basket->first_object() : nullptr);
    while (!next.empty()) {
        Zor_object* o = next.back();
        if (o == nullptr) {
            next.pop_back();
            continue;
        }
        next.back() = Zor_basket_rec::next_object(o);
        if (o->deleted_on())
            continue;
        visit(o);
        if (o->is_layer() && o->get_user_rec() != nullptr)
            next.push_back(o->get_user_rec()->first_object());
    }
}

// The candidates shown in the pick viewport: the objects of its model and
// of the model's layers that are on the screen there.
void plain_pick_in_viewport(Pick_state& s)
{
    Zor_viewport_window* vp = pick_viewport(*s.at);
    if (vp == nullptr)
        return;
    Zor_object* user = vp->get_user();
    if (user == nullptr)
        return;
    // Objects of a layer the view does not let be picked there are drawn
    // but never picked.
    auto visit = [&](Zor_object* o) {
        const uint32_t state = o->graphic_state();
        if (gra_is_present(state, vp) && gra_is_visible(state, vp) && gra_is_shown(state) &&
            basic_is_owner_selectable(gra_owner_of(o), vp) && matches(o, s))
            compete(o, s);
    };
    walk(user->get_user_rec(), visit);
}

// The candidates inside a user object: its whole content when it is drawn
// with its "full" method there, else the members of the group object that
// its method names.
void plain_pick_in_user(Pick_state& s, Basic_user* user)
{
    Zor_viewport_window* vp = pick_viewport(*s.at);
    if (vp == nullptr)
        return;
    const int n = vp->get_vp_number();
    auto visit = [&](Zor_object* o) {
        if (!dbm_node_has_attribute(o->get_main_type(), att_object_selectable))
            return;
        if (!basic_type_visible(o->get_main_type(), n))
            return;
        if (s.type != nullptr && s.types != nullptr) {
            fau_severe_error(
                "It is not allowed to enter a second and third parameter !=null in DBM_FAST_TRAVERSE_PICKABLES !");
            return;
        }
        if (matches(o, s))
            compete(o, s);
    };
    zor_node_rec* method = basic_vis_method_node(user->get_main_type(), n);
    if (method == nullptr || method == &n_basic_user_full) {
        walk(user->get_user_rec(), visit);
        return;
    }
    auto* model = static_cast<Zor_object*>(dbm_get_info_from_node(method, 0));
    Zor_basket_rec* content = user->get_user_rec();
    Zor_object* group = model != nullptr && content != nullptr
                            ? content->find_object_by_id(model->get_unique_nr(), true)
                            : nullptr;
    if (group == nullptr || !group->is_of_type(&n_basic_group))
        return;
    Zor_group_rec* members = static_cast<Basic_group*>(group)->list();
    for (int i = 0; members != nullptr && i < members->count(); ++i)
        if (Zor_object* m = members->at(i); m != nullptr && !m->deleted_on())
            visit(m);
}

void plain_pick(Pick_state& s, Basic_user* user)
{
    if (user != nullptr)
        plain_pick_in_user(s, user);
    else
        plain_pick_in_viewport(s);
}

int pick(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at, const zor_pick_coord* second,
         Zor_group_rec* result, Basic_user* user, void** data)
{
    if (type != nullptr && types != nullptr)
        fau_make_it_crash(" Only one parameter of 'obj_typ' or 'obj_typ_list may be != null");
    Pick_state s;
    s.at = &at;
    s.second = second;
    s.result = result;
    s.distance_mode = second == nullptr;
    s.data = data;
    auto complex_pick = [&](zor_node_rec* t, Zor_group_rec* into) {
        if (Zor_vis_method* m = method_in(t, at)) {
            if (second == nullptr)
                m->PICK_COMPLEX(at, into, static_cast<Zor_object*>(user), data);
            else
                m->PICK_COMPLEX_IN_RECTANGLE(at, *second, into, static_cast<Zor_object*>(user), data);
        }
    };
    if (type != nullptr) {
        if (complex_type(type)) {
            complex_pick(type, result);
        } else {
            s.type = type;
            plain_pick(s, user);
        }
        return result->count();
    }
    if (types == nullptr) {
        fau_severe_error("Pick anything cannot be supported because there could be 'pick_complex' objects.");
        return result->count();
    }
    std::vector<zor_node_rec*> plain, complex;
    for (zor_node_list_rec* e = types; e != nullptr; e = e->next)
        if (e->ref != nullptr)
            (complex_type(e->ref) ? complex : plain).push_back(e->ref);
    if (!plain.empty()) {
        s.types = &plain;
        plain_pick(s, user);
    }
    for (zor_node_rec* t : complex) {
        Zor_group_rec found;
        complex_pick(t, &found);
        if (second != nullptr) {
            result->store_group(&found);
            continue;
        }
        for (int i = 0; i < found.count(); ++i)
            compete(found.at(i), s);
    }
    return result->count();
}

}  // namespace

int x_strat_class::PICK(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at, Zor_group_rec* result,
                        Basic_user* user, void** data)
{
    return pick(type, types, at, nullptr, result, user, data);
}

int x_strat_class::PICK_IN_RECTANGLE(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& first,
                                     const zor_pick_coord& second, Zor_group_rec* result, Basic_user* user,
                                     void** data)
{
    return pick(type, types, first, &second, result, user, data);
}
