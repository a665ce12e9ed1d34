#pragma once

// Interpolating splines for tests and benchmarks of the module.

#include "obj_fixture.h"

#include "basic_records/v_boolean.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_values/v_spline_rec.h"
#include "d2con_values/v_choice_records.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_vector.h"

#include <utility>
#include <vector>

// One entry of a spline_interpol list through the point, appended to the
// list; false when it could not be made.
inline bool obj_spline_append_point(Zor_action* a, Zor_object* point, Zor_object* tangent, Zor_object* radius)
{
    auto* list = dynamic_cast<Zor_star*>(a->find_par(&n_d2con_spline_interpol_list));
    auto* entry = dynamic_cast<Zor_sequence*>(dbm_prepare_par(&n_d2con_spline_interpol_list_breaks, false, a));
    if (list == nullptr || entry == nullptr)
        return false;
    list->append_par(entry);
    const std::pair<zor_node_rec*, Zor_object*> members[] = {{&n_d2con_spline_interpol_list_breaks_p, point},
                                                            {&n_d2con_spline_interpol_list_breaks_tg, tangent},
                                                            {&n_d2con_spline_interpol_list_breaks_rad, radius}};
    for (const auto& [node, object] : members) {
        Zor_par* member = dbm_find_par_of_node(entry->first(), node);
        if (member == nullptr || !member->set_object(object))
            return false;
    }
    return true;
}

// A spline_interpol of the degree with natural ends, not closed, with the
// tangent and radius objects its entries take; none when it could not be
// made.
struct Obj_spline_interpol {
    Zor_action* action = nullptr;
    Zor_object* tangent = nullptr;
    Zor_object* radius = nullptr;
};
inline Obj_spline_interpol obj_spline_interpol_open(int degree)
{
    Zor_action* a = d23bs_create_action(&n_d2con_spline_interpol, nullptr, 0, false, true);
    Basic_boolean open;
    open.data = false;
    Zor_object* natural = d2con_create_with_0par(&n_d2con_endcond_natural, nullptr, 0, false, false, true);
    if (a == nullptr || natural == nullptr || !a->store_value_par(&open, &n_d2con_spline_interpol_periodic) ||
        !a->store_object_par(d23bs_create_number_object(&n_d23bs_number, nullptr, 0, degree, false, true),
                             &n_d2con_spline_interpol_degree) ||
        !a->store_object_par(natural, &n_d2con_spline_interpol_start) ||
        !a->store_object_par(natural, &n_d2con_spline_interpol_end))
        return {};
    if (Zor_par* type = a->find_par(&n_d2con_spline_interpol_nodetype))
        type->set_enum(&n_d2con_node_vec_type_free);
    // No knots of the user's: the interpolant chooses its parameters.
    D2con_node_vec knots;
    knots.values = {0.0};
    if (!a->store_value_par(&knots, &n_d2con_spline_interpol_node))
        return {};
    return {a, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true), obj_length(1.0)};
}

// The module's spline_interpol of the degree with natural ends through the
// point objects; its spline, or none.
inline Zor_object* obj_spline_through_points(int degree, const std::vector<Zor_object*>& points)
{
    const Obj_spline_interpol s = obj_spline_interpol_open(degree);
    if (s.action == nullptr)
        return nullptr;
    for (Zor_object* p : points)
        if (!obj_spline_append_point(s.action, p, s.tangent, s.radius))
            return nullptr;
    return s.action->close(true, true) ? s.action->select_result() : nullptr;
}

// The same through points relative to the base point, each made as its
// entry is.
inline Zor_object* obj_spline_through(Zor_object* base, int degree, const std::vector<GDGVector>& at)
{
    const Obj_spline_interpol s = obj_spline_interpol_open(degree);
    if (s.action == nullptr)
        return nullptr;
    for (const GDGVector& p : at)
        if (!obj_spline_append_point(s.action, d2con_create_point_relative(base, p.x, p.y, false), s.tangent,
                                     s.radius))
            return nullptr;
    return s.action->close(true, true) ? s.action->select_result() : nullptr;
}
