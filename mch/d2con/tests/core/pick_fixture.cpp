/*
 * Replaces the dialog's pick positions by a table and runs selectors against it. pick and pick_par
 * enter a position under a parameter's address, and the installed display interface looks it up
 * when a selector asks. A test therefore makes its action first, enters the picks next and calls
 * select_and_execute last. The other functions make the inputs in the first world and turn results
 * into short strings to compare.
 */
#include "pick_fixture.h"

#include "d2con_values/v_choice_records.h"

#include "d2con_core/s_core_interfaces.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// The key is the parameter's address. An entry left from an earlier test could match a new
// parameter at the same address, which is why SetUp empties the table.
std::map<Zor_par*, std::pair<double, double>>& recorded()
{
    static std::map<Zor_par*, std::pair<double, double>> picks;
    return picks;
}

// The dialog's record of the picks, as pick() gave them.
struct Recorded_picks : D2con_core_display_interface {
    // A parameter without an entry answers false and leaves the coordinate untouched, so a test
    // can also cover an input that was not picked.
    bool par_pick_position(Zor_par* par, zor_pick_coord* coord) override
    {
        const auto it = recorded().find(par);
        if (it == recorded().end())
            return false;
        coord->pick_pos[0] = it->second.first;
        coord->pick_pos[1] = it->second.second;
        return true;
    }
};
// Has static storage because the core keeps using the pointer between SetUp and TearDown.
Recorded_picks recorded_picks;

}  // namespace

void D2conPickSelectors::SetUp()
{
    obj_register();
    recorded().clear();
    d2con_install_core_display(&recorded_picks, "test");
}

// Takes the interface out under the name it was installed with, so that later tests do not read
// this table.
void D2conPickSelectors::TearDown() { d2con_install_core_display(nullptr, "test"); }

bool pick_fresh_model()
{
    Zor_object* model = dbm_new_model("picks", "", true, false, nullptr, nullptr);
    if (model == nullptr)
        return false;
    dbm_set_active_basket(model->get_user_rec());
    return true;
}

// A second pick of the same parameter replaces the first.
void pick_par(Zor_par* par, double x, double y) { recorded()[par] = {x, y}; }

void pick(Zor_action* action, zor_node_rec* node, double x, double y)
{
    Zor_par* par = action->find_par(node);
    // A failed assertion leaves only this function: the test is marked failed but goes on, without
    // the pick.
    ASSERT_NE(par, nullptr);
    recorded()[par] = {x, y};
}

Zor_object* point_at(double x, double y)
{
    // The offsets count from the first world's origin, so x and y are coordinates of that world.
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

Zor_object* line_of(double x1, double y1, double x2, double y2)
{
    return d2con_create_line_pointpoint(point_at(x1, y1), point_at(x2, y2), nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
}

Zor_object* circle_of(double x, double y, double r)
{
    return d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                  {{&n_d2con_circle_centerradiu_p, point_at(x, y)},
                                   {&n_d2con_circle_centerradiu_r, obj_length(r)}},
                                  false, false, true);
}

Zor_object* shifted_world_at(double x, double y)
{
    // The angle 0 and the two scales of 1 leave only the shift to (x, y).
    return d2con_create_with_pars(
        &n_d2con_world_rota_scale, nullptr, 0,
        {{&n_d2con_world_rota_scale_p, point_at(x, y)},
         {&n_d2con_world_rota_scale_r, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true)},
         {&n_d2con_world_rota_scale_sx, obj_length(1)},
         {&n_d2con_world_rota_scale_sy, obj_length(1)}},
        false, false, true);
}

std::size_t model_objects_of(zor_node_rec* type)
{
    std::size_t n = 0;
    // The callback has no captures, so the counter reaches it through the data pointer.
    dbm_get_active_basket()->traverse_by_type(
        type, nullptr, false, false, true, true, [](Zor_object*, void* data) { ++*static_cast<std::size_t*>(data); },
        &n);
    return n;
}

