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

// The module's spline_interpol of the degree with natural ends through
// points relative to the base point; its spline, or none.
inline Zor_object* obj_spline_through(Zor_object* base, int degree, const std::vector<GDGVector>& at)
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
        return nullptr;
    if (Zor_par* type = a->find_par(&n_d2con_spline_interpol_nodetype))
        type->set_enum(&n_d2con_node_vec_type_free);
    // No knots of the user's: the interpolant chooses its parameters.
    D2con_node_vec knots;
    knots.values = {0.0};
    if (!a->store_value_par(&knots, &n_d2con_spline_interpol_node))
        return nullptr;
    auto* list = dynamic_cast<Zor_star*>(a->find_par(&n_d2con_spline_interpol_list));
    Zor_object* tangent = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true);
    Zor_object* radius = obj_length(1.0);
    if (list == nullptr)
        return nullptr;
    for (const GDGVector& p : at) {
        auto* entry = dynamic_cast<Zor_sequence*>(dbm_prepare_par(&n_d2con_spline_interpol_list_breaks, false, a));
        if (entry == nullptr)
            return nullptr;
        list->append_par(entry);
        const std::pair<zor_node_rec*, Zor_object*> members[] = {
            {&n_d2con_spline_interpol_list_breaks_p, d2con_create_point_relative(base, p.x, p.y, false)},
            {&n_d2con_spline_interpol_list_breaks_tg, tangent},
            {&n_d2con_spline_interpol_list_breaks_rad, radius}};
        for (const auto& [node, object] : members) {
            Zor_par* member = dbm_find_par_of_node(entry->first(), node);
            if (member == nullptr || !member->set_object(object))
                return nullptr;
        }
    }
    return a->close(true, true) ? a->select_result() : nullptr;
}
