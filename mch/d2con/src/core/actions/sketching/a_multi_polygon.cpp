// Regular polygons on a given first side p1-p2, built as programmed
// constructions: each next side is the one before turned by the corner
// angle and as long as the first, so that the polygon follows its two
// points afterwards.

#include "actions/common/a_action.h"
#include "actions/sketching/a_macro.h"

#include "d2con_core/d2con_classes_actions_compatibility.h"
#include "d2con_core/s_application.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_length.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "basic_records/v_dreal.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "gdglib/gdg_tolerance.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <optional>
#include <tuple>
#include <vector>

namespace {

// Walks round a regular polygon from its first side: draw a side, turn its direction by the corner
// angle, and set the next corner at the side length. The three EXECUTE methods differ in how they
// get the number of corners and in their plan; build_polygon does the work for them. Effects 0 to
// 2 hold the shared z, angle and length, and each pass of the loop takes three further numbers.
// The contour is opened before the sides or after them, as the plan says, and closed last in both
// cases.
constexpr int16_t z_nr = 0;
constexpr int16_t corner_angle_nr = 1;
constexpr int16_t side_length_nr = 2;
// A polygon of n corners uses the numbers 3 to 3n - 2: three for each of n - 2 passes, then two
// for the closing sides.
constexpr int16_t first_step_nr = 3;

// Where the contour of the outline stands among the steps.
enum class Outline_at { start, end };

// The corner angle is the turn from one side to the next in radians, not the angle inside the
// polygon: a square has pi/2, a triangle 2 pi/3.
struct Polygon_plan {
    int corners;
    double corner_angle;
    int16_t contour_nr;
    Outline_at outline;
};

void build_polygon(Zor_action* macro, zor_node_rec* p1_node, zor_node_rec* p2_node, zor_node_rec* spec_node,
                   const Polygon_plan& plan, zor_boolean& ok)
{
    Zor_object* p1 = macro->select_obj_par(p1_node);
    Zor_object* p2 = macro->select_obj_par(p2_node);
    zor_boolean given = false;
    Zor_value* style = macro->select_value_par(spec_node, given);
    // A missing corner point fails the macro without a message, before any effect is made.
    if (p1 == nullptr || p2 == nullptr) {
        ok = false;
        return;
    }
    Zor_object* z = d2con_macro_z_object(macro);
    Zor_object* turn = d23bs_create_number_object(&n_d23bs_angle, macro, corner_angle_nr, plan.corner_angle, true,
                                                  false);
    // The length is an object measured between p1 and p2, not a copied number, so the later
    // corners keep their distance when the points move.
    Zor_object* side = d2con_macro_step(macro, &n_d2con_length_pointpoint, side_length_nr,
                                        {{&n_d2con_length_pointpoint_dist, &n_d2con_distance_h},
                                         {&n_d2con_length_pointpoint_p1, p1},
                                         {&n_d2con_length_pointpoint_p2, p2}});
    // Constructing the outline already opens its contour action, so it is held in an optional
    // until the plan's moment has come.
    std::optional<D2con_macro_outline> outline;
    if (plan.outline == Outline_at::start)
        outline.emplace(macro, plan.contour_nr, z);
    std::vector<Zor_object*> lines;
    // With the outline open the side goes into it at once; otherwise the list keeps the order for
    // appending later.
    const auto add_line = [&](Zor_object* line) {
        lines.push_back(line);
        if (outline)
            outline->append(line);
    };
    if (z == nullptr || turn == nullptr || side == nullptr) {
        d2con_macro_step_failed(ok);
        return;
    }
    Zor_object* a = p1;
    Zor_object* b = p2;
    int16_t c = first_step_nr;
    // Two corners are given, so n - 2 remain to be made. For a square on (0,0) and (1,0) with
    // turns to the left, the passes draw (0,0)-(1,0) and (1,0)-(1,1) and find the corners (1,1)
    // and (0,1).
    for (int k = 0; k < plan.corners - 2; ++k, c = int16_t(c + 3)) {
        Zor_object* line = d2con_macro_line(macro, c, a, b, z, style);
        if (line == nullptr) {
            d2con_macro_step_failed(ok);
            return;
        }
        add_line(line);
        Zor_object* direction = d2con_macro_step(macro, &n_d2con_angle_reltoline, int16_t(c + 1),
                                                 {{&n_d2con_angle_reltoline_l, line},
                                                  {&n_d2con_angle_reltoline_a, turn}});
        Zor_object* next = direction == nullptr ? nullptr
                                                : d2con_macro_step(macro, &n_d2con_point_pool, int16_t(c + 2),
                                                                   {{&n_d2con_point_pool_p1, b},
                                                                    {&n_d2con_point_pool_an, direction},
                                                                    {&n_d2con_point_pool_le, side}});
        if (next == nullptr) {
            d2con_macro_step_failed(ok);
            return;
        }
        a = b;
        b = next;
    }
    // The last two sides need no new corner. The final one ends on p1 itself and not on a computed
    // point, so the polygon meets its start exactly. For the square these are effects 9 and 10.
    for (auto [from, to, nr] : {std::tuple{a, b, c}, std::tuple{b, p1, int16_t(c + 1)}}) {
        Zor_object* line = d2con_macro_line(macro, nr, from, to, z, style);
        if (line == nullptr) {
            d2con_macro_step_failed(ok);
            return;
        }
        add_line(line);
    }
    if (!outline) {
        outline.emplace(macro, plan.contour_nr, z);
        for (Zor_object* line : lines)
            outline->append(line);
    }
    // The sides stay when the outline does not close; the macro failed.
    if (outline->close() == nullptr)
        d2con_macro_outline_failed(ok);
}

}  // namespace

void D2con_multi_multicorner::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    zor_boolean given = false;
    const auto* nc = dynamic_cast<const Basic_dreal*>(select_value_par(&n_d2con_multi_multicorner_nc, given));
    // A missing count, or a value of another record type, becomes 0 and is turned down by the next
    // test.
    const double n = gdg_round(nc != nullptr ? nc->data : 0.0);
    if (n <= 2.0) {
        d2con_report(38, "Number of segments too small\nmust be at least 3", ok);
        return;
    }
    // The limit also keeps the step numbers well inside int16_t: 1000 corners reach number 2998.
    if (n > 1000.0) {
        d2con_report(37, "Maximum value allowed for parameter n is 1000", ok);
        return;
    }
    const int corners = int(n);
    build_polygon(this, &n_d2con_multi_multicorner_p1, &n_d2con_multi_multicorner_p2,
                  &n_d2con_multi_multicorner_spec, {corners, 2.0 * GDG_PI / corners, 14, Outline_at::start}, ok);
}

void D2con_multi_pent::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    // The angle is 2 pi/5. Five corners use the steps up to 13, so the contour follows as 14.
    build_polygon(this, &n_d2con_multi_pent_p1, &n_d2con_multi_pent_p2, &n_d2con_multi_pent_spec,
                  {5, 1.2566370614359172, 14, Outline_at::end}, ok);
}

void D2con_multi_hex::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    // The angle is 2 pi/6. Six corners use the steps up to 16, so the contour follows as 17.
    build_polygon(this, &n_d2con_multi_hex_p1, &n_d2con_multi_hex_p2, &n_d2con_multi_hex_spec,
                  {6, 1.0471975511965976, 17, Outline_at::end}, ok);
}
