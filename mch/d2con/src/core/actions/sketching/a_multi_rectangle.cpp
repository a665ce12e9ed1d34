// Rectangles built as programmed constructions: along the axes of the
// corner point's world, or at an angle with the second side perpendicular
// to the first.

#include "actions/common/a_action.h"
#include "actions/sketching/a_macro.h"

#include "d2con_core/d2con_classes_actions_compatibility.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <cmath>

namespace {

constexpr double least_length = 0.00001;
// The zero angle of the corner opposite the point, after the contour.
constexpr int16_t unturned_nr = 9;

// Both sides long enough and the point's world scaled alike on both axes.
bool sides_allowed(const D2con_point_rec& p, Zor_object* l1, Zor_object* l2, zor_boolean& ok)
{
    if (std::fabs(d2con_length_value(l1)) < least_length || std::fabs(d2con_length_value(l2)) < least_length) {
        d2con_report(30, "Length is too small", ok);
        return false;
    }
    const world_2d_rec* world = d2con_world_record_of(p.world);
    ok = world == nullptr || world->check_equal_scales();
    return ok;
}

void close_outline(Zor_action* macro, int16_t nr, Zor_object* z, std::initializer_list<Zor_object*> lines,
                   zor_boolean& ok)
{
    D2con_macro_outline outline(macro, nr, z);
    for (Zor_object* line : lines)
        outline.append(line);
    if (outline.close() == nullptr)
        d2con_macro_outline_failed(ok);
}

}  // namespace

void D2con_multi_rectanglehor::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const D2con_point_rec* p_rec = d2con_point_par(this, &n_d2con_multi_rectanglehor_p, ok);
    Zor_object* l1 = select_obj_par(&n_d2con_multi_rectanglehor_l1);
    Zor_object* l2 = select_obj_par(&n_d2con_multi_rectanglehor_l2);
    if (p_rec == nullptr || !sides_allowed(*p_rec, l1, l2, ok))
        return;
    zor_boolean given = false;
    Zor_value* style = select_value_par(&n_d2con_multi_rectanglehor_spec, given);
    Zor_object* p = select_obj_par(&n_d2con_multi_rectanglehor_p);
    Zor_object* z = d2con_macro_z_object(this);
    Zor_object* b = d2con_macro_step(this, &n_d2con_point_samey, 1,
                                     {{&n_d2con_point_samey_p1, p}, {&n_d2con_point_samey_deltax, l1}});
    Zor_object* d = d2con_macro_step(this, &n_d2con_point_samex, 2,
                                     {{&n_d2con_point_samex_p1, p}, {&n_d2con_point_samex_deltay, l2}});
    // The step's angle is entered only by the dialog: a programmed one
    // gets a zero angle of its own.
    Zor_object* unturned = d23bs_create_number_object(&n_d23bs_angle, this, unturned_nr, 0.0, true, false);
    Zor_object* c = d2con_macro_step(this, &n_d2con_point_relativex1y2, 3,
                                     {{&n_d2con_point_relativex1y2_an, unturned},
                                      {&n_d2con_point_relativex1y2_p1, b},
                                      {&n_d2con_point_relativex1y2_p2, d}});
    Zor_object* pb = d2con_macro_line(this, 4, p, b, z, style);
    Zor_object* bc = d2con_macro_line(this, 5, b, c, z, style);
    Zor_object* cd = d2con_macro_line(this, 6, c, d, z, style);
    Zor_object* dp = d2con_macro_line(this, 7, d, p, z, style);
    if (pb == nullptr || bc == nullptr || cd == nullptr || dp == nullptr) {
        d2con_macro_step_failed(ok);
        return;
    }
    close_outline(this, 8, z, {pb, bc, cd, dp}, ok);
}

void D2con_multi_rectangleang::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const D2con_point_rec* p_rec = d2con_point_par(this, &n_d2con_multi_rectangleang_p1, ok);
    Zor_object* l1 = select_obj_par(&n_d2con_multi_rectangleang_l1);
    Zor_object* l2 = select_obj_par(&n_d2con_multi_rectangleang_l2);
    if (p_rec == nullptr || !sides_allowed(*p_rec, l1, l2, ok))
        return;
    zor_boolean given = false;
    Zor_value* style = select_value_par(&n_d2con_multi_rectangleang_spec, given);
    Zor_object* p1 = select_obj_par(&n_d2con_multi_rectangleang_p1);
    Zor_object* a = select_obj_par(&n_d2con_multi_rectangleang_a);
    // The second side turns to the left of a positive first side and to
    // the right of a negative one, so that both lie on the same side.
    zor_node_rec* quarter = d2con_length_value(l1) >= 0.0 ? &n_d23bs_angle_verticalplus : &n_d23bs_angle_verticalminu;
    D2con_macro_rectangle_sides made;
    if (!d2con_macro_angled_rectangle(this, p1, a, l1, l2, quarter, style, true, made, ok))
        return;
    close_outline(this, 10, made.z, {made.side[0], made.side[1], made.side[2], made.side[3]}, ok);
}