std::string rounded(double x, double y)
{
    char text[64];
    // Adding 0 turns a negative zero into a plain one.
    std::snprintf(text, sizeof text, "%.3f %.3f", std::round(x * 1000.0) / 1000.0 + 0.0,
                  std::round(y * 1000.0) / 1000.0 + 0.0);
    return text;
}

Zor_action* action_of(zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                      std::initializer_list<Pick_branch> branches, bool execute)
{
    Zor_action* action = d2con_create_action_with_branches(node, pars, branches);
    if (action == nullptr)
        return nullptr;
    // With `execute` set, a run without a result also gives none, so a returned action has a first
    // result behind it.
    if (execute && d2con_execute_and_get_result(action, false, false) == nullptr)
        return nullptr;
    return action;
}

std::string select_and_execute(Zor_action* action, zor_node_rec* selector)
{
    // The selector must run before EXECUTE, which works with the choice it stores. The action must
    // have a parameter of the selector's node.
    action->find_par(selector)->SELECT(action);
    zor_boolean ok = true;
    action->EXECUTE(ok);
    Zor_object* result = action->select_result();
    // Checked before the result is looked at, so a failed run never reports coordinates.
    if (!ok)
        return "failed";
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(result))
        return rounded(c->center.x, c->center.y);
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(result))
        return rounded(p->x, p->y);
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(result))
        return rounded(l->end_point().x, l->end_point().y);
    // Reached when the result is neither a circle, a point nor a line.
    return "no result";
}

Zor_sequence* coc_entry(Zor_action* action, Zor_star* star, Zor_object* line, int8_t vertex, bool ends,
                        bool closed, bool plane)
{
    // Contour and plane have the same structure under different nodes; after these four choices
    // the steps are the same for both.
    zor_node_rec* const sequence_node = plane ? &n_d2con_plane_onconstructi_coc_cocs : &n_d2con_contour_onconstruc_coc_cocs;
    zor_node_rec* const alternative = plane ? &n_d2con_plane_onconstructi_coc_cocs_cocsa : &n_d2con_contour_onconstruc_coc_cocs_cocsa;
    zor_node_rec* const line_node = plane ? &n_d2con_plane_onconstructi_coc_cocs_cocsa_l : &n_d2con_contour_onconstruc_coc_cocs_cocsa_l;
    zor_node_rec* const which_node = plane ? &n_d2con_plane_onconstructi_coc_cocs_which : &n_d2con_contour_onconstruc_coc_cocs_which;
    Zor_par* entry = dbm_prepare_par(sequence_node, false, action);
    auto* sequence = dynamic_cast<Zor_sequence*>(entry);
    if (sequence == nullptr)
        return nullptr;
    // The entry joins the star before its line is resolved, so it stays there even when a later
    // step answers none.
    star->append_par(entry);
    Zor_par* element = nullptr;
    for (Zor_par* m = sequence->first(); m != nullptr; m = m->get_next())
        if (m->get_node() == alternative)
            element = m;
    if (element == nullptr)
        return nullptr;
    // Resolving turns the open alternative into its line branch; the line is set on the parameter
    // this returns, not on the alternative.
    Zor_par* chosen = element->resolve_in_sequence(line_node, sequence, action);
    if (chosen == nullptr || !chosen->set_object(line))
        return nullptr;
    // The selector's value: the vertex number, then the flags for `ends` and `closed`.
    D2con_threeboolean which;
    which.number = vertex;
    which.flag1 = ends;
    which.flag2 = closed;
    Zor_par* which_par = dbm_find_par_of_node(sequence->first(), which_node);
    if (which_par == nullptr)
        return nullptr;
    Zor_key key;
    auto* value = dynamic_cast<D2con_threeboolean*>(which_par->access_value(key));
    if (value != nullptr)
        value->COPY(&which, 0);
    // Runs even when the value had another type, so that the access opened with the key is ended
    // on both paths.
    which_par->update_value(key);
    return value != nullptr ? sequence : nullptr;
}
