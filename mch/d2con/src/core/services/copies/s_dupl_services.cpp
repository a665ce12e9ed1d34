#include "d2con_core/s_dupl_services.h"

#include "d2con_core/o_point.h"
#include "d2con_core/o_plane.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <cstdint>
#include <vector>

namespace {

Zor_action* manipulator_at(Zor_object* o, std::size_t position)
{
    const std::vector<Zor_object_par*>& manips = o->get_is_manip_by();
    if (position == 0 || position > manips.size() || manips[position - 1] == nullptr)
        return nullptr;
    return manips[position - 1]->get_owner();
}

bool is_manipulated_by(Zor_object* o, Zor_action* action)
{
    for (Zor_object_par* par : o->get_is_manip_by()) {
        if (par != nullptr && par->get_owner() == action)
            return true;
    }
    return false;
}

// From the last manipulator down to `stop` (inclusive), or to the first.
void send_back(Zor_object* o, GDGVector* v, Zor_action* stop)
{
    for (std::size_t i = o->get_is_manip_by().size(); i >= 1; --i) {
        Zor_action* m = manipulator_at(o, i);
        if (m != nullptr)
            (void)m->handle_node_event(&n_d2con_apply_tsf_vec, v);
        if (m != nullptr && m == stop)
            break;
    }
}

}  // namespace

void d2con_common_par_of(Zor_object* o1, Zor_object* o2, GDGVector* p, GDGVector* q)
{
    if (o2 == nullptr)
        return;
    Zor_action* common = nullptr;
    if (o1 != nullptr) {
        for (Zor_object_par* par : o1->get_is_manip_by()) {
            if (par != nullptr && is_manipulated_by(o2, par->get_owner())) {
                common = par->get_owner();
                break;
            }
        }
    } else {
        // A caller that breaks the precondition (o2 unmanipulated) gets
        // its vector back unchanged.
        common = manipulator_at(o2, 1);
    }
    if (q != nullptr)
        send_back(o2, q, common);
    if (p != nullptr && o1 != nullptr && common != nullptr)
        send_back(o1, p, common);
}

void d2con_object_offset_dir(Zor_object* o1, Zor_object* o2, double* angle)
{
    // Both ends of the direction go back through the same manipulators of
    // o2 (down to the one o1 shares), so that a turn about any centre, and
    // any shift, leaves only the turn in their difference.
    GDGVector p(0, 0, 0);
    GDGVector q(1000, 0, 0);
    d2con_common_par_of(o1, o2, nullptr, &p);
    d2con_common_par_of(o1, o2, nullptr, &q);
    const GDGVector d = q - p;
    *angle = 6.283185307179586 - GDGVectorAngleXY(d);
}

void duplcut_correct_xy(double* x, double* y, Zor_object* origin, Zor_object* point)
{
    Zor_object* reference = point != nullptr ? point : origin;
    auto* p = dynamic_cast<D2con_point*>(reference);
    if (p == nullptr || p->record() == nullptr) {
        mes_printf("\n --> duplcut_correct_xy: pref = 0 - absolute object !? \n");
        return;
    }
    const GDGVector at = p->record()->get_point();
    *x -= at.x;
    *y -= at.y;
}

Zor_action* dupl_create_action(Zor_basket_rec* model, zor_node_rec* action_node)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(model, action_node);
    if (action != nullptr && dbm_node_has_attribute(action->get_node(), att_action_pre_action))
        action->PRE_ACTION(&dbm_no_reason);
    return action;
}

Zor_object* dupl_create_object(Zor_basket_rec* model, zor_node_rec* object_node)
{
    return dbm_create_object(model, object_node);
}

namespace {

bool is_type(Zor_object* o, zor_node_rec& node) { return o->is_of_type(&node); }

// Coordinates follow a transformation when they stand for a place: they
// define a world, are related to something, or are constructed.
bool wcoord_takes_tsf(Zor_object* o)
{
    if (!o->get_relations().empty())
        return true;
    const auto users = o->get_used_by_list();
    if (users.empty() || users.front() == nullptr)
        return false;
    Zor_action* a = users.front()->get_owner();
    Zor_object* r = a != nullptr ? a->select_result() : nullptr;
    if (r == nullptr)
        return false;
    if (a->get_node() == &n_d2con_world_relative)
        return false;
    if (is_type(r, n_d2con_world))
        return true;
    return o->get_is_created_by() != nullptr;
}

}  // namespace

bool dupl_value_takes_tsf(Zor_object* o)
{
    if (o == nullptr)
        return false;
    for (zor_node_rec* fixed : {&n_d23bs_angle, &n_d23bs_length, &n_d23bs_number, &n_d23bs_prop, &n_d23bs_string,
                                &n_d23bs_blstring, &n_d2con_globals, &n_d2con_spline, &n_d2con_graphinst}) {
        if (is_type(o, *fixed))
            return false;
    }
    if (is_type(o, n_d2con_plane))
        return o->get_is_created_by() != nullptr;
    if (is_type(o, n_d23bs_wcoord))
        return wcoord_takes_tsf(o);
    // Objects that follow their references answer the query and keep
    // their values.
    struct {
        int16_t code = 1;
        uint8_t answer = 0;
    } query;
    return !o->handle_node_event(&n_d2con_multi_duplicate_c, &query);
}
